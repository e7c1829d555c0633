/*
 * Shows pictures as ImageViews placed side by side in a paging ScrollView. With looping, a copy of
 * the last picture goes before the first and a copy of the first after the last, so page p shows
 * index (p-1) mod count. The drag handlers limit each swipe to one page. When scrolling ends,
 * settle() swaps an end copy for its real page and restarts the autoplay timer. onScrolled() turns
 * the offset into an index for the dots, the delegate and the signal. reloadData() must run after
 * the addresses or the data source change.
 */
#include "platform/CycleBannerView.h"

#include "platform/PageControl.h"
#include "platform/ScrollView.h"
#include "platform/ShowBatch.h"
#include "platform/TapGestureRecognizer.h"

#include <QTimer>

#include <cmath>

namespace platform {

namespace {
constexpr int kDotsHeight = 20;
}

CycleBannerView::CycleBannerView(const QRect &frame, QWidget *parent)
    : View(frame, parent)
{
    setClipsToBounds(true);
    m_scroll = new ScrollView(QRect(0, 0, frame.width(), frame.height()), this);
    m_scroll->setPagingEnabled(true);
    m_scroll->setBounces(false);
    m_scroll->setShowsHorizontalScrollIndicator(false);
    m_scroll->setShowsVerticalScrollIndicator(false);
    m_scroll->setScrollsToTop(false);
    connect(m_scroll, &ScrollView::didScroll, this, &CycleBannerView::onScrolled);
    connect(m_scroll, &ScrollView::willBeginDragging, this, [this] {
        if (m_timer)
            m_timer->stop();
        // Stopping the timer keeps autoplay from turning the page under the finger; settleNow()
        // restarts it.
        m_dragStartPage = int(std::lround(m_scroll->contentOffset().x() / pageWidth()));
    });
    // A swipe turns one page at most, however fast the finger was.
    connect(m_scroll, &ScrollView::didEndDragging, this, [this](bool) {
        // Example: width 320 and start page 2. Offset 680 moves 40, more than 32, so the target is
        // page 3. Offset 660 moves only 20 and snaps back to page 2.
        const double moved = m_scroll->contentOffset().x() - m_dragStartPage * pageWidth();
        int page = m_dragStartPage;
        if (moved > pageWidth() * 0.1)
            ++page;
        else if (moved < -pageWidth() * 0.1)
            --page;
        // With no pages the upper bound is 0, so the offset goes to 0.
        page = qBound(0, page, qMax(0, int(m_pages.size()) - 1));
        m_scroll->setContentOffset(QPointF(page * pageWidth(), 0), true);
    });
    connect(m_scroll, &ScrollView::didEndDecelerating, this, &CycleBannerView::settle);
    connect(m_scroll, &ScrollView::didEndScrollingAnimation, this, &CycleBannerView::settle);

    m_dots = new PageControl(QRect(0, frame.height() - kDotsHeight, frame.width(), kDotsHeight), this);
    m_dots->setHidesForSinglePage(true);
    m_dots->setUserInteractionEnabled(false);
    m_dots->setNumberOfPages(0);
}

CycleBannerView::~CycleBannerView() = default;

void CycleBannerView::setDataSource(CycleBannerViewDataSource *dataSource)
{
    m_dataSource.reset(dataSource);
}

void CycleBannerView::setDelegate(CycleBannerViewDelegate *delegate)
{
    m_delegate.reset(delegate);
}

void CycleBannerView::setAutoplayInterval(double seconds)
{
    m_autoplaySeconds = seconds;
    // Takes effect at once, starting or stopping the timer.
    restartTimer();
}

bool CycleBannerView::isAutoplaying() const
{
    return m_timer && m_timer->isActive();
}

void CycleBannerView::reloadData()
{
    // The pages appear with one show of the strip.
    const ShowBatch batch(m_scroll->contentView());
    // Old pages are deleted later from the event loop, not immediately.
    for (ImageView *page : std::as_const(m_pages))
        page->deleteLater();
    m_pages.clear();
    CycleBannerViewDataSource *source = m_dataSource.get();
    // With a data source, its list replaces anything given to setImageURLs().
    if (source)
        m_addresses = source->cycleBannerViewImageURLs(this);
    const int count = numberOfPages();
    // Without pictures the data source may name a picture for the banner.
    const QString zeroPicture = source && count == 0 ? source->cycleBannerViewPlaceHolderImageOfZeroBanner(this) : QString();
    // The placeholder takes page 0 but count stays 0, so no dots and no autoplay.
    if (!zeroPicture.isEmpty()) {
        auto *view = new ImageView(m_scroll->contentView());
        view->setObjectName(QStringLiteral("bannerPlaceholder"));
        view->setContentMode(m_contentMode);
        view->setImageNamed(zeroPicture);
        view->show();
        m_pages.append(view);
    }
    // Example: 3 pictures with looping make 5 pages, showing indices 2, 0, 1, 2, 0.
    const int pages = isLooping() ? count + 2 : count;
    for (int page = 0; page < pages; ++page) {
        auto *view = new ImageView(m_scroll->contentView());
        const int index = indexOfPage(page);
        view->setContentMode(source ? source->cycleBannerViewContentModeForImageIndex(this, index) : m_contentMode);
        view->setClipsToBounds(true);
        view->setUserInteractionEnabled(true);
        view->setImageWithURL(m_addresses.at(index), m_placeholder);
        // The index is captured per page, so each end copy reports the picture it shows. The
        // handler runs first, then the delegate, then the signal.
        new TapGestureRecognizer(view, [this, index](TapGestureRecognizer *) {
            if (m_onSelect)
                m_onSelect(index);
            if (CycleBannerViewDelegate *delegate = m_delegate.get())
                delegate->cycleBannerViewDidSelectAtIndex(this, index);
            Q_EMIT didSelectItem(index);
        });
        view->show();
        m_pages.append(view);
    }
    m_dots->setNumberOfPages(count);
    m_current = 0;
    layoutPages();
    // Starts on index 0's page, which is page 1 when looping, so the leading copy isn't shown
    // first.
    m_scroll->setContentOffset(QPointF(pageOfIndex(0) * pageWidth(), 0));
    m_dots->setCurrentPage(0);
    restartTimer();
}

void CycleBannerView::scrollToIndex(int index, bool animated)
{
    // Out-of-range indices are ignored, including every call when there are no pictures.
    if (index < 0 || index >= numberOfPages())
        return;
    m_scroll->setContentOffset(QPointF(pageOfIndex(index) * pageWidth(), 0), animated);
}

void CycleBannerView::showNext()
{
    const int count = numberOfPages();
    if (count < 2)
        return;
    const int page = int(std::lround(m_scroll->contentOffset().x() / pageWidth()));
    // Looping steps onto the trailing copy if needed, and settle() then jumps back. Without
    // looping, page equals index, and with 3 pictures page 2 wraps to 0.
    if (isLooping())
        m_scroll->setContentOffset(QPointF((page + 1) * pageWidth(), 0), true);
    else
        scrollToIndex(page + 1 < count ? page + 1 : 0, true);
}

void CycleBannerView::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    m_scroll->setGeometry(0, 0, width(), height());
    m_dots->setGeometry(0, height() - kDotsHeight, width(), kDotsHeight);
    layoutPages();
    // A new width changes every page's position, so the offset is recomputed from m_current to
    // keep the same picture on show.
    m_scroll->setContentOffset(QPointF(pageOfIndex(m_current) * pageWidth(), 0));
}

int CycleBannerView::indexOfPage(int page) const
{
    const int count = numberOfPages();
    if (count == 0)
        return 0;
    if (!isLooping())
        return qBound(0, page, count - 1);
    // C++ '%' can be negative, hence +count. With count 3, page 0 gives (-1+3)%3 = 2 and page 4
    // gives 0.
    return ((page - 1) % count + count) % count;
}

int CycleBannerView::pageOfIndex(int index) const
{
    return isLooping() ? index + 1 : index;
}

void CycleBannerView::layoutPages()
{
    // pageWidth() is at least 1, so the offset divisions never divide by zero.
    const int w = pageWidth();
    for (int page = 0; page < m_pages.size(); ++page)
        m_pages.at(page)->setGeometry(page * w, 0, w, height());
    m_scroll->setContentSize(QSizeF(qreal(m_pages.size()) * w, height()));
}

void CycleBannerView::onScrolled()
{
    if (m_pages.isEmpty())
        return;
    const int page = int(std::lround(m_scroll->contentOffset().x() / pageWidth()));
    // When settle() jumps from a copy to its real page, the index doesn't change, so no second
    // report is made.
    const int index = indexOfPage(qBound(0, page, int(m_pages.size()) - 1));
    if (index == m_current)
        return;
    m_current = index;
    m_dots->setCurrentPage(index);
    if (CycleBannerViewDelegate *delegate = m_delegate.get())
        delegate->cycleBannerViewDidScrollToIndex(this, index);
    Q_EMIT didScrollToIndex(index);
}

void CycleBannerView::settle()
{
    // The scroller finishes its own state change first.
    QTimer::singleShot(0, this, [this] { settleNow(); });
}

void CycleBannerView::settleNow()
{
    // Only at rest. Page 0 and the last page are copies; for example, with 3 pictures page 4 maps
    // to index 0 and jumps without animation to page 1.
    if (isLooping() && !m_scroll->isDragging() && !m_scroll->isDecelerating()) {
        const int page = int(std::lround(m_scroll->contentOffset().x() / pageWidth()));
        if (page <= 0 || page >= int(m_pages.size()) - 1)
            m_scroll->setContentOffset(QPointF(pageOfIndex(indexOfPage(page)) * pageWidth(), 0));
    }
    restartTimer();
}

void CycleBannerView::restartTimer()
{
    // Autoplay stays off for an interval of 0 or less, or for fewer than two pictures.
    if (m_autoplaySeconds <= 0 || numberOfPages() < 2) {
        if (m_timer)
            m_timer->stop();
        return;
    }
    if (!m_timer) {
        m_timer = new QTimer(this);
        connect(m_timer, &QTimer::timeout, this, &CycleBannerView::showNext);
    }
    // Seconds are rounded to milliseconds, so 2.5 gives 2500. start() restarts the countdown, so
    // each settle gives a full interval.
    m_timer->start(int(std::lround(m_autoplaySeconds * 1000)));
}

} // namespace platform
