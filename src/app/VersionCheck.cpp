/*
 * Runs the version request through ScreenRequest and turns its reply into one of four outcomes,
 * and builds the update alert and installer address that go with a newer outcome. start reads the
 * check address from the shared MobileData and sends it with the account check switched off. In
 * the reply, a transport error maps to Failed first, then a refused body to Refused, and only
 * after both does it store the server version and compare it with the client version.
 */
#include "app/VersionCheck.h"

#include "platform/AlertView.h"
#include "platform/HttpResponse.h"
#include "shell/MobileData.h"
#include "shell/ScreenRequest.h"
#include "shell/VersionNumber.h"

QPointer<platform::HttpRequest> VersionCheck::start(QObject *context, std::function<void(Outcome)> done)
{
    MobileData &data = MobileData::sharedInstance();
    const QUrl url = data.convertToNewURL(data.getCheckVersionURL());
    ScreenRequest::Options options;
    // The caller must learn about a refused answer too, so the check runs here.
    options.checkAccount = false;
    return ScreenRequest::get(
        url, context,
        [done = std::move(done)](const platform::HttpResponse &response, const ServerAnswer &answer) {
            if (response.hasError()) {
                done(Outcome::Failed);
                return;
            }
            MobileData &data = MobileData::sharedInstance();
            if (data.checkHttpResponseCheckResultisFalseWithResponseData(response.body)) {
                done(Outcome::Refused);
                return;
            }
            // The version is stored before the comparison, so MobileData keeps the server's answer
            // even when the outcome is Current.
            data.setServerVersion(JsonReader::text(answer.objValue()));
            const QString server = data.serverVersion();
            // An empty stored version always gives Current, so a reply without a version never
            // prompts an update.
            if (!server.isEmpty() && VersionNumber::isNewer(server, data.clientVersion()))
                done(Outcome::Newer);
            else
                done(Outcome::Current);
        },
        options);
}

platform::AlertView *VersionCheck::showUpdateAlert(platform::AlertViewDelegate *delegate)
{
    auto *alert = new platform::AlertView(QString(), QStringLiteral("检测到新版本，请升级。"), delegate,
                                          QStringLiteral("升级"));
    alert->setTag(kUpdateAlertTag);
    alert->show();
    return alert;
}

QString VersionCheck::installerUrl(const QString &manifestUrl)
{
    return QStringLiteral("itms-services://?action=download-manifest&url=") + manifestUrl;
}
