#include "platform/CycleBannerView.h"

#include "platform/Animator.h"
#include "platform/CycleBannerViewDataSource.h"
#include "platform/CycleBannerViewDelegate.h"
#include "platform/ImageView.h"
#include "platform/PageControl.h"

#include <QMouseEvent>
#include <QTimer>

namespace platform {

namespace {
constexpr int kSwipeDistance = 30;
constexpr int kMoveMs = 300;
} // namespace

CycleBannerView::CycleBannerView(const QRect &frame, QWidget *parent)
    : View(frame, parent)
{
    setClipsToBounds(true);
    setBackgroundColor(QColor(230, 230, 230));
    m_strip = new QWidget(this);
    m_strip->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pageControl = new PageControl(this);
    m_pageControl->setHidesForSinglePage(true);
    m_pageControl->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &CycleBannerView::showNextPage);
    layoutPages();
}

CycleBannerView::~CycleBannerView() = default;

void CycleBannerView::setDataSource(CycleBannerViewDataSource *dataSource)
{
    m_dataSource = dataSource;
}

void CycleBannerView::setDelegate(CycleBannerViewDelegate *delegate)
{
    m_delegate = delegate;
}

void CycleBannerView::setContinuous(bool continuous)
{
    m_continuous = continuous;
}

void CycleBannerView::setAutoPlayTimeInterval(int seconds)
{
    m_interval = seconds;
    restartTimer();
}

bool CycleBannerView::isAutoPlaying() const
{
    return m_timer->isActive();
}

void CycleBannerView::restartTimer()
{
    m_timer->stop();
    if (m_interval > 0 && m_urls.size() > 1) {
        m_timer->setInterval(m_interval * 1000);
        m_timer->start();
    }
}

QList<ImageView *> CycleBannerView::pageViews() const
{
    QList<ImageView *> out;
    for (const QPointer<ImageView> &p : m_pages)
        if (p)
            out.append(p);
    return out;
}

void CycleBannerView::reloadData()
{
    for (const QPointer<ImageView> &p : std::as_const(m_pages))
        delete p.data();
    m_pages.clear();
    CycleBannerViewDataSource *source = m_dataSource.get();
    m_urls = source ? source->cycleBannerViewImageURLs(this) : QStringList();
    if (m_urls.isEmpty()) {
        auto *page = new ImageView(m_strip);
        page->setObjectName(QStringLiteral("bannerPlaceholder"));
        page->setContentMode(ContentMode::ScaleToFill);
        if (source)
            page->setImageNamed(source->cycleBannerViewPlaceHolderImageOfZeroBanner(this));
        m_pages.append(page);
    }
    for (int i = 0; i < m_urls.size(); ++i) {
        auto *page = new ImageView(m_strip);
        page->setObjectName(QStringLiteral("bannerPage%1").arg(i));
        page->setContentMode(source ? source->cycleBannerViewContentModeForImageIndex(this, i)
                                    : ContentMode::ScaleToFill);
        page->setImageWithURL(m_urls.at(i));
        m_pages.append(page);
    }
    m_current = 0;
    m_pageControl->setNumberOfPages(int(m_urls.size()));
    m_pageControl->setCurrentPage(0);
    layoutPages();
    for (const QPointer<ImageView> &p : std::as_const(m_pages))
        p->show();
    restartTimer();
}

void CycleBannerView::layoutPages()
{
    const int w = width();
    const int h = height();
    m_strip->setGeometry(-m_current * w, 0, w * std::max<int>(1, m_pages.size()), h);
    for (int i = 0; i < m_pages.size(); ++i)
        if (m_pages.at(i))
            m_pages.at(i)->setGeometry(i * w, 0, w, h);
    m_pageControl->setGeometry(0, h - 20, w, 20);
    m_pageControl->raise();
}

void CycleBannerView::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    layoutPages();
}

void CycleBannerView::scrollToPage(int page, bool animated)
{
    const int count = numberOfPages();
    if (count == 0 || page < 0 || page >= count)
        return;
    m_current = page;
    m_pageControl->setCurrentPage(page);
    const QPoint target(-page * width(), 0);
    if (animated)
        Animator::animatePos(m_strip, target, kMoveMs);
    else
        m_strip->move(target);
    if (CycleBannerViewDelegate *d = m_delegate.get())
        d->cycleBannerViewDidScrollToIndex(this, page);
}

void CycleBannerView::showNextPage()
{
    const int count = numberOfPages();
    if (count < 2)
        return;
    if (m_current + 1 < count)
        scrollToPage(m_current + 1, true);
    else if (m_continuous)
        scrollToPage(0, true);
}

void CycleBannerView::showPreviousPage()
{
    const int count = numberOfPages();
    if (count < 2)
        return;
    if (m_current > 0)
        scrollToPage(m_current - 1, true);
    else if (m_continuous)
        scrollToPage(count - 1, true);
}

void CycleBannerView::mousePressEvent(QMouseEvent *event)
{
    m_pressAt = event->position().toPoint();
}

void CycleBannerView::mouseReleaseEvent(QMouseEvent *event)
{
    const int dx = event->position().toPoint().x() - m_pressAt.x();
    if (dx <= -kSwipeDistance)
        showNextPage();
    else if (dx >= kSwipeDistance)
        showPreviousPage();
    else if (CycleBannerViewDelegate *d = m_delegate.get(); d && numberOfPages() > 0)
        d->cycleBannerViewDidSelectAtIndex(this, m_current);
    restartTimer();
}

} // namespace platform
