#pragma once

#include <QString>

// Hears the district chosen in the district picker (its name; "不限" for the
// whole city), after "changeIntentDistrictLabel" has been handled.
class ChooseDistrictViewControllerDelegate
{
public:
    virtual ~ChooseDistrictViewControllerDelegate() = default;
    virtual void selectedDistrictFinish(const QString &districtName) = 0;
};
