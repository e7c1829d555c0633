#pragma once

namespace platform {

// The user's session message bus, as the D-Bus library looks for it: the
// address in DBUS_SESSION_BUS_ADDRESS, else the bus socket in
// XDG_RUNTIME_DIR, else a bus launched for the X display by running
// dbus-launch.
//
// Qt's accessibility bridge connects to that bus when the first window
// shows. With no address and no socket, the library forks the whole process
// to run dbus-launch, and where that program is not installed the fork and
// its failure block the UI thread 7–10 ms in the launch and leave every page
// of the process to be copied on its next write.
class SessionBus
{
public:
    // First thing in main(), before any thread starts (it may set an
    // environment variable). When no bus can be found or launched, names
    // the address as disabled, so that a connection fails at once, as it
    // would have failed after the fork. Where a bus can be found or
    // launched, it changes nothing.
    static void settleAddress();

    // Whether the environment gives a bus address to connect to (not
    // empty, not the disabled one).
    static bool addressGiven();

    // The address settleAddress() gives when there is no bus.
    static const char *disabledAddress();
};

} // namespace platform
