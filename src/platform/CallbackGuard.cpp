/*
 * Reports a receiver as live only if it is non-null and neither it nor any ancestor is a
 * ViewController that has lost its view.
 */
#include "platform/CallbackGuard.h"

#include "platform/ViewController.h"

namespace platform {

bool CallbackGuard::isLive(const QObject *receiver)
{
    if (!receiver)
        return false;
    for (const QObject *o = receiver; o; o = o->parent()) {
        if (const auto *screen = qobject_cast<const ViewController *>(o); screen && screen->hasLostView())
            return false;
    }
    return true;
}

} // namespace platform
