#include "account/QRCodeCardViewController.h"

#include "account/AccountForm.h"
#include "platform/Device.h"
#include "platform/ImageScaling.h"
#include "platform/ImageView.h"
#include "platform/Images.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/QrCode.h"

QRCodeCardViewController::QRCodeCardViewController(QObject *parent)
    : platform::ViewController(parent)
{
    setTitle(QStringLiteral("二维码名片"));
}

QRCodeCardViewController::~QRCodeCardViewController() = default;

QImage QRCodeCardViewController::cardImage(const QString &text)
{
    QImage code = platform::QrCode::image(text, kCodeSize, platform::QrCode::Level::High);
    if (code.isNull())
        return {};
    const QImage head = platform::ImageScaling::scaledToSize(platform::Images::imageNamed(QStringLiteral("userimg_default.png")),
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

    QImage card = cardImage();
    if (!card.isNull())
        m_codeView->setImage(std::move(card));
}

void QRCodeCardViewController::backPress()
{
    if (platform::NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}
