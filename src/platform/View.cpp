/*
 * Implements View's own painting (background colour, tiled pattern, inset border, rounded mask)
 * and the static helpers that give any QWidget platform-style state through dynamic properties.
 * Alpha and transform share one LayerEffect set as the widget's graphics effect; it is created
 * only when a value is not neutral and removed once both are neutral again. Autoresizing uses one
 * AutoresizingFollower per widget, registered with the single AutoresizingHost of its parent. The
 * host filters the resize events of the parent, or of the source the parent names, and hands the
 * new size to each follower, which spreads the change over its flexible margins and size. Alpha
 * and the interaction flag together decide whether the widget ignores the mouse.
 */
#include "platform/View.h"

#include "platform/ImageView.h"

#include <QGraphicsEffect>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QResizeEvent>
#include <QSet>

#include <cmath>

namespace platform {

namespace {
// A missing property reads as the default in the getters below: tag 0, interaction enabled, alpha
// 1.
const char kTagProperty[] = "platformTag";
const char kInteractionProperty[] = "platformUserInteraction";
const char kAlphaProperty[] = "platformAlpha";

// Draws a widget (with its children) at an opacity and through a transform
// about its centre: the platform's layer alpha and transform. A widget has
// one effect at most, so both live in this one.
class LayerEffect : public QGraphicsEffect
{
public:
    explicit LayerEffect(QObject *parent)
        : QGraphicsEffect(parent)
    {
    }

    qreal opacity() const { return m_opacity; }
    void setOpacity(qreal opacity)
    {
        m_opacity = opacity;
        // Opacity leaves the drawn area as it is, so a repaint is enough.
        update();
    }
    QTransform transform() const { return m_transform; }
    void setTransform(const QTransform &transform)
    {
        m_transform = transform;
        // A transform can move or grow the drawn area, so the bounds are recomputed before the
        // repaint; otherwise parts drawn outside the old bounds would not be refreshed.
        updateBoundingRect();
        update();
    }
    // dropNeutralEffect removes the effect when this holds, because drawing through it would
    // change nothing.
    bool isNeutral() const { return m_opacity >= 1.0 && m_transform.isIdentity(); }

    QRectF boundingRectFor(const QRectF &rect) const override
    {
        if (m_transform.isIdentity())
            return rect;
        // The rect is mapped about its own centre and united with itself, so the area it leaves is
        // repainted too. Example: (0,0,100,50) scaled by 2 maps to (-50,-25,200,100), which
        // already contains the rect.
        return centred(rect).mapRect(rect).united(rect);
    }

protected:
    void draw(QPainter *painter) override
    {
        // At zero opacity nothing is drawn, children included.
        if (m_opacity <= 0)
            return;
        painter->save();
        // Multiplies into the painter's current opacity, so nested alphas compound: 0.5 inside 0.5
        // draws at 0.25.
        painter->setOpacity(painter->opacity() * m_opacity);
        if (m_transform.isIdentity()) {
            drawSource(painter);
        } else {
            QPoint offset;
            // With a transform, the widget and its children are first rendered into a pixmap;
            // offset is where that pixmap's top left belongs in logical coordinates.
            const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            // The true flag combines this with the painter's existing transform instead of
            // replacing it; the pivot is the centre of the source's bounds.
            painter->setTransform(centred(sourceBoundingRect(Qt::LogicalCoordinates)), true);
            painter->drawPixmap(offset, picture);
        }
        painter->restore();
    }

private:
    QTransform centred(const QRectF &bounds) const
    {
        const QPointF c = bounds.center();
        // Qt composes transforms left to right: a point is moved so the centre sits at the origin,
        // transformed, then moved back, so scale and rotation happen about the centre.
        return QTransform::fromTranslate(-c.x(), -c.y()) * m_transform * QTransform::fromTranslate(c.x(), c.y());
    }

    qreal m_opacity = 1.0;
    QTransform m_transform;
};

// The follower and host are stored as QObject pointers in these widget properties. The source
// property names the widget whose size a superview's subviews follow.
const char kAutoresizingFollowerProperty[] = "platformAutoresizingFollower";
const char kAutoresizingHostProperty[] = "platformAutoresizingHost";
const char kAutoresizingSourceProperty[] = "platformAutoresizingSource";

class AutoresizingFollower;

// The one watcher of a superview's size for all its subviews that follow
// it: a single event filter on the superview however many subviews it has,
// so adding a subview and passing an event through the superview cost the
// same for ten subviews or a thousand. Only a size change visits them.
// The size followed is the superview's own, or that of the widget it names
// as its source (a scroll view's content follows the scroll view).
class AutoresizingHost : public QObject
{
public:
    // The superview's host, made on first use; found through a property of
    // the superview, not by searching its children.
    static AutoresizingHost *of(QWidget *superview)
    {
        // The lookup goes through a property, so each superview has at most one host. The host is
        // a QObject child of the superview and is destroyed with it.
        const QVariant stored = superview->property(kAutoresizingHostProperty);
        if (auto *host = static_cast<AutoresizingHost *>(stored.value<QObject *>()))
            return host;
        // The source is read only here, when the host is made, so a source set after the first
        // follower attaches has no effect on that superview.
        auto *source = qobject_cast<QWidget *>(superview->property(kAutoresizingSourceProperty).value<QObject *>());
        auto *host = new AutoresizingHost(superview, source ? source : superview);
        superview->setProperty(kAutoresizingHostProperty, QVariant::fromValue<QObject *>(host));
        return host;
    }

    void add(AutoresizingFollower *follower) { m_followers.insert(follower); }
    void remove(AutoresizingFollower *follower) { m_followers.remove(follower); }
    // An empty size once the source widget is gone, because m_source is guarded.
    QSize size() const { return m_source ? m_source->size() : QSize(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AutoresizingHost(QWidget *superview, QWidget *source)
        : QObject(superview)
        , m_source(source)
    {
        setObjectName(QString::fromLatin1(kAutoresizingHostProperty));
        // The filter sits on the source, which is the superview itself unless another widget was
        // named.
        source->installEventFilter(this);
    }

    QPointer<QWidget> m_source;
    // Raw pointers; each follower removes itself in its destructor and when it changes parent.
    QSet<AutoresizingFollower *> m_followers;
};

// Keeps a widget's frame following its parent's size by its autoresizing
// mask; it moves to the new parent's host when the widget gets another one.
class AutoresizingFollower : public QObject
{
public:
    // As a child of the widget, the follower is destroyed together with it.
    explicit AutoresizingFollower(QWidget *widget)
        : QObject(widget)
        , m_widget(widget)
    {
        // Stored so that of() finds this follower and setWidgetAutoresizingMask never makes a
        // second one.
        widget->setProperty(kAutoresizingFollowerProperty, QVariant::fromValue<QObject *>(this));
        // Watches the widget's own ParentChange events so the follower can move to the new
        // parent's host.
        widget->installEventFilter(this);
        attach();
    }

    ~AutoresizingFollower() override
    {
        if (m_host)
            m_host->remove(this);
    }

    static AutoresizingFollower *of(const QWidget *widget)
    {
        const QVariant stored = widget->property(kAutoresizingFollowerProperty);
        return static_cast<AutoresizingFollower *>(stored.value<QObject *>());
    }

    // Autoresizing flags. With 0 nothing follows, but the parent size is still tracked so that a
    // later mask starts from the right size.
    int mask = 0;

    void rememberParentSize()
    {
        // Makes the current frame count as relative to the parent's size at this moment, not to
        // the size from an earlier change.
        if (m_host)
            m_parentSize = m_host->size();
    }

    // The followed size as it is, not the event's: a hidden widget gets one
    // resize event (without the old size) when it is shown.
    void parentResized(const QSize &size)
    {
        // Compares against the stored size, so an event that brings no real change moves nothing.
        if (mask != 0 && size != m_parentSize)
            follow(m_parentSize, size);
        m_parentSize = size;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Reattaches whenever the widget gets a new parent, including a null one.
        if (watched == m_widget && event->type() == QEvent::ParentChange)
            attach();
        return QObject::eventFilter(watched, event);
    }

private:
    void attach()
    {
        // The old host is left first, so no host ever holds a follower that has moved away.
        if (m_host)
            m_host->remove(this);
        m_host = nullptr;
        if (QWidget *parent = m_widget->parentWidget()) {
            m_host = AutoresizingHost::of(parent);
            m_host->add(this);
            // Starts from the new parent's current size, so the move itself resizes nothing.
            m_parentSize = m_host->size();
        }
    }

    // Shares `delta` between the flexible parts, in proportion to their
    // sizes (equally when they are all empty).
    static void share(int delta, int &a, bool flexA, int &b, bool flexB, int &c, bool flexC)
    {
        // Only flexible parts count. With total 0 but some flexible parts, the change is split
        // evenly by count instead.
        const int total = (flexA ? a : 0) + (flexB ? b : 0) + (flexC ? c : 0);
        const int count = int(flexA) + int(flexB) + int(flexC);
        if (count == 0)
            return;
        int given = 0;
        auto give = [&](int &part, bool flex, bool last) {
            if (!flex)
                return;
            // The last flexible part takes whatever is left, so rounding never loses or adds a
            // pixel. Example: delta 100, left 20 and width 60 flexible, right 20 fixed: total 80,
            // left gets lround(100*20/80) = 25 and width gets 75.
            const int portion = last ? delta - given
                                     : (total > 0 ? int(std::lround(double(delta) * part / total)) : delta / count);
            part += portion;
            given += portion;
        };
        // Marks which flexible part comes last: A only when it is the sole one, B when C is fixed,
        // otherwise C.
        const bool lastA = flexA && !flexB && !flexC;
        const bool lastB = flexB && !flexC;
        give(a, flexA, lastA);
        give(b, flexB, lastB);
        give(c, flexC, flexC);
    }

    void follow(const QSize &oldSize, const QSize &newSize)
    {
        const QRect frame = m_widget->geometry();
        int left = frame.x();
        int width = frame.width();
        // Margins are measured against the old parent size; right is what lies between the frame's
        // right edge and the parent's right edge.
        int right = oldSize.width() - frame.x() - frame.width();
        int top = frame.y();
        int height = frame.height();
        int bottom = oldSize.height() - frame.y() - frame.height();
        share(newSize.width() - oldSize.width(), left, mask & View::FlexibleLeftMargin, width,
              mask & View::FlexibleWidth, right, mask & View::FlexibleRightMargin);
        share(newSize.height() - oldSize.height(), top, mask & View::FlexibleTopMargin, height,
              mask & View::FlexibleHeight, bottom, mask & View::FlexibleBottomMargin);
        // Shrinking can drive the width or height below zero; it is clamped to 0, while the origin
        // keeps its shared value.
        const QRect next(left, top, qMax(0, width), qMax(0, height));
        // Calls setGeometry only on a real change, so no resize events cascade into subviews that
        // would not move.
        if (next != frame)
            m_widget->setGeometry(next);
    }

    // A raw pointer is enough: the follower is a child of this widget, which therefore outlives
    // it.
    QWidget *m_widget;
    // The host goes with the parent; a follower may outlive it for a moment
    // while the parent deletes its children.
    QPointer<AutoresizingHost> m_host;
    QSize m_parentSize;
};

bool AutoresizingHost::eventFilter(QObject *watched, QEvent *event)
{
    // Only the source's resizes matter, and a host with no followers does no work.
    if (watched == m_source && event->type() == QEvent::Resize && !m_followers.isEmpty()) {
        const QSize size = m_source->size();
        // Following may resize, add or remove subviews of this superview:
        // the views present now follow, each while it still exists.
        QList<QPointer<AutoresizingFollower>> followers;
        // Works on a guarded snapshot, because following can add, remove or delete followers while
        // the loop runs.
        followers.reserve(m_followers.size());
        for (AutoresizingFollower *follower : std::as_const(m_followers))
            followers.append(follower);
        for (const QPointer<AutoresizingFollower> &follower : std::as_const(followers))
            if (follower)
                follower->parentResized(size);
    }
    return QObject::eventFilter(watched, event);
}

AutoresizingFollower *autoresizingFollower(const QWidget *widget)
{
    return AutoresizingFollower::of(widget);
}

// Another kind of effect on the widget counts as none. When create is set it is replaced, and Qt's
// setGraphicsEffect deletes the effect it replaces.
LayerEffect *layerEffect(QWidget *widget, bool create)
{
    auto *effect = dynamic_cast<LayerEffect *>(widget->graphicsEffect());
    if (!effect && create) {
        effect = new LayerEffect(widget);
        widget->setGraphicsEffect(effect);
    }
    return effect;
}

// No effect when it changes nothing: keeps painting cheap for the common case.
void dropNeutralEffect(QWidget *widget)
{
    // setGraphicsEffect(nullptr) deletes the effect, so the widget paints directly again.
    if (LayerEffect *effect = layerEffect(widget, false); effect && effect->isNeutral())
        widget->setGraphicsEffect(nullptr);
}

void updateMouseTransparency(QWidget *widget)
{
    const QVariant interaction = widget->property(kInteractionProperty);
    // An unset interaction property means enabled, matching widgetUserInteractionEnabled.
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
    // Qt does not fill the background, because paintBackground draws it, including clear areas.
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
    setBackgroundPattern(picture, QSize());
}

void View::setBackgroundPattern(const QPixmap &picture, const QSize &tileSize)
{
    m_pattern = picture;
    m_patternTileSize = tileSize;
    // The cached tile is dropped, so patternTile rebuilds it for the new picture or size.
    m_patternTile = QPixmap();
    m_patternTileRatio = 0;
    update();
}

const QPixmap &View::patternTile(qreal ratio)
{
    // Without a tile size the picture is tiled at its own size, and no cache is kept.
    if (m_patternTileSize.isEmpty())
        return m_pattern;
    // The cache is reused only for the same device ratio; a window moved to a screen of another
    // ratio rebuilds it.
    if (!m_patternTile.isNull() && qFuzzyCompare(m_patternTileRatio, ratio))
        return m_patternTile;
    // Drawn as an image view of the tile's size draws it (scale to fill): a
    // larger picture scaled down smoothly once, a smaller one stretched.
    const QSize pixels = (QSizeF(m_patternTileSize) * ratio).toSize();
    QImage tile;
    // Example: a 20x10-point tile at ratio 2 needs 40x20 pixels. Only a picture larger in both
    // directions is scaled down with QImage::scaled; any other picture is painted stretched onto a
    // transparent image.
    if (m_pattern.width() > pixels.width() && m_pattern.height() > pixels.height()) {
        tile = m_pattern.toImage().scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else {
        tile = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        tile.fill(Qt::transparent);
        QPainter painter(&tile);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawPixmap(QRectF(QPointF(0, 0), QSizeF(pixels)), m_pattern, QRectF(m_pattern.rect()));
    }
    m_patternTile = QPixmap::fromImage(tile);
    // With the ratio set, drawTiledPixmap lays the 40x20-pixel tile out as 20x10 points.
    m_patternTile.setDevicePixelRatio(ratio);
    m_patternTileRatio = ratio;
    return m_patternTile;
}

void View::setBackgroundPatternNamed(const QString &name)
{
    setBackgroundPattern(ImageView::imageNamed(name));
}

void View::setCornerRadius(qreal radius)
{
    // A negative radius counts as 0, meaning square corners.
    m_cornerRadius = qMax<qreal>(0, radius);
    // The clip mask depends on the radius, so it is rebuilt together with the repaint.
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
    // show() is needed because a widget given a parent after that parent is shown stays hidden.
    // raise() puts the newest subview in front of its siblings.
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
    // Clamped, so 1.5 is stored as 1 and -0.2 as 0.
    alpha = qBound<qreal>(0.0, alpha, 1.0);
    widget->setProperty(kAlphaProperty, alpha);
    // An effect is created only for alpha below 1. At 1, an existing effect is only updated, then
    // dropped if its transform is the identity too.
    if (LayerEffect *effect = layerEffect(widget, alpha < 1.0))
        effect->setOpacity(alpha);
    dropNeutralEffect(widget);
    // Alpha feeds mouse transparency: a widget under 0.01 takes no mouse events.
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

void View::setWidgetAutoresizingMask(QWidget *widget, int mask)
{
    if (!widget)
        return;
    AutoresizingFollower *follower = autoresizingFollower(widget);
    // A widget that never had a mask gets no follower for AutoresizingNone.
    if (!follower) {
        if (mask == AutoresizingNone)
            return;
        follower = new AutoresizingFollower(widget);
    }
    follower->mask = mask;
    // Sizes change from here on relative to the parent's size now.
    follower->rememberParentSize();
}

void View::setWidgetAutoresizingSource(QWidget *container, QWidget *source)
{
    // The source is read only when the container's host is first made.
    if (container && source)
        container->setProperty(kAutoresizingSourceProperty, QVariant::fromValue<QObject *>(source));
}

int View::widgetAutoresizingMask(const QWidget *widget)
{
    const AutoresizingFollower *follower = widget ? autoresizingFollower(widget) : nullptr;
    return follower ? follower->mask : AutoresizingNone;
}

void View::setWidgetTransform(QWidget *widget, const QTransform &transform)
{
    if (!widget)
        return;
    // Same pattern as alpha: an effect is made only for a non-identity transform and dropped once
    // neutral.
    if (LayerEffect *effect = layerEffect(widget, !transform.isIdentity()))
        effect->setTransform(transform);
    dropNeutralEffect(widget);
    widget->update();
}

QTransform View::widgetTransform(const QWidget *widget)
{
    if (!widget)
        return {};
    const auto *effect = dynamic_cast<const LayerEffect *>(widget->graphicsEffect());
    return effect ? effect->transform() : QTransform();
}

void View::setWidgetTag(QWidget *widget, int tag)
{
    if (widget)
        widget->setProperty(kTagProperty, tag);
}

int View::widgetTag(const QWidget *widget)
{
    // An untagged widget reads as tag 0, so widgetWithTag(root, 0) matches untagged widgets.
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
    // Searches all descendants, not only direct children; the first match in findChildren's order
    // wins.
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
    // Direct children only; their own subviews go with them when they are deleted.
    const auto children = widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        // Each child is hidden at once and unparented, so it leaves the screen and no longer shows
        // up in findChildren. It is deleted only after control returns to the event loop.
        child->hide();
        child->setParent(nullptr);
        child->deleteLater();
    }
}

QRect View::convertRect(const QWidget *from, const QRect &rect, const QWidget *to)
{
    if (!from)
        return rect;
    // Maps through global coordinates, so the two widgets may be in unrelated branches of the same
    // window. The size is kept and no layer transform is applied.
    const QPoint global = from->mapToGlobal(rect.topLeft());
    const QPoint local = to ? to->mapFromGlobal(global) : from->window()->mapFromGlobal(global);
    return QRect(local, rect.size());
}

QPainterPath View::boundsPath() const
{
    QPainterPath path;
    const QRectF r = QRectF(rect());
    // Both the radii are the corner radius, so the corners are circular arcs.
    if (m_cornerRadius > 0)
        path.addRoundedRect(r, m_cornerRadius, m_cornerRadius);
    else
        path.addRect(r);
    return path;
}

void View::paintBackground(QPainter &painter)
{
    // An invalid colour or a zero alpha counts as clear.
    const bool hasFill = m_backgroundColor.isValid() && m_backgroundColor.alpha() > 0;
    const bool hasPattern = !m_pattern.isNull();
    // Returns early when there is nothing to draw, so such a view paints nothing.
    if (!hasFill && !hasPattern && m_borderWidth <= 0)
        return;
    painter.save();
    // Antialiasing is turned on only for rounded corners; a plain rectangle stays pixel-sharp.
    painter.setRenderHint(QPainter::Antialiasing, m_cornerRadius > 0);
    const QPainterPath path = boundsPath();
    if (hasFill)
        painter.fillPath(path, m_backgroundColor);
    if (hasPattern) {
        // The tiles start at the top left of rect() and are clipped to the rounded path; clipping
        // is then turned off so the border is not cut.
        painter.setClipPath(path);
        painter.drawTiledPixmap(rect(), patternTile(painter.device()->devicePixelRatioF()));
        painter.setClipping(false);
    }
    if (m_borderWidth > 0 && m_borderColor.alpha() > 0) {
        // The border lies inside the bounds, like the platform's layer border.
        const qreal half = m_borderWidth / 2;
        // The stroke is centred on a rect inset by half the width, so its outer edge lies on the
        // bounds. Example: width 2 gives an inset of 1.
        const QRectF inner = QRectF(rect()).adjusted(half, half, -half, -half);
        QPen pen(m_borderColor, m_borderWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        if (m_cornerRadius > 0) {
            // The inner radius is reduced by half the width so the stroke's outer edge follows the
            // rounded outline. Example: radius 10 with width 4 gives 8.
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
    // The mask follows the bounds path, which depends on the size, so it is rebuilt after every
    // resize.
    updateMask();
}

void View::updateMask()
{
    // A mask is set only for clipping with rounded corners. clearMask runs only when a mask
    // exists, so square views never carry one.
    if (!m_clipsToBounds || m_cornerRadius <= 0) {
        if (!mask().isEmpty())
            clearMask();
        return;
    }
    // The region comes from the path's polygon and is pixel-aligned, so the clipped edges are not
    // antialiased.
    setMask(QRegion(boundsPath().toFillPolygon().toPolygon()));
}

} // namespace platform
