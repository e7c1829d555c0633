#pragma once

#include "platform/AddressBook.h"

#include <QList>

// An address book with the people the test gives it, answering on the next
// event-loop turn like the real one. It takes the place of the real address
// book while it lives.
class FakeAddressBook : public platform::AddressBook
{
    Q_OBJECT
public:
    FakeAddressBook();
    ~FakeAddressBook() override;

    QList<platform::AddressBookPerson> people;
    platform::AddressBookAuthorization authorization = platform::AddressBookAuthorization::Authorized;
    int accessRequests = 0;
    int loads = 0;

    platform::AddressBookAuthorization authorizationStatus() const override;
    void requestAccess(QObject *context, std::function<void(bool granted)> completion) override;
    void loadPeople(QObject *context,
                    std::function<void(const QList<platform::AddressBookPerson> &)> completion) override;
};
