/*
 * Scrolls a content widget inside a viewport. The position lives in m_offset, and applyOffset()
 * moves the content widget to its negative. Each way of scrolling ends in applyOffset() and
 * notifyDidScroll(): QScroller drags through the viewport's event filter, wheel events, and
 * setContentOffset() with or without a QVariantAnimation. QScroller state changes become the drag,
 * deceleration and end signals and delegate calls. When the scroller goes idle, the offset is
 * brought back inside the limits and, with paging, onto a page. The limits come from the content
 * size, the insets and the viewport size. A mouse-transparent overlay paints the indicators, and a
 * timer hides them after scrolling stops.
 */
#include "platform/ScrollView.h"

#include "platform/AnimationSpeed.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollEvent>
#include <QScrollPrepareEvent>
#include <QScrollerProperties>
#include <QTimer>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <cmath>

namespace platform {

// Thin bars that show where the visible part lies while scrolling.
class ScrollIndicatorOverlay : public QWidget
{
public:
    // Created after the viewport, so it is a later sibling and draws above it. Mouse transparency
    // lets presses and drags reach the viewport and its scroller.
    explicit ScrollIndicatorOverlay(ScrollView *scrollView)
        : QWidget(scrollView)
        , m_scrollView(scrollView)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ScrollView *sv = m_scrollView;
        // The flag is cleared by the indicator timer, so the bars disappear on the next repaint
        // after the timeout.
        if (!sv->m_indicatorsVisible)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 90));
        const QSizeF view = QSizeF(size());
        const QSizeF content = sv->m_contentSize;
        const QPointF offset = sv->m_offset;
        constexpr qreal thickness = 2.5;
        constexpr qreal inset = 2.5;
        // The half-pixel margin keeps rounding noise from showing a bar for content that fits.
        if (sv->m_showsVertical && content.height() > view.height() + 0.5) {
            const qreal track = view.height() - 2 * inset;
            // Example: view 400, content 1600, inset 2.5 gives track 395 and length 98.75, at
            // least 20. At offset 600 of range 1200 the bar starts at 2.5 + 296.25 × 0.5 ≈ 150.6.
            qreal length = qMax<qreal>(20, track * view.height() / content.height());
            const qreal range = content.height() - view.height();
            qreal pos = inset + (track - length) * qBound<qreal>(0, offset.y() / range, 1);
            // Shrinks while bouncing past an end.
            if (offset.y() < 0)
                length = qMax<qreal>(7, length + offset.y());
            else if (offset.y() > range)
                length = qMax<qreal>(7, length - (offset.y() - range)), pos = inset + track - length;
            painter.drawRoundedRect(QRectF(view.width() - thickness - inset, pos, thickness, length), 1.25, 1.25);
        }
        // The horizontal bar uses the same formula, but it does not shrink while bouncing.
        if (sv->m_showsHorizontal && content.width() > view.width() + 0.5) {
            const qreal track = view.width() - 2 * inset;
            const qreal length = qMax<qreal>(20, track * view.width() / content.width());
            const qreal range = content.width() - view.width();
            const qreal pos = inset + (track - length) * qBound<qreal>(0, offset.x() / range, 1);
            painter.drawRoundedRect(QRectF(pos, view.height() - thickness - inset, length, thickness), 1.25, 1.25);
        }
    }

private:
    ScrollView *m_scrollView;
};

ScrollView::ScrollView(QWidget *parent)
    : View(parent)
{
    // The viewport fills the view and clips the content. The scroller gesture and the event filter
    // are attached to it rather than to the view.
    m_viewport = new QWidget(this);
    m_viewport->setObjectName(QStringLiteral("scrollViewport"));
    m_viewport->setAttribute(Qt::WA_NoSystemBackground);
    // The content widget is moved to the negative offset and holds every added subview.
    m_content = new QWidget(m_viewport);
    m_content->setObjectName(QStringLiteral("scrollContent"));
    m_content->setAttribute(Qt::WA_NoSystemBackground);
    // Subviews with an autoresizing mask follow the scroll view's bounds,
    // not the content size.
    setWidgetAutoresizingSource(m_content, this);
    m_indicators = new ScrollIndicatorOverlay(this);
    m_indicatorTimer = new QTimer(this);
    m_indicatorTimer->setSingleShot(true);
    connect(m_indicatorTimer, &QTimer::timeout, this, [this] {
        m_indicatorsVisible = false;
        m_indicators->update();
    });
    // The filter answers the scroller's ScrollPrepare and Scroll events for the viewport.
    m_viewport->installEventFilter(this);
    setupScroller();
}

ScrollView::ScrollView(const QRect &frame, QWidget *parent)
    : ScrollView(parent)
{
    setGeometry(frame);
}

ScrollView::~ScrollView()
{
    // The animation is a child of this view; cutting its connections keeps its slots from running
    // on a half-destroyed view.
    if (m_offsetAnimation)
        m_offsetAnimation->disconnect(this);
    // No callbacks while going away.
    if (QScroller::hasScroller(m_viewport))
        QScroller::scroller(m_viewport)->disconnect(this);
    // Owned by Qt's scroller registry; detach before the viewport dies.
    QScroller::ungrabGesture(m_viewport);
}

void ScrollView::setDelegate(ScrollViewDelegate *delegate)
{
    m_delegate = delegate;
}

ScrollViewDelegate *ScrollView::delegate() const
{
    return m_delegate.get();
}

// QScroller::scroller() creates a scroller on demand, so hasScroller() is checked first. This
// returns nullptr while scrolling is disabled.
QScroller *ScrollView::scroller() const
{
    return QScroller::hasScroller(m_viewport) ? QScroller::scroller(m_viewport) : nullptr;
}

void ScrollView::setupScroller()
{
    // Disabling removes the gesture, so mouse drags on the viewport no longer scroll.
    if (!m_scrollEnabled) {
        QScroller::ungrabGesture(m_viewport);
        return;
    }
    QScroller::grabGesture(m_viewport, QScroller::LeftMouseButtonGesture);
    QScroller *s = QScroller::scroller(m_viewport);
    // setupScroller() runs again each time scrolling is re-enabled; UniqueConnection keeps the
    // slot from being connected twice.
    connect(s, &QScroller::stateChanged, this, &ScrollView::onScrollerStateChanged, Qt::UniqueConnection);
    updateScrollerProperties();
}

void ScrollView::updateScrollerProperties()
{
    QScroller *s = scroller();
    if (!s)
        return;
    QScrollerProperties props = s->scrollerProperties();
    // A press reaches the widget under the finger at once; a drag that
    // starts later takes the touch over.
    props.setScrollMetric(QScrollerProperties::MousePressEventDelay, 0.0);
    // QScroller distances are in metres: a drag starts after about 1.5 mm of movement, and axis
    // locking begins when one direction clearly dominates.
    props.setScrollMetric(QScrollerProperties::DragStartDistance, 0.0015);
    props.setScrollMetric(QScrollerProperties::AxisLockThreshold, 0.5);
    // Without bouncing, no axis may overshoot. Otherwise the always-bounce flag for an axis allows
    // overshoot even when the content fits.
    auto policy = [&](bool always) {
        if (!m_bounces)
            return QScrollerProperties::OvershootAlwaysOff;
        return always ? QScrollerProperties::OvershootAlwaysOn : QScrollerProperties::OvershootWhenScrollable;
    };
    props.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                          QVariant::fromValue(policy(m_alwaysBounceVertical)));
    props.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                          QVariant::fromValue(policy(m_alwaysBounceHorizontal)));
    props.setScrollMetric(QScrollerProperties::OvershootDragResistanceFactor, 0.5);
    props.setScrollMetric(QScrollerProperties::OvershootDragDistanceFactor, 0.3);
    props.setScrollMetric(QScrollerProperties::OvershootScrollDistanceFactor, 0.1);
    // With paging, a drag or flick that reaches about a third of a page moves on to the
    // neighbouring page, and the snap takes 0.3 s.
    if (m_paging) {
        props.setScrollMetric(QScrollerProperties::SnapPositionRatio, 0.33);
        props.setScrollMetric(QScrollerProperties::SnapTime, 0.3);
    }
    s->setScrollerProperties(props);
    // Snap positions depend on the viewport size, so they are set again with the properties.
    updateSnapPositions();
}

void ScrollView::updateSnapPositions()
{
    QScroller *s = scroller();
    if (!s)
        return;
    // Snap points every viewport width or height starting at 0. A zero-sized viewport would give a
    // zero interval, so it clears them like the non-paging case.
    if (m_paging && m_viewport->width() > 0 && m_viewport->height() > 0) {
        s->setSnapPositionsX(0, m_viewport->width());
        s->setSnapPositionsY(0, m_viewport->height());
    } else {
        s->setSnapPositionsX(QList<qreal>());
        s->setSnapPositionsY(QList<qreal>());
    }
}

void ScrollView::addSubview(QWidget *view)
{
    if (!view)
        return;
    // Reparenting into the content widget makes the subview move with the offset.
    view->setParent(m_content);
    view->show();
    view->raise();
    // Re-applying the same size grows the content widget to cover the new child.
    setContentSize(m_contentSize); // grows the content widget if needed
}

void ScrollView::setContentSize(const QSizeF &size)
{
    // Compared before m_contentSize is overwritten. Calls made from resizeEvent never count as
    // shrinking.
    const bool shrunk = !m_resizing
        && (size.height() < m_contentSize.height() || size.width() < m_contentSize.width());
    m_contentSize = size;
    // The content widget covers at least the viewport and every child, so
    // nothing placed beyond the content size is clipped (as on the phone).
    QSize cover = size.toSize().expandedTo(m_viewport->size());
    const QRect children = m_content->childrenRect();
    if (!children.isNull())
        cover = cover.expandedTo(QSize(children.right() + 1, children.bottom() + 1));
    if (m_content->size() != cover)
        m_content->resize(cover);
    m_indicators->update();
    // This hook lets subclasses react to the new size the same way they react to a new offset.
    contentOffsetChanged();
    // Content that became shorter than the position: on the next layout
    // pass the position comes back inside it (a list reloaded with fewer
    // rows shows them), unless a finger or a scroll is moving it now. Not
    // at once, so that a size set smaller and then larger again in one go
    // keeps its position.
    if (shrunk && clampOffset(m_offset) != m_offset) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                const QScroller *s = scroller();
                // Rechecked when the queued call runs, because a gesture or animation may have
                // started in between.
                if ((s && s->state() != QScroller::Inactive) || m_offsetAnimation || m_tracking || m_dragging)
                    return;
                settleOffset();
            },
            Qt::QueuedConnection);
    }
}

void ScrollView::setContentOffset(const QPointF &offset)
{
    // This overload does not animate and emits no end-of-animation signal, just like animated =
    // false.
    setContentOffset(offset, false);
}

void ScrollView::setContentOffset(const QPointF &offset, bool animated)
{
    // A running flick or drag is stopped first, so the scroller does not overwrite the new
    // position.
    if (QScroller *s = scroller(); s && s->state() != QScroller::Inactive)
        s->stop();
    if (m_offsetAnimation) {
        m_offsetAnimation->stop();
        m_offsetAnimation->deleteLater();
        m_offsetAnimation = nullptr;
    }
    // AnimationSpeed may scale the 300 ms down to zero, which turns an animated call into an
    // immediate one.
    const int duration = animated ? AnimationSpeed::scaled(300) : 0;
    // The offset is applied as given, without clamping, so callers may place it past the limits.
    if (!animated) {
        applyOffset(offset);
        notifyDidScroll();
        return;
    }
    // Animated calls still report an ended animation when there is nothing to animate, so callers
    // waiting for the end signal are not left hanging.
    if (duration <= 0 || offset == m_offset) {
        applyOffset(offset);
        notifyDidScroll();
        Q_EMIT didEndScrollingAnimation();
        if (ScrollViewDelegate *d = delegate())
            d->scrollViewDidEndScrollingAnimation(this);
        return;
    }
    auto *animation = new QVariantAnimation(this);
    m_offsetAnimation = animation;
    animation->setStartValue(m_offset);
    animation->setEndValue(offset);
    animation->setDuration(duration);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        applyOffset(value.toPointF());
        notifyDidScroll();
    });
    // The identity check matters because a newer setContentOffset() may already have replaced this
    // animation. Only the current one clears the field.
    connect(animation, &QVariantAnimation::finished, this, [this, animation] {
        if (m_offsetAnimation == animation)
            m_offsetAnimation = nullptr;
        animation->deleteLater();
        Q_EMIT didEndScrollingAnimation();
        if (ScrollViewDelegate *d = delegate())
            d->scrollViewDidEndScrollingAnimation(this);
    });
    animation->start();
}

void ScrollView::setContentInset(const QMarginsF &inset)
{
    m_inset = inset;
    // Insets change the limits but not the offset. The offset is clamped only when settleOffset()
    // runs next.
    contentOffsetChanged();
}

QRectF ScrollView::bounds() const
{
    // In content coordinates: the origin is the current offset and the size is that of the whole
    // view.
    return QRectF(m_offset, QSizeF(size()));
}

QPointF ScrollView::minimumContentOffset() const
{
    // Example: a top inset of 20 lets the offset reach -20, so the content can sit 20 pixels below
    // the top.
    return {-m_inset.left(), -m_inset.top()};
}

QPointF ScrollView::maximumContentOffset() const
{
    const QPointF min = minimumContentOffset();
    const qreal maxX = m_contentSize.width() + m_inset.right() - m_viewport->width();
    const qreal maxY = m_contentSize.height() + m_inset.bottom() - m_viewport->height();
    // Example: content 1000 tall, bottom inset 50, viewport 400 gives a maximum y of 650. Content
    // shorter than the viewport gives the minimum, so the range is never inverted.
    return {qMax(min.x(), maxX), qMax(min.y(), maxY)};
}

QPointF ScrollView::clampOffset(const QPointF &offset) const
{
    const QPointF min = minimumContentOffset();
    const QPointF max = maximumContentOffset();
    return {qBound(min.x(), offset.x(), max.x()), qBound(min.y(), offset.y(), max.y())};
}

// Moves as little as needed. When the rect is larger than the view, its left or top edge wins.
// Example: offset y 0, view 400, rect from 500 to 600 gives a target y of 200.
void ScrollView::scrollRectToVisible(const QRectF &rect, bool animated)
{
    QPointF target = m_offset;
    const QSizeF view = QSizeF(m_viewport->size());
    if (rect.left() < target.x())
        target.setX(rect.left());
    else if (rect.right() > target.x() + view.width())
        target.setX(rect.right() - view.width());
    if (rect.top() < target.y())
        target.setY(rect.top());
    else if (rect.bottom() > target.y() + view.height())
        target.setY(rect.bottom() - view.height());
    target = clampOffset(target);
    if (target != m_offset)
        setContentOffset(target, animated);
}

void ScrollView::setPagingEnabled(bool paging)
{
    m_paging = paging;
    // Every behaviour setter rebuilds the whole property set, so their order does not matter.
    updateScrollerProperties();
}

void ScrollView::setBounces(bool bounces)
{
    m_bounces = bounces;
    updateScrollerProperties();
}

void ScrollView::setAlwaysBounceVertical(bool always)
{
    m_alwaysBounceVertical = always;
    updateScrollerProperties();
}

void ScrollView::setAlwaysBounceHorizontal(bool always)
{
    m_alwaysBounceHorizontal = always;
    updateScrollerProperties();
}

void ScrollView::setScrollEnabled(bool enabled)
{
    // Returning early avoids grabbing the gesture again for an unchanged value.
    if (m_scrollEnabled == enabled)
        return;
    m_scrollEnabled = enabled;
    setupScroller();
}

void ScrollView::setShowsVerticalScrollIndicator(bool shows)
{
    m_showsVertical = shows;
    m_indicators->update();
}

void ScrollView::setShowsHorizontalScrollIndicator(bool shows)
{
    m_showsHorizontal = shows;
    m_indicators->update();
}

// An empty hook that subclasses override to lay out content for the new offset or size.
void ScrollView::contentOffsetChanged() {}

// An empty hook that subclasses override after the viewport has been resized.
void ScrollView::viewportResized() {}

void ScrollView::applyOffset(const QPointF &offset)
{
    m_offset = offset;
    // m_offset keeps its fractional value; only the widget position is rounded. No clamping
    // happens here, so overshoot while bouncing shows on screen.
    m_content->move(-int(std::lround(offset.x())), -int(std::lround(offset.y())));
    contentOffsetChanged();
}

void ScrollView::notifyDidScroll()
{
    // The indicators show first, so they are visible when listeners react to the scroll.
    showIndicators();
    Q_EMIT didScroll();
    if (ScrollViewDelegate *d = delegate())
        d->scrollViewDidScroll(this);
}

void ScrollView::showIndicators()
{
    if (!m_showsVertical && !m_showsHorizontal)
        return;
    m_indicatorsVisible = true;
    m_indicators->raise();
    m_indicators->update();
    // Restarted by each scroll, so the bars hide about 600 ms (scaled) after the last movement.
    // With the scale at zero they hide at the next event loop pass.
    m_indicatorTimer->start(qMax(0, AnimationSpeed::scaled(600)));
}

void ScrollView::settleOffset()
{
    QPointF target = clampOffset(m_offset);
    if (m_paging && m_viewport->width() > 0 && m_viewport->height() > 0) {
        // Example: viewport width 320 and offset x 500 give 500 / 320 = 1.5625, which rounds to
        // page 2 at x 640. The result is clamped again, so a last page shorter than the viewport
        // ends at the maximum.
        target.setX(std::round(target.x() / m_viewport->width()) * m_viewport->width());
        target.setY(std::round(target.y() / m_viewport->height()) * m_viewport->height());
        target = clampOffset(target);
    }
    if (target != m_offset) {
        applyOffset(target);
        notifyDidScroll();
    }
}

// QScroller moves Pressed → Dragging → Scrolling (after a flick) → Inactive. m_dragging and
// m_decelerating turn these steps into single begin and end notifications.
void ScrollView::onScrollerStateChanged(QScroller::State state)
{
    const QScroller::State previous = m_scrollerState;
    m_scrollerState = state;
    // Callbacks may delete this view.
    QPointer<ScrollView> self(this);
    switch (state) {
    case QScroller::Pressed:
        m_tracking = true;
        break;
    case QScroller::Dragging:
        m_tracking = true;
        // The scroller may report Dragging repeatedly; only the first report begins a drag.
        if (!m_dragging) {
            m_dragging = true;
            m_decelerating = false;
            Q_EMIT willBeginDragging();
            if (self)
                if (ScrollViewDelegate *d = delegate())
                    d->scrollViewWillBeginDragging(this);
        }
        break;
    case QScroller::Scrolling:
        m_tracking = false;
        // Scrolling after a drag means the finger let go with momentum: the drag ends with
        // deceleration true, and the deceleration begins.
        if (m_dragging) {
            m_dragging = false;
            m_decelerating = true;
            Q_EMIT didEndDragging(true);
            if (self)
                if (ScrollViewDelegate *d = delegate())
                    d->scrollViewDidEndDragging(this, true);
            // The remaining steps touch members, so the method stops if a listener deleted the
            // view.
            if (!self)
                return;
            Q_EMIT willBeginDecelerating();
            if (self)
                if (ScrollViewDelegate *d = delegate())
                    d->scrollViewWillBeginDecelerating(this);
            if (self && AnimationSpeed::isInstant()) {
                // No deceleration time: jump to where the flick would end.
                QMetaObject::invokeMethod(this, [this] {
                    QScroller *s = scroller();
                    if (!s || s->state() != QScroller::Scrolling)
                        return;
                    const QPointF final = s->finalPosition();
                    s->stop();
                    applyOffset(clampOffset(final));
                    settleOffset();
                    notifyDidScroll();
                }, Qt::QueuedConnection);
            }
        }
        break;
    case QScroller::Inactive:
        m_tracking = false;
        // The view settles before the end notifications, so listeners see the final, clamped or
        // paged offset.
        settleOffset();
        if (!self)
            return;
        // A drag released without momentum ends here with deceleration false, and no deceleration
        // signals follow.
        if (m_dragging) {
            m_dragging = false;
            Q_EMIT didEndDragging(false);
            if (self)
                if (ScrollViewDelegate *d = delegate())
                    d->scrollViewDidEndDragging(this, false);
        } else if (m_decelerating || previous == QScroller::Scrolling) {
            m_decelerating = false;
            Q_EMIT didEndDecelerating();
            if (self)
                if (ScrollViewDelegate *d = delegate())
                    d->scrollViewDidEndDecelerating(this);
        }
        break;
    }
}

bool ScrollView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_viewport) {
        switch (event->type()) {
        // The scroller asks for the scrollable range before each gesture. An ignored event refuses
        // the gesture while scrolling or the widget is disabled.
        case QEvent::ScrollPrepare: {
            auto *se = static_cast<QScrollPrepareEvent *>(event);
            if (!m_scrollEnabled || !isEnabled()) {
                se->ignore();
                return true;
            }
            // A running offset animation is dropped, so the gesture starts from where the content
            // is now and the animation does not fight it.
            if (m_offsetAnimation) {
                m_offsetAnimation->stop();
                m_offsetAnimation->deleteLater();
                m_offsetAnimation = nullptr;
            }
            const QPointF min = minimumContentOffset();
            const QPointF max = maximumContentOffset();
            se->setViewportSize(QSizeF(m_viewport->size()));
            // The range is a rect from the minimum offset to the maximum offset, which is why
            // insets let the content move past its edges.
            se->setContentPosRange(QRectF(min, max - min));
            se->setContentPos(clampOffset(m_offset));
            se->accept();
            return true;
        }
        case QEvent::Scroll: {
            auto *se = static_cast<QScrollEvent *>(event);
            // Overshoot is added so a bounce past the ends moves the content. Returning true keeps
            // the viewport from handling the event itself.
            const QPointF offset = se->contentPos() + se->overshootDistance();
            if (offset != m_offset) {
                applyOffset(offset);
                notifyDidScroll();
            }
            return true;
        }
        default:
            break;
        }
    }
    return View::eventFilter(watched, event);
}

void ScrollView::wheelEvent(QWheelEvent *event)
{
    if (!m_scrollEnabled) {
        event->ignore();
        return;
    }
    QPointF delta = event->pixelDelta();
    // Wheels without pixel deltas report 120 per notch, scaled here to 40 pixels. Example: one
    // notch down gives angleDelta y -120, so the target is 40 pixels further down the content.
    if (delta.isNull())
        delta = QPointF(event->angleDelta()) / 120.0 * 40.0;
    const QPointF target = clampOffset(m_offset - delta);
    // At a limit the wheel event is ignored, so it can reach an enclosing scroll view.
    if (target == m_offset) {
        event->ignore();
        return;
    }
    applyOffset(target);
    notifyDidScroll();
    event->accept();
}

void ScrollView::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    // The viewport and the indicator overlay always cover the whole view, and the overlay is
    // raised again so it stays on top.
    m_viewport->setGeometry(rect());
    m_indicators->setGeometry(rect());
    m_indicators->raise();
    // A new size lays the content out again; the position stays as it was
    // put (only new, shorter content brings it back).
    const bool wasResizing = m_resizing;
    m_resizing = true;
    QPointer<ScrollView> self(this);
    // With m_resizing set, this call never counts as shrinking, so a resize alone does not pull
    // the offset back.
    setContentSize(m_contentSize);
    updateSnapPositions();
    viewportResized();
    // A hook may have deleted the view. The previous value is restored rather than false, so a
    // resize nested inside another one keeps its flag.
    if (self)
        m_resizing = wasResizing;
}

} // namespace platform

