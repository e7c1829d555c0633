#pragma once

#include <QString>

class ImportCustomerView;

// Told when a customer tile is touched.
class ImportCustomerViewDelegate
{
public:
    virtual ~ImportCustomerViewDelegate() = default;
    virtual void didSelectedIndex(ImportCustomerView *view, int index, const QString &clientID) = 0;
};
