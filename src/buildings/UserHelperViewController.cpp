/*
 * Shows the help notices in collapsible sections. viewDidLoad builds the table and asks the server
 * for the notice list, and completeRequest turns the answer into two parallel section lists.
 * m_wholeDataArray keeps every section with its notices; m_dataArray holds the same sections
 * folded, with their "itemValue" removed. The table's row counts come only from m_dataArray, so
 * headerButtonPressed opens or folds a section by putting back or taking out that array and then
 * animating the matching rows. A row tap pushes a notice page for that notice's id, and back posts
 * a notification before popping.
 */
#include "buildings/UserHelperViewController.h"

#include "buildings/UserHelperDetailViewController.h"

#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/HttpResponse.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "shell/RecordViews.h"
#include "shell/JsonReader.h"
#include "shell/MaxCommonHelper.h"
#include "shell/MaxRequestType.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/MobileData.h"
#include "shell/ServerAnswer.h"

#include <algorithm>
#include <cmath>

namespace {
// Key of a section's notice array. Whether m_dataArray holds this key for a section is what gives
// that section rows.
const QString kItemValue = QStringLiteral("itemValue");
// Fold flag, kept as the strings "1" (open) and "0" (folded).
const QString kIsShow = QStringLiteral("isShow");
const QColor kHelpGreen(27, 186, 21);
const QColor kRule(201, 201, 201);
}

UserHelperViewController::UserHelperViewController(QObject *parent)
    : platform::ViewController(parent)
{
}

UserHelperViewController::~UserHelperViewController() = default;

void UserHelperViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    setTitle(QStringLiteral("使用帮助"));
    // The back button's callback runs backClicked.
    navigationItem()->setLeftBarButtonItem(platform::BarButtonItem::withImage(
        QStringLiteral("btn_back"), {25, 25}, [this] { backClicked(); }, this));

    // The table fills the view and resizes with it. This controller serves as both its delegate
    // and its data source.
    m_teamTableView = new platform::TableView(view()->rect(), platform::TableView::Style::Plain, view());
    m_teamTableView->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    m_teamTableView->setDelegate(this);
    m_teamTableView->setDataSource(this);
    m_teamTableView->setShowsVerticalScrollIndicator(false);
    m_teamTableView->setSeparatorStyle(platform::TableView::SeparatorStyle::SingleLine);
    m_teamTableView->setBackgroundColor(QColor(236, 236, 236));

    // The request is parented to this controller, and its answers come back through
    // completeRequest. The broker type comes from MobileData.
    m_serverDataRequest = new MaxServerDataRequest(this);
    m_serverDataRequest->setDelegate(this);
    m_serverDataRequest->getNoticeListWithbrokerType(MobileData::sharedInstance().getBrokerTypeForRuleDetail(),
                                                     view());
}

void UserHelperViewController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    // The navigation bar is shown again, animated, each time the screen appears.
    if (platform::NavigationController *navigation = navigationController())
        navigation->setNavigationBarHidden(false, true);
}

void UserHelperViewController::completeRequest(const platform::HttpResponse &response, int type)
{
    // A failed request only shows a message and leaves the current sections as they are.
    if (response.hasError()) {
        MaxCommonHelper::showTextOnlyHUDWithMessage(QStringLiteral("服务器连接出错啦"));
        return;
    }
    if (type != MaxRequestTypeGetNoticeList)
        return;
    const ServerAnswer answer(response.body);
    // A refused answer leaves the table unchanged.
    if (!answer.isAccepted())
        return;
    // Both lists are rebuilt together so that index i names the same section in each.
    m_dataArray.clear();
    m_wholeDataArray.clear();
    // A section, with a header view of its own, per category.
    for (const QJsonValue &value : RecordViews::first(answer.objValueArray())) {
        QJsonObject section = value.toObject();
        // Every section starts folded.
        section.insert(kIsShow, QStringLiteral("0"));
        m_wholeDataArray.append(section);
        // QJsonObject is a value type, so removing the notices here leaves the copy already
        // appended to m_wholeDataArray intact.
        section.remove(kItemValue);
        m_dataArray.append(section);
    }
    // After the reload only the headers show, since every section is folded.
    m_teamTableView->reloadData();
}

QJsonArray UserHelperViewController::itemsOf(int section) const
{
    // An out-of-range section yields no items and so no rows.
    if (section < 0 || section >= m_dataArray.size())
        return QJsonArray();
    // Folded sections have had itemValue removed, which is how they end up with no rows.
    return JsonReader::arrayAt(m_dataArray.at(section), kItemValue);
}

bool UserHelperViewController::isSectionOpen(int section) const
{
    // Only the exact flag "1" counts as open.
    return section >= 0 && section < m_dataArray.size()
        && JsonReader::text(m_dataArray.at(section), kIsShow) == QLatin1String("1");
}

QJsonObject UserHelperViewController::noticeAt(const platform::IndexPath &indexPath) const
{
    // The row must lie within the section's current items.
    return itemsOf(indexPath.section).at(indexPath.row).toObject();
}

void UserHelperViewController::headerButtonPressed(int section)
{
    if (section < 0 || section >= m_dataArray.size())
        return;
    // The list holds only the rows of this one tap.
    m_aryEditCellIndexPath.clear();
    // This is a reference, so the edits below change m_dataArray directly.
    QJsonObject &record = m_dataArray[section];
    const QString state = JsonReader::text(record, kIsShow);
    // To fold, the rows are counted before itemValue is removed. With 3 notices, the paths (0,s),
    // (1,s) and (2,s) are deleted. The data changes before deleteRows, so the table's next row
    // count is already 0.
    if (state == QLatin1String("1")) {
        record.insert(kIsShow, QStringLiteral("0"));
        const int rows = int(JsonReader::arrayAt(record, kItemValue).size());
        for (int i = 0; i < rows; ++i)
            m_aryEditCellIndexPath.append(platform::IndexPath(i, section));
        record.remove(kItemValue);
        m_teamTableView->beginUpdates();
        m_teamTableView->deleteRows(m_aryEditCellIndexPath, platform::TableView::RowAnimation::Top);
        m_teamTableView->endUpdates();
    } else if (state == QLatin1String("0")) {
        record.insert(kIsShow, QStringLiteral("1"));
        const QJsonArray items = JsonReader::arrayAt(m_wholeDataArray.value(section), kItemValue);
        for (int i = 0; i < items.size(); ++i)
            m_aryEditCellIndexPath.append(platform::IndexPath(i, section));
        record.insert(kItemValue, items);
        m_teamTableView->beginUpdates();
        m_teamTableView->insertRows(m_aryEditCellIndexPath, platform::TableView::RowAnimation::Top);
        m_teamTableView->endUpdates();
    }
}

void UserHelperViewController::backClicked()
{
    // Listeners of showSystemTabbar_notification are told before the page pops.
    platform::NotificationCenter::defaultCenter().postNotification(QStringLiteral("showSystemTabbar_notification"));
    if (platform::NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}

// --- Table ---

int UserHelperViewController::numberOfSectionsInTableView(platform::TableView *)
{
    // One section per category, whether folded or open.
    return int(m_dataArray.size());
}

int UserHelperViewController::numberOfRowsInSection(platform::TableView *, int section)
{
    return int(itemsOf(section).size());
}

platform::TableViewCell *UserHelperViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                         const platform::IndexPath &indexPath)
{
    static const QString identifier = QStringLiteral("noticeCell");
    // Cells share one reuse identifier. Their styling is set only when a new cell is made, while
    // the title is set on every call.
    platform::TableViewCell *cell = tableView->dequeueReusableCell(identifier);
    if (!cell) {
        cell = new platform::TableViewCell(platform::TableViewCell::Style::Value1, identifier);
        cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
        cell->setBackgroundColor(QColor(248, 248, 248));
        cell->setAccessoryType(platform::TableViewCell::AccessoryType::DisclosureIndicator);
        cell->textLabel()->setFont(platform::Label::systemFont(15));
        // Titles wrap by word over up to ten lines.
        cell->textLabel()->setNumberOfLines(10);
        cell->textLabel()->setLineBreakMode(platform::LineBreakMode::WordWrap);
    }
    cell->textLabel()->setText(JsonReader::text(noticeAt(indexPath), QStringLiteral("noticeTitle")));
    return cell;
}

qreal UserHelperViewController::heightForRowAtIndexPath(platform::TableView *tableView,
                                                        const platform::IndexPath &indexPath)
{
    // Measured with the row number before the title, shown without it.
    const QString text = QStringLiteral("%1.%2").arg(indexPath.row + 1).arg(
        JsonReader::text(noticeAt(indexPath), QStringLiteral("noticeTitle")));
    // The text is measured within the table width less 30.
    const QSizeF size = platform::Label::textSize(text, platform::Label::systemFont(15),
                                                  QSizeF(tableView->width() - 30, 0));
    // A text height of 36 gives 36 + 20 = 56. A height of 18 gives 38, which is raised to the 44
    // minimum.
    return std::max<qreal>(44, std::ceil(size.height()) + 20);
}

void UserHelperViewController::didSelectRowAtIndexPath(platform::TableView *tableView,
                                                       const platform::IndexPath &indexPath)
{
    // The tap is cleared, with animation, before anything else.
    tableView->deselectRow(indexPath, true);
    platform::NavigationController *navigation = navigationController();
    if (!navigation)
        return;
    // The page has no parent and is handed to the navigation stack. 0 is
    // MaxUserHelperDetailViewTypeNotice, and the notice's "id" selects what it fetches.
    auto *notice = new UserHelperDetailViewController;
    notice->setViewType(0);
    notice->setNoticeID(JsonReader::text(noticeAt(indexPath), QStringLiteral("id")));
    navigation->pushViewController(notice, true);
}

qreal UserHelperViewController::heightForHeaderInSection(platform::TableView *, int)
{
    // Every header has the same height.
    return kHeaderHeight;
}

QWidget *UserHelperViewController::viewForHeaderInSection(platform::TableView *tableView, int section)
{
    const int width = tableView->width();
    // The header is created without a parent and returned to the table.
    auto *header = new platform::View(QRect(0, 0, width, kHeaderHeight), nullptr);
    header->setBackgroundColor(Qt::white);
    auto *title = new platform::Label(QRect(10, 0, width - 20, kHeaderHeight), header);
    title->setFont(platform::Label::boldSystemFont(17));
    title->setTextColor(kHelpGreen);
    title->setBackgroundColor(Qt::transparent);
    title->setText(JsonReader::text(m_dataArray.value(section), QStringLiteral("itemTitle")));
    // A one-pixel line along the header's bottom edge, at y = 49.
    auto *rule = new platform::View(QRect(0, kHeaderHeight - 1, width, 1), header);
    rule->setBackgroundColor(kRule);
    // An invisible button covers the whole header. The section is captured by value, so each
    // header toggles its own section.
    auto *button = new platform::Button(QRect(0, 0, width, kHeaderHeight), header);
    button->setObjectName(QStringLiteral("noticeSection%1").arg(section));
    button->setTag(section);
    connect(button, &platform::Button::clicked, this, [this, section] { headerButtonPressed(section); });
    return header;
}
