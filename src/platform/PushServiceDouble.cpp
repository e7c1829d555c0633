/*
 * Keeps the delivery switch as given; the registration count starts at zero.
 */
#include "platform/PushServiceDouble.h"

namespace platform {

PushServiceDouble::PushServiceDouble(bool enabled, QObject *parent)
    : PushService(parent)
    , m_enabled(enabled)
{
}

} // namespace platform
