#pragma once

#include <QString>

// Hears the contact picked in the personal contact list: the row's name and
// phone texts.
class PersonalContactViewControllerDelegate
{
public:
    virtual ~PersonalContactViewControllerDelegate() = default;
    virtual void personalContactSelectedName(const QString &name, const QString &phone) = 0;
};
