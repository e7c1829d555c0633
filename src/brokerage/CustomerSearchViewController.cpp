/*
 * Drives the customer name search. viewDidLoad builds the search box and cancel button in the
 * navigation bar, the result count label, a hidden empty-result view and the table. The field is
 * focused when the page appears. Pressing return sends the search request. completeRequest keeps
 * the accepted result list, updates the count, reloads the table and shows the empty view when
 * there are no rows. The table callbacks read rows from that list, and a tap pushes the customer's
 * detail page.
 */
#include "brokerage/CustomerSearchViewController.h"

#include "brokerage/CustomerSearchCell.h"
#include "brokerage/ImportCustomerView.h"
#include "brokerage/MyCustomerDetailViewController.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/HttpResponse.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/View.h"
#include "shell/JsonReader.h"
#include "shell/MaxRequestType.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/MobileData.h"
#include "shell/ServerAnswer.h"
#include "widgets/MaxSearchNopicView.h"

namespace {

const QString kSearchCellIdentifier = QStringLiteral("CustomerSearchCell");
constexpr int kResultRowHeight = 80;

} // namespace

CustomerSearchViewController::CustomerSearchViewController(QObject *parent)
    : platform::ViewController(parent)
{
}

CustomerSearchViewController::~CustomerSearchViewController() = default;

void CustomerSearchViewController::viewDidLoad()
{
    QWidget *root = view();
    // All widths below come from the root view's width at load time.
    const int w = root->width();

    // The search box and the cancel button in place of title and back button.
    auto *titleView = new platform::View(QRect(0, 0, w - 20, 35), nullptr);
    titleView->setBackgroundColor(Qt::transparent);
    // The box leaves 65 points for the cancel button. With w = 375 the title view is 355 wide, the
    // box 290, and cancel spans x 300 to 355, ending exactly at the title view's edge.
    auto *box = new platform::View(QRect(0, 0, titleView->width() - 65, 35), titleView);
    // The alpha works out to int(229.5) = 229. The border alpha below is int(68.85) = 68.
    box->setBackgroundColor(QColor(234, 255, 233, int(0.9 * 255)));
    box->setCornerRadius(18);
    box->setBorderWidth(1.5);
    box->setBorderColor(QColor(176, 220, 176, int(0.27 * 255)));
    auto *icon = new platform::ImageView(box);
    // toRect rounds the 7.5 offset, so the icon lands at y 8, still 20 high.
    icon->setGeometry(QRectF(10, 7.5, 20, 20).toRect());
    icon->setImageNamed(QStringLiteral("ico_search.png"));
    m_txtSearch = new platform::TextField(QRect(35, 0, box->width() - 40, 35), box);
    m_txtSearch->setObjectName(QStringLiteral("txtSearch"));
    m_txtSearch->setBackgroundColor(Qt::transparent);
    m_txtSearch->setTextColor(QColor(41, 184, 40));
    m_txtSearch->setFont(platform::Label::boldSystemFont(17));
    m_txtSearch->setPlaceholder(QStringLiteral("请输入姓名"));
    m_txtSearch->setReturnKeyType(platform::TextField::ReturnKeyType::Search);
    m_txtSearch->setClearButtonMode(platform::TextField::ClearButtonMode::Always);
    // With this object as delegate, the return key reaches textFieldShouldReturn, which starts the
    // search.
    m_txtSearch->setDelegate(this);
    auto *cancel = new platform::Button(titleView);
    cancel->setObjectName(QStringLiteral("searchCancel"));
    // (35 - 30) / 2 is integer division, giving y 2, so the 30-high button is roughly centred in
    // the 35-high bar.
    cancel->setGeometry(box->width() + 10, (35 - 30) / 2, 55, 30);
    cancel->setBackgroundColor(QColor(93, 185, 56));
    cancel->setCornerRadius(5);
    cancel->setTitle(QStringLiteral("取消"));
    cancel->titleLabel()->setFont(platform::Label::systemFont(15));
    connect(cancel, &platform::Button::clicked, this, &CustomerSearchViewController::cancelPressed);
    navigationItem()->setTitleView(titleView);
    // The back button is hidden because cancel takes its place and pops the page.
    navigationItem()->setHidesBackButton(true);

    m_lblTotalResult = new platform::Label(root);
    m_lblTotalResult->setObjectName(QStringLiteral("lblTotalResult"));
    m_lblTotalResult->setGeometry(10, 10, w - 20, 20);
    m_lblTotalResult->setBackgroundColor(Qt::transparent);
    m_lblTotalResult->setFont(platform::Label::systemFont(14));
    m_lblTotalResult->setTextColor(QColor(185, 185, 185));

    // The empty-result view overlaps the table's top area and stays hidden until an accepted
    // search returns no rows.
    m_searchNopicView = new MaxSearchNopicView(QRect(0, 50, w, 120), root);
    m_searchNopicView->setObjectName(QStringLiteral("searchNopicView"));
    m_searchNopicView->setHidden(true);

    // QRect::bottom() is y + height - 1 = 29, so the table starts at 29 + 1 + 5 = 35, five points
    // under the count label.
    const int tableTop = m_lblTotalResult->geometry().bottom() + 1 + 5;
    m_tbViewResult = new platform::TableView(QRect(0, tableTop, w, root->height() - tableTop),
                                             platform::TableView::Style::Plain, root);
    m_tbViewResult->setObjectName(QStringLiteral("tbViewResult"));
    m_tbViewResult->setShowsVerticalScrollIndicator(false);
    m_tbViewResult->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    m_tbViewResult->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_tbViewResult->setBackgroundColor(Qt::transparent);
    // Because the factory creates CustomerSearchCell, the static_cast in cellForRowAtIndexPath is
    // valid for this identifier.
    m_tbViewResult->registerCell(kSearchCellIdentifier, [] { return new CustomerSearchCell(kSearchCellIdentifier); });
    m_tbViewResult->setDataSource(this);
    m_tbViewResult->setDelegate(this);

    setViewBackgroundColor(QColor(245, 245, 245));
    m_serverDataRequest = new MaxServerDataRequest(this);
    m_serverDataRequest->setDelegate(this);
}

void CustomerSearchViewController::viewDidAppear(bool animated)
{
    platform::ViewController::viewDidAppear(animated);
    // Focusing the field once the page is visible opens the keyboard straight away.
    m_txtSearch->becomeFirstResponder();
}

void CustomerSearchViewController::cancelPressed()
{
    if (navigationController())
        navigationController()->popViewController(true);
}

bool CustomerSearchViewController::textFieldShouldReturn(platform::TextField *textField)
{
    // The keyboard closes first. The field's text is then sent as typed, with page "1".
    textField->resignFirstResponder();
    m_serverDataRequest->searchClientWithBrokerId(MobileData::sharedInstance().userToken(), textField->text(),
                                                  QString::number(1), view());
    return true;
}

void CustomerSearchViewController::completeRequest(const platform::HttpResponse &response, int type)
{
    // Responses of other request types and transport errors are dropped silently, so the previous
    // results stay on screen.
    if (type != MaxRequestTypeSearchClient || response.hasError())
        return;
    const ServerAnswer answer(response);
    // A refused answer only raises an alert with the server's text. The rows and count keep their
    // previous values.
    if (!answer.isAccepted()) {
        auto *alert = new platform::AlertView(QStringLiteral("提示"), answer.refusalText(), nullptr, QStringLiteral("确认"));
        alert->show();
        return;
    }
    // The array is replaced before reloadData, so the row count the table asks for matches the new
    // results. For example, a totalSize of 12 shows "共12条搜索结果".
    m_aryData = answer.resultList();
    const int total = JsonReader::count(answer.objValueObject(), QStringLiteral("totalSize"));
    m_lblTotalResult->setText(QStringLiteral("共%1条搜索结果").arg(total));
    m_tbViewResult->reloadData();
    m_searchNopicView->setHidden(!m_aryData.isEmpty());
}

int CustomerSearchViewController::numberOfRowsInSection(platform::TableView *, int)
{
    return int(m_aryData.size());
}

qreal CustomerSearchViewController::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    return kResultRowHeight;
}

platform::TableViewCell *CustomerSearchViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                           const platform::IndexPath &indexPath)
{
    // Cells are reused, so every part that can differ between rows is set again below.
    auto *cell = static_cast<CustomerSearchCell *>(tableView->dequeueReusableCell(kSearchCellIdentifier, indexPath));
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    const QJsonObject row = m_aryData.at(indexPath.row).toObject();
    const QList<QColor> &colors = ImportCustomerView::aryHeadColors();
    // The head colour cycles with the row. If the list held 4 colours, row 5 would take index 1.
    // The badge reuses the same colour.
    const QColor color = colors.at(indexPath.row % colors.size());

    platform::ImageView *head = cell->imgV_Head();
    head->setBackgroundColor(color);
    // A radius of 30 on a 60-point picture makes it a circle.
    head->setCornerRadius(30);
    head->setClipsToBounds(true);
    head->setImageNamed(QStringLiteral("ico_boy.png"));
    cell->lblName()->setText(JsonReader::text(row, QStringLiteral("name")));
    cell->lblBuild()->setText(JsonReader::text(row, QStringLiteral("buildingName")));
    cell->lblPhone()->setText(JsonReader::text(row, QStringLiteral("phone")));
    cell->imgV_isImport()->setHidden(JsonReader::integer(row, QStringLiteral("isVip")) != 0);

    platform::Label *badge = cell->lblBadgeNum();
    const QString count = JsonReader::text(row, QStringLiteral("buildingNum"));
    // The badge shows only when the text starts with a positive number, so "3" shows it while "0"
    // or an empty string hides it. The explicit hide keeps a reused cell from showing an earlier
    // row's badge.
    if (JsonReader::leadingInteger(count) > 0) {
        badge->setText(count);
        badge->setBackgroundColor(color);
        badge->setCornerRadius(10);
        badge->setBorderWidth(2);
        badge->setBorderColor(Qt::white);
        badge->setHidden(false);
    } else {
        badge->setHidden(true);
    }
    return cell;
}

void CustomerSearchViewController::didSelectRowAtIndexPath(platform::TableView *, const platform::IndexPath &indexPath)
{
    // Taps outside the current array, or with no navigation controller, are ignored.
    if (!navigationController() || indexPath.row < 0 || indexPath.row >= m_aryData.size())
        return;
    const QString clientID = JsonReader::text(m_aryData.at(indexPath.row).toObject(), QStringLiteral("id"));
    auto *detail = new MyCustomerDetailViewController;
    // The detail page is pushed first, then asked to load the customer by its "id" text with an
    // empty second argument.
    navigationController()->pushViewController(detail, true);
    detail->reloadDataWithClientID(clientID, QStringLiteral(""));
}
