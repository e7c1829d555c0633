/*
 * Shows one news item in detail. viewDidLoad requests the item by the id given through
 * setSelectedNewsIndex and stores the answer object. The pictures of its picture blocks are then
 * fetched once per distinct address, and drawDetailView lays out the title, the date and the
 * blocks top to bottom in a new scroll view. Each HTML block reports its fitted height once
 * loaded, and that height is written back into the stored block. When the count of non-empty loads
 * equals the number of HTML blocks, the page is drawn again with those heights. Sharing goes
 * through MaxServerDataRequest, and its answer in completeRequest opens a ShareView. A sent
 * message or a successful share adds points for a signed-in user.
 */
#include "buildings/InfoDetailViewController.h"

#include "buildings/HtmlBlockView.h"
#include "platform/AlertView.h"
#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/Config.h"
#include "platform/Device.h"
#include "platform/HttpResponse.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/ScrollView.h"
#include "platform/TextView.h"
#include "shell/RecordViews.h"
#include "shell/JsonReader.h"
#include "shell/MaxCommonHelper.h"
#include "shell/MaxRequestType.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/MobileData.h"
#include "shell/ScreenRequest.h"
#include "shell/ServerAnswer.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace {

// Filled with m_selectedNewsIndex in getInformationDetail.
const QString kDetailTemplate = QStringLiteral("%@/rest/share/detail?id=%@&type=1");
// Filled with newsId() for the link given to the share panel.
const QString kShareLinkTemplate = QStringLiteral("%@/sharePage/sharePage.html?id=%@");
const QString kConnectionError = QStringLiteral("服务器连接出错啦");
constexpr int kNewsShareType = 2;
// The height given to an HTML block whose stored height is below 1.
constexpr int kDefaultHtmlHeight = 10;
// The vertical space left after each drawn block.
constexpr int kBlockGap = 5;

} // namespace

InfoDetailViewController::InfoDetailViewController(QObject *parent)
    : platform::ViewController(parent)
{
}

InfoDetailViewController::~InfoDetailViewController() = default;

void InfoDetailViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    m_resultDetailDict = QJsonObject();
    setTitle(QStringLiteral("详情"));
    navigationItem()->setLeftBarButtonItem(platform::BarButtonItem::withImage(
        QStringLiteral("btn_back"), {25, 25}, [this] { backClicked(); }, this));

    auto *share = new platform::Button(QRect(0, 0, 25, 25), nullptr);
    share->setObjectName(QStringLiteral("shareButton"));
    share->setImageNamed(QStringLiteral("btn_share.png"));
    share->setImageNamed(QStringLiteral("btn_share_click.png"), platform::Button::Highlighted);
    connect(share, &platform::Button::clicked, this, &InfoDetailViewController::shareButtonPressed);
    navigationItem()->setRightBarButtonItem(platform::BarButtonItem::withCustomView(share, {}, this));

    // The detail request goes through ScreenRequest, so it can be sent before m_serverDataRequest
    // exists. The share methods check for that object before using it.
    getInformationDetail();
    m_serverDataRequest = new MaxServerDataRequest(this);
    m_serverDataRequest->setDelegate(this);
}

void InfoDetailViewController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    // The navigation bar is shown again on every appearance.
    if (platform::NavigationController *navigation = navigationController())
        navigation->setNavigationBarHidden(false, false);
}

// --- Detail ---

void InfoDetailViewController::getInformationDetail()
{
    ScreenRequest::Options options;
    options.hudView = view();
    ScreenRequest::get(
        kDetailTemplate, {m_selectedNewsIndex}, this,
        [this](const platform::HttpResponse &response, const ServerAnswer &answer) {
            // A failed request leaves the page empty.
            if (!response.hasError())
                requestInfoDetailDone(answer);
        },
        options);
}

void InfoDetailViewController::requestInfoDetailDone(const ServerAnswer &answer)
{
    m_resultDetailDict = answer.objValueObject();
    // m_cccc counts the HTML blocks among those blocks() returns, which are the ones
    // drawDetailView gives a view.
    for (const QJsonValue &block : blocks())
        if (JsonReader::integer(block.toObject(), QStringLiteral("type")) == Html)
            ++m_cccc;
    m_count = 0;
    loadBlockPictures();
}

QJsonArray InfoDetailViewController::blocks() const
{
    // A view per block: as many as any news item holds.
    return RecordViews::first(JsonReader::arrayAt(m_resultDetailDict, QStringLiteral("picText")));
}

void InfoDetailViewController::loadBlockPictures()
{
    QStringList addresses;
    for (const QJsonValue &value : blocks()) {
        const QJsonObject block = value.toObject();
        const QString address = JsonReader::text(block, QStringLiteral("value"));
        // Only picture blocks with a non-empty address count, and each address only once. Three
        // blocks sharing one address make one load.
        if (JsonReader::integer(block, QStringLiteral("type")) == Picture && !address.isEmpty()
            && !addresses.contains(address))
            addresses.append(address);
    }
    // Each load callback counts down, and the page is drawn when the last one arrives. A picture
    // that fails leaves a null image, which draws at height 0.
    m_picturesPending = int(addresses.size());
    if (m_picturesPending == 0) {
        drawDetailView();
        return;
    }
    for (const QString &address : std::as_const(addresses)) {
        platform::ImageLoader::shared().load(address, this, [this, address](const QImage &image, const QString &) {
            m_blockPictures.insert(address, image);
            if (--m_picturesPending == 0)
                drawDetailView();
        });
    }
}

void InfoDetailViewController::drawDetailView()
{
    // A redraw rebuilds everything, the title view included, in a new scroll view. The old one is
    // hidden and deleted later.
    if (m_scrollView) {
        m_scrollView->hide();
        m_scrollView->deleteLater();
    }
    const int screenWidth = platform::Device::screenWidth();
    auto *scrollView = new platform::ScrollView(QRect(0, 0, screenWidth, platform::Device::screenHeight() - 114), view());
    scrollView->setObjectName(QStringLiteral("newsDetailPage"));
    scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView = scrollView;

    const int blockWidth = screenWidth - 20;
    const QString title = JsonReader::text(m_resultDetailDict, QStringLiteral("title"));
    m_titleTextView = new platform::TextView(QRect(5, 5, blockWidth, 10), nullptr);
    m_titleTextView->setObjectName(QStringLiteral("newsTitle"));
    m_titleTextView->setFont(platform::Label::systemFont(17));
    m_titleTextView->setText(title);
    m_titleTextView->setEditable(false);
    m_titleTextView->setTextInteractionFlags(Qt::NoTextInteraction);
    m_titleTextView->setScrollEnabled(false);
    m_titleTextView->setTextAlignment(Qt::AlignLeft);
    m_titleTextView->setTextColor(Qt::black);
    m_titleTextView->setBackgroundColor(Qt::transparent);
    // The title is measured with an extra line (title + "\n "), and 5 is added. The date row sits
    // at that height.
    const int titleHeight = int(std::ceil(platform::Label::textSize(QStringLiteral("%1\n ").arg(title),
                                                                     m_titleTextView->font(),
                                                                     QSizeF(blockWidth, 0))
                                              .height()))
        + 5;
    m_titleTextView->resize(blockWidth, titleHeight);
    scrollView->addSubview(m_titleTextView);

    auto *dateIcon = new platform::ImageView(QRect(10, titleHeight, 10, 10), nullptr);
    dateIcon->setImageNamed(QStringLiteral("ico_date.png"));
    scrollView->addSubview(dateIcon);
    auto *date = new platform::Label(QRect(23, titleHeight, 200, 10), nullptr);
    date->setObjectName(QStringLiteral("newsDate"));
    date->setText(JsonReader::text(m_resultDetailDict, QStringLiteral("createTime")));
    date->setTextColor(QColor(160, 160, 160));
    date->setFont(platform::Label::systemFont(12));
    scrollView->addSubview(date);

    // Blocks start 20 points below the title height.
    int y = titleHeight + 10 + 10;
    const QJsonArray picText = blocks();
    for (int index = 0; index < picText.size(); ++index) {
        const QJsonObject block = picText.at(index).toObject();
        const QString value = JsonReader::text(block, QStringLiteral("value"));
        QWidget *drawn = nullptr;
        switch (JsonReader::integer(block, QStringLiteral("type"))) {
        case Picture: {
            const QImage picture = m_blockPictures.value(value);
            // Keeps the picture's aspect at the block width. With blockWidth 300, a 640 x 480
            // picture is lround(300 * 480 / 640) = 225 tall. A null picture gets height 0 but
            // still takes the gap.
            const int height = picture.isNull() || picture.width() <= 0
                ? 0
                : int(std::lround(double(blockWidth) * picture.height() / picture.width()));
            auto *imageView = new platform::ImageView(QRect(10, y, blockWidth, height), nullptr);
            imageView->setContentMode(platform::ContentMode::ScaleToFill);
            imageView->setCornerRadius(5);
            imageView->setClipsToBounds(true);
            imageView->setImage(picture);
            drawn = imageView;
            break;
        }
        case Html: {
            // A block no taller than a widget can be (the reader's range is far beyond an int).
            const double asked = JsonReader::number(block.value(QStringLiteral("height")));
            const int height = asked < 1 ? kDefaultHtmlHeight : int(std::min(asked, double(QWIDGETSIZE_MAX)));
            auto *webView = new HtmlBlockView(QRect(10, y, blockWidth, height), nullptr);
            // The tag carries the block's index, so webViewDidFinishLoad can find the block to
            // update.
            platform::View::setWidgetTag(webView, index);
            connect(webView, &HtmlBlockView::didFinishLoad, this, &InfoDetailViewController::webViewDidFinishLoad);
            webView->loadHTMLString(value);
            drawn = webView;
            break;
        }
        case Text: {
            auto *label = new platform::Label(nullptr);
            label->setFont(platform::Label::boldSystemFont(14));
            label->setLineBreakMode(platform::LineBreakMode::WordWrap);
            // A text block wraps to at most 100 lines and is then sized to fit them.
            label->setNumberOfLines(100);
            label->setText(value);
            label->setGeometry(10, y, blockWidth, 0);
            label->resize(blockWidth, label->sizeThatFits(QSize(blockWidth, 0)).height());
            drawn = label;
            break;
        }
        default:
            break;
        }
        // A block of any other type takes no room.
        if (!drawn)
            continue;
        drawn->setProperty("newsBlock", index);
        scrollView->addSubview(drawn);
        y += drawn->height() + kBlockGap;
    }
    // The content height is the y after the last block and its gap.
    scrollView->setContentSize(QSizeF(screenWidth - 10, y));
    scrollView->setShowsVerticalScrollIndicator(true);
    scrollView->show();
}

void InfoDetailViewController::webViewDidFinishLoad(HtmlBlockView *webView)
{
    const int fitted = webView->fittedHeight();
    const int index = platform::View::widgetTag(webView);
    QJsonArray picText = blocks();
    if (index >= 0 && index < picText.size()) {
        QJsonObject block = picText.at(index).toObject();
        // The fitted height is stored in the block and written back into m_resultDetailDict, so
        // the next drawDetailView sizes this block from it.
        block.insert(QStringLiteral("height"), QString::asprintf("%f", double(fitted)));
        picText.replace(index, block);
        m_resultDetailDict.insert(QStringLiteral("picText"), picText);
    }
    // A block that fits to 0 never counts, so with such a block present m_count stays below m_cccc
    // and no redraw happens.
    if (fitted > 0)
        ++m_count;
    // Only the loads of the first drawing can reach the number of blocks:
    // the count is not reset for the second.
    if (m_count == m_cccc)
        drawDetailView();
}

// --- Sharing ---

QString InfoDetailViewController::newsId() const
{
    const QString id = JsonReader::text(m_resultDetailDict, QStringLiteral("id"));
    // Falls back to the id given by the caller when the answer has none.
    return id.isEmpty() ? m_selectedNewsIndex : id;
}

void InfoDetailViewController::shareButtonPressed()
{
    // The answer comes back through completeRequest with the share-entrance type.
    if (m_serverDataRequest)
        m_serverDataRequest->entranceWidthID(newsId(), QStringLiteral("1"), view());
}

void InfoDetailViewController::addShareIntegral()
{
    if (m_serverDataRequest)
        m_serverDataRequest->addShareIntegralWithBrokerID(MobileData::sharedInstance().userToken(),
                                                          m_selectedNewsIndex, nullptr);
}

void InfoDetailViewController::completeRequest(const platform::HttpResponse &response, int type)
{
    // A failed request of either kind shows the same HUD text.
    if (response.hasError()) {
        MaxCommonHelper::showTextOnlyHUDWithMessage(kConnectionError);
        return;
    }
    if (type != MaxRequestTypeShareEntrance)
        return; // the share points: nothing to show
    const ServerAnswer answer(response.body);
    // A refused answer shows its refusal text in an alert instead of the panel.
    if (!answer.isAccepted()) {
        auto *alert = new platform::AlertView(QStringLiteral("提示"), answer.refusalText(), nullptr,
                                              QStringLiteral("确认"));
        alert->show();
        return;
    }
    m_shareDataDic = answer.objValueObject();
    const QString pictureAddress = JsonReader::text(m_shareDataDic, QStringLiteral("picUrl"));
    // With no picture address the panel opens at once without a picture. Otherwise it opens once
    // the loader calls back, with whatever image it returns.
    if (pictureAddress.isEmpty()) {
        showSharePanel(QImage());
        return;
    }
    platform::ImageLoader::shared().load(pictureAddress, this, [this](const QImage &image, const QString &) {
        showSharePanel(image);
    });
}

void InfoDetailViewController::showSharePanel(const QImage &picture)
{
    // A new panel is created on each press.
    auto *panel = new ShareView(this, kNewsShareType);
    panel->showWithShareTitle(JsonReader::text(m_shareDataDic, QStringLiteral("title")),
                              JsonReader::text(m_shareDataDic, QStringLiteral("content")),
                              ScreenRequest::fillTemplate(kShareLinkTemplate, {newsId()}), picture);
}

void InfoDetailViewController::shareView_presentModalViewController(platform::ViewController *)
{
    auto *composer = new platform::MessageComposer;
    composer->setMessageComposeDelegate(this);
    // The message body is the title followed by " --" and the configured download page.
    composer->setBody(QStringLiteral("%1 --%2").arg(JsonReader::text(m_shareDataDic, QStringLiteral("title")),
                                                   platform::Config::instance().shareDownloadPage()));
    presentViewController(composer, true);
}

void InfoDetailViewController::messageComposeViewController(platform::MessageComposer *controller,
                                                           platform::MessageComposeResult result)
{
    // Points are for signed-in accounts only, whatever the road.
    if (result == platform::MessageComposeResult::Sent && MobileData::sharedInstance().isLogin())
        addShareIntegral();
    // The composer is dismissed whatever the result.
    if (controller)
        controller->dismissViewController(true);
}

void InfoDetailViewController::shareView_successShare()
{
    if (MobileData::sharedInstance().isLogin())
        addShareIntegral();
}

void InfoDetailViewController::backClicked()
{
    // Pops this screen when it sits in a navigation controller. Otherwise nothing happens.
    if (platform::NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}
