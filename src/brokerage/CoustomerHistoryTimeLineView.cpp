/*
 * Shows one customer-project relation as a page. The header holds the picture, status, project,
 * average commission and protection days left, followed by the important toggle and the history as
 * a time line table. The view is the table's own data source and delegate, reading rows from
 * m_aryHistorys, which reloadDataWithArrayData replaces before reloading the table. The important
 * state lives in a CustomerImportantMark shared by the pages. A press asks the mark to change, and
 * the mark's changed signal updates the button and caption on every page connected to it.
 */
#include "brokerage/CoustomerHistoryTimeLineView.h"

#include "brokerage/ClientStatusText.h"
#include "brokerage/CustomerImportantMark.h"
#include "brokerage/ProtectionDays.h"
#include "brokerage/TimeLineCell.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Images.h"
#include "platform/Label.h"
#include "platform/ScrollView.h"
#include "shell/JsonReader.h"

// The same identifier registers the cell factory and dequeues cells, so both must use this
// constant.
const QString CoustomerHistoryTimeLineView::kCellIdentifier = QStringLiteral("MyCellIdentifier");

namespace {

const QColor kTheme = QColor::fromRgbF(0.207f, 0.776f, 0.811f);
// The vertical layout hangs on these numbers: the 4-high side strip sits at 115, the caption and
// toggle at about 119 to 147, and the table starts at 155 below them.
constexpr int kHeadHeight = 115;
constexpr int kTableTop = 155;

// The label is a child of parent, which owns it; callers keep the returned pointer only for labels
// they fill later.
platform::Label *makeTimeLineLabel(QWidget *parent, const QRect &frame, const QString &text, const QFont &font,
                           const QColor &color)
{
    auto *label = new platform::Label(parent);
    label->setGeometry(frame);
    label->setText(text);
    label->setFont(font);
    label->setTextColor(color);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

} // namespace

CoustomerHistoryTimeLineView::CoustomerHistoryTimeLineView(const QRect &frame, CustomerImportantMark *mark,
                                                           QWidget *parent)
    : platform::View(frame, parent), m_mark(mark)
{
    setBackgroundColor(Qt::transparent);
    // Header widths derive from the page width; for example the value labels start at 174 and take
    // w - 184, leaving 10 at the right.
    const int w = width();
    const QColor grey(102, 102, 102);

    // The header: picture, name and phone, project, commission, protection.
    m_viewHead = new platform::View(QRect(0, 0, w, kHeadHeight), this);
    m_viewHead->setBackgroundColor(Qt::white);
    m_imageHead = new platform::ImageView(m_viewHead);
    m_imageHead->setObjectName(QStringLiteral("imageHead"));
    m_imageHead->setGeometry(15, 12, 60, 60);
    m_imageHead->setBackgroundColor(kTheme);
    m_imageHead->setCornerRadius(30);
    m_imageHead->setClipsToBounds(true);
    // The status under the picture starts empty and is filled by reloadDataWithArrayData from
    // "clientStatus".
    m_lblYiChengjiao = makeTimeLineLabel(m_viewHead, QRect(5, 80, 80, 22), QString(), platform::Label::boldSystemFont(14), kTheme);
    m_lblYiChengjiao->setObjectName(QStringLiteral("lblYiChengjiao"));
    m_lblYiChengjiao->setTextAlignment(Qt::AlignCenter);
    m_lblNameAndPhoneNum = makeTimeLineLabel(m_viewHead, QRect(88, 12, w - 98, 24), QString(),
                                     platform::Label::boldSystemFont(17), kTheme);
    m_lblNameAndPhoneNum->setObjectName(QStringLiteral("lblNameAndPhoneNum"));
    const QFont small = platform::Label::systemFont(14);
    makeTimeLineLabel(m_viewHead, QRect(88, 42, 86, 20), QStringLiteral("推荐楼盘："), small, grey);
    m_lblTuiJianGouMai = makeTimeLineLabel(m_viewHead, QRect(174, 42, w - 184, 20), QString(), small, Qt::black);
    m_lblTuiJianGouMai->setObjectName(QStringLiteral("lblTuiJianGouMai"));
    makeTimeLineLabel(m_viewHead, QRect(88, 62, 86, 20), QStringLiteral("平均佣金："), small, grey);
    m_lblPingJunYongJin = makeTimeLineLabel(m_viewHead, QRect(174, 62, w - 184, 20), QString(), small, QColor(252, 92, 111));
    m_lblPingJunYongJin->setObjectName(QStringLiteral("lblPingJunYongJin"));
    makeTimeLineLabel(m_viewHead, QRect(88, 82, 86, 20), QStringLiteral("剩余保护期："), small, grey);
    // "--" stays until showProtectionDays finds a protect time that yields a day count.
    m_lblShengYuYouXiaoQi = makeTimeLineLabel(m_viewHead, QRect(174, 82, w - 184, 20), QStringLiteral("--"), small, Qt::black);
    m_lblShengYuYouXiaoQi->setObjectName(QStringLiteral("lblShengYuYouXiaoQi"));

    // The side strip under the header, the picture repeated at its own size.
    // Whole copies only, as many as fit.
    m_imgViewSide = new platform::View(QRect(0, kHeadHeight, w, 4), this);
    const QPixmap side = platform::Images::named(QStringLiteral("img_side.png"));
    // Kept at least 1 so the division on the next line cannot be by zero when the picture is
    // missing or has no width.
    const int sideWidth = std::max(1, int(side.deviceIndependentSize().width()));
    // Integer division rounds down to whole copies: a page 375 wide and a picture 20 wide give 18
    // copies, 360 wide, with the last 15 left empty.
    auto *copies = new platform::View(QRect(0, 0, w / sideWidth * sideWidth, 4), m_imgViewSide);
    copies->setUserInteractionEnabled(false);
    copies->setBackgroundPattern(side, QSize(sideWidth, 4));

    makeTimeLineLabel(this, QRect(12, 123, w, 20), QStringLiteral("客户记录"), platform::Label::systemFont(15),
              QColor::fromRgbF(0.502f, 0.502f, 0.502f));

    // The important toggle, right of the record caption.
    m_btnImportCustomer = new platform::Button(this);
    m_btnImportCustomer->setObjectName(QStringLiteral("btnImportCustomer"));
    m_btnImportCustomer->setGeometry(w - 126, 119, 116, 28);
    m_btnImportCustomer->setBackgroundColor(kTheme);
    m_btnImportCustomer->setCornerRadius(14);
    m_btnImportCustomer->setImageNamed(QStringLiteral("ico_important_off.png"));
    m_btnImportCustomer->setImageNamed(QStringLiteral("ico_important.png"), platform::Button::Selected);
    m_btnImportCustomer->setContentHorizontalAlignment(Qt::AlignLeft);
    m_btnImportCustomer->setContentEdgeInsets(QMargins(8, 0, 0, 0));
    // Starts as not collected; the constructor copies the mark's tag below when a mark is given.
    m_btnImportCustomer->setTag(CustomerImportantMark::MaxCollectTagNotCollected);
    m_lblImportCustomer = makeTimeLineLabel(m_btnImportCustomer, QRect(28, 0, 86, 28), QStringLiteral("标为重要客户"),
                                    platform::Label::systemFont(13), Qt::white);
    m_lblImportCustomer->setObjectName(QStringLiteral("lblImportCustomer"));
    connect(m_btnImportCustomer, &platform::Button::clicked, this, &CoustomerHistoryTimeLineView::importCustomerPressed);

    // The time line and the history over it.
    auto *line = new platform::ImageView(this);
    // Created before the table, so the table, whose background is transparent, lies above the line
    // and its rows draw over it.
    line->setGeometry(30, 165, 3, height());
    line->setImageNamed(QStringLiteral("timeline_line.png"));
    line->setContentMode(platform::ContentMode::ScaleToFill);
    line->setBackgroundColor(QColor::fromRgbF(0.827f, 0.827f, 0.827f));
    m_tableView = new platform::TableView(QRect(0, kTableTop, w, height() - kTableTop),
                                          platform::TableView::Style::Plain, this);
    m_tableView->setObjectName(QStringLiteral("historyTable"));
    m_tableView->setShowsVerticalScrollIndicator(false);
    m_tableView->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    m_tableView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_tableView->setBackgroundColor(Qt::transparent);
    // The factory makes a TimeLineCell, which cellForRowAtIndexPath relies on when it casts the
    // dequeued cell.
    m_tableView->registerCell(kCellIdentifier, [] { return new TimeLineCell(kCellIdentifier); });
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);

    // Without a mark the toggle stays as built and presses do nothing. With one, the page follows
    // every change of the shared state, and the tag is copied now in case the state is already
    // known.
    if (m_mark) {
        connect(m_mark, &CustomerImportantMark::changed, this, &CoustomerHistoryTimeLineView::showImportant);
        m_btnImportCustomer->setTag(m_mark->tag());
    }
}

CoustomerHistoryTimeLineView::~CoustomerHistoryTimeLineView() = default;

void CoustomerHistoryTimeLineView::reloadDataWithArrayData(const QJsonObject &relation)
{
    // Stored first because showProtectionDays reads the protect time from this member, not from
    // the argument.
    m_dicClientBuildingRelation = relation;
    m_lblPingJunYongJin->setText(JsonReader::text(relation, QStringLiteral("buildingRatio")));
    m_lblTuiJianGouMai->setText(JsonReader::text(relation, QStringLiteral("buildingName")));
    m_aryHistorys = QJsonArray();
    // When "protectTime" is empty or gives no day count, the label keeps the text it already had.
    showProtectionDays();
    m_lblYiChengjiao->setAdjustsFontSizeToFitWidth(true);
    m_lblYiChengjiao->setText(ClientStatusText::displayText(JsonReader::text(relation, QStringLiteral("clientStatus"))));
    m_aryHistorys = JsonReader::arrayAt(relation, QStringLiteral("historys"));
    // Reloaded only after the new history is in place, since the row count and every cell read
    // m_aryHistorys.
    m_tableView->reloadData();
    if (m_mark) {
        // The page first shows the state the mark already holds. askState reaches the server only
        // on its first call for this mark, and its answer arrives later through the changed
        // signal.
        showImportant(m_mark->isImportant());
        m_mark->askState(JsonReader::text(relation, QStringLiteral("clientId")), this);
    }
}

void CoustomerHistoryTimeLineView::showProtectionDays()
{
    const QString end = JsonReader::text(m_dicClientBuildingRelation, QStringLiteral("protectTime"));
    if (end.isEmpty())
        return;
    if (const std::optional<int> days = ProtectionDays::daysLeft(end))
        m_lblShengYuYouXiaoQi->setText(QStringLiteral("%1天").arg(*days));
}

void CoustomerHistoryTimeLineView::showImportant(bool important)
{
    // The tag mirrors the state with the mark's two constants, 201 for marked and 202 for not.
    m_btnImportCustomer->setTag(important ? CustomerImportantMark::MaxCollectTagCollected
                                          : CustomerImportantMark::MaxCollectTagNotCollected);
    m_lblImportCustomer->setText(important ? QStringLiteral("取消重要客户") : QStringLiteral("标为重要客户"));
    m_btnImportCustomer->setSelected(important);
}

// Walks up the ancestors to the nearest ScrollView so progress and notice cover the scrolling
// container rather than one page, falling back to the direct parent.
QWidget *CoustomerHistoryTimeLineView::scrollHost() const
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *scroll = qobject_cast<platform::ScrollView *>(w))
            return scroll;
    }
    return parentWidget();
}

void CoustomerHistoryTimeLineView::importCustomerPressed()
{
    if (!m_mark)
        return;
    QWidget *host = scrollHost();
    // The notice is moved down by half the page height less 100; a page 600 high gives 200.
    m_mark->toggle(host, host, height() / 2.0 - 100);
}

int CoustomerHistoryTimeLineView::numberOfRowsInSection(platform::TableView *, int)
{
    return int(m_aryHistorys.size());
}

qreal CoustomerHistoryTimeLineView::heightForRowAtIndexPath(platform::TableView *tableView,
                                                           const platform::IndexPath &indexPath)
{
    // Row height depends on the remark text and the table width, so long remarks get taller rows;
    // cellForRowAtIndexPath uses this same function to size the cell.
    const QJsonObject step = m_aryHistorys.at(indexPath.row).toObject();
    return TimeLineCell::cellHeightWidthRemark(JsonReader::text(step, QStringLiteral("remark")), tableView->width());
}

platform::TableViewCell *CoustomerHistoryTimeLineView::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                           const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<TimeLineCell *>(tableView->dequeueReusableCell(kCellIdentifier, indexPath));
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    const QJsonObject step = m_aryHistorys.at(indexPath.row).toObject();
    const qreal height = heightForRowAtIndexPath(tableView, indexPath);
    // The cell gets its final size before it is configured, and the height is passed on to it as
    // well.
    cell->resize(tableView->width(), int(height));
    cell->configCellWithCellHeight(height, JsonReader::text(step, QStringLiteral("remark")),
                                   JsonReader::text(step, QStringLiteral("clientStatus")),
                                   JsonReader::text(step, QStringLiteral("createTime")));
    // Only the first step, at the top, gets the highlighted point image.
    if (indexPath.row == 0)
        cell->imgPoint()->setImageNamed(QStringLiteral("timeline_point_on.png"));
    return cell;
}
