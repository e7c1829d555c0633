#pragma once

#include "platform/AddressBookPerson.h"

#include <QObject>

#include <functional>

namespace platform {

enum class AddressBookAuthorization { NotDetermined, Restricted, Denied, Authorized };

// The device's address book. On this desktop it is a vCard file (3.0 or
// 4.0; 2.1 is read too) whose path is the setting "addressBook/vcardPath",
// by default "contacts.vcf" in the user's data folder. A missing or
// unreadable file is an empty address book. Reading happens on a worker
// thread; results come back on the thread of the context object.
//
// No access question exists on the desktop: access is granted unless the
// setting "addressBook/accessDenied" is true, in which case the address
// book reports Denied and yields nobody.
//
// Screens use AddressBook::instance(); tests put a double in its place.
class AddressBook : public QObject
{
    Q_OBJECT
public:
    static constexpr char kFilePathKey[] = "addressBook/vcardPath";
    static constexpr char kAccessDeniedKey[] = "addressBook/accessDenied";

    explicit AddressBook(QObject *parent = nullptr);
    ~AddressBook() override;

    static AddressBook *instance();
    static void setInstance(AddressBook *addressBook);

    static QString defaultFilePath();
    // The setting, or the default path.
    static QString filePath();

    virtual AddressBookAuthorization authorizationStatus() const;
    // Answers on the next event-loop turn (never inside the call) with
    // whether access is granted. Not called once `context` is gone.
    virtual void requestAccess(QObject *context, std::function<void(bool granted)> completion);
    // Everybody in the address book, in its order; empty when access is
    // denied or the file cannot be read. Not called once `context` is gone.
    virtual void loadPeople(QObject *context,
                            std::function<void(const QList<AddressBookPerson> &people)> completion);
};

} // namespace platform
