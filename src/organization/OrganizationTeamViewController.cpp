/*
 * The team screen ranks the organisation's members by a sort chosen from a pull-down menu, twenty
 * a page through an OrganizationListFeed. The chosen sort index is kept as the choose button's
 * tag. The feed's request, the cell layout and the pushed record screen all read it there. Every
 * appearance resets the sort and reloads. Deleting a member goes from the row's button, through a
 * confirming alert, to a request whose answer removes the member's row by brokerId.
 */
#include "organization/OrganizationTeamViewController.h"

#include "organization/AddSubOrganizationViewController.h"
#include "organization/OrganizationAnswerRelay.h"
#include "organization/OrganizationListFeed.h"
#include "organization/OrganizationRowDecor.h"
#include "organization/OrganizationScreen.h"
#include "organization/SubOrgInfoSearchViewController.h"
#include "organization/SubOrganizationTeamCell.h"
#include "platform/Animator.h"
#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/HttpResponse.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationItem.h"
#include "platform/TapGestureRecognizer.h"
#include "shell/JsonReader.h"
#include "shell/MaxCommonHelper.h"
#include "shell/MaxRequestType.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/MobileData.h"
#include "shell/ServerAnswer.h"

#include <QWidget>

namespace {

// Used both to register the cell and to dequeue it, and given to each new cell.
const QString kTeamCellIdentifier = QStringLiteral("SubOrganizationTeamCell");
const QString kFailed = QStringLiteral("服务器连接出错啦");

// A missing or null counter shows "0", never a blank.
QString numberText(const QJsonObject &row, const QString &key)
{
    const QString text = JsonReader::text(row, key);
    return text.isEmpty() ? QStringLiteral("0") : text;
}

} // namespace

OrganizationTeamViewController::OrganizationTeamViewController(QObject *parent)
    : platform::ViewController(parent)
{
    // Set at construction as well, so the title exists before the view first loads.
    setTitle(QStringLiteral("团队"));
}

OrganizationTeamViewController::~OrganizationTeamViewController() = default;

// The order is the sort index: 0 sold units, 1 recommendations, 2 viewings. The menu shows its
// items in this order.
QStringList OrganizationTeamViewController::sortTypeArray()
{
    return {QStringLiteral("成交套数排名"), QStringLiteral("推荐数排名"), QStringLiteral("看房数排名")};
}

QString OrganizationTeamViewController::queryType(int sortIndex)
{
    // The server's type codes do not follow the index order: index 1 sends "3" and index 2 sends
    // "2". Out-of-range indices are clamped, so -1 sends "1" and 5 sends "2".
    static const char *const types[] = {"1", "3", "2"};
    return QLatin1String(types[qBound(0, sortIndex, 2)]);
}

void OrganizationTeamViewController::setIsTabViewController(bool isTab)
{
    m_isTabViewController = isTab;
    // Applied here for a view already loaded; viewDidLoad applies the flag again for one loaded
    // later.
    navigationItem()->setHidesBackButton(isTab);
}

void OrganizationTeamViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    setTitle(QStringLiteral("团队"));
    setViewBackgroundColor(QColor(236, 236, 236));
    navigationItem()->setHidesBackButton(m_isTabViewController);
    navigationItem()->setRightBarButtonItem(platform::BarButtonItem::withImage(
        QStringLiteral("nav_add_white.png"), QSize(25, 25), [this] { addTeamPress(); }));
    // Only a pushed screen gets the custom back button; the tab root gets neither kind.
    if (!m_isTabViewController)
        OrganizationScreen::addBackButton(this, QStringLiteral("btn_back.png"));

    const int width = view()->width();
    m_typeChooseButton = new platform::Button(QRect(10, 9, width - 20, 30), view());
    m_typeChooseButton->setObjectName(QStringLiteral("typeChooseButton"));
    m_typeChooseButton->setBackgroundColor(Qt::white);
    m_typeChooseButton->setCornerRadius(2);
    m_sortTypeLabel = new platform::Label(QRect(5, 0, m_typeChooseButton->width() - 15, 30), m_typeChooseButton);
    m_sortTypeLabel->setObjectName(QStringLiteral("sortTypeLabel"));
    m_sortTypeLabel->setFont(platform::Label::boldSystemFont(13));
    m_sortTypeLabel->setTextColor(QColor(171, 171, 171));
    auto *triangle = new platform::ImageView(QRect(m_typeChooseButton->width() - 15, 11, 8, 8), m_typeChooseButton);
    triangle->setImageNamed(QStringLiteral("ico_trangle"));
    connect(m_typeChooseButton, &platform::Button::clicked, this, &OrganizationTeamViewController::sortTypePress);

    // bottom() is y + height − 1, so +1 gives the first point below the button. Here 9 + 30 + 8 =
    // 47.
    const int listTop = m_typeChooseButton->geometry().bottom() + 1 + 8;
    // Example: a 667-high screen gives 667 − 64 − 50 − 47 = 506 points of list.
    m_teamTableView = new platform::TableView(
        QRect(0, listTop, width, platform::Device::screenHeight() - 64 - 50 - listTop),
        platform::TableView::Style::Plain, view());
    m_teamTableView->setShowsVerticalScrollIndicator(false);
    m_teamTableView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_teamTableView->setBackgroundColor(Qt::transparent);
    m_teamTableView->setRowHeight(SubOrganizationTeamCell::kRowHeight);
    m_teamTableView->registerCell(kTeamCellIdentifier, [] { return new SubOrganizationTeamCell(kTeamCellIdentifier); });
    m_teamTableView->setDataSource(this);
    m_teamTableView->setDelegate(this);

    // The menu starts 2 points below the list's top and spans the view's height.
    const int menuTop = m_typeChooseButton->geometry().bottom() + 1 + 10;
    m_pullDownMenu = new MaxPullDownMenu(QRect(0, menuTop, width, view()->height()), sortTypeArray(), view());
    m_pullDownMenu->setDelegate(this);

    // The page size must match the "20" sent in the request.
    m_feed = new OrganizationListFeed(20, this);
    m_feed->setTable(m_teamTableView);
    m_feed->setFailureText(kFailed);
    m_feed->setRefusalText(kFailed);
    // The sort is read from the tag at each send, so a reload after chooseSort asks for the new
    // ranking.
    m_feed->setSend([this](MaxServerDataRequest *client, const QString &pageNo) {
        client->getSubOrgTeamMemberListWithorgId(MobileData::sharedInstance().userToken(), pageNo,
                                                 QStringLiteral("20"), queryType(m_typeChooseButton->tag()), view());
    });
    // A client of its own for deletions, whose delegate each deletion replaces.
    m_serverDataRequest = new MaxServerDataRequest(this);
}

void OrganizationTeamViewController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    // Each appearance goes back to the sold units sort and reloads the list from scratch.
    chooseSort(MaxTeamSortTypeSaleNum);
}

// The tag must be set before reload, because the feed's request reads it. value() gives an empty
// caption for an index outside the list.
void OrganizationTeamViewController::chooseSort(int index)
{
    m_sortTypeLabel->setText(sortTypeArray().value(index));
    m_typeChooseButton->setTag(index);
    m_feed->reload();
}

// --- Actions ---

void OrganizationTeamViewController::sortTypePress()
{
    // Raised first so the menu covers the table and the views above it.
    m_pullDownMenu->raise();
    m_pullDownMenu->show();
}

void OrganizationTeamViewController::maxPullDownMenuClickWithIndex(int index)
{
    // The menu has three items; any other index is ignored.
    if (index >= 0 && index < 3)
        chooseSort(index);
}

void OrganizationTeamViewController::addTeamPress()
{
    // Pushed without person data, unlike the screen a photo tap opens.
    OrganizationScreen::push(this, new AddSubOrganizationViewController);
}

void OrganizationTeamViewController::cellHeadImageSingleClicked(int row)
{
    // A row of -1 (the cell is gone) or a row past a shrunken list is dropped.
    if (row < 0 || row >= m_feed->count())
        return;
    auto *details = new AddSubOrganizationViewController;
    details->setPersonData(m_feed->at(row).toVariantMap());
    OrganizationScreen::push(this, details);
}

void OrganizationTeamViewController::didSelectRowAtIndexPath(platform::TableView *, const platform::IndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_feed->count())
        return;
    const QJsonObject member = m_feed->at(indexPath.row);
    auto *records = new SubOrgInfoSearchViewController;
    // The records screen gets the current sort, so it shows the same kind of records.
    records->setTypeOfViewToShow(m_typeChooseButton->tag());
    records->setBrokerIDString(JsonReader::text(member, QStringLiteral("brokerId")));
    records->setTitle(JsonReader::text(member, QStringLiteral("name")));
    OrganizationScreen::push(this, records);
}

void OrganizationTeamViewController::backPress()
{
    OrganizationScreen::leave(this);
}

// --- Deleting a member ---

void OrganizationTeamViewController::deleteButtonPress(int row)
{
    if (row < 0 || row >= m_feed->count())
        return;
    // Kept until the alert is answered through alertViewClickedButtonAtIndex. A second press
    // before that replaces it.
    m_deleteBrokerId = JsonReader::text(m_feed->at(row), QStringLiteral("brokerId"));
    auto *alert = new platform::AlertView(QString(), QStringLiteral("确认删除？"), this, QStringLiteral("取消"),
                                          {QStringLiteral("确认")});
    alert->setTag(kDeleteAlertTag);
    alert->show();
}

void OrganizationTeamViewController::alertViewClickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex)
{
    // Only the delete alert's button at index 1 deletes.
    if (alertView->tag() == kDeleteAlertTag && buttonIndex == 1)
        deleteMember(m_deleteBrokerId);
}

void OrganizationTeamViewController::deleteMember(const QString &brokerId)
{
    // The brokerId is captured by value, so the answer is matched to this request even if
    // m_deleteBrokerId changes meanwhile. Answers of other request types are ignored.
    m_serverDataRequest->setDelegate(new OrganizationAnswerRelay(this, [this, brokerId](const platform::HttpResponse &response,
                                                                                        int type) {
        if (type != MaxRequestTypeDeleteTeamMember)
            return;
        if (response.hasError()) {
            MaxCommonHelper::showTextOnlyHUDWithMessage(kFailed);
            return;
        }
        if (!ServerAnswer(response).isAccepted()) {
            MaxCommonHelper::showTextOnlyHUDWithMessage(QStringLiteral("删除失败"));
            return;
        }
        // The member deleted, wherever it now is (or nothing when it is gone).
        const int row = m_feed->removeFirst(
            [&brokerId](const QJsonObject &member) { return JsonReader::text(member, QStringLiteral("brokerId")) == brokerId; });
        // The feed drops the row first, so numberOfRowsInSection already agrees when the table
        // deletes it.
        if (row >= 0)
            m_teamTableView->deleteRows({platform::IndexPath(row, 0)}, platform::TableView::RowAnimation::Right);
        MaxCommonHelper::showTextOnlyHUDWithMessage(QStringLiteral("删除成功"));
    }));
    m_serverDataRequest->subOrg_deleteteamMemberWithbrokerId(brokerId, view());
}

// --- The list ---

int OrganizationTeamViewController::numberOfRowsInSection(platform::TableView *, int)
{
    return m_feed->count();
}

platform::TableViewCell *OrganizationTeamViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                               const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<SubOrganizationTeamCell *>(tableView->dequeueReusableCell(kTeamCellIdentifier, indexPath));
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    const int row = indexPath.row;
    const QJsonObject member = m_feed->at(row);
    // Rows 0 to 2 get a medal; any other row hides one left on a reused cell.
    OrganizationRowDecor::showMedal(cell, row);

    platform::ImageView *photo = cell->headImageView();
    // The default is set first, so a reused cell never shows the previous member's photo, whether
    // or not a URL follows.
    photo->setImageNamed(QStringLiteral("userimg_default"));
    const QString picture = JsonReader::text(member, QStringLiteral("photo"));
    if (!picture.isEmpty())
        MobileData::sharedInstance().imageCacheWithURL(picture, photo, QStringLiteral("userimg_default.png"));
    photo->setUserInteractionEnabled(true);
    photo->setTag(row);
    // Cells are reused, so the tap and the delete connection are attached once per cell. Without
    // the flag, each reuse would add another handler, and one press would act several times.
    if (!photo->property("tapAttached").toBool()) {
        photo->setProperty("tapAttached", true);
        // The row a control belongs to is the cell's row now, not when it was drawn.
        QPointer<SubOrganizationTeamCell> owner = cell;
        // The row is looked up at press time, so deletions above it do not send a stale row. A
        // destroyed cell yields -1, which the handlers reject.
        const auto rowOf = [this, owner] { return owner ? m_teamTableView->indexPathForCell(owner).row : -1; };
        platform::TapGestureRecognizer::attach(photo, this, [this, rowOf] { cellHeadImageSingleClicked(rowOf()); })
            ->setCancelsTouchesInView(true); // a photo tap does not select the row
        connect(cell->deleteButton(), &platform::Button::clicked, this, [this, rowOf] { deleteButtonPress(rowOf()); });
    }
    cell->nameLabel()->setText(JsonReader::text(member, QStringLiteral("name")));

    // Cells are reused across sorts, so both branches set the captions' geometry and visibility
    // again.
    const int sort = m_typeChooseButton->tag();
    const QRect captionFrame = SubOrganizationTeamCell::titleLabel1Frame();
    const QRect numberFrame = SubOrganizationTeamCell::totalTransactionNumLabelFrame();
    // The sold units layout puts the caption and number back on their own frames, undoing another
    // sort's 10-point shift, and shows the second pair.
    if (sort == MaxTeamSortTypeSaleNum) {
        cell->titleLabel1()->setText(QStringLiteral("成交套数:"));
        cell->titleLabel1()->setGeometry(captionFrame);
        cell->totalTransactionNumLabel()->setGeometry(numberFrame);
        cell->titleLabel2()->show();
        cell->totalCommissionNumLabel()->show();
        cell->totalTransactionNumLabel()->setText(numberText(member, QStringLiteral("saleNum")));
        cell->totalCommissionNumLabel()->setText(numberText(member, QStringLiteral("amount")));
    } else {
        const bool recommend = sort == MaxTeamSortTypeRecommend;
        cell->titleLabel1()->setText(recommend ? QStringLiteral("推荐数:") : QStringLiteral("看房数:"));
        // The number moves down with its caption: they stay on one line.
        auto *animator = new platform::Animator(300, platform::AnimationCurve::EaseInOut);
        animator->setGeometry(cell->titleLabel1(), captionFrame.translated(0, 10));
        animator->setGeometry(cell->totalTransactionNumLabel(), numberFrame.translated(0, 10));
        animator->start();
        cell->titleLabel2()->hide();
        cell->totalCommissionNumLabel()->hide();
        cell->totalTransactionNumLabel()->setText(
            numberText(member, recommend ? QStringLiteral("recommendNum") : QStringLiteral("orderNum")));
    }
    cell->titleLabel1()->show();
    cell->deleteButton()->show();
    cell->deleteButton()->setTag(row);
    return cell;
}

void OrganizationTeamViewController::willDisplayCell(platform::TableView *, platform::TableViewCell *cell,
                                                     const platform::IndexPath &)
{
    // Every display fades the cell in from fully transparent to opaque over 300 ms.
    platform::View::setWidgetAlpha(cell, 0);
    platform::Animator::animateOpacity(cell, 1.0, 300, platform::AnimationCurve::EaseInOut);
}

void OrganizationTeamViewController::scrollViewDidEndDecelerating(platform::ScrollView *scrollView)
{
    m_feed->scrollViewDidEndDecelerating(scrollView);
}
