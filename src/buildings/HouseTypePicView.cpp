/*
 * Builds a five-tab picture browser: a row of rounded tab views with captions above a sideways
 * pager that holds one vertical scroll view per tab. The pictures of five MobileData lists are
 * requested through DetailPicture::show. Each picture that arrives is placed by place() at its
 * page's next free y in m_nextY, which then moves down and extends that page's content size. A
 * caption tap, the picN methods and the pager settling after a swipe all go through selectTab,
 * which recolours the tabs and scrolls the pager.
 */
#include "buildings/HouseTypePicView.h"

#include "buildings/DetailPicture.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/TapGestureRecognizer.h"
#include "shell/JsonReader.h"
#include "shell/MobileData.h"

#include <QJsonValue>

#include <cmath>

using namespace platform;

namespace {

// Index i of captions, pageNames and the lists read in the constructor all belong to the same tab.
const QStringList &captions()
{
    static const QStringList texts = {QStringLiteral("户型图"), QStringLiteral("效果图"), QStringLiteral("交通图"),
                                      QStringLiteral("实景图"), QStringLiteral("样板间")};
    return texts;
}

const QStringList &pageNames()
{
    static const QStringList names = {QStringLiteral("typeScrollView"), QStringLiteral("effectScrollView"),
                                      QStringLiteral("trafficScrollView"), QStringLiteral("sceneryScrollView"),
                                      QStringLiteral("templateScrollView")};
    return names;
}

// For example, a screen height of 568 gives pages 568 - 169 = 399 tall.
int picturePageHeight()
{
    // The bottom bar, the gap, the top bar and the tab row.
    return Device::screenHeight() - (75 + 10 + 44 + 40);
}

} // namespace

HouseTypePicView::HouseTypePicView(const QRect &frame, QWidget *parent)
    : View(frame, parent)
{
    const int W = Device::screenWidth();
    const int H = picturePageHeight();

    auto *tabBar = new View(QRect(0, 0, W, 40), this);
    tabBar->setBackgroundColor(QColor(229, 242, 231));
    for (int i = 0; i < kTabCount; ++i) {
        // Each tab takes a fifth of the width, inset 5 on each side. With W 320, tab 2 starts at x
        // 133 and is 54 wide.
        auto *trend = new View(QRect(i * W / 5 + 5, 5, W / 5 - 10, 40), tabBar);
        trend->setObjectName(QStringLiteral("trend%1").arg(i));
        trend->setCornerRadius(5);
        trend->setBackgroundColor(i == 0 ? QColor(Qt::white) : QColor(Qt::transparent));
        auto *caption = new Label(QRect(0, 10, trend->width(), 20), trend);
        caption->setText(captions().at(i));
        caption->setTextAlignment(Qt::AlignCenter);
        caption->setFont(Label::systemFont(16));
        caption->setTextColor(QColor(89, 187, 45));
        caption->setBackgroundColor(Qt::transparent);
        // i is captured by value, so each tap selects its own tab.
        new TapGestureRecognizer(trend, [this, i](TapGestureRecognizer *) { selectTab(i); });
        m_trends.append(trend);
        m_captions.append(caption);
    }

    m_contentScrollView = new ScrollView(QRect(0, 45, W, H), this);
    m_contentScrollView->setObjectName(QStringLiteral("contentScrollView"));
    m_contentScrollView->setDelegate(this);
    // The tag tells the pager apart from the five pages, which report to the same delegate.
    m_contentScrollView->setTag(kPagerTag);
    m_contentScrollView->setPagingEnabled(true);
    m_contentScrollView->setShowsHorizontalScrollIndicator(false);
    m_contentScrollView->setShowsVerticalScrollIndicator(false);
    for (int i = 0; i < kTabCount; ++i) {
        auto *page = new ScrollView(QRect(i * W, 0, W, H), m_contentScrollView->contentView());
        page->setObjectName(pageNames().at(i));
        page->setDelegate(this);
        m_pages.append(page);
        // Each page starts stacking pictures 5 points from its top.
        m_nextY.append(5);
    }
    // The first page starts scrollable at a height of 421. The first picture placed on it
    // overwrites this size.
    m_pages.first()->setContentSize(QSizeF(W, 421));
    m_pages.first()->setScrollEnabled(true);
    m_contentScrollView->setContentSize(QSizeF(5 * W, H));

    MobileData &data = MobileData::sharedInstance();
    // The lists are read only here. Later changes to MobileData do not reach this view.
    const QList<QVariantList> lists = {data.houseTypeArr(), data.effectiveTypeArr(), data.trafficTypeArr(),
                                       data.realScenArr(), data.sampleTypeArr()};
    for (int i = 0; i < kTabCount; ++i)
        fillPage(i, lists.at(i));
}

HouseTypePicView::~HouseTypePicView() = default;

void HouseTypePicView::fillPage(int index, const QVariantList &addresses)
{
    for (const QVariant &entry : addresses) {
        const QString address = JsonReader::text(QJsonValue::fromVariant(entry));
        // The view starts with zero size, so it shows nothing until place() gives it a frame.
        auto *pictureView = new ImageView(QRect(5, 0, 0, 0), m_pages.at(index)->contentView());
        pictureView->setObjectName(QStringLiteral("housePicture"));
        pictureView->setContentMode(ContentMode::ScaleAspectFit);
        // The guard lets a picture that arrives after its view was destroyed be dropped.
        QPointer<ImageView> guard(pictureView);
        DetailPicture::show(address, pictureView, DetailPicture::Store::ScaledTo640,
                            [this, index, guard](const QImage &picture) {
                                if (guard)
                                    place(index, guard, picture);
                            });
    }
}

void HouseTypePicView::place(int index, View *pictureView, const QImage &picture)
{
    const int W = Device::screenWidth();
    // The cast relies on fillPage always passing an ImageView.
    auto *imageView = static_cast<ImageView *>(pictureView);
    imageView->setImage(picture);
    // The picture is scaled to the page width less 5 on each side.
    const qreal height = DetailPicture::heightAtWidth(picture, W - 10);
    const int y = m_nextY.at(index);
    imageView->setGeometry(QRectF(5, y, W - 10, height).toRect());
    imageView->show();
    // The next free y moves below this picture plus a 5-point gap. For example, y 5 and height
    // 237.6 give floor(247.6) = 247, and the page's content height follows.
    m_nextY[index] = int(std::floor(y + height + 5));
    m_pages.at(index)->setContentSize(QSizeF(W, m_nextY.at(index)));
}

void HouseTypePicView::selectTab(int index)
{
    m_selected = index;
    for (int i = 0; i < m_trends.size(); ++i)
        m_trends.at(i)->setBackgroundColor(i == index ? QColor(Qt::white) : QColor(Qt::transparent));
    // The pager moves to the page under the tab, keeping its vertical offset.
    scrollviewToPage(index);
}

void HouseTypePicView::pic1Clicked() { selectTab(0); }
void HouseTypePicView::pic2Clicked() { selectTab(1); }
void HouseTypePicView::pic3Clicked() { selectTab(2); }
void HouseTypePicView::pic4Clicked() { selectTab(3); }
void HouseTypePicView::pic5Clicked() { selectTab(4); }

void HouseTypePicView::scrollviewToPage(int page)
{
    m_contentScrollView->setContentOffset(
        QPointF(page * Device::screenWidth(), m_contentScrollView->contentOffset().y()), false);
}

void HouseTypePicView::scrollViewDidEndDecelerating(ScrollView *scrollView)
{
    // The inner pages report here too, and the tag check ignores them.
    if (!scrollView || scrollView->tag() != kPagerTag)
        return;
    const qreal width = scrollView->frame().width();
    // The offset is shifted back by a seventh of a page before flooring. With width 320, offset
    // 640 gives floor((640 - 45.7) / 320 + 1) = 2, and offset 0 gives 0.
    const int index = int(std::floor((scrollView->contentOffset().x() - width / 7) / width + 1));
    if (index >= 0 && index < kTabCount)
        selectTab(index);
}
