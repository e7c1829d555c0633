/*
 * Holds what a bar button shows (a title, a picture name, a size or a custom view) and builds its
 * widget lazily in widget(). Each setter of shown content drops the built widget and emits
 * changed(), so the bar asks again and gets a new one. Clicks from a built BarButton or from a
 * custom QAbstractButton both go through trigger(), which checks the enabled flag. A custom view
 * becomes the widget itself rather than being wrapped, so deletion code must tell the two apart.
 */
#include "platform/BarButtonItem.h"

#include "platform/BarButton.h"
#include "platform/Images.h"
#include "platform/NavigationBarAppearance.h"

#include <QAbstractButton>

namespace platform {

BarButtonItem::BarButtonItem(QObject *parent)
    : QObject(parent)
{
}

BarButtonItem::~BarButtonItem()
{
    // When the widget is the custom view, it is deleted only once, below; QPointer gives null for
    // widgets that are already gone.
    if (m_widget != m_customView)
        delete m_widget.data();
    delete m_customView.data();
}

BarButtonItem *BarButtonItem::withTitle(const QString &title, std::function<void()> action, QObject *parent)
{
    auto *item = new BarButtonItem(parent);
    item->m_title = title;
    item->m_action = std::move(action);
    return item;
}

BarButtonItem *BarButtonItem::withImage(const QString &pictureName, QSize size,
                                        std::function<void()> action, QObject *parent)
{
    auto *item = new BarButtonItem(parent);
    item->m_imageName = pictureName;
    item->m_size = size;
    item->m_action = std::move(action);
    return item;
}

BarButtonItem *BarButtonItem::withCustomView(QWidget *view, std::function<void()> action, QObject *parent)
{
    auto *item = new BarButtonItem(parent);
    item->m_action = std::move(action);
    item->setCustomView(view);
    return item;
}

QString BarButtonItem::title() const { return m_title; }

void BarButtonItem::setTitle(const QString &title)
{
    m_title = title;
    rebuildWidget();
}

QString BarButtonItem::imageName() const { return m_imageName; }

void BarButtonItem::setImageName(const QString &pictureName)
{
    m_imageName = pictureName;
    rebuildWidget();
}

QSize BarButtonItem::size() const { return m_size; }

void BarButtonItem::setSize(const QSize &size)
{
    m_size = size;
    rebuildWidget();
}

QWidget *BarButtonItem::customView() const { return m_customView.data(); }

void BarButtonItem::setCustomView(QWidget *view)
{
    if (view == m_customView)
        return;
    QWidget *old = m_customView.data();
    m_customView = view;
    // Only a QAbstractButton gets a click connection; other custom views never trigger the item by
    // themselves.
    if (auto *button = qobject_cast<QAbstractButton *>(view))
        connect(button, &QAbstractButton::clicked, this, [this] { trigger(); });
    rebuildWidget();
    if (old && old != view)
        delete old;
}

bool BarButtonItem::isEnabled() const { return m_enabled; }

void BarButtonItem::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (m_widget)
        m_widget->setEnabled(enabled);
}

void BarButtonItem::setAction(std::function<void()> action)
{
    m_action = std::move(action);
}

void BarButtonItem::trigger()
{
    if (!m_enabled)
        return;
    // self turns null if the action deleted the item, so clicked() is then skipped.
    QPointer<BarButtonItem> self(this);
    if (m_action) {
        auto action = m_action; // the action may replace or delete the item
        action();
    }
    if (self)
        Q_EMIT self->clicked();
}

void BarButtonItem::rebuildWidget()
{
    // Deletion is deferred because this can be reached from the widget's own click through
    // trigger(); the custom view is kept, since the item still owns it.
    if (m_widget && m_widget != m_customView)
        m_widget->deleteLater();
    m_widget = nullptr;
    Q_EMIT changed();
}

QWidget *BarButtonItem::widget(QWidget *barParent)
{
    if (m_widget) {
        // A bar that asks again with a new parent takes over the existing widget instead of
        // getting a new one.
        if (m_widget->parentWidget() != barParent)
            m_widget->setParent(barParent);
        return m_widget.data();
    }
    if (m_customView) {
        m_widget = m_customView.data();
        m_widget->setParent(barParent);
        if (!m_size.isEmpty())
            m_widget->resize(m_size);
        return m_widget.data();
    }
    auto *button = new BarButton(barParent);
    if (!m_imageName.isEmpty()) {
        const QPixmap picture = Images::named(m_imageName);
        // The item's size comes first, then the picture's device-independent size, then 30 by 30
        // when the picture did not load.
        const QSize size = !m_size.isEmpty() ? m_size
            : (picture.isNull() ? QSize(30, 30) : picture.deviceIndependentSize().toSize());
        button->setIcon(QIcon(picture));
        button->setIconSize(size);
        button->setFixedSize(size);
        button->setAccessibleName(m_imageName);
        button->setObjectName(m_imageName);
    } else {
        button->setText(m_title);
        QFont font = button->font();
        font.setPixelSize(16);
        button->setFont(font);
        button->setTitleColor(NavigationBarAppearance::tintColor());
        const QSize hint = button->sizeHint();
        // A title button is as wide as its size hint (the title plus padding on each side) and 30
        // high, unless a size was set.
        button->setFixedSize(m_size.isEmpty() ? QSize(hint.width(), 30) : m_size);
    }
    button->setEnabled(m_enabled);
    connect(button, &BarButton::clicked, this, [this] { trigger(); });
    m_widget = button;
    return button;
}

} // namespace platform
