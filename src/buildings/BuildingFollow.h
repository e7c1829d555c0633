#pragma once

#include <QPointer>
#include <QVariant>

class MaxServerDataRequest;
class ServerAnswer;

namespace platform {
class Button;
class ViewController;
}

// The follow mark of a project detail screen. The follow button's tag holds
// the state: 201 followed ("btn_like_ok.png"), 202 not followed
// ("btn_like.png"), 0 until the server said. A press stores the tag under
// "likeBuildingTag" and asks for the change, or first opens the sign-in
// screen; the sign-in's "requestLikeBuilding" notice replays the stored
// press. The state (request 14) and change (request 12) go through the
// screen's request client; the screen hands their answers back here, and the
// mark changes only when the server accepted the change.
class BuildingFollow
{
public:
    static constexpr int kFollowed = 201;
    static constexpr int kNotFollowed = 202;

    enum class Press { Ignored, Sent, SigningIn };

    // The screen (it presents the sign-in screen; its view carries the
    // change's indicator), its request client and its follow button (none
    // where the account cannot follow).
    void attach(platform::ViewController *screen, MaxServerDataRequest *client, platform::Button *button);
    void setBuildingId(const QVariant &buildingId) { m_buildingId = buildingId; }

    int tag() const;
    // True once the server said whether the project is followed.
    bool isKnown() const { return tag() == kFollowed || tag() == kNotFollowed; }

    // Asks the server whether the project is followed (request 14).
    void askState();
    // The follow button pressed. Until the state is known a press could only
    // guess the change to ask for, and is ignored.
    Press press(platform::Button *sender);
    // Sends the change of the press stored under "likeBuildingTag".
    void replay();

    // The answers of requests 14 and 12 (without a transport error).
    void answerState(const ServerAnswer &answer);
    void answerChange(const ServerAnswer &answer);

private:
    void sendChange(int tag);
    void setTag(int tag);

    QPointer<platform::ViewController> m_screen;
    QPointer<MaxServerDataRequest> m_client;
    QPointer<platform::Button> m_button;
    QVariant m_buildingId;
};
