#pragma once

#include <QString>

// Told the name of the city chosen on the city chooser.
class ChangeCityViewControllerDelegate
{
public:
    virtual ~ChangeCityViewControllerDelegate() = default;
    virtual void selectedCityFinished(const QString &cityName) = 0;
};
