/*
 * Helpers for moving between the organisation screens. push hides the tab bar by notification
 * before pushing, and leave shows it again before popping. acceptedAnswer turns a response into a
 * server answer only when both the transport and the server accepted it. Otherwise it shows a
 * short notice and returns nothing.
 */
#include "organization/OrganizationScreen.h"

#include "platform/BarButtonItem.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "platform/HttpResponse.h"
#include "platform/ViewController.h"
#include "shell/MaxCommonHelper.h"
#include "shell/ServerAnswer.h"

#include <QWidget>

void OrganizationScreen::push(platform::ViewController *from, platform::ViewController *screen)
{
    platform::NavigationController *navigation = from->navigationController();
    // The screen is handed over for good. With nowhere to push it, it is deleted here, and no
    // notification is posted, so the tab bar stays as it is.
    if (!navigation) {
        delete screen;
        return;
    }
    // Posted before the push, so the tab bar is hidden when the new screen appears.
    platform::NotificationCenter::defaultCenter().postNotification(QStringLiteral("hiddenSystemTabbar_notification"));
    navigation->pushViewController(screen, true);
}

void OrganizationScreen::leave(platform::ViewController *screen)
{
    // Posted even when there is no navigation controller to pop from.
    platform::NotificationCenter::defaultCenter().postNotification(QStringLiteral("showSystemTabbar_notification"));
    if (platform::NavigationController *navigation = screen->navigationController())
        navigation->popViewController(true);
}

std::optional<ServerAnswer> OrganizationScreen::acceptedAnswer(const platform::HttpResponse &response)
{
    // A transport error is reported before any parsing, so a failed response is never read as an
    // answer.
    if (response.hasError()) {
        MaxCommonHelper::showTextOnlyHUDWithMessage(QStringLiteral("连接服务器出错啦"));
        return std::nullopt;
    }
    ServerAnswer answer(response);
    if (!answer.isAccepted()) {
        MaxCommonHelper::showTextOnlyHUDWithMessage(answer.refusalText());
        return std::nullopt;
    }
    return answer;
}

void OrganizationScreen::addBackButton(platform::ViewController *screen, const QString &picture,
                                       const std::function<void()> &action)
{
    screen->navigationItem()->setLeftBarButtonItem(
        platform::BarButtonItem::withImage(picture, QSize(25, 25), action));
}
