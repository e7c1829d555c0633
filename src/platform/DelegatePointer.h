#pragma once

#include "platform/CallbackGuard.h"

#include <QObject>
#include <QPointer>

namespace platform {

// A weak reference to a delegate, data source or listener, which views,
// widgets and services never own: whether the delegate is expected to
// outlive its user or not, the user only needs to know whether it still
// exists. When the delegate is a QObject, get() gives nullptr once that
// object is destroyed, or once it belongs to a screen that lost its view
// (CallbackGuard::isLive), so nothing calls a delegate that is gone. Plain
// (non-QObject) delegates must outlive their user themselves. Copies keep
// watching the same delegate.
template <typename T>
class DelegatePointer
{
public:
    DelegatePointer() = default;
    explicit DelegatePointer(T *delegate) { reset(delegate); }

    void reset(T *delegate = nullptr)
    {
        m_delegate = delegate;
        QObject *object = dynamic_cast<QObject *>(delegate);
        m_guard = object;
        m_isObject = object != nullptr;
    }
    DelegatePointer &operator=(T *delegate)
    {
        reset(delegate);
        return *this;
    }

    T *get() const
    {
        if (m_isObject && !CallbackGuard::isLive(m_guard.data()))
            return nullptr;
        return m_delegate;
    }
    T *operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T *m_delegate = nullptr;
    QPointer<QObject> m_guard;
    bool m_isObject = false;
};

} // namespace platform
