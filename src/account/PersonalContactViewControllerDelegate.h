#pragma once

#include <QString>

// Hears the contact picked from the contact list.
class PersonalContactViewControllerDelegate
{
public:
    virtual ~PersonalContactViewControllerDelegate() = default;
    virtual void personalContactSelectedName(const QString &name, const QString &phone) = 0;
};
