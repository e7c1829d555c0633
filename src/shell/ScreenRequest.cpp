/*
 * Builds request addresses from a template and the configured base URL, optionally with the
 * account parameters appended, and sends GET requests. A progress indicator shows while the
 * request runs. The time-out comes from the options or the shared setting. On answer, the body is
 * read once into a ServerAnswer. The screen's completion runs only while its guard allows it, and
 * not when the shared invalid-account check has already handled the answer.
 */
#include "shell/ScreenRequest.h"

#include "platform/CallbackGuard.h"
#include "platform/Config.h"
#include "platform/HttpClient.h"
#include "platform/HttpResponse.h"
#include "platform/ProgressHUD.h"
#include "platform/UrlBuilder.h"
#include "shell/MobileData.h"

#include <QWidget>

const QString ScreenRequest::kLoadingLabel = QStringLiteral("  加载中  ");

QString ScreenRequest::fillTemplate(const QString &templ, const QList<QVariant> &values)
{
    return platform::UrlBuilder::fill(templ, platform::Config::instance().baseUrl(), values);
}

QUrl ScreenRequest::address(const QString &templ, const QList<QVariant> &values, bool withAccount)
{
    QString text = fillTemplate(templ, values);
    // The account parameters are appended to the filled, encoded text before it becomes a QUrl.
    if (withAccount)
        text = MobileData::sharedInstance().convertToNewURL(text);
    return platform::UrlBuilder::fromEncoded(text);
}

QPointer<platform::HttpRequest> ScreenRequest::get(const QUrl &url, QObject *context, Completion completion,
                                                   const Options &options)
{
    QPointer<platform::ProgressHUD> hud;
    if (options.hudView) {
        hud = new platform::ProgressHUD(options.hudView);
        hud->setRemoveFromSuperViewOnHide(true);
        hud->setLabelText(options.hudLabel);
        hud->show(true);
    }
    // A time-out of 0 or below takes the shared one, so a shared "30" gives 30000 ms.
    const int seconds = options.timeoutSeconds > 0 ? options.timeoutSeconds
                                                   : MobileData::sharedInstance().serverTimeOutSeconds();
    const platform::CallbackGuard guard(context);
    const bool check = options.checkAccount;
    // No context for the HTTP layer: the indicator must come down even when
    // the screen has gone; the screen's completion is guarded here.
    return platform::HttpClient::shared().get(
        url, seconds * 1000, nullptr,
        [hud, guard, check, completion = std::move(completion)](const platform::HttpResponse &response) {
            // The indicator pointer is guarded, so an indicator already deleted is skipped.
            if (hud)
                hud->hide(true);
            if (!guard.allows())
                return;
            // Read once: the account check and the screen share the answer
            // (a list answer of tens of megabytes is parsed on this thread).
            const ServerAnswer answer(response);
            // Only when there is no transport error and the check is asked for; a true result has
            // already posted the notice and shown the alert, so the completion is not called.
            if (!response.hasError() && check
                && MobileData::sharedInstance().checkHttpResponseCheckResultisFalseWithAnswer(answer))
                return;
            if (completion)
                completion(response, answer);
        });
}

QPointer<platform::HttpRequest> ScreenRequest::get(const QString &templ, const QList<QVariant> &values,
                                                   QObject *context, Completion completion, const Options &options)
{
    // The same options decide both the account parameters and how the request is sent.
    return get(address(templ, values, options.withAccount), context, std::move(completion), options);
}
