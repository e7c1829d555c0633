/*
 * Shows a rule picture in a scroll view. requestRulePicture asks the shared server client for the
 * type "4" rule picture, and completeRequest either loads the returned address into the image view
 * or shows the bundled "rule.png". A progress indicator covers the remote load, and fit then sizes
 * the image and scroll content to the view's width.
 */
#include "brokerage/RulePictureView.h"

#include "brokerage/EarningsLook.h"
#include "platform/HttpResponse.h"
#include "platform/ImageView.h"
#include "platform/ProgressHUD.h"
#include "shell/MaxRequestType.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/ServerAnswer.h"

#include <QUrl>

using namespace platform;

RulePictureView::RulePictureView(const QRect &frame, QWidget *parent)
    : ScrollView(frame, parent)
{
    setObjectName(QStringLiteral("mywebView"));
    setBackgroundColor(Qt::white);
    setShowsHorizontalScrollIndicator(false);
    // The picture starts with zero height; fit gives it its real height once an image is there.
    m_picture = new ImageView(QRect(0, 0, frame.width(), 0), nullptr);
    m_picture->setObjectName(QStringLiteral("rulePicture"));
    m_picture->setContentMode(ContentMode::ScaleAspectFit);
    addSubview(m_picture);
}

RulePictureView::~RulePictureView() = default;

void RulePictureView::requestRulePicture(QWidget *hudView)
{
    MaxServerDataRequest *client = MaxServerDataRequest::shareInstance();
    // The shared client reports back through completeRequest, so this view must be its delegate
    // when the answer arrives.
    client->setDelegate(this);
    client->getRulePicWithType(QStringLiteral("4"), hudView);
}

void RulePictureView::completeRequest(const HttpResponse &response, int type)
{
    // A failed request leaves the page blank.
    if (response.hasError() || type != MaxRequestTypeGetRulePic)
        return;
    const ServerAnswer answer(response);
    if (!answer.object().contains(QStringLiteral("result"))) {
        EarningsLook::showAlert(answer.refusalText());
        return;
    }
    // Whatever "result" says, the address given is shown.
    const QString address = answer.objValueText();
    if (address.isEmpty())
        showOwnPicture();
    else
        loadAddress(address);
}

bool RulePictureView::loadAddress(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // Only absolute http or https addresses with a host are loaded; anything else returns false
    // and leaves the picture untouched.
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    webViewDidStartLoad();
    // The guard skips the finish step if the view is gone before the image arrives.
    QPointer<RulePictureView> self(this);
    m_picture->setImageWithURL(url, QString(), [self](const QPixmap &, const QString &) {
        if (self)
            self->webViewDidFinishLoad();
    });
    return true;
}

void RulePictureView::showOwnPicture()
{
    m_picture->setImageNamed(QStringLiteral("rule.png"));
    fit();
}

void RulePictureView::webViewDidStartLoad()
{
    // A second start while loading reuses the indicator already shown.
    if (!m_loadingHud)
        m_loadingHud = ProgressHUD::showHUDAddedTo(this, true);
}

void RulePictureView::webViewDidFinishLoad()
{
    // Also after a failed load, so the indicator never stays.
    if (m_loadingHud)
        m_loadingHud->hide(true);
    m_loadingHud = nullptr;
    fit();
}

void RulePictureView::fit()
{
    const QPixmap image = m_picture->image();
    const int width = this->width();
    // Keeps the aspect ratio: width 320 with a 640×960 image gives 320*960/640 = 480; a null image
    // gives 0.
    const int height = image.isNull() || image.width() <= 0 ? 0 : int(qreal(width) * image.height() / image.width());
    m_picture->setGeometry(0, 0, width, height);
    setContentSize(QSizeF(width, height));
}
