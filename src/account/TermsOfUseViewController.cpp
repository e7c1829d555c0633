/*
 * Shows the service terms fetched from the server. viewDidLoad adds a bordered white panel and
 * asks for statement "1". completeRequest then puts the "content" text of the answer's object
 * value into a read-only text view inside that panel. A refused answer, or one without an object
 * value, alerts the server's refusal text instead. The back button pops the navigation stack.
 */
#include "account/TermsOfUseViewController.h"

#include "account/AccountForm.h"
#include "platform/Device.h"
#include "platform/HttpResponse.h"
#include "platform/NavigationController.h"
#include "platform/TextView.h"
#include "platform/View.h"
#include "shell/JsonReader.h"
#include "shell/MaxRequestType.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/ServerAnswer.h"

TermsOfUseViewController::TermsOfUseViewController(QObject *parent)
    : platform::ViewController(parent)
{
    setTitle(QStringLiteral("服务条款"));
}

TermsOfUseViewController::~TermsOfUseViewController() = default;

void TermsOfUseViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    QWidget *root = view();
    setViewBackgroundColor(AccountForm::formBackground());
    QPointer<TermsOfUseViewController> self(this);
    // The captured QPointer turns a back press after destruction into a no-op.
    AccountForm::setBackButton(this, 30, [self] {
        if (self)
            self->backClicked();
    });

    m_contentView = new platform::View(root);
    // The panel sits 5 points in from the left, top and right edges.
    m_contentView->setGeometry(5, 5, platform::Device::screenWidth() - 10, platform::Device::screenHeight() - 74);
    m_contentView->setBackgroundColor(Qt::white);
    m_contentView->setCornerRadius(5);
    m_contentView->setBorderWidth(1);
    m_contentView->setBorderColor(QColor(240, 240, 240));
    m_contentView->show();

    m_serverDataRequest = new MaxServerDataRequest(this);
    m_serverDataRequest->setDelegate(this);
    m_serverDataRequest->getStatement(QStringLiteral("1"), root);
}

void TermsOfUseViewController::backClicked()
{
    if (platform::NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}

void TermsOfUseViewController::completeRequest(const platform::HttpResponse &response, int type)
{
    // Transport errors and other request types are ignored, so the panel simply stays empty.
    if (type != MaxRequestTypeGetStatement || response.hasError())
        return;
    const ServerAnswer answer(response);
    // The answer must be accepted and must also carry an object value.
    if (!answer.isAccepted() || !answer.hasObjValue()) {
        AccountForm::showAlert(answer.refusalText());
        return;
    }
    // The text view is inset 5 points inside the panel on every side.
    auto *text = new platform::TextView(QRect(5, 5, m_contentView->width() - 10, m_contentView->height() - 10),
                                        m_contentView);
    text->setObjectName(QStringLiteral("termsText"));
    text->setEditable(false);
    text->setText(JsonReader::text(answer.objValueObject(), QStringLiteral("content")));
    text->show();
}
