#include "platform/CollectionViewCell.h"

#include "platform/CollectionView.h"

#include <QMouseEvent>

namespace platform {

namespace {
constexpr int kTapSlop = 10;
}

CollectionViewCell::CollectionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : View(parent)
    , m_reuseIdentifier(reuseIdentifier)
{
    m_contentView = new View(this);
    m_contentView->setObjectName(QStringLiteral("cellContentView"));
}

CollectionViewCell::~CollectionViewCell() = default;

void CollectionViewCell::setBackgroundView(QWidget *view)
{
    if (m_backgroundView == view)
        return;
    delete m_backgroundView;
    m_backgroundView = view;
    if (view) {
        view->setParent(this);
        view->setGeometry(rect());
        view->lower();
        view->show();
    }
}

void CollectionViewCell::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    m_contentView->setGeometry(rect());
    if (m_backgroundView)
        m_backgroundView->setGeometry(rect());
    layoutSubviews();
}

void CollectionViewCell::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_collection) {
        event->ignore();
        return;
    }
    m_pressed = true;
    m_pressPos = event->position().toPoint();
    event->accept();
}

void CollectionViewCell::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed) {
        event->ignore();
        return;
    }
    m_pressed = false;
    const QPoint pos = event->position().toPoint();
    if (!rect().contains(pos) || (pos - m_pressPos).manhattanLength() > kTapSlop || !m_collection
        || m_collection->isDragging() || m_collection->isDecelerating())
        return;
    m_collection->itemTapped(this);
}

} // namespace platform
