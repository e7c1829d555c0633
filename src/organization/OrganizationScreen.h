#pragma once

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

class QWidget;
class ServerAnswer;

namespace platform {
class ViewController;
struct HttpResponse;
}

// What the organisation and store screens share in moving between
// screens: a screen pushed from a tab's root hides the tab bar first and
// shows it again from its back button.
class OrganizationScreen
{
public:
    // Posts "hiddenSystemTabbar_notification", then pushes `screen`
    // (animated) on `from`'s navigation stack.
    static void push(platform::ViewController *from, platform::ViewController *screen);
    // Posts "showSystemTabbar_notification", then pops `screen` (animated).
    static void leave(platform::ViewController *screen);
    // The answer of a request when the server accepted it. Otherwise the
    // short notice "连接服务器出错啦" (network failure) or the server's
    // "value" (refusal) is shown and nothing is returned.
    static std::optional<ServerAnswer> acceptedAnswer(const platform::HttpResponse &response);
    // The back button ("btn_back" unless named, 25 × 25) as the left bar
    // item, calling `backPress`.
    template<typename Screen>
    static void addBackButton(Screen *screen, const QString &picture = QStringLiteral("btn_back"))
    {
        addBackButton(static_cast<platform::ViewController *>(screen), picture, [screen] { screen->backPress(); });
    }
    static void addBackButton(platform::ViewController *screen, const QString &picture,
                              const std::function<void()> &action);
};
