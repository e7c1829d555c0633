/*
 * A process-wide relay: report() only re-emits didAppear(), and the shared instance is created
 * once and never deleted.
 */
#include "platform/ScreenAppearances.h"

namespace platform {

ScreenAppearances &ScreenAppearances::shared()
{
    static ScreenAppearances *instance = new ScreenAppearances;
    return *instance;
}

void ScreenAppearances::report(ViewController *screen)
{
    Q_EMIT didAppear(screen);
}

} // namespace platform
