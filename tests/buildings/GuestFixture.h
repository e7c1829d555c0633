#pragma once

#include "platform/AlertView.h"
#include "shell/ShellFixture.h"

// The shell fixture with a guest ("g1", broker type "0") and a 30-second
// time-out in the global state, as the building and news screens start.
struct GuestFixture : ShellFixture
{
    void setUp()
    {
        ShellFixture::setUp();
        MobileData &data = MobileData::sharedInstance();
        data.setUserToken(QStringLiteral("g1"));
        data.setBrokerType(QStringLiteral("0"));
        data.setServerTimeOut(QStringLiteral("30"));
    }

    // Closes the alerts a test left open.
    void closeAlerts()
    {
        for (const ScreenDriver::AlertInfo &alert : driver->alerts())
            if (alert.alert)
                alert.alert->dismissWithClickedButtonIndex(0, false);
    }
};
