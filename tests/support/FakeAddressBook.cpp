/*
 * Answers address-book calls from test-set fields: access is granted, and people are handed out,
 * only when authorization is Authorized. Each call bumps its counter, and the completion runs
 * queued on the context (or on the fake when context is null), so it never fires inside the call.
 */
#include "support/FakeAddressBook.h"

FakeAddressBook::FakeAddressBook()
{
    platform::AddressBook::setInstance(this);
}

FakeAddressBook::~FakeAddressBook()
{
    // The instance is cleared only if it still points here, so destroying an older fake does not
    // unset a newer one.
    if (platform::AddressBook::instance() == this)
        platform::AddressBook::setInstance(nullptr);
}

platform::AddressBookAuthorization FakeAddressBook::authorizationStatus() const
{
    return authorization;
}

void FakeAddressBook::requestAccess(QObject *context, std::function<void(bool)> completion)
{
    ++accessRequests;
    const bool granted = authorization == platform::AddressBookAuthorization::Authorized;
    QMetaObject::invokeMethod(
        context ? context : this, [completion, granted] { if (completion) completion(granted); },
        Qt::QueuedConnection);
}

void FakeAddressBook::loadPeople(
    QObject *context, std::function<void(const QList<platform::AddressBookPerson> &)> completion)
{
    ++loads;
    const auto given = authorization == platform::AddressBookAuthorization::Authorized
        ? people
        : QList<platform::AddressBookPerson>();
    QMetaObject::invokeMethod(
        context ? context : this, [completion, given] { if (completion) completion(given); },
        Qt::QueuedConnection);
}
