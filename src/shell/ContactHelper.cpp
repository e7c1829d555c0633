/*
 * Reads the platform address book and flattens each person into a map with a name and a mobile
 * number. The asynchronous form requests access, then loads the people and converts them through
 * contactEntries. The blocking form wraps the asynchronous one in a local event loop.
 */
#include "shell/ContactHelper.h"

#include "platform/AddressBook.h"

#include <QEventLoop>
#include <QPointer>

#include <memory>

QList<QVariantMap> ContactHelper::contactEntries(const QList<platform::AddressBookPerson> &people)
{
    QList<QVariantMap> entries;
    entries.reserve(people.size());
    for (const platform::AddressBookPerson &person : people) {
        QVariantMap entry;
        // The parts are joined with no separator, last name first.
        entry.insert(QStringLiteral("name"), QString(person.lastName + person.firstName + person.middleName));
        for (const platform::AddressBookPhone &phone : person.phones) {
            if (phone.label == QLatin1String("mobile") || phone.label == QStringLiteral("移动")) {
                entry.insert(QStringLiteral("phone"), phone.number);
                break;
            }
        }
        entries.append(entry);
    }
    return entries;
}

void ContactHelper::getLocationAddressBook(QObject *context, Completion completion)
{
    if (!context)
        return;
    // The guard lets both callbacks give up if context is destroyed before the platform answers.
    const QPointer<QObject> guard(context);
    platform::AddressBook::instance()->requestAccess(
        context, [guard, completion = std::move(completion)](bool) {
            if (!guard)
                return;
            platform::AddressBook::instance()->loadPeople(
                guard, [completion](const QList<platform::AddressBookPerson> &people) {
                    if (completion)
                        completion(contactEntries(people));
                });
        });
}

QList<QVariantMap> ContactHelper::getLocationAddressBook()
{
    QEventLoop loop;
    auto result = std::make_shared<QList<QVariantMap>>();
    auto done = std::make_shared<bool>(false);
    // A stack object serves as context. It lives until the return, so the guard does not drop the
    // completion while the loop waits.
    QObject waiter;
    getLocationAddressBook(&waiter, [&loop, result, done](const QList<QVariantMap> &entries) {
        *result = entries;
        *done = true;
        loop.quit();
    });
    // The completion may already have run inside the call, and then no loop is entered that
    // nothing would quit.
    if (!*done)
        loop.exec();
    return *result;
}
