/*
 * Shows a QR card. cardImage encodes the text at kCodeSize with high error correction, then places
 * the default head picture, scaled to a quarter of the code's width and height, over its centre.
 * viewDidLoad centres a 280-wide image view and a caption on the screen, then builds the card on a
 * worker thread and sets it on the view when it is ready. The view stays blank until then.
 */
#include "account/QRCodeCardViewController.h"

#include "account/AccountForm.h"
#include "platform/Device.h"
#include "platform/ImageScaling.h"
#include "platform/ImageView.h"
#include "platform/Images.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/OffThread.h"
#include "platform/QrCode.h"

#include <QGuiApplication>

QRCodeCardViewController::QRCodeCardViewController(QObject *parent)
    : platform::ViewController(parent)
{
    setTitle(QStringLiteral("二维码名片"));
}

QRCodeCardViewController::~QRCodeCardViewController() = default;

QImage QRCodeCardViewController::cardImage(qreal ratio, const QString &text)
{
    // A null code means the text could not be encoded; the card is then null too.
    QImage code = platform::QrCode::image(text, kCodeSize, platform::QrCode::Level::High);
    if (code.isNull())
        return {};
    // The head picture is read at the ratio passed in; an 800 × 800 code gives a 200 × 200 head.
    const QImage head = platform::ImageScaling::scaledToSize(platform::Images::imageNamedAt(QStringLiteral("userimg_default.png"), ratio),
                                                             QSize(code.width() / 4, code.height() / 4));
    return platform::QrCode::withCentrePicture(std::move(code), head);
}

void QRCodeCardViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    QWidget *root = view();
    setViewBackgroundColor(AccountForm::formBackground());
    QPointer<QRCodeCardViewController> self(this);
    AccountForm::setBackButton(this, 25, [self] {
        if (self)
            self->backPress();
    });

    // Centres the 280-wide card, e.g. a 375-wide screen gives left = (375 - 280) / 2 = 47.
    const int left = (platform::Device::screenWidth() - 280) / 2;
    m_codeView = new platform::ImageView(QRect(left, 10, 280, 280), root);
    m_codeView->setObjectName(QStringLiteral("qrCodeView"));
    m_codeView->setCornerRadius(5);
    m_codeView->setClipsToBounds(true);
    auto *caption = new platform::Label(QRect(left, 290, 280, 50), root);
    caption->setBackgroundColor(QColor(230, 230, 230));
    caption->setTextAlignment(Qt::AlignCenter);
    caption->setFont(platform::Label::systemFont(14));
    caption->setText(QStringLiteral("扫一扫上面的二维图案，加我名片"));

    // Filling an 800 × 800 picture (and the page faults of a fresh one)
    // would hold up the pass that opens the screen: it is built on a
    // worker thread and the view scales it there too (setImage).
    const qreal ratio = qApp->devicePixelRatio();
    // The ratio is read on the GUI thread before this call and passed in by value, so the worker
    // never touches qApp.
    platform::OffThread::run<QImage>(
        this, [ratio] { return cardImage(ratio); },
        [this](const QImage &card) {
            // A null card is dropped, and nothing is set if the view has been destroyed in the
            // meantime.
            if (!card.isNull() && m_codeView)
                m_codeView->setImage(card);
        });
}

void QRCodeCardViewController::backPress()
{
    // Pops only when the page is on a navigation stack; otherwise back does nothing.
    if (platform::NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}
