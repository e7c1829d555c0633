/*
 * Keeps whether one project is followed, holding the state in the follow button's tag and picture.
 * attach has to come before everything else. askState asks the server, and answerState sets the
 * tag from its answer. press sends a change when the user is signed in with a phone number;
 * otherwise it stores the tag in user defaults and opens sign-in, and replay later sends the
 * change from that stored tag. answerChange flips the mark only when the server accepted the
 * change.
 */
#include "buildings/BuildingFollow.h"

#include "account/LoginViewController.h"
#include "account/MaxLoginOrigin.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "platform/ViewController.h"
#include "shell/JsonReader.h"
#include "shell/MaxCommonHelper.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/MobileData.h"
#include "shell/ServerAnswer.h"

using namespace platform;

namespace {
const QString kLikeBuildingTagKey = QStringLiteral("likeBuildingTag");
}

void BuildingFollow::attach(ViewController *screen, MaxServerDataRequest *client, Button *button)
{
    m_screen = screen;
    m_client = client;
    m_button = button;
}

int BuildingFollow::tag() const
{
    // 0 with no button, which matches neither follow state.
    return m_button ? m_button->tag() : 0;
}

void BuildingFollow::askState()
{
    if (m_client)
        m_client->isCollectWithBrokerId(MobileData::sharedInstance().userToken(), m_buildingId, nullptr);
}

BuildingFollow::Press BuildingFollow::press(Button *sender)
{
    // Ignored until the state is known, so the sent tag is always a real state.
    if (!isKnown() || !sender || !m_screen)
        return Press::Ignored;
    // Stored before the sign-in check so that replay after sign-in sends the state seen at this
    // press.
    MaxCommonHelper::userDefaults_setObjectWithObject(QString::number(sender->tag()), kLikeBuildingTagKey);
    const MobileData &data = MobileData::sharedInstance();
    if (!data.userToken().isEmpty() && !data.telNum().isEmpty()) {
        sendChange(sender->tag());
        return Press::Sent;
    }
    auto *login = new LoginViewController;
    login->setFromWhere(MaxLoginOrigin::LikeBuilding);
    m_screen->presentViewController(new NavigationController(login), true);
    return Press::SigningIn;
}

void BuildingFollow::replay()
{
    // Only the leading number of the stored text is read.
    sendChange(int(JsonReader::leadingInteger(MaxCommonHelper::userDefaults_getStringForKey(kLikeBuildingTagKey))));
}

void BuildingFollow::sendChange(int tag)
{
    if (!m_client || !m_screen)
        return;
    // isLike carries the state shown before the press.
    m_client->addCollectWithBrokerId(MobileData::sharedInstance().userToken(), m_buildingId, QStringLiteral("0"),
                                     tag == kFollowed ? QStringLiteral("1") : QStringLiteral("0"), m_screen->view());
}

void BuildingFollow::answerState(const ServerAnswer &answer)
{
    setTag(JsonReader::integer(answer.objValue()) == 1 ? kFollowed : kNotFollowed);
}

void BuildingFollow::answerChange(const ServerAnswer &answer)
{
    // The mark changes only when the server made the change.
    if (!answer.isAccepted()) {
        (new AlertView(QStringLiteral("提示"), answer.refusalText(), nullptr, QStringLiteral("确认")))->show();
        return;
    }
    // An unknown tag is not guessed; the state is asked again.
    if (tag() == kFollowed)
        setTag(kNotFollowed);
    else if (tag() == kNotFollowed)
        setTag(kFollowed);
    else
        askState();
}

void BuildingFollow::setTag(int tag)
{
    if (!m_button)
        return;
    m_button->setTag(tag);
    m_button->setImageNamed(tag == kFollowed ? QStringLiteral("btn_like_ok.png") : QStringLiteral("btn_like.png"));
}
