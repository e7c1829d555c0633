#pragma once

#include "platform/AddressBookPerson.h"

#include <QList>
#include <QObject>
#include <QVariantMap>

#include <functional>

// Reads the device's address book into a plain list of contact entries:
// "name" (last, first and middle name joined, missing parts empty) and
// "phone" (the number of the person's first entry labelled "mobile" or
// "移动"; the key is absent when there is none). One entry per person, in
// the address book's order.
class ContactHelper
{
public:
    using Completion = std::function<void(const QList<QVariantMap> &entries)>;

    // Asks for access (the answer is not examined), reads on a worker thread
    // and calls `completion` on `context`'s thread; never once `context` is
    // gone. The window stays responsive meanwhile.
    static void getLocationAddressBook(QObject *context, Completion completion);

    // The same, waiting for the entries. The event loop keeps running while
    // it waits, so the window is not blocked; callers must be ready for
    // events (and deletions) during the call.
    static QList<QVariantMap> getLocationAddressBook();

    // The entries of these people.
    static QList<QVariantMap> contactEntries(const QList<platform::AddressBookPerson> &people);
};
