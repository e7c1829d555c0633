#pragma once

#include <QList>
#include <QString>

namespace platform {

class ProgressHUD;

// The short text-only notice on the key window: a text-mode progress
// indicator with margin 10, 150 points below the window's middle, shown
// animated, hidden animated after 3 seconds and then removed. Several may
// be on screen at once; each hides by itself.
class Toast
{
public:
    static constexpr int kDurationMs = 3000;
    static constexpr int kMargin = 10;
    static constexpr int kYOffset = 150;

    // Shows `message`; returns the notice (it deletes itself) or nullptr
    // when there is no window to show it on.
    static ProgressHUD *showTextOnly(const QString &message);
    // The notices currently on screen, oldest first.
    static QList<ProgressHUD *> visibleToasts();
    static QStringList visibleMessages();
};

} // namespace platform
