#pragma once

#include "platform/SocialShareService.h"

#include <QList>
#include <QPointer>

// A sharing service that shows nothing: it records every share request and
// lets the test finish it with any state. It takes the place of the real
// service while it lives.
class FakeSocialShareService : public platform::SocialShareService
{
    Q_OBJECT
public:
    // In the order of showShareView()'s parameters, which fills it.
    struct Request
    {
        platform::ShareType type = platform::ShareType::SinaWeibo;
        platform::ShareContainer container;
        platform::ShareContent content;
        bool statusBarTips = false;
        platform::ShareAuthOptions authOptions;
        platform::ShareOptions shareOptions;
        QPointer<QObject> context;
        bool hasContext = false;
        ResultHandler result;
    };

    FakeSocialShareService();
    ~FakeSocialShareService() override;

    void showShareView(platform::ShareType type, const platform::ShareContainer &container,
                       const platform::ShareContent &content, bool statusBarTips,
                       const platform::ShareAuthOptions &authOptions,
                       const platform::ShareOptions &shareOptions, QObject *context,
                       ResultHandler result) override;

    QList<Request> requests;

    // Reports `state` for the request at `index` (the last one by default),
    // as the real service would: not when its context is gone.
    void finish(platform::ShareState state, int index = -1, bool end = true);
};
