/*
 * Shows the hot news list ten rows at a time, with one extra "more" row after the news rows.
 * viewDidLoad builds the top bar and the table, then asks m_list for the first page. Each request
 * carries a PagedList ticket, and the reply handlers give the same ticket back to m_list so it can
 * match the answer to its request. Accepted rows are copied into MobileData's hotNewsArray and the
 * table reloads. Showing the "more" row asks for the next page, and updateMoreCell keeps that
 * row's text in step with loading. Tapping a news row slides in InfoDetailViewController for that
 * item's id.
 */
#include "buildings/HotNewsViewController.h"

#include "buildings/InfoDetailViewController.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/HttpResponse.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/SlideIn.h"
#include "shell/JsonReader.h"
#include "shell/MobileData.h"
#include "shell/ScreenRequest.h"
#include "shell/ServerAnswer.h"
#include "widgets/TopBarBackButton.h"

#include <algorithm>

namespace {
// getHotNewsList fills this with the page number, the page size "10", kCatagoryId and "0".
const QString kListTemplate = QStringLiteral("%@/rest/news/queryNews1/%@?pageSize=%@&catagoryId=%@&isHot=%@");
// The "more" row has its own reuse identifier, separate from "Cell", so a news cell is never
// handed back for it or the other way round.
const QString kMoreIdentifier = QStringLiteral("MoreCell");
// Used when an item has no picsrc, and given to the image cache as the fallback picture.
const QString kDefaultPicture = QStringLiteral("default_img.png");
} // namespace

HotNewsViewController::HotNewsViewController(QObject *parent)
    : platform::ViewController(parent)
{
    // A further page only after an answer that tells of more pages (a failed
    // page 1 leaves the list empty and asks nothing more by itself).
    m_list.setMoreRule([](const PagedList &list) {
        // isHaveNext uses the same test, so the label of the "more" row always agrees with whether
        // another page is asked for.
        return list.loadedPage() > 0 && PagedList::pathPageHasMore(list);
    });
}

HotNewsViewController::~HotNewsViewController() = default;

void HotNewsViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    const int width = platform::Device::screenWidth();
    const int top = platform::Device::topHeight();
    auto *bar = new platform::View(QRect(0, 0, width, top + 44), view());
    bar->setBackgroundPatternNamed(QStringLiteral("toptit_bg.png"));
    auto *title = new platform::Label(QRect(60, top, width - 120, 44), bar);
    title->setText(QStringLiteral("热点活动"));
    title->setTextColor(Qt::white);
    title->setFont(platform::Label::systemFont(20));
    title->setTextAlignment(Qt::AlignHCenter);
    auto *back = TopBarBackButton::make(bar, QRect(10, top + 10, 25, 23), QSize(25, 23), QStringLiteral("hotNewsBack"));
    connect(back, &platform::Button::clicked, this, &HotNewsViewController::backClicked);

    // The table sits 2 points below the bar and leaves 3 points at the bottom. For example, with
    // top 20 and screen height 568 the table starts at y 66 and is 568 - 20 - 46 - 3 = 499 tall.
    m_tableview = new platform::TableView(QRect(0, top + 46, width, platform::Device::screenHeight() - top - 46 - 3),
                                          platform::TableView::Style::Plain, view());
    m_tableview->setDataSource(this);
    m_tableview->setDelegate(this);
    // The first request is sent only after the data source and delegate are set, so the reloadData
    // in its answer fills this table.
    getHotNewsList(m_list.beginFirst());
}

void HotNewsViewController::getHotNewsList(const PagedList::Ticket &ticket)
{
    ScreenRequest::Options options;
    // Only the first page shows a HUD over the view. Later pages load behind the "加载中" row.
    if (ticket.page <= 1)
        options.hudView = view();
    ScreenRequest::get(
        kListTemplate, {ticket.page, QStringLiteral("10"), kCatagoryId, QStringLiteral("0")}, this,
        [this, ticket](const platform::HttpResponse &response, const ServerAnswer &answer) {
            if (response.hasError())
                requestHotNewsListFailed(ticket);
            else
                requestHotNewsListDone(ticket, answer);
        },
        options);
}

void HotNewsViewController::requestHotNewsListDone(const PagedList::Ticket &ticket, const ServerAnswer &answer)
{
    // When m_list refuses the answer, the shared array and the table are left as they were.
    if (!m_list.accept(ticket, answer))
        return;
    // The shared array is replaced with every row loaded so far, not only the new page, so it
    // always mirrors the table.
    MobileData::sharedInstance().hotNewsArray() = m_list.rows().toVariantList();
    m_tableview->reloadData();
}

void HotNewsViewController::requestHotNewsListFailed(const PagedList::Ticket &ticket)
{
    // The rows stay; the failed page is asked again by the next display of
    // the "more" row.
    m_list.fail(ticket);
    // Resets the label of the "more" row now that loading has stopped.
    updateMoreCell();
}

bool HotNewsViewController::isHaveNext() const
{
    return m_list.loadedPage() > 0 && PagedList::pathPageHasMore(m_list);
}

void HotNewsViewController::backClicked()
{
    // The shared array is cleared in the completion block, so it is cleared only once the
    // slide-out has finished.
    platform::SlideIn::close(this, platform::SlideIn::Exit::ToRight,
                             [] { MobileData::sharedInstance().hotNewsArray().clear(); });
}

// --- Table ---

int HotNewsViewController::numberOfRowsInSection(platform::TableView *, int)
{
    // The extra row is the "more" row, and it is always present. With no news yet the table has
    // one row, at index 0.
    return m_list.count() + 1;
}

qreal HotNewsViewController::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    return kRowHeight;
}

platform::TableViewCell *HotNewsViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                      const platform::IndexPath &indexPath)
{
    // Rows below count() are news rows. The row at index count() is the "more" row.
    if (indexPath.row < m_list.count())
        return newsCell(tableView, m_list.at(indexPath.row));
    // A reused "more" cell is adopted as it is, because its styling was done when it was created.
    // m_moreCell is a QPointer, so updateMoreCell skips it once the cell is destroyed.
    if (platform::TableViewCell *kept = tableView->dequeueReusableCell(kMoreIdentifier)) {
        m_moreCell = kept;
    } else {
        auto *cell = new platform::TableViewCell(platform::TableViewCell::Style::Default, kMoreIdentifier);
        cell->textLabel()->setTextAlignment(Qt::AlignHCenter);
        cell->textLabel()->setTextColor(Qt::black);
        cell->textLabel()->setFont(platform::Label::fontWithName(QStringLiteral("Helvetica-Bold"), 16));
        cell->textLabel()->setShadowColor(QColor(255, 255, 255, 89));
        cell->textLabel()->setShadowOffset(QPointF(1, 1));
        cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
        m_moreCell = cell;
    }
    updateMoreCell();
    return m_moreCell;
}

void HotNewsViewController::updateMoreCell()
{
    if (!m_moreCell)
        return;
    // The row reads "加载中" while a page is in flight or another page exists. It falls back to blank
    // only when the list is complete.
    if (m_list.isLoading() || isHaveNext()) {
        m_moreCell->textLabel()->setText(QStringLiteral("加载中"));
        // The tinted background is built only while m_moreBackground is null. The QPointer goes
        // null again if that view is destroyed, and then the next call builds a new one.
        if (!m_moreBackground) {
            auto *background = new platform::View(QRect(0, 0, platform::Device::screenWidth(), 70), nullptr);
            background->setBackgroundColor(QColor(239, 239, 239, 89));
            m_moreCell->setBackgroundView(background);
            m_moreBackground = background;
        }
    } else {
        // An empty label with no background makes the last row look blank once every page has
        // loaded.
        m_moreCell->textLabel()->setText(QString());
        m_moreCell->setBackgroundView(nullptr);
    }
}

platform::TableViewCell *HotNewsViewController::newsCell(platform::TableView *tableView, const QJsonObject &item)
{
    static const QString identifier = QStringLiteral("Cell");
    const int width = platform::Device::screenWidth();
    // A reused cell loses all its content subviews, and everything is rebuilt for the new item, so
    // nothing from the previous item stays on screen.
    platform::TableViewCell *cell = tableView->dequeueReusableCell(identifier);
    if (cell)
        platform::View::removeAllSubviews(cell->contentView());
    else
        cell = new platform::TableViewCell(platform::TableViewCell::Style::Subtitle, identifier);
    auto *background = new platform::View(QRect(0, 0, width, kRowHeight), nullptr);
    // Two 1-point rules, dark at y 79 and light at y 80, are drawn against the 80-point row
    // height.
    auto *dark = new platform::View(QRect(0, 79, width, 1), background);
    dark->setBackgroundColor(QColor(0, 0, 0, 38));
    auto *light = new platform::View(QRect(0, 80, width, 1), background);
    light->setBackgroundColor(QColor(255, 255, 255, 38));
    cell->setBackgroundView(background);

    auto *picture = new platform::ImageView(QRect(18, 15, 70, 52), cell->contentView());
    picture->setCornerRadius(5);
    picture->setClipsToBounds(true);
    const QString address = JsonReader::text(item, QStringLiteral("picsrc"));
    if (address.isEmpty())
        picture->setImageNamed(kDefaultPicture);
    else
        MobileData::sharedInstance().imageCacheWithURL(address, picture, kDefaultPicture);

    // The title fills the space right of the 70-point picture. On a 320-wide screen it is 211
    // wide.
    auto *title = new platform::Label(QRect(97, 15, width - 109, 0), cell->contentView());
    title->setNumberOfLines(2);
    title->setLineBreakMode(platform::LineBreakMode::WordWrap);
    title->setFont(platform::Label::boldSystemFont(15));
    title->setTextColor(QColor(27, 186, 21));
    title->setText(JsonReader::text(item, QStringLiteral("title")));
    // The height starts at 0 and is then fitted to the text, which is capped at 2 lines.
    title->resize(width - 109, title->sizeThatFits(QSize(width - 109, 0)).height());

    auto *dateIcon = new platform::ImageView(QRect(width - 92, 64, 10, 10), cell->contentView());
    dateIcon->setImageNamed(QStringLiteral("ico_date.png"));
    auto *date = new platform::Label(QRect(width - 82, 60, 70, 18), cell->contentView());
    const QJsonValue createTime = item.value(QStringLiteral("createTime"));
    // An item whose createTime is null shows "1970-01-01".
    date->setText(JsonReader::isNull(createTime) ? QStringLiteral("1970-01-01") : JsonReader::text(createTime));
    date->setTextColor(QColor(160, 160, 160));
    date->setFont(platform::Label::systemFont(12));
    date->setTextAlignment(Qt::AlignRight);
    return cell;
}

void HotNewsViewController::willDisplayCell(platform::TableView *, platform::TableViewCell *,
                                            const platform::IndexPath &indexPath)
{
    // Only the display of the "more" row can start a load.
    if (indexPath.row != m_list.count())
        return;
    // beginMore gives a ticket only when m_list allows another page. Otherwise nothing is sent.
    if (const auto ticket = m_list.beginMore()) {
        // The label switches to "加载中" before the request goes out.
        updateMoreCell();
        getHotNewsList(*ticket);
    }
}

void HotNewsViewController::didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath)
{
    // Taps on the "more" row do nothing.
    if (indexPath.row >= m_list.count())
        return;
    platform::TableViewCell *cell = tableView->cellForRowAtIndexPath(indexPath);
    // The tapped cell is disabled until the slide-in completes, which blocks a second tap from
    // opening a second detail.
    if (cell)
        cell->setUserInteractionEnabled(false);
    auto *detail = new InfoDetailViewController;
    detail->setSelectedNewsIndex(JsonReader::text(m_list.at(indexPath.row), QStringLiteral("id")));
    platform::ViewController *host = parentViewController();
    // With no parent controller there is nowhere to slide the detail into, so it is deleted.
    if (!host) {
        delete detail;
        return;
    }
    // A QPointer is used because the cell can be reused or destroyed before the slide-in
    // completes.
    const QPointer<platform::TableViewCell> touched(cell);
    platform::SlideIn::show(detail, host, [this, touched] {
        if (touched)
            touched->setUserInteractionEnabled(true);
        // The row is deselected 500 ms after the detail has slid in.
        platform::Animator::after(500, this, [this] { deselect(); });
    });
}

void HotNewsViewController::deselect()
{
    // m_tableview is null until viewDidLoad has run.
    if (m_tableview)
        m_tableview->deselectRow(m_tableview->indexPathForSelectedRow(), true);
}
