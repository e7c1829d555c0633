#pragma once

#include <QObject>
#include <QPointer>

// A reference to a widget's delegate (its owner, or whoever listens to it).
//
// Widgets never keep their delegate alive: delegates are screens and other
// QObjects owned by their own parents, so a widget cannot extend their life.
// Whether the original relation was "strong" (the owner is expected to
// outlive the widget) or "weak" (the widget may outlive the owner), the
// widget only needs to know whether the delegate still exists. When the
// delegate is a QObject, get() returns nullptr as soon as it is destroyed,
// so a callback never reaches a dead receiver. A delegate that is not a
// QObject must outlive the widget.
template<typename T>
class DelegatePointer
{
public:
    DelegatePointer() = default;
    DelegatePointer(T *delegate) { reset(delegate); }

    DelegatePointer &operator=(T *delegate)
    {
        reset(delegate);
        return *this;
    }

    void reset(T *delegate)
    {
        m_delegate = delegate;
        m_guard = delegate ? dynamic_cast<QObject *>(delegate) : nullptr;
        m_isObject = !m_guard.isNull();
    }

    // The delegate, or nullptr when none is set or it was destroyed.
    T *get() const
    {
        if (!m_delegate || (m_isObject && m_guard.isNull()))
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
