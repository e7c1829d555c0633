#pragma once

#include "platform/DelegatePointer.h"
#include "platform/View.h"

#include <QPointer>
#include <QScroller>

class QVariantAnimation;

namespace platform {

class ScrollView;

// The platform's scroll view delegate. Every operation is optional.
class ScrollViewDelegate
{
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView *scrollView) {}
    virtual void scrollViewWillBeginDragging(ScrollView *scrollView) {}
    virtual void scrollViewDidEndDragging(ScrollView *scrollView, bool willDecelerate) {}
    virtual void scrollViewWillBeginDecelerating(ScrollView *scrollView) {}
    virtual void scrollViewDidEndDecelerating(ScrollView *scrollView) {}
    virtual void scrollViewDidEndScrollingAnimation(ScrollView *scrollView) {}
};

// A scrolling area with the platform's model: a content widget of
// `contentSize` moved by `contentOffset`, kinetic flicks and bounces by
// QScroller (a mouse drag is a touch drag), paging, scroll indicators, and
// the delegate callbacks (also emitted as signals). Put content into
// contentView() (or use addSubview), in content coordinates.
class ScrollView : public View
{
    Q_OBJECT
    Q_PROPERTY(QPointF contentOffset READ contentOffset WRITE setContentOffset)
public:
    explicit ScrollView(QWidget *parent = nullptr);
    ScrollView(const QRect &frame, QWidget *parent);
    ~ScrollView() override;

    // Not owned; when it is a QObject that is destroyed, it is not called.
    void setDelegate(ScrollViewDelegate *delegate);
    ScrollViewDelegate *delegate() const;

    QWidget *contentView() const { return m_content; }
    // Adds `view` to the content (content coordinates).
    void addSubview(QWidget *view);

    void setContentSize(const QSizeF &size);
    QSizeF contentSize() const { return m_contentSize; }
    QPointF contentOffset() const { return m_offset; }
    void setContentOffset(const QPointF &offset);
    // Animated: moves there in 0.3 s (scaled), then didEndScrollingAnimation.
    void setContentOffset(const QPointF &offset, bool animated);
    void setContentInset(const QMarginsF &inset);
    QMarginsF contentInset() const { return m_inset; }
    // Origin = content offset, size = the view's size.
    QRectF bounds() const;
    QRectF frame() const { return QRectF(geometry()); }
    void scrollRectToVisible(const QRectF &rect, bool animated);
    // Smallest and largest content offsets (without bounces).
    QPointF minimumContentOffset() const;
    QPointF maximumContentOffset() const;

    void setPagingEnabled(bool paging);
    bool isPagingEnabled() const { return m_paging; }
    void setBounces(bool bounces);
    bool bounces() const { return m_bounces; }
    void setAlwaysBounceVertical(bool always);
    void setAlwaysBounceHorizontal(bool always);
    void setScrollEnabled(bool enabled);
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setShowsVerticalScrollIndicator(bool shows);
    bool showsVerticalScrollIndicator() const { return m_showsVertical; }
    void setShowsHorizontalScrollIndicator(bool shows);
    bool showsHorizontalScrollIndicator() const { return m_showsHorizontal; }
    void setScrollsToTop(bool scrollsToTop) { m_scrollsToTop = scrollsToTop; }

    bool isTracking() const { return m_tracking; }
    bool isDragging() const { return m_dragging; }
    bool isDecelerating() const { return m_decelerating; }

    // The clipping widget that grabs the flick gesture.
    QWidget *viewport() const { return m_viewport; }
    QScroller *scroller() const;

Q_SIGNALS:
    void didScroll();
    void willBeginDragging();
    void didEndDragging(bool willDecelerate);
    void willBeginDecelerating();
    void didEndDecelerating();
    void didEndScrollingAnimation();

protected:
    // Called after every change of the content offset or size, before the
    // callbacks; subclasses lay out their visible content here.
    virtual void contentOffsetChanged();
    virtual void viewportResized();
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Sets the offset without clamping and without callbacks.
    void applyOffset(const QPointF &offset);

private:
    void setupScroller();
    void updateScrollerProperties();
    void updateSnapPositions();
    void onScrollerStateChanged(QScroller::State state);
    void notifyDidScroll();
    void settleOffset();
    void showIndicators();
    QPointF clampOffset(const QPointF &offset) const;

    DelegatePointer<ScrollViewDelegate> m_delegate;
    QWidget *m_viewport = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_indicators = nullptr;
    QTimer *m_indicatorTimer = nullptr;
    QVariantAnimation *m_offsetAnimation = nullptr;
    QSizeF m_contentSize;
    QPointF m_offset;
    QMarginsF m_inset;
    QScroller::State m_scrollerState = QScroller::Inactive;
    bool m_paging = false;
    bool m_bounces = true;
    bool m_alwaysBounceVertical = false;
    bool m_alwaysBounceHorizontal = false;
    bool m_scrollEnabled = true;
    bool m_showsVertical = true;
    bool m_showsHorizontal = true;
    bool m_scrollsToTop = true;
    bool m_tracking = false;
    bool m_dragging = false;
    bool m_decelerating = false;
    bool m_programmaticScroll = false;
    bool m_indicatorsVisible = false;
    bool m_resizing = false; // laid out again for a new size, not new content
    friend class ScrollIndicatorOverlay;
};

} // namespace platform
