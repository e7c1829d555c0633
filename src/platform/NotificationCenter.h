#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace platform {

// What an observer receives: the name and the optional object. hasObject
// tells "posted without an object" from "posted with an empty dictionary".
struct Notification
{
    QString name;
    QVariantMap object;
    bool hasObject = false;
};

// The process-wide notification centre. Names are texts, the object is a
// dictionary. Delivery is synchronous on the posting thread (the main thread),
// in registration order. An observer belongs to a receiver object: it is
// dropped when the receiver is destroyed and is never called after that,
// nor while the receiver belongs to a screen that lost its view
// (CallbackGuard).
// Observers may add or remove observers (themselves included) and post
// further notifications while being called.
class NotificationCenter : public QObject
{
    Q_OBJECT
public:
    using ObjectCallback = std::function<void(const QVariantMap &object)>;
    using NotificationCallback = std::function<void(const Notification &notification)>;
    using PlainCallback = std::function<void()>;

    explicit NotificationCenter(QObject *parent = nullptr);
    ~NotificationCenter() override;

    static NotificationCenter &defaultCenter();

    // Registers an observer of `name` for `receiver` (required; the observer
    // lives as long as the receiver). Registering the same receiver twice
    // for one name gives two observers, as on the phone platform.
    void addObserver(const QString &name, QObject *receiver, ObjectCallback callback);
    void addObserver(const QString &name, QObject *receiver, NotificationCallback callback);
    void addObserver(const QString &name, QObject *receiver, PlainCallback callback);

    // Member-function forms: the handler keeps the notification's name.
    template <class R>
    void addObserver(const QString &name, R *receiver, void (R::*handler)(const QVariantMap &))
    {
        addObserver(name, static_cast<QObject *>(receiver),
                    ObjectCallback([receiver, handler](const QVariantMap &o) { (receiver->*handler)(o); }));
    }
    template <class R>
    void addObserver(const QString &name, R *receiver, void (R::*handler)(const Notification &))
    {
        addObserver(name, static_cast<QObject *>(receiver),
                    NotificationCallback([receiver, handler](const Notification &n) { (receiver->*handler)(n); }));
    }
    template <class R>
    void addObserver(const QString &name, R *receiver, void (R::*handler)())
    {
        addObserver(name, static_cast<QObject *>(receiver),
                    PlainCallback([receiver, handler]() { (receiver->*handler)(); }));
    }

    // Removes every observer of the receiver, or only those for `name`.
    void removeObserver(QObject *receiver);
    void removeObserver(QObject *receiver, const QString &name);

    // Delivers at once to every observer registered for `name` when the
    // posting starts. Without an object, observers see hasObject == false.
    void postNotification(const QString &name);
    void postNotification(const QString &name, const QVariantMap &object);

    // Number of live observers of `name` (for tests and diagnostics).
    int observerCount(const QString &name) const;
    bool hasObserver(QObject *receiver, const QString &name) const;

private:
    struct Observer
    {
        QPointer<QObject> receiver;
        NotificationCallback callback;
        bool removed = false;
    };
    using ObserverPtr = std::shared_ptr<Observer>;

    void add(const QString &name, QObject *receiver, NotificationCallback callback);
    void deliver(const Notification &notification);
    void receiverDestroyed(QObject *receiver);
    void watch(QObject *receiver);
    void unwatchIfUnused(QObject *receiver);

    QHash<QString, QList<ObserverPtr>> m_observers;
    QHash<QObject *, QMetaObject::Connection> m_watched;
};

} // namespace platform
