#pragma once

#include <QList>
#include <QString>

namespace platform {

// One phone entry of a person: its localized label ("mobile", "home",
// "work", "iPhone", "main", "home fax", "work fax", "other fax", "pager",
// "other", or the custom label as written) and the number as written.
struct AddressBookPhone
{
    QString label;
    QString number;
};

// One person of the address book. Missing name parts are empty.
struct AddressBookPerson
{
    QString lastName;
    QString firstName;
    QString middleName;
    QString formattedName;
    QList<AddressBookPhone> phones;
};

} // namespace platform
