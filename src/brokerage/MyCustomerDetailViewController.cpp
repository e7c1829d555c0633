/*
 * Shows one customer as horizontally paged views. viewDidLoad builds a grey container with a
 * paging scroll view. reloadDataWithClientID asks the server for the customer, with this
 * controller as the request's delegate. completeRequest reads the customer and the project
 * relations, then buildPages lays out one CoustomerHistoryTimeLineView per relation side by side
 * with a page control underneath. The scroll view and the page control keep each other's page in
 * step.
 */
#include "brokerage/MyCustomerDetailViewController.h"

#include "brokerage/CoustomerHistoryTimeLineView.h"
#include "brokerage/CustomerImportantMark.h"
#include "platform/AlertView.h"
#include "platform/BarButtonItem.h"
#include "platform/Device.h"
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
#include "shell/RecordViews.h"
#include "shell/ServerAnswer.h"
#include "widgets/MaxUIPageControl.h"

namespace {

// The screen less the bars.
int detailPageHeight()
{
    // 64 pixels are taken off the screen height for the bars.
    return platform::Device::screenHeight() - 64;
}

} // namespace

MyCustomerDetailViewController::MyCustomerDetailViewController(QObject *parent)
    : platform::ViewController(parent)
{
}

MyCustomerDetailViewController::~MyCustomerDetailViewController() = default;

void MyCustomerDetailViewController::viewDidLoad()
{
    QWidget *root = view();
    m_viewHistory = new platform::View(QRect(0, 0, root->width(), detailPageHeight()), root);
    m_viewHistory->setBackgroundColor(QColor::fromRgbF(0.933f, 0.933f, 0.933f));
    m_myScrollView = new platform::ScrollView(m_viewHistory->rect(), m_viewHistory);
    m_myScrollView->setObjectName(QStringLiteral("detailPages"));
    m_myScrollView->setPagingEnabled(true);
    m_myScrollView->setShowsHorizontalScrollIndicator(true);
    m_myScrollView->setShowsVerticalScrollIndicator(false);
    m_myScrollView->setDelegate(this);

    setTitle(QStringLiteral("客户详情"));
    navigationItem()->setLeftBarButtonItem(platform::BarButtonItem::withImage(
        QStringLiteral("btn_back"), {30, 30}, [this] { navigationController()->popViewController(true); }));
}

void MyCustomerDetailViewController::reloadDataWithClientID(const QString &clientID, const QString &status)
{
    // The request object is created on the first call and reused by later ones.
    if (!m_serverDataRequest) {
        m_serverDataRequest = new MaxServerDataRequest(this);
        m_serverDataRequest->setDelegate(this);
    }
    m_serverDataRequest->getBrokerClientinfoWithBrokerId(MobileData::sharedInstance().userToken(), clientID, status,
                                                         view());
}

void MyCustomerDetailViewController::completeRequest(const platform::HttpResponse &response, int type)
{
    // Other request types and transport errors are dropped without any message.
    if (type != MaxRequestTypeGetBrokerClientInfo || response.hasError())
        return;
    const ServerAnswer answer(response);
    if (!answer.object().contains(QStringLiteral("result"))) {
        auto *alert = new platform::AlertView(QStringLiteral("提示"), answer.refusalText(), nullptr, QStringLiteral("确认"));
        alert->show();
        return;
    }
    const QJsonObject payload = answer.objValueObject();
    m_customerModel = CustomerModel::fromClientJson(JsonReader::objectAt(payload, QStringLiteral("client")));
    for (const QJsonValue &relation : JsonReader::arrayAt(payload, QStringLiteral("clientBuildingRelations")))
        m_aryClientBuildingRelations.append(relation);
    buildPages();
}

void MyCustomerDetailViewController::buildPages()
{
    // Calling view() makes sure the view is loaded, so the scroll view and container that
    // viewDidLoad creates exist before they are used below.
    view();
    // A page per relation, as many as anyone pages through.
    const int n = RecordViews::bounded(m_aryClientBuildingRelations.size());
    const int pageWidth = m_myScrollView->width();
    m_currentPage = 0;

    // Any earlier page control is deleted before a new one is built. A null QPointer makes this a
    // no-op.
    delete m_pageCtrl.data();
    // The page control is 30 pixels tall and sits 40 pixels above the container's bottom, spanning
    // its full width.
    m_pageCtrl = new MaxUIPageControl(QRect(0, m_viewHistory->height() - 40, m_viewHistory->width(), 30), m_viewHistory);
    m_pageCtrl->setObjectName(QStringLiteral("detailPageControl"));
    m_pageCtrl->setNumberOfPages(n);
    m_pageCtrl->setCurrentPage(0);
    // A tap on the page control scrolls to the chosen page through pageControlChanged.
    connect(m_pageCtrl, &platform::PageControl::valueChanged, this, &MyCustomerDetailViewController::pageControlChanged);
    m_pageCtrl->raise();
    m_pageCtrl->show();

    // One important mark for the customer, whichever page changes it.
    if (!m_mark)
        m_mark = new CustomerImportantMark(this);
    // The mark gets the customer's id on every rebuild, and each page is built with it.
    m_mark->setClientID(m_customerModel._id);

    // The gender is read as an integer here, so a value of 2 selects the girl placeholder.
    const QString placeholder = JsonReader::leadingInteger(m_customerModel._gender) == 2
        ? QStringLiteral("ico_girl.png")
        : QStringLiteral("ico_boy.png");
    for (int i = 0; i < n; ++i) {
        // Page i starts at x = i · pageWidth. With a 320-wide scroll view, page 2 starts at 640.
        auto *page = new CoustomerHistoryTimeLineView(QRect(i * pageWidth, 0, pageWidth, detailPageHeight()), m_mark);
        page->setObjectName(QStringLiteral("customerPage%1").arg(i));
        m_myScrollView->addSubview(page);
        page->show();
        page->lblNameAndPhoneNum()->setText(m_customerModel._name + m_customerModel._phone);
        MobileData::sharedInstance().imageCacheWithURL(m_customerModel._picsrc, page->imageHead(), placeholder);
        page->setStrClientID(m_customerModel._id);
        page->reloadDataWithArrayData(m_aryClientBuildingRelations.at(i).toObject());
        m_pages.append(page);
    }
    // With no relations, no pages are built and a "没有数据" label is placed on the root view.
    if (n == 0) {
        auto *none = new platform::Label(view());
        none->setObjectName(QStringLiteral("noRelations"));
        none->setGeometry(10, 10, view()->width(), 30);
        none->setBackgroundColor(Qt::transparent);
        none->setText(QStringLiteral("没有数据"));
        none->show();
    }
    // The content width is n · pageWidth, so 3 pages at 320 give 960. With 0 pages the content
    // width is 0.
    m_myScrollView->setContentSize(QSizeF(n * pageWidth, m_myScrollView->height()));
}

QList<CoustomerHistoryTimeLineView *> MyCustomerDetailViewController::pages() const
{
    QList<CoustomerHistoryTimeLineView *> out;
    // Pages that have already been destroyed are left out of the result.
    for (const QPointer<CoustomerHistoryTimeLineView> &page : m_pages)
        if (page)
            out.append(page);
    return out;
}

void MyCustomerDetailViewController::scrollViewDidEndDecelerating(platform::ScrollView *scrollView)
{
    // A zero width would make the division below meaningless, so it returns early.
    if (scrollView != m_myScrollView || scrollView->width() <= 0)
        return;
    // The division truncates: an offset of 650 over a width of 320 gives page 2.
    m_currentPage = int(scrollView->contentOffset().x() / scrollView->width());
    if (m_pageCtrl)
        m_pageCtrl->setCurrentPage(m_currentPage);
}

void MyCustomerDetailViewController::pageControlChanged(int page)
{
    const QSizeF size = m_myScrollView->size();
    // The target rectangle is exactly one page. Page 2 at width 320 starts at x 640, and the
    // scroll is animated.
    m_myScrollView->scrollRectToVisible(QRectF(QPointF(size.width() * page, 0), size), true);
}
