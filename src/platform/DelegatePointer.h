#pragma once

#include <QObject>
#include <QPointer>

namespace platform {

// A weak reference to a delegate or data source, which the platform's views
// never own. When the delegate is a QObject, get() gives nullptr once that
// object is destroyed, so a view never calls a delegate that is gone. Plain
// (non-QObject) delegates must outlive the view themselves.
template <typename T>
class DelegatePointer
{
public:
    DelegatePointer() = default;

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
        if (m_isObject && m_guard.isNull())
            return nullptr;
        return m_delegate;
    }
    explicit operator bool() const { return get() != nullptr; }

private:
    T *m_delegate = nullptr;
    QPointer<QObject> m_guard;
    bool m_isObject = false;
};

} // namespace platform
