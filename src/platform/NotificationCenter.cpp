/*
 * Keeps observers per notification name as shared records in registration order, and watches each
 * receiver once for destruction. Removal marks a record's removed flag and takes it out of its
 * list. Delivery walks a copy of the list and skips flagged records, so removals made during
 * delivery still take effect for records left in that copy.
 */
#include "platform/NotificationCenter.h"

#include "platform/CallbackGuard.h"

#include <QCoreApplication>

namespace platform {

NotificationCenter::NotificationCenter(QObject *parent)
    : QObject(parent)
{
}

NotificationCenter::~NotificationCenter()
{
    for (const auto &connection : std::as_const(m_watched))
        QObject::disconnect(connection);
}

NotificationCenter &NotificationCenter::defaultCenter()
{
    // Lives for the whole process: observers of the shell never unregister.
    static NotificationCenter *center = new NotificationCenter;
    return *center;
}

void NotificationCenter::addObserver(const QString &name, QObject *receiver, ObjectCallback callback)
{
    if (!callback)
        return;
    // Each callback form is wrapped into the full-notification form before storing; an empty
    // callback registers nothing.
    add(name, receiver, [cb = std::move(callback)](const Notification &n) { cb(n.object); });
}

void NotificationCenter::addObserver(const QString &name, QObject *receiver, NotificationCallback callback)
{
    if (!callback)
        return;
    add(name, receiver, std::move(callback));
}

void NotificationCenter::addObserver(const QString &name, QObject *receiver, PlainCallback callback)
{
    if (!callback)
        return;
    add(name, receiver, [cb = std::move(callback)](const Notification &) { cb(); });
}

void NotificationCenter::add(const QString &name, QObject *receiver, NotificationCallback callback)
{
    // A null receiver asserts in debug builds and is silently ignored otherwise.
    Q_ASSERT(receiver);
    if (!receiver)
        return;
    auto observer = std::make_shared<Observer>();
    observer->receiver = receiver;
    observer->callback = std::move(callback);
    // No duplicate check: registering the same receiver twice for one name stores two records, and
    // both are called.
    m_observers[name].append(observer);
    watch(receiver);
}

void NotificationCenter::watch(QObject *receiver)
{
    // One destroyed connection per receiver, however many registrations it has.
    if (m_watched.contains(receiver))
        return;
    // A direct connection so cleanup happens during destruction, before any later post.
    m_watched.insert(receiver, connect(receiver, &QObject::destroyed, this,
                                       [this](QObject *gone) { receiverDestroyed(gone); },
                                       Qt::DirectConnection));
}

void NotificationCenter::unwatchIfUnused(QObject *receiver)
{
    // Scans every name; the watch stays while any unremoved record for the receiver remains.
    for (const auto &list : std::as_const(m_observers)) {
        for (const auto &observer : list) {
            if (!observer->removed && observer->receiver == receiver)
                return;
        }
    }
    const auto it = m_watched.find(receiver);
    if (it != m_watched.end()) {
        QObject::disconnect(it.value());
        m_watched.erase(it);
    }
}

void NotificationCenter::receiverDestroyed(QObject *receiver)
{
    // Every record whose receiver pointer is null is dropped, not only those of this receiver, and
    // names left with no records are erased.
    m_watched.remove(receiver);
    for (auto it = m_observers.begin(); it != m_observers.end();) {
        auto &list = it.value();
        list.removeIf([](const ObserverPtr &observer) {
            // The pointer is already cleared for a destroyed receiver.
            if (observer->receiver.isNull()) {
                observer->removed = true;
                return true;
            }
            return false;
        });
        it = list.isEmpty() ? m_observers.erase(it) : std::next(it);
    }
}

void NotificationCenter::removeObserver(QObject *receiver)
{
    if (!receiver)
        return;
    for (auto it = m_observers.begin(); it != m_observers.end();) {
        auto &list = it.value();
        list.removeIf([receiver](const ObserverPtr &observer) {
            if (observer->receiver == receiver) {
                observer->removed = true;
                return true;
            }
            return false;
        });
        it = list.isEmpty() ? m_observers.erase(it) : std::next(it);
    }
    unwatchIfUnused(receiver);
}

void NotificationCenter::removeObserver(QObject *receiver, const QString &name)
{
    if (!receiver)
        return;
    const auto it = m_observers.find(name);
    if (it != m_observers.end()) {
        it.value().removeIf([receiver](const ObserverPtr &observer) {
            if (observer->receiver == receiver) {
                observer->removed = true;
                return true;
            }
            return false;
        });
        if (it.value().isEmpty())
            m_observers.erase(it);
    }
    unwatchIfUnused(receiver);
}

void NotificationCenter::postNotification(const QString &name)
{
    // Posted without an object, so observers see hasObject false and an empty map.
    deliver(Notification{name, {}, false});
}

void NotificationCenter::postNotification(const QString &name, const QVariantMap &object)
{
    deliver(Notification{name, object, true});
}

void NotificationCenter::deliver(const Notification &notification)
{
    const auto it = m_observers.constFind(notification.name);
    if (it == m_observers.constEnd())
        return;
    // A copy: observers may change the registrations while being called.
    const QList<ObserverPtr> snapshot = it.value();
    for (const ObserverPtr &observer : snapshot) {
        // A screen that lost its view (and what it owns) hears nothing more.
        if (observer->removed || !CallbackGuard::isLive(observer->receiver.data()))
            continue;
        // Keep the callback alive even if the observer removes itself.
        const NotificationCallback callback = observer->callback;
        callback(notification);
    }
}

int NotificationCenter::observerCount(const QString &name) const
{
    int count = 0;
    // An unknown name gives an empty list and a count of 0.
    for (const auto &observer : m_observers.value(name)) {
        if (!observer->removed && !observer->receiver.isNull())
            ++count;
    }
    return count;
}

bool NotificationCenter::hasObserver(QObject *receiver, const QString &name) const
{
    for (const auto &observer : m_observers.value(name)) {
        if (!observer->removed && observer->receiver == receiver)
            return true;
    }
    return false;
}

} // namespace platform
