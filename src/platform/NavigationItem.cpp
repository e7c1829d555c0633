/*
 * Holds what a navigation bar shows for one controller. Every setter ignores an unchanged value
 * and otherwise emits changed; bar button items' own changed signals are forwarded into it. The
 * item deletes its title view when destroyed or replaced. Bar button items are reparented to it,
 * and a replaced one is deleted later unless it is still in use on the other side.
 */
#include "platform/NavigationItem.h"

#include "platform/BarButtonItem.h"

#include <QWidget>

namespace platform {

NavigationItem::NavigationItem(QObject *parent)
    : QObject(parent)
{
}

NavigationItem::~NavigationItem()
{
    // Through the QPointer, a title view already destroyed elsewhere yields null, and deleting
    // null does nothing.
    delete m_titleView.data();
}

QString NavigationItem::title() const
{
    return m_title;
}

void NavigationItem::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    Q_EMIT changed();
}

QWidget *NavigationItem::titleView() const
{
    return m_titleView.data();
}

void NavigationItem::setTitleView(QWidget *view)
{
    if (view == m_titleView)
        return;
    QWidget *old = m_titleView.data();
    m_titleView = view;
    Q_EMIT changed();
    // The old widget is deleted only after changed is emitted, so listeners react while it is
    // still alive.
    delete old;
}

BarButtonItem *NavigationItem::leftBarButtonItem() const
{
    return m_left.data();
}

void NavigationItem::setLeftBarButtonItem(BarButtonItem *item)
{
    if (item == m_left)
        return;
    BarButtonItem *old = m_left.data();
    m_left = item;
    if (item) {
        item->setParent(this);
        connect(item, &BarButtonItem::changed, this, &NavigationItem::changed, Qt::UniqueConnection);
    }
    Q_EMIT changed();
    // The same item set on both sides is not deleted when replaced on only one of them.
    if (old && old != m_right)
        old->deleteLater();
}

BarButtonItem *NavigationItem::rightBarButtonItem() const
{
    return m_right.data();
}

void NavigationItem::setRightBarButtonItem(BarButtonItem *item)
{
    if (item == m_right)
        return;
    BarButtonItem *old = m_right.data();
    m_right = item;
    if (item) {
        item->setParent(this);
        connect(item, &BarButtonItem::changed, this, &NavigationItem::changed, Qt::UniqueConnection);
    }
    Q_EMIT changed();
    if (old && old != m_left)
        old->deleteLater();
}

bool NavigationItem::hidesBackButton() const
{
    return m_hidesBackButton;
}

void NavigationItem::setHidesBackButton(bool hides)
{
    if (hides == m_hidesBackButton)
        return;
    m_hidesBackButton = hides;
    Q_EMIT changed();
}

} // namespace platform
