/*
 * Stands for the device address book, reading people from a vCard file on a worker thread.
 * instance() returns a test double set by setInstance, or else a single built-in object. Every
 * answer is queued to the context object, or to the book itself when there is no context, so
 * callbacks never run inside the call.
 */
#include "platform/AddressBook.h"

#include "platform/Config.h"
#include "platform/VCardReader.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>

#include <memory>

namespace platform {

namespace {
// A QPointer, so that when a double is deleted, instance() falls back to the built-in book.
QPointer<AddressBook> &addressBookOverride()
{
    static QPointer<AddressBook> slot;
    return slot;
}

bool settingIsTrue(const QVariant &value)
{
    if (!value.isValid())
        return false;
    // Case and surrounding spaces are ignored: "true", "1", "yes" and "on" all count as true, and
    // any other value counts as false.
    const QString text = value.toString().trimmed().toLower();
    return text == QLatin1String("true") || text == QLatin1String("1") || text == QLatin1String("yes")
        || text == QLatin1String("on");
}
} // namespace

AddressBook::AddressBook(QObject *parent)
    : QObject(parent)
{
}

AddressBook::~AddressBook() = default;

AddressBook *AddressBook::instance()
{
    if (AddressBook *book = addressBookOverride())
        return book;
    static AddressBook desktop;
    return &desktop;
}

void AddressBook::setInstance(AddressBook *addressBook)
{
    addressBookOverride() = addressBook;
}

QString AddressBook::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        + QStringLiteral("/contacts.vcf");
}

QString AddressBook::filePath()
{
    const QString configured = Config::instance().text(QString::fromLatin1(kFilePathKey)).trimmed();
    return configured.isEmpty() ? defaultFilePath() : configured;
}

AddressBookAuthorization AddressBook::authorizationStatus() const
{
    return settingIsTrue(Config::instance().value(QString::fromLatin1(kAccessDeniedKey)))
        ? AddressBookAuthorization::Denied
        : AddressBookAuthorization::Authorized;
}

void AddressBook::requestAccess(QObject *context, std::function<void(bool)> completion)
{
    const bool granted = authorizationStatus() == AddressBookAuthorization::Authorized;
    QObject *receiver = context ? context : this;
    // A queued call, so the answer always comes on a later turn of the receiver's event loop.
    QMetaObject::invokeMethod(
        receiver, [completion = std::move(completion), granted] {
            if (completion)
                completion(granted);
        },
        Qt::QueuedConnection);
}

void AddressBook::loadPeople(QObject *context,
                             std::function<void(const QList<AddressBookPerson> &)> completion)
{
    QObject *receiver = context ? context : this;
    if (authorizationStatus() != AddressBookAuthorization::Authorized) {
        QMetaObject::invokeMethod(
            receiver, [completion = std::move(completion)] {
                if (completion)
                    completion({});
            },
            Qt::QueuedConnection);
        return;
    }
    const QString path = filePath();
    // The result is shared between the worker, which fills it, and the finished slot, which reads
    // it on the receiver's thread. QThread::finished is emitted only after the worker lambda has
    // returned.
    auto people = std::make_shared<QList<AddressBookPerson>>();
    QThread *worker = QThread::create([path, people] { *people = VCardReader::readFile(path); });
    // The connection goes with the receiver: a gone context is never called.
    connect(worker, &QThread::finished, receiver, [people, completion = std::move(completion)] {
        if (completion)
            completion(*people);
    });
    // The thread object deletes itself once it has finished.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

} // namespace platform
