/*
 * Keeps one customer's important mark in step with the server. askState sends a single query and
 * toggle sends a change. Both answers return through completeRequest, since the mark is its
 * request client's delegate. An accepted answer passes through setImportant, whose changed signal
 * updates every connected page. m_asked and m_changing stop duplicate requests from going out.
 */
#include "brokerage/CustomerImportantMark.h"

#include "platform/AlertView.h"
#include "platform/HttpResponse.h"
#include "platform/ProgressHUD.h"
#include "shell/MaxRequestType.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/MobileData.h"
#include "shell/ServerAnswer.h"

namespace {

constexpr int kNoticeMs = 2000;

} // namespace

CustomerImportantMark::CustomerImportantMark(QObject *parent)
    : QObject(parent), m_client(new MaxServerDataRequest(this))
{
    m_client->setDelegate(this);
}

CustomerImportantMark::~CustomerImportantMark() = default;

void CustomerImportantMark::askState(const QString &relationClientID, QWidget *hudView)
{
    // Only the first call of a mark's lifetime sends; later pages calling again do nothing.
    if (m_asked)
        return;
    m_asked = true;
    m_client->isCollectWithBrokerId(MobileData::sharedInstance().userToken(), relationClientID, hudView);
}

void CustomerImportantMark::toggle(QWidget *hudView, QWidget *noticeView, qreal noticeOffset)
{
    if (m_changing)
        return;
    m_changing = true;
    m_noticeView = noticeView;
    m_noticeOffset = noticeOffset;
    // The fourth argument carries the current state, "1" when marked and "0" when not; the change
    // itself is applied only once the server accepts it.
    m_client->addCollectWithBrokerId(MobileData::sharedInstance().userToken(), m_clientID, QStringLiteral("1"),
                                     m_important ? QStringLiteral("1") : QStringLiteral("0"), hudView);
}

void CustomerImportantMark::completeRequest(const platform::HttpResponse &response, int type)
{
    if (type != MaxRequestTypeIsCollect && type != MaxRequestTypeAddCollect)
        return;
    // Cleared before the error checks, so a failed or refused change does not block later presses.
    if (type == MaxRequestTypeAddCollect)
        m_changing = false;
    // On a transport error the state stays as it was and nothing is shown.
    if (response.hasError())
        return;
    const ServerAnswer answer(response);
    if (!answer.isAccepted()) {
        showRefusal(answer.refusalText());
        return;
    }
    if (type == MaxRequestTypeIsCollect) {
        // The query answer marks the customer only when its value reads as the integer 1.
        setImportant(JsonReader::integer(answer.objValue()) == 1);
        return;
    }
    // The notice names the change from the old state, then the state is flipped locally without
    // asking the server again.
    const bool wasImportant = m_important;
    if (m_noticeView) {
        auto *hud = new platform::ProgressHUD(m_noticeView);
        hud->setMode(platform::ProgressHUD::Mode::Text);
        hud->setLabelText(wasImportant ? QStringLiteral("已取消重要客户") : QStringLiteral("已标为重要客户"));
        hud->setYOffset(m_noticeOffset);
        hud->setMargin(5);
        hud->setRemoveFromSuperViewOnHide(true);
        hud->show(true);
        // The notice hides after kNoticeMs, 2000 ms, and removes itself from its view.
        hud->hide(true, kNoticeMs);
    }
    setImportant(!wasImportant);
}

void CustomerImportantMark::setImportant(bool important)
{
    m_important = important;
    Q_EMIT changed(important);
}

void CustomerImportantMark::showRefusal(const QString &message)
{
    auto *alert = new platform::AlertView(QStringLiteral("提示"), message, nullptr, QStringLiteral("确认"));
    alert->show();
}
