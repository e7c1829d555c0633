/*
 * Base for list cells. It owns a content view and an optional background view that are both fitted
 * to the cell, and it turns mouse presses into taps for the CellScrollView held in m_list. A press
 * is tracked only while a list is set. A move beyond kCellTapSlop cancels it. A release inside the
 * cell and within the slop calls touchTapped() and then the list's cellTapped(), unless the list
 * is dragging or decelerating.
 */
#include "platform/ReusableCell.h"

#include "platform/CellScrollView.h"

#include <QMouseEvent>

namespace platform {

namespace {
// How far a finger may move and still tap.
constexpr int kCellTapSlop = 10;
} // namespace

ReusableCell::ReusableCell(const QString &reuseIdentifier, QWidget *parent)
    : View(parent)
    , m_reuseIdentifier(reuseIdentifier)
{
    m_contentView = new View(this);
    m_contentView->setObjectName(QStringLiteral("cellContentView"));
}

ReusableCell::~ReusableCell() = default;

void ReusableCell::replaceOwnedView(QWidget *&slot, QWidget *view)
{
    // Same view: returning here keeps it from being deleted while it stays in the slot.
    if (slot == view)
        return;
    delete slot;
    slot = view;
    if (view) {
        view->setParent(this);
        view->setGeometry(rect());
    }
}

void ReusableCell::setBackgroundView(QWidget *view)
{
    if (m_backgroundView == view)
        return;
    replaceOwnedView(m_backgroundView, view);
    if (view) {
        // lower() places it beneath the content view, which was created first, so it is drawn
        // behind the content.
        view->lower();
        view->show();
    }
}

void ReusableCell::layoutSubviews()
{
    m_contentView->setGeometry(rect());
    if (m_backgroundView)
        m_backgroundView->setGeometry(rect());
}

void ReusableCell::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    layoutSubviews();
}

void ReusableCell::mousePressEvent(QMouseEvent *event)
{
    // An ignored press travels on to the parent, so cells that are not in a list do not swallow
    // clicks.
    if (event->button() != Qt::LeftButton || !m_list) {
        event->ignore();
        return;
    }
    m_pressed = true;
    m_pressPos = event->position().toPoint();
    touchBegan();
    event->accept();
}

void ReusableCell::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed && (event->position().toPoint() - m_pressPos).manhattanLength() > kCellTapSlop) {
        m_pressed = false;
        touchCancelled(true);
    }
}

void ReusableCell::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed) {
        event->ignore();
        return;
    }
    m_pressed = false;
    const QPoint pos = event->position().toPoint();
    const bool tap = rect().contains(pos) && (pos - m_pressPos).manhattanLength() <= kCellTapSlop;
    CellScrollView *owner = m_list.data();
    if (!tap || !owner || owner->isDragging() || owner->isDecelerating()) {
        touchCancelled(false);
        return;
    }
    touchTapped();
    owner->cellTapped(this);
}

} // namespace platform
