#include "platform/View.h"

#include "platform/ImageView.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

namespace platform {

namespace {
const char kTagProperty[] = "platformTag";
const char kInteractionProperty[] = "platformUserInteraction";
const char kAlphaProperty[] = "platformAlpha";

void updateMouseTransparency(QWidget *widget)
{
    const QVariant interaction = widget->property(kInteractionProperty);
    const bool enabled = !interaction.isValid() || interaction.toBool();
    const qreal alpha = View::widgetAlpha(widget);
    // Like the platform: views that are (nearly) invisible take no touches,
    // and a view without interaction hides its whole subtree from touches.
    widget->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled || alpha < 0.01);
}
} // namespace

View::View(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
}

View::View(const QRect &frame, QWidget *parent)
    : View(parent)
{
    setGeometry(frame);
}

View::~View() = default;

void View::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    update();
}

void View::setBackgroundPattern(const QPixmap &picture)
{
    m_pattern = picture;
    update();
}

void View::setBackgroundPatternNamed(const QString &name)
{
    setBackgroundPattern(ImageView::imageNamed(name));
}

void View::setCornerRadius(qreal radius)
{
    m_cornerRadius = qMax<qreal>(0, radius);
    updateMask();
    update();
}

void View::setBorderWidth(qreal width)
{
    m_borderWidth = qMax<qreal>(0, width);
    update();
}

void View::setBorderColor(const QColor &color)
{
    m_borderColor = color;
    update();
}

void View::setClipsToBounds(bool clips)
{
    m_clipsToBounds = clips;
    updateMask();
    update();
}

void View::addSubview(QWidget *view)
{
    if (!view)
        return;
    view->setParent(this);
    view->show();
    view->raise();
}

void View::removeAllSubviews()
{
    removeAllSubviews(this);
}

void View::setWidgetAlpha(QWidget *widget, qreal alpha)
{
    if (!widget)
        return;
    alpha = qBound<qreal>(0.0, alpha, 1.0);
    widget->setProperty(kAlphaProperty, alpha);
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(widget->graphicsEffect());
    if (alpha >= 1.0) {
        // No effect at full opacity: keeps painting cheap for the common case.
        if (effect)
            widget->setGraphicsEffect(nullptr);
    } else {
        if (!effect) {
            effect = new QGraphicsOpacityEffect(widget);
            widget->setGraphicsEffect(effect);
        }
        effect->setOpacity(alpha);
    }
    updateMouseTransparency(widget);
    widget->update();
}

qreal View::widgetAlpha(const QWidget *widget)
{
    if (!widget)
        return 1.0;
    const QVariant value = widget->property(kAlphaProperty);
    return value.isValid() ? value.toReal() : 1.0;
}

void View::setWidgetTag(QWidget *widget, int tag)
{
    if (widget)
        widget->setProperty(kTagProperty, tag);
}

int View::widgetTag(const QWidget *widget)
{
    return widget ? widget->property(kTagProperty).toInt() : 0;
}

void View::setWidgetUserInteractionEnabled(QWidget *widget, bool enabled)
{
    if (!widget)
        return;
    widget->setProperty(kInteractionProperty, enabled);
    updateMouseTransparency(widget);
}

bool View::widgetUserInteractionEnabled(const QWidget *widget)
{
    if (!widget)
        return false;
    const QVariant value = widget->property(kInteractionProperty);
    return !value.isValid() || value.toBool();
}

QWidget *View::widgetWithTag(QWidget *root, int tag)
{
    if (!root)
        return nullptr;
    if (widgetTag(root) == tag)
        return root;
    const auto children = root->findChildren<QWidget *>();
    for (QWidget *child : children)
        if (widgetTag(child) == tag)
            return child;
    return nullptr;
}

void View::removeAllSubviews(QWidget *widget)
{
    if (!widget)
        return;
    const auto children = widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        child->hide();
        child->setParent(nullptr);
        child->deleteLater();
    }
}

QRect View::convertRect(const QWidget *from, const QRect &rect, const QWidget *to)
{
    if (!from)
        return rect;
    const QPoint global = from->mapToGlobal(rect.topLeft());
    const QPoint local = to ? to->mapFromGlobal(global) : from->window()->mapFromGlobal(global);
    return QRect(local, rect.size());
}

QPainterPath View::boundsPath() const
{
    QPainterPath path;
    const QRectF r = QRectF(rect());
    if (m_cornerRadius > 0)
        path.addRoundedRect(r, m_cornerRadius, m_cornerRadius);
    else
        path.addRect(r);
    return path;
}

void View::paintBackground(QPainter &painter)
{
    const bool hasFill = m_backgroundColor.isValid() && m_backgroundColor.alpha() > 0;
    const bool hasPattern = !m_pattern.isNull();
    if (!hasFill && !hasPattern && m_borderWidth <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, m_cornerRadius > 0);
    const QPainterPath path = boundsPath();
    if (hasFill)
        painter.fillPath(path, m_backgroundColor);
    if (hasPattern) {
        painter.setClipPath(path);
        painter.drawTiledPixmap(rect(), m_pattern);
        painter.setClipping(false);
    }
    if (m_borderWidth > 0 && m_borderColor.alpha() > 0) {
        // The border lies inside the bounds, like the platform's layer border.
        const qreal half = m_borderWidth / 2;
        const QRectF inner = QRectF(rect()).adjusted(half, half, -half, -half);
        QPen pen(m_borderColor, m_borderWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        if (m_cornerRadius > 0) {
            const qreal r = qMax<qreal>(0, m_cornerRadius - half);
            painter.drawRoundedRect(inner, r, r);
        } else {
            painter.drawRect(inner);
        }
    }
    painter.restore();
}

void View::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBackground(painter);
}

void View::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateMask();
}

void View::updateMask()
{
    if (!m_clipsToBounds || m_cornerRadius <= 0) {
        if (!mask().isEmpty())
            clearMask();
        return;
    }
    setMask(QRegion(boundsPath().toFillPolygon().toPolygon()));
}

} // namespace platform
