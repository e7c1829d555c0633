/*
 * Drives a news list whose table header is a looping banner carousel. viewDidLoad creates the
 * 5-second banner timer, the table and then the carousel. The news tab fills m_aryDatas and
 * m_bannerArray through the setters and calls drawScrollViewData or configScrollView to redraw.
 * The strip and the table carry different tags so the shared scroll callbacks can tell them apart:
 * scrolling the strip moves the dots, a drag pauses the timer, and when the strip settles on a
 * copy page loopStrip jumps back to the real banner. Taps on a banner and taps on a row both end
 * in openNews.
 */
#include "buildings/TrendViewController.h"

#include "buildings/InfoDetailViewController.h"
#include "buildings/InfoHomeCell.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/PageControl.h"
#include "platform/ScrollView.h"
#include "platform/TapGestureRecognizer.h"
#include "shell/JsonReader.h"
#include "shell/MobileData.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {
const QString kNewsCellIdentifier = QStringLiteral("cell");
}

TrendViewController::TrendViewController(QObject *parent)
    : platform::ViewController(parent)
{
}

TrendViewController::~TrendViewController() = default;

void TrendViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    view()->setAutoFillBackground(false);
    // The timer must exist before configScrollView runs, because configScrollView starts it at its
    // end.
    m_bannerTimer = new QTimer(this);
    m_bannerTimer->setInterval(kBannerIntervalMs);
    connect(m_bannerTimer, &QTimer::timeout, this, &TrendViewController::scrollToNextPage);

    const int width = platform::Device::screenWidth();
    m_tbView_trend = new platform::TableView(QRect(0, 0, width, platform::Device::screenHeight() - 113),
                                             platform::TableView::Style::Plain, view());
    m_tbView_trend->setBackgroundColor(Qt::transparent);
    m_tbView_trend->registerCell(kNewsCellIdentifier, [] { return new InfoHomeCell(kNewsCellIdentifier); });
    m_tbView_trend->setRowHeight(InfoHomeCell::kHeight);
    m_tbView_trend->setDataSource(this);
    m_tbView_trend->setDelegate(this);
    m_tbView_trend->setTag(kTableTag);
    m_tbView_trend->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    initArray();
    // Builds the carousel from the banners held now; banners set later appear only after another
    // call to configScrollView.
    configScrollView();
}

void TrendViewController::initArray()
{
    if (!MobileData::sharedInstance().zoTrendArray().isEmpty())
        m_bannerArray = QJsonArray();
}

void TrendViewController::removeAllScrollViewData()
{
    // The timer stays stopped until configScrollView or the end of a strip drag starts it again;
    // the banners themselves are kept.
    stopBannerTimer();
    m_aryDatas = QJsonArray();
    if (m_tbView_trend)
        m_tbView_trend->reloadData();
}

void TrendViewController::drawScrollViewData()
{
    if (!m_tbView_trend)
        return;
    // Separators switch to single lines only once rows are drawn; viewDidLoad started with none.
    m_tbView_trend->setSeparatorStyle(platform::TableView::SeparatorStyle::SingleLine);
    m_tbView_trend->reloadData();
}

void TrendViewController::refreshData()
{
    drawScrollViewData();
}

void TrendViewController::configScrollView()
{
    if (!m_tbView_trend)
        return;
    // n is the number of banners. With n = 0 no pages are built, the content is two strip widths
    // wide and the page control shows no dots.
    const int n = int(m_bannerArray.size());
    const int screenWidth = platform::Device::screenWidth();
    // Each call makes a new header and gives it to the table at the end; the strip and the page
    // control are moved onto it.
    auto *header = new platform::View(QRect(0, 0, screenWidth, kStripHeight), nullptr);
    header->setBackgroundColor(Qt::transparent);

    if (!m_bannerScrollView) {
        m_bannerScrollView = new platform::ScrollView(QRect(0, 0, screenWidth, kStripHeight), header);
        m_bannerScrollView->setTag(kStripTag);
        m_bannerScrollView->setBackgroundColor(Qt::transparent);
        m_bannerScrollView->setPagingEnabled(true);
        m_bannerScrollView->setShowsHorizontalScrollIndicator(false);
        m_bannerScrollView->setShowsVerticalScrollIndicator(false);
        m_bannerScrollView->setDelegate(this);
    } else {
        // On a rebuild, the existing strip is moved onto the new header and emptied of its old
        // pages, keeping its delegate and tag.
        m_bannerScrollView->setParent(header);
        m_bannerScrollView->show();
        platform::View::removeAllSubviews(m_bannerScrollView->contentView());
    }
    platform::ScrollView *strip = m_bannerScrollView;
    const int w = strip->width();
    const int h = strip->height();

    // With n = 3, pages 0 … 4 show banners 2, 0, 1, 2, 0, each placed at x = page * w.
    for (int page = 0; n > 0 && page < n + 2; ++page) {
        // Page 0 repeats the last banner, page n + 1 the first.
        const int index = page == 0 ? n - 1 : (page == n + 1 ? 0 : page - 1);
        const QJsonObject banner = m_bannerArray.at(index).toObject();
        auto *picture = new platform::ImageView(QRect(page * w, 0, w, h), nullptr);
        picture->setContentMode(platform::ContentMode::ScaleToFill);
        strip->addSubview(picture);
        MobileData::sharedInstance().imageCacheWithURL(JsonReader::text(banner, QStringLiteral("bannerSrc")),
                                                       picture, QString());
        // Copy pages get only the picture. Only real pages take taps and carry the caption bar,
        // because loopStrip moves the strip off a copy once it settles.
        if (page == 0 || page == n + 1)
            continue;
        picture->setUserInteractionEnabled(true);
        platform::TapGestureRecognizer::attach(picture, this, &TrendViewController::clickImage);
        auto *bar = new platform::View(QRect(0, h - 50, w, 50), picture);
        bar->setBackgroundColor(QColor(0, 0, 0, 178)); // black at 0.7
        auto *caption = new platform::Label(QRect(10, h - 40, w - 20, 20), picture);
        caption->setText(JsonReader::text(banner, QStringLiteral("title")));
        caption->setTextColor(Qt::white);
        caption->setFont(platform::Label::boldSystemFont(13));
        caption->setTextAlignment(Qt::AlignHCenter);
    }
    // The content is (n + 2) strip widths wide; n = 3 on a 320-wide strip gives 1600.
    strip->setContentSize(QSizeF((n + 2) * w, h));

    if (!m_pageControl)
        m_pageControl = new platform::PageControl(header);
    else
        m_pageControl->setParent(header);
    m_pageControl->setNumberOfPages(n);
    m_pageControl->setCurrentPage(0);
    m_pageControl->setEnabled(true);
    const int dotsWidth = screenWidth / 3;
    // The dots take the middle third of the screen, 22 above the strip's bottom; on a 320 screen
    // that is x = 107, width 106.
    m_pageControl->setGeometry((screenWidth - dotsWidth) / 2, kStripHeight - 22, dotsWidth, 16);
    m_pageControl->show();
    m_pageControl->raise();

    m_tbView_trend->setTableHeaderView(header);
    // The strip starts on page 1, the first real banner, with no animation, so the copy on page 0
    // is never seen first.
    moveStripToPage(1, false);
    startBannerTimer();
}

void TrendViewController::scrollToNextPage()
{
    if (!m_bannerScrollView || !m_pageControl)
        return;
    // The current page is the real banner index 0 … n - 1, kept up to date by scrollViewDidScroll
    // and loopStrip; page q sits on strip page q + 1.
    const int q = m_pageControl->currentPage();
    const int n = int(m_bannerArray.size());
    // After the last banner the strip starts again at the first: the
    // animated step would be cut short by the jump anyway.
    if (q + 1 == n)
        moveStripToPage(1, false);
    else
        moveStripToPage(q + 2, true);
}

void TrendViewController::clickImage()
{
    // The banner opened is found from the strip's offset, not from the view that was tapped.
    gotoNewsDetail(stripPage());
}

void TrendViewController::gotoNewsDetail(int page)
{
    // Strip page p shows banner p - 1, so the copy pages 0 and n + 1 open nothing.
    const int index = page - 1;
    if (index < 0 || index >= m_bannerArray.size())
        return;
    openNews(JsonReader::text(m_bannerArray.at(index).toObject(), QStringLiteral("id")));
}

void TrendViewController::openNews(const QString &newsId)
{
    // Without a navigation controller, no detail is opened.
    platform::NavigationController *navigation = navigationController();
    if (!navigation)
        return;
    // The news id goes to the detail through setSelectedNewsIndex before it is pushed with
    // animation.
    auto *detail = new InfoDetailViewController;
    detail->setSelectedNewsIndex(newsId);
    navigation->pushViewController(detail, true);
}

int TrendViewController::stripPage() const
{
    if (!m_bannerScrollView || m_bannerScrollView->width() <= 0)
        return 0;
    const qreal w = m_bannerScrollView->width();
    const qreal x = m_bannerScrollView->contentOffset().x();
    // Rounds the offset to the nearest page. With w = 320, x = 500 gives floor(340 / 320) + 1 = 2,
    // and x = 470 gives 1.
    const int p = int(std::floor((x - w / 2) / w)) + 1;
    // The clamp keeps a bounce past either end on a copy page.
    return std::clamp(p, 0, int(m_bannerArray.size()) + 1);
}

void TrendViewController::moveStripToPage(int page, bool animated)
{
    if (!m_bannerScrollView)
        return;
    // A page out of range is clamped to 0 … n + 1 rather than ignored.
    page = std::clamp(page, 0, int(m_bannerArray.size()) + 1);
    m_bannerScrollView->setContentOffset(QPointF(page * m_bannerScrollView->width(), 0), animated);
}

void TrendViewController::startBannerTimer()
{
    // Both timer helpers do nothing until viewDidLoad has made the timer.
    if (m_bannerTimer)
        m_bannerTimer->start();
}

void TrendViewController::stopBannerTimer()
{
    if (m_bannerTimer)
        m_bannerTimer->stop();
}

// --- Table ---

int TrendViewController::numberOfRowsInSection(platform::TableView *, int)
{
    return int(m_aryDatas.size());
}

platform::TableViewCell *TrendViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                    const platform::IndexPath &indexPath)
{
    // The cast depends on the factory registered for kNewsCellIdentifier, which creates only
    // InfoHomeCell.
    auto *cell = static_cast<InfoHomeCell *>(tableView->dequeueReusableCell(kNewsCellIdentifier, indexPath));
    cell->configCellWidhData(m_aryDatas.at(indexPath.row).toObject());
    return cell;
}

qreal TrendViewController::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    return InfoHomeCell::kHeight;
}

void TrendViewController::didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath)
{
    // A valid row opens its news before the highlight is cleared; an index beyond the rows only
    // clears it.
    if (indexPath.row >= 0 && indexPath.row < m_aryDatas.size())
        openNews(JsonReader::text(m_aryDatas.at(indexPath.row).toObject(), QStringLiteral("id")));
    tableView->deselectRow(indexPath, true);
}

// --- Scrolling ---

void TrendViewController::scrollViewDidScroll(platform::ScrollView *scrollView)
{
    if (scrollView->tag() == kStripTag) {
        // Only the strip made by configScrollView drives the dots.
        if (scrollView != m_bannerScrollView || !m_pageControl)
            return;
        const int n = int(m_bannerArray.size());
        const int p = stripPage();
        // With n = 3, strip pages 0 … 4 map to dots 2, 0, 1, 2, 0; with n = 0 every page maps to
        // 0.
        m_pageControl->setCurrentPage(p == 0 ? std::max(0, n - 1) : (p == n + 1 ? 0 : p - 1));
        return;
    }
    if (scrollView->tag() == kTableTag) {
        // The rows are 90 points high; the trigger counts 94.5 per row.
        const qreal threshold = (m_aryDatas.size() - 3.5) * 94.5 + 7.5;
        if (scrollView->contentOffset().y() > threshold)
            platform::NotificationCenter::defaultCenter().postNotification(QStringLiteral("addNewInfoListData"));
    }
}

void TrendViewController::scrollViewWillBeginDragging(platform::ScrollView *scrollView)
{
    // The timer pauses while the strip is being dragged, so an automatic step cannot move the page
    // under the finger.
    if (scrollView->tag() == kStripTag)
        stopBannerTimer();
}

void TrendViewController::scrollViewDidEndDragging(platform::ScrollView *scrollView, bool willDecelerate)
{
    if (scrollView->tag() != kStripTag)
        return;
    // Starting the timer again as the finger lifts also resets the full 5-second wait.
    startBannerTimer();
    // A slow drag settles on its page without decelerating.
    if (!willDecelerate)
        stripDidSettle(scrollView);
}

void TrendViewController::scrollViewDidEndDecelerating(platform::ScrollView *scrollView)
{
    // The end of deceleration is the other way the strip comes to rest.
    if (scrollView->tag() == kStripTag)
        stripDidSettle(scrollView);
}

void TrendViewController::stripDidSettle(platform::ScrollView *scrollView)
{
    if (scrollView != m_bannerScrollView || !m_pageControl)
        return;
    // The scroll view may still place its final offset after this callback
    // (instant animations); the loop jump comes right after it.
    QMetaObject::invokeMethod(this, [this, strip = QPointer<platform::ScrollView>(scrollView)] {
        // The queued check skips the loop if the strip was replaced or destroyed meanwhile, or is
        // being dragged again.
        if (strip && strip == m_bannerScrollView && !strip->isDragging())
            loopStrip();
    }, Qt::QueuedConnection);
}

void TrendViewController::loopStrip()
{
    if (!m_pageControl)
        return;
    const int n = int(m_bannerArray.size());
    const int p = stripPage();
    // Resting on copy page 0, which shows the last banner, jumps without animation to page n, the
    // real last banner.
    if (p == 0 && n > 0) {
        moveStripToPage(n, false);
        m_pageControl->setCurrentPage(n - 1);
    } else if (p == n + 1) {
        moveStripToPage(1, false);
        m_pageControl->setCurrentPage(0);
    } else {
        // A real page only brings the dot in line with it.
        m_pageControl->setCurrentPage(std::max(0, p - 1));
    }
}
