#pragma once

#include "shell/ServerAnswer.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>

class QWidget;

namespace platform {
class HttpRequest;
struct HttpResponse;
}

// A request a screen builds itself: the address from the base address and
// a template whose values are percent-encoded one by one, the account
// parameters appended with MobileData::convertToNewURL, an asynchronous GET
// with the global time-out (MobileData::serverTimeOut, 30 s), an optional
// progress indicator over a view, and the invalid-account check before the
// screen's completion runs.
//
//   ScreenRequest::get(QStringLiteral("%@/rest/building/queryBuildingHouseType?itemId=%@&houseType=%@"),
//                      {itemId, houseType}, this,
//                      [this](const platform::HttpResponse &response, const ServerAnswer &answer) {
//                          if (response.hasError()) { ...; return; }
//                          if (!answer.isAccepted()) { ...; return; }
//                          ...
//                      },
//                      {.hudView = view()});
//
// The completion runs on the main thread, never after `context` is
// destroyed or its screen has lost its view (platform::CallbackGuard); the
// indicator is hidden before it runs, whatever the outcome (also when the
// context is gone). When the check finds the account refused
// (notification, alert) the completion is not called.
class ScreenRequest
{
public:
    static const QString kLoadingLabel; // "  加载中  "

    struct Options
    {
        // Indicator over this view; none when null.
        QWidget *hudView = nullptr;
        QString hudLabel = kLoadingLabel;
        // Append "checkAccount" / "checkAccountType" (address building only).
        bool withAccount = true;
        // Run the invalid-account check on a delivered answer.
        bool checkAccount = true;
        // Seconds; 0 or less: MobileData::serverTimeOut.
        int timeoutSeconds = 0;
    };

    using Completion = std::function<void(const platform::HttpResponse &response,
                                          const ServerAnswer &answer)>;

    // The base address (configured) and the template's values: the first
    // "%@" takes the base address, each further "%@" the next value in its
    // text form (no value → "(null)", a null text → ""), encoded as a query
    // value or path segment. The result is already encoded.
    static QString fillTemplate(const QString &templ, const QList<QVariant> &values);
    // fillTemplate, parsed, with the account parameters when `withAccount`.
    static QUrl address(const QString &templ, const QList<QVariant> &values, bool withAccount = true);

    static QPointer<platform::HttpRequest> get(const QUrl &url, QObject *context,
                                               Completion completion, const Options &options);
    static QPointer<platform::HttpRequest> get(const QUrl &url, QObject *context,
                                               Completion completion)
    {
        return get(url, context, std::move(completion), Options());
    }
    // Builds the address (with the account parameters unless
    // options.withAccount is false) and sends it.
    static QPointer<platform::HttpRequest> get(const QString &templ, const QList<QVariant> &values,
                                               QObject *context, Completion completion,
                                               const Options &options);
    static QPointer<platform::HttpRequest> get(const QString &templ, const QList<QVariant> &values,
                                               QObject *context, Completion completion)
    {
        return get(templ, values, context, std::move(completion), Options());
    }
};
