/*
 * Shows one store's details: the board is drawn with "--" placeholders and the logo passed in by
 * the caller. A single details request for the store identifier is sent while the view is built.
 * Its answer arrives through completeRequest, which fills the board.
 */
#include "organization/OrganizationRetailStoreLookInfoViewController.h"

#include "organization/OrganizationInfoBoard.h"
#include "organization/OrganizationScreen.h"
#include "platform/Device.h"
#include "platform/HttpResponse.h"
#include "platform/ScrollView.h"
#include "shell/JsonReader.h"
#include "shell/MaxRequestType.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/MobileData.h"
#include "shell/ServerAnswer.h"

#include <QWidget>

OrganizationRetailStoreLookInfoViewController::OrganizationRetailStoreLookInfoViewController(QObject *parent)
    : platform::ViewController(parent)
{
}

OrganizationRetailStoreLookInfoViewController::~OrganizationRetailStoreLookInfoViewController() = default;

void OrganizationRetailStoreLookInfoViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    const int width = view()->width();
    auto *scrollView = new platform::ScrollView(QRect(0, 0, width, view()->height()), view());
    scrollView->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    // "--" stays in each field until an accepted answer fills it.
    m_board = std::make_unique<OrganizationInfoBoard>(scrollView->contentView(), width, QStringLiteral("--"));
    // A logo that was never set is passed on as an empty string instead of a null one.
    MobileData::sharedInstance().imageCacheWithURL(m_orgcompanyLogo.isNull() ? QStringLiteral("") : m_orgcompanyLogo,
                                                   m_board->imageHead(), QStringLiteral("userimg_default.png"));
    scrollView->setContentSize(QSizeF(width, m_board->bottom() + 20));

    setViewBackgroundColor(QColor(236, 236, 236));
    setTitle(QStringLiteral("查看信息"));
    OrganizationScreen::addBackButton(this);
    m_serverDataRequest = new MaxServerDataRequest(this);
    m_serverDataRequest->setDelegate(this);
    // Sent once; this controller is the request's delegate, so the answer comes back to
    // completeRequest.
    m_serverDataRequest->getOrgDetailsWithID(m_orgIDString.isNull() ? QStringLiteral("") : m_orgIDString, view());
}

void OrganizationRetailStoreLookInfoViewController::backPress()
{
    OrganizationScreen::leave(this);
}

void OrganizationRetailStoreLookInfoViewController::completeRequest(const platform::HttpResponse &response, int type)
{
    // Answers of any other request type are ignored.
    if (type != MaxRequestTypeGetOrgDetails)
        return;
    const std::optional<ServerAnswer> answer = OrganizationScreen::acceptedAnswer(response);
    // A rejected or unreadable answer leaves the placeholders showing.
    if (!answer)
        return;
    const QJsonObject record = answer->objValueObject();
    m_board->fill([&record](const QString &key) { return JsonReader::text(record, key); });
}
