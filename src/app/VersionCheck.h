#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

namespace platform {
class AlertView;
class AlertViewDelegate;
class HttpRequest;
}

// The in-house version check shared by the application delegate and the
// splash screen: asks the server for the current version
// ("sys/getVersion?type=0" with the account parameters), stores the answer
// in MobileData::serverVersion and tells whether it is a later version than
// the running one (compared by numeric parts, so "1.10" is after "1.9").
class VersionCheck
{
public:
    enum class Outcome {
        Failed,   // network failure or time-out
        Refused,  // the invalid-account check refused the answer
        Current,  // nothing newer (or no version given)
        Newer,    // the server's version is later than ours
    };

    static constexpr int kUpdateAlertTag = 1000;

    // Sends the request; `done` runs on the main thread with the outcome,
    // never after `context` is destroyed.
    static QPointer<platform::HttpRequest> start(QObject *context, std::function<void(Outcome)> done);

    // The alert "检测到新版本，请升级。" with its single button "升级", tag 1000.
    static platform::AlertView *showUpdateAlert(platform::AlertViewDelegate *delegate);

    // The installer address of the in-house update for a manifest address.
    static QString installerUrl(const QString &manifestUrl);
};
