#pragma once

#include <QObject>
#include <QPointer>

namespace platform {

// Whether a callback may still be delivered to what it was meant for: an
// answer, a timer, an animation's completion, a notification, a picture.
// The receiver is gone once it is destroyed, and also once it belongs to a
// screen that has lost its view (the receiver is that screen, or a QObject
// below it): a screen whose widgets were deleted before the screen itself
// must never be handed anything that would reach for them.
//
//     const CallbackGuard guard(context);      // taken when the work starts
//     ...
//     if (!guard.allows()) return;            // when the answer comes
//
// Without a receiver (null) the callback belongs to nobody and is always
// delivered.
class CallbackGuard
{
public:
    CallbackGuard() = default;
    explicit CallbackGuard(const QObject *receiver)
        : m_receiver(receiver)
        , m_hasReceiver(receiver != nullptr)
    {
    }

    bool hasReceiver() const { return m_hasReceiver; }
    const QObject *receiver() const { return m_receiver.data(); }
    bool allows() const { return !m_hasReceiver || isLive(m_receiver.data()); }

    // The object exists and no screen it belongs to has lost its view.
    static bool isLive(const QObject *receiver);

private:
    QPointer<const QObject> m_receiver;
    bool m_hasReceiver = false;
};

} // namespace platform
