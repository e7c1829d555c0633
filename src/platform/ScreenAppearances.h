#pragma once

#include <QObject>

namespace platform {

class ViewController;

// Tells whoever listens that a screen has appeared, whichever container
// showed it (a tab selected, a page pushed or presented, a window shown).
// The shell uses it for work that waits for the user to look at something
// again, such as a sign-in still to be confirmed.
class ScreenAppearances : public QObject
{
    Q_OBJECT
public:
    // The application's instance (created on first use, lives for the process).
    static ScreenAppearances &shared();

    // Called by a screen once its viewDidAppear has run.
    void report(ViewController *screen);

Q_SIGNALS:
    void didAppear(platform::ViewController *screen);

private:
    ScreenAppearances() = default;
};

} // namespace platform
