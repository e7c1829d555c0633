/*
 * Runs a building search by name and shows the hits as a paged table under a search bar. Pressing
 * the field's Search key starts a query. The query replaces the server client, resets the answered
 * page and asks `m_list` for a first ticket. `completeRequest` then accepts or fails that ticket
 * and refreshes the count label, the no-result view and the table. Scrolling near the end asks the
 * list for further tickets, which the constructor's rule allows only while the server's page is
 * below its page count. A chosen row opens the building's detail, and the cancel button slides the
 * screen out to the right.
 */
#include "buildings/BuildSearchViewController.h"

#include "buildings/BuildDetailNoTabViewController.h"
#include "buildings/BuildingListItem.h"
#include "buildings/CustomBuildingListTableViewCell.h"
#include "platform/HttpResponse.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "platform/SlideIn.h"
#include "platform/View.h"
#include "shell/JsonReader.h"
#include "shell/MaxRequestType.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/ServerAnswer.h"
#include "widgets/MaxSearchNopicView.h"
#include "widgets/SearchTextField.h"


namespace {
// One identifier serves both `registerCell` and `dequeueReusableCell`, so every dequeued row is
// the `CustomBuildingListTableViewCell` that `cellForRowAtIndexPath` casts to.
const QString kResultRowIdentifier = QStringLiteral("resultCell");
}

// The more rule reads `m_answeredPage`, which is reset by each new query and set only for an
// accepted answer. With a page count of 3, answered page 2 allows another page, while answered
// page 3 stops paging.
BuildSearchViewController::BuildSearchViewController(QObject *parent)
    : platform::ViewController(parent)
{
    // A further page is asked while the server's page is below its count.
    m_list.setMoreRule([this](const PagedList &list) { return m_answeredPage < list.pageCount(); });
}

BuildSearchViewController::~BuildSearchViewController() = default;

void BuildSearchViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    const int topHeight = platform::Device::topHeight();
    const int w = view()->width();
    const int h = view()->height();
    setViewBackgroundColor(QColor(245, 245, 245));

    // The bar is 44 points taller than the top inset from `Device::topHeight`, and its children
    // are offset by that inset.
    auto *bar = new platform::View(QRect(0, 0, w, topHeight + 44), view());
    bar->setBackgroundPatternNamed(QStringLiteral("toptit_bg.png"));
    auto *box = new platform::View(QRect(5, qRound(topHeight + 5.5), 242, 33), bar);
    box->setBackgroundColor(QColor(234, 255, 232));
    box->setCornerRadius(15);
    box->setBorderWidth(1.5);
    box->setBorderColor(QColor(255, 255, 255, 69));
    auto *magnifier = new platform::ImageView(QRect(10, 7, 20, 20), box);
    magnifier->setImageNamed(QStringLiteral("ico_search.png"));
    // The field starts right of the magnifier (x 10 to 30) and is 40 narrower than its box: 242 -
    // 40 = 202.
    m_txtSearch = new SearchTextField(QRect(35, 6, box->width() - 40, 22), box);
    m_txtSearch->setObjectName(QStringLiteral("buildSearchField"));
    m_txtSearch->setBackgroundColor(Qt::transparent);
    m_txtSearch->setTextColor(QColor(41, 184, 40));
    m_txtSearch->setFont(platform::Label::boldSystemFont(17));
    m_txtSearch->setPlaceholder(QStringLiteral("请输入楼盘名称"));
    m_txtSearch->setReturnKeyType(platform::TextField::ReturnKeyType::Search);
    m_txtSearch->setClearButtonMode(platform::TextField::ClearButtonMode::Always);
    // As delegate, this controller gets `textFieldShouldReturn` when the Search key is pressed.
    m_txtSearch->setDelegate(this);
    // The keyboard comes when the user taps the field.
    m_txtSearch->setFocusPolicy(Qt::ClickFocus);
    auto *cancel = new platform::Button(QRect(257, topHeight + 6, 55, 32), bar);
    cancel->setObjectName(QStringLiteral("buildSearchCancel"));
    cancel->setBackgroundColor(QColor(93, 185, 56));
    cancel->setTitle(QStringLiteral("取消"));
    cancel->titleLabel()->setFont(platform::Label::systemFont(15));
    cancel->setCornerRadius(5);
    connect(cancel, &platform::Button::clicked, this, &BuildSearchViewController::cancelPress);

    // The count label, the no-result view and the table all start hidden and are shown only by
    // `completeRequest`.
    m_lblResultCount = new platform::Label(QRect(10, topHeight + 44, w - 10, 20), view());
    m_lblResultCount->setObjectName(QStringLiteral("buildSearchCount"));
    m_lblResultCount->setFont(platform::Label::boldSystemFont(14));
    m_lblResultCount->setTextColor(Qt::lightGray);
    m_lblResultCount->setBackgroundColor(Qt::transparent);
    m_lblResultCount->hide();
    m_searchNopicView = new MaxSearchNopicView(QRect(0, topHeight + 94, w, 120), view());
    m_searchNopicView->hide();
    // The table starts at topHeight + 64, under the 20-point count label that begins at topHeight
    // + 44.
    m_tbView_searchResult = new platform::TableView(QRect(0, topHeight + 64, w, h - 84),
                                                    platform::TableView::Style::Plain, view());
    m_tbView_searchResult->setObjectName(QStringLiteral("buildSearchTable"));
    m_tbView_searchResult->setBackgroundColor(Qt::transparent);
    m_tbView_searchResult->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_tbView_searchResult->registerCell(kResultRowIdentifier,
                                        [] { return new CustomBuildingListTableViewCell(kResultRowIdentifier); });
    m_tbView_searchResult->setDataSource(this);
    m_tbView_searchResult->setDelegate(this);
    m_tbView_searchResult->hide();
}

bool BuildSearchViewController::textFieldShouldReturn(platform::TextField *textField)
{
    // The search is for the text in the field at the moment Search is pressed; returning true
    // accepts the key.
    textField->clearFocus();
    queryBuildingWithName(textField->text());
    return true;
}

void BuildSearchViewController::queryBuildingWithName(const QString &name)
{
    // A new search: answers still under way for an earlier one go with
    // their client.
    if (m_serverDataRequest)
        m_serverDataRequest->deleteLater();
    m_serverDataRequest = new MaxServerDataRequest(this);
    m_serverDataRequest->setDelegate(this);
    // Resetting here keeps the previous search's answered page from letting the more rule ask for
    // pages of the new one.
    m_answeredPage = 0;
    // The rows stay until the first page of the new search is accepted.
    m_submittedName = name;
    request(m_list.beginFirst());
}

void BuildSearchViewController::request(const PagedList::Ticket &ticket)
{
    // Only one ticket is remembered; a later request overwrites it, and `completeRequest` accepts
    // or fails whichever is stored.
    m_pending = ticket;
    const QString empty = QStringLiteral("");
    m_serverDataRequest->queryBuildingWithCity(empty, empty, m_submittedName, empty, empty,
                                               QString::number(ticket.page), view());
}

void BuildSearchViewController::completeRequest(const platform::HttpResponse &response, int type)
{
    // A transport error or an answer of another request type fails the pending ticket and leaves
    // rows and views unchanged.
    if (response.hasError() || type != MaxRequestTypeQueryBuilding) {
        m_list.fail(m_pending);
        return;
    }
    const QJsonObject envelope = JsonReader::object(response.body);
    // Without a "result" key, the ticket fails and the server's refusal text is shown in an alert
    // with a single confirm button.
    if (!envelope.contains(QStringLiteral("result"))) {
        m_list.fail(m_pending);
        (new platform::AlertView(QStringLiteral("提示"), ServerAnswer(response.body).refusalText(), nullptr,
                                 QStringLiteral("确认")))
            ->show();
        return;
    }
    const ServerAnswer answer(response.body);
    // `curPageNo` is read before `accept` but stored only when `accept` returns true, so a
    // rejected answer never moves the paging.
    const int answeredPage = JsonReader::count(answer.objValueObject(), QStringLiteral("curPageNo"));
    if (!m_list.accept(m_pending, answer))
        return;
    m_answeredPage = answeredPage;
    // The table is shown even when empty; the no-result view then appears over it.
    m_searchNopicView->setVisible(m_list.isEmpty());
    m_tbView_searchResult->reloadData();
    m_tbView_searchResult->show();
    m_lblResultCount->setText(QStringLiteral("共%1条搜索结果").arg(m_list.count()));
    m_lblResultCount->show();
}

void BuildSearchViewController::scrollViewDidScroll(platform::ScrollView *scrollView)
{
    // Other scroll views are ignored, and so is scrolling before any search has created the
    // client.
    if (scrollView != m_tbView_searchResult || !m_serverDataRequest)
        return;
    const qreal reach = scrollView->contentOffset().y() + scrollView->height();
    // The visible bottom must pass 80% of the content. With a content height of 1000 and a view
    // height of 500, the offset must exceed 300.
    if (reach <= 0.8 * scrollView->contentSize().height())
        return;
    // A ticket comes back only when the list allows another page, the constructor's rule included.
    if (std::optional<PagedList::Ticket> next = m_list.beginMore())
        request(*next);
}

void BuildSearchViewController::cancelPress()
{
    if (m_txtSearch)
        m_txtSearch->clearFocus();
    // The notification is posted before the slide-out, while the controller is still open.
    platform::NotificationCenter::defaultCenter().postNotification(QStringLiteral("showSystemTabbar_notification"));
    platform::SlideIn::close(this, platform::SlideIn::Exit::ToRight);
}

int BuildSearchViewController::numberOfRowsInSection(platform::TableView *, int)
{
    return m_list.count();
}

platform::TableViewCell *BuildSearchViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                         const platform::IndexPath &indexPath)
{
    // The cast is sound only because this identifier was registered with a factory for this cell
    // type.
    auto *cell = static_cast<CustomBuildingListTableViewCell *>(tableView->dequeueReusableCell(kResultRowIdentifier, indexPath));
    cell->configCellWithItem(m_list.at(indexPath.row), CustomBuildingListTableViewCell::Thumbnail::Picsrc);
    return cell;
}

qreal BuildSearchViewController::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    return CustomBuildingListTableViewCell::kRowHeight;
}

void BuildSearchViewController::didSelectRowAtIndexPath(platform::TableView *tableView,
                                                        const platform::IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, true);
    // Rows outside the current list are ignored after deselection, so an index from a stale table
    // does nothing more.
    if (indexPath.row < 0 || indexPath.row >= m_list.count())
        return;
    // The detail is opened with the id that `BuildingListItem` reads from the row's item.
    BuildDetailNoTabViewController::openFromList(BuildingListItem::id(m_list.at(indexPath.row)), this, this);
}
