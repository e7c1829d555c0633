/*
 * Takes the place of the share service while it lives. It stores each showShareView call as a
 * Request with its handler, and finish lets the test run a stored handler with a chosen state.
 */
#include "support/FakeSocialShareService.h"

FakeSocialShareService::FakeSocialShareService()
{
    platform::SocialShareService::setInstance(this);
}

FakeSocialShareService::~FakeSocialShareService()
{
    if (platform::SocialShareService::instance() == this)
        platform::SocialShareService::setInstance(nullptr);
}

void FakeSocialShareService::showShareView(platform::ShareType type,
                                           const platform::ShareContainer &container,
                                           const platform::ShareContent &content, bool statusBarTips,
                                           const platform::ShareAuthOptions &authOptions,
                                           const platform::ShareOptions &shareOptions,
                                           QObject *context, ResultHandler result)
{
    requests.append(Request{type, container, content, statusBarTips, authOptions, shareOptions, context,
                            context != nullptr, std::move(result)});
}

void FakeSocialShareService::finish(platform::ShareState state, int index, bool end)
{
    if (requests.isEmpty())
        return;
    // A negative index picks the newest request: with 3 requests, -1 picks index 2.
    const Request &request = requests.at(index < 0 ? requests.size() - 1 : index);
    if ((request.hasContext && !request.context) || !request.result)
        return;
    platform::ShareStatusInfo info;
    info.platform = request.type;
    // Only the platform field of the status info is filled, and the error is default-constructed.
    request.result(request.type, state, info, platform::ShareError(), end);
}
