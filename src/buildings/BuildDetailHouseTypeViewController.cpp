/*
 * Loads one house type's pictures and texts and lays them out one below the other in a scrolling
 * page. configViewWithData() asks the server for the entries. fetchPictures() and fetchNext() then
 * fetch each entry's picture in turn, appending exactly one image per entry (null where there is
 * no usable picture or the fetch failed), so m_fetched lines up with the entries by index. Once
 * every slot is filled, drawScrollView() places the pictures and then the type-"3" texts. A tapped
 * picture opens a PhotoBrowser fed from aryImages, which holds only the pictures actually laid
 * out.
 */
#include "buildings/BuildDetailHouseTypeViewController.h"

#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/HttpClient.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/PhotoBrowser.h"
#include "platform/ScrollView.h"
#include "shell/RecordViews.h"
#include "shell/JsonReader.h"
#include "shell/MobileData.h"
#include "shell/ScreenRequest.h"

#include <QJsonObject>

#include <cmath>

using namespace platform;

namespace {
// An element takes a picture slot when its "attach" is not JSON null.
bool takesPicture(const QJsonObject &element)
{
    // Both a JSON null and a missing key count as no picture.
    return !element.value(QStringLiteral("attach")).isNull()
        && !element.value(QStringLiteral("attach")).isUndefined();
}
QString pictureAddress(const QJsonObject &element)
{
    return JsonReader::text(JsonReader::objectAt(element, QStringLiteral("attach")), QStringLiteral("uname"));
}
} // namespace

BuildDetailHouseTypeViewController::BuildDetailHouseTypeViewController(QObject *parent)
    : ViewController(parent)
{
}

BuildDetailHouseTypeViewController::~BuildDetailHouseTypeViewController()
{
    // A running request is cancelled, since its callback continues the fetch chain on this object.
    // The photo browser, if one was made, goes with the screen.
    if (m_request)
        m_request->cancel();
    delete browserView.data();
}

void BuildDetailHouseTypeViewController::viewDidLoad()
{
    view()->setStyleSheet(QString());
    if (auto *v = qobject_cast<View *>(view()))
        v->setBackgroundColor(Qt::white);
    setTitle(QStringLiteral("户型图详情"));
    navigationItem()->setLeftBarButtonItem(
        BarButtonItem::withImage(QStringLiteral("btn_back"), {25, 25}, [this] { backPress(); }, this));
    // 64 points are left for the bars at the top.
    scrollView = new ScrollView(QRect(0, 0, view()->width(), Device::screenHeight() - 64), view());
    scrollView->setObjectName(QStringLiteral("houseTypeScrollView"));
    scrollView->show();
}

void BuildDetailHouseTypeViewController::configViewWithData(const QVariantMap &data)
{
    // Called for its effect: it loads the view, so the scroll view exists and the indicator has a
    // view to cover.
    view();
    const QString itemId = JsonReader::text(QJsonValue::fromVariant(data.value(QStringLiteral("id"))));
    const QString houseType = JsonReader::text(QJsonValue::fromVariant(data.value(QStringLiteral("houseType"))));
    // A new entry replaces any request still running for an earlier one.
    if (m_request)
        m_request->cancel();
    m_request = ScreenRequest::get(
        QStringLiteral("%@/rest/building/queryBuildingHouseType?itemId=%@&houseType=%@"), {itemId, houseType},
        this,
        [this](const HttpResponse &response, const ServerAnswer &answer) {
            // A failed request leaves the page empty.
            if (response.hasError())
                return;
            // The elements as they came; anything but a list gives an empty page.
            // A picture (fetched and shown) per entry: as many as any house type has.
            fetchPictures(RecordViews::first(answer.objValue().toArray()));
        },
        {.hudView = view()});
}

void BuildDetailHouseTypeViewController::fetchPictures(const QJsonArray &elements)
{
    // Starts over, dropping the results of any earlier fetch.
    m_pendingElements = elements;
    m_fetched.clear();
    m_nextFetch = 0;
    fetchNext();
}

// The pictures come one after another, each in full; the page is laid out
// once the last has arrived or failed. Nothing is cached.
void BuildDetailHouseTypeViewController::fetchNext()
{
    while (m_nextFetch < m_pendingElements.size()) {
        const QJsonObject element = m_pendingElements.at(m_nextFetch).toObject();
        if (!takesPicture(element)) {
            m_fetched.append(QImage());
            ++m_nextFetch;
            continue;
        }
        // Only absolute addresses are fetched. An empty, invalid or relative one gets a null
        // image, like an entry without a picture, which keeps one slot per entry.
        const QUrl url(pictureAddress(element).trimmed(), QUrl::TolerantMode);
        if (!url.isValid() || url.isRelative()) {
            m_fetched.append(QImage());
            ++m_nextFetch;
            continue;
        }
        // The index moves on before the request, so the callback's fetchNext() goes on with the
        // following entry.
        ++m_nextFetch;
        m_request = HttpClient::shared().get(url, MobileData::sharedInstance().serverTimeOutSeconds() * 1000, this,
                                             [this](const HttpResponse &response) {
                                                 // An error or an undecodable body leaves a null
                                                 // image in this entry's slot.
                                                 m_fetched.append(response.hasError()
                                                                      ? QImage()
                                                                      : QImage::fromData(response.body));
                                                 fetchNext();
                                             });
        return;
    }
    // Reached only once every entry has its slot.
    m_request = nullptr;
    drawScrollView(m_pendingElements);
}

void BuildDetailHouseTypeViewController::drawScrollView(const QJsonArray &elements)
{
    if (!scrollView)
        return;
    aryImages.clear();
    View::removeAllSubviews(scrollView->contentView());
    const int W = view()->width();
    const int pageWidth = scrollView->width();
    qreal y = 10;

    // Pictures first, in list order. A picture that could not be fetched
    // takes no place and no index, so the browser's pictures and the tags
    // of the laid-out pictures stay aligned.
    for (int i = 0; i < elements.size(); ++i) {
        const QJsonObject element = elements.at(i).toObject();
        if (!takesPicture(element))
            continue;
        // m_fetched has one slot per entry, so index i is this entry's picture.
        const QImage picture = m_fetched.value(i);
        if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
            continue;
        // Pictures are shown at half their pixel size, e.g. 600×400 as 300×200, centred across the
        // page. If that half width is not narrower than the view less 10, the picture is fitted to
        // W−10 wide at x 5 with its aspect kept, e.g. 1000×500 on a 375-wide view becomes
        // 365×182.5.
        const qreal naturalW = picture.width() / 2.0;
        const qreal naturalH = picture.height() / 2.0;
        QRectF frame;
        if (naturalW < W - 10)
            frame = QRectF((pageWidth - naturalW) / 2, y, naturalW, naturalH);
        else
            frame = QRectF(5, y, W - 10, (W - 10) * qreal(picture.height()) / picture.width());
        auto *imageView = new ImageView(frame.toRect(), scrollView->contentView());
        imageView->setObjectName(QStringLiteral("houseTypePicture%1").arg(aryImages.size()));
        imageView->setImage(picture);
        imageView->setUserInteractionEnabled(true);
        imageView->show();
        // A button over the whole picture takes the tap. Its tag is the picture's index in
        // aryImages, which is where the browser starts.
        auto *button = new Button(QRect(QPoint(0, 0), imageView->size()), imageView);
        button->setObjectName(QStringLiteral("houseTypePictureButton%1").arg(aryImages.size()));
        button->setTag(int(aryImages.size()));
        connect(button, &Button::clicked, this, [this, button] { clickImage(button); });
        button->show();
        aryImages.append(picture);
        y += frame.height() + 10;
    }

    // Then the texts, in list order.
    for (const QJsonValue &value : elements) {
        const QJsonObject element = value.toObject();
        // Only entries of housePicType "3" give a text, taken from their attachId.
        if (JsonReader::text(element, QStringLiteral("housePicType")) != QLatin1String("3"))
            continue;
        const QString text = JsonReader::text(element, QStringLiteral("attachId"));
        const QFont font = Label::systemFont(14);
        // The label is as tall as the wrapped text needs at the page width less 20.
        const QSizeF needed = Label::textSize(text, font, QSizeF(pageWidth - 20, 0), LineBreakMode::WordWrap);
        auto *label = new Label(QRect(10, int(y), pageWidth - 20, int(std::ceil(needed.height()))),
                                scrollView->contentView());
        label->setObjectName(QStringLiteral("houseTypeText"));
        label->setFont(font);
        label->setNumberOfLines(100);
        label->setLineBreakMode(LineBreakMode::WordWrap);
        label->setBackgroundColor(Qt::transparent);
        label->setText(text);
        label->show();
        y += label->height() + 10;
    }
    scrollView->setBackgroundColor(Qt::transparent);
    // The content ends 10 points below the last picture or text.
    scrollView->setContentSize(QSizeF(pageWidth, y));
}

void BuildDetailHouseTypeViewController::clickImage(Button *sender)
{
    // The browser is made on the first tap and reused after that.
    if (!browserView)
        browserView = new PhotoBrowser(this, this);
    browserView->showFromIndex(sender->tag());
}

void BuildDetailHouseTypeViewController::backPress()
{
    if (NavigationController *nav = navigationController())
        nav->popViewController(true);
}

int BuildDetailHouseTypeViewController::numberOfPhotosInPhotoBrowser(PhotoBrowser *)
{
    // The browser's pictures are exactly the laid-out ones, in layout order.
    return int(aryImages.size());
}

QImage BuildDetailHouseTypeViewController::photoBrowserPhotoAtIndex(PhotoBrowser *, int index)
{
    // An out-of-range index gives a null image.
    return aryImages.value(index);
}

void BuildDetailHouseTypeViewController::photoBrowserDonePressed(PhotoBrowser *browser)
{
    browser->hide([] {});
}

void BuildDetailHouseTypeViewController::photoBrowserActionButtonPressed(PhotoBrowser *, int)
{
}
