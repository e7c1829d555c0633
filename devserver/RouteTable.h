#pragma once

#include "ApiReply.h"
#include "ApiRequest.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The table of request forms: path pattern → handler.
//
// Patterns are absolute paths whose segments are literals or placeholders:
// "{name}" takes one segment, a final "{*name}" takes the rest of the path
// (at least one segment). Placeholder values reach the handler as
// ApiRequest::args(), decoded; an empty segment ("getDistricts/") is an
// empty value. A pattern with fewer placeholders wins over
// one with more, so literal routes take precedence.
class RouteTable
{
public:
    using Handler = std::function<ApiReply(const ApiRequest &)>;

    enum class AccountCheck {
        Check, // "checkAccount" must name a known account when it is given
        Skip,  // guest registration, sign-in, version check, static content
    };

    struct Route
    {
        QString pattern;
        QStringList segments;
        Handler handler;
        AccountCheck accountCheck = AccountCheck::Check;
        int placeholders = 0;
    };

    void add(const QString &pattern, Handler handler, AccountCheck check = AccountCheck::Check);

    // The best route for the still percent-encoded `path` and its decoded
    // placeholder values, or nullptr.
    const Route *match(const QString &path, QStringList *args) const;

    const QList<Route> &routes() const { return m_routes; }

private:
    static bool matches(const Route &route, const QStringList &segments, QStringList *args);
    const Route *bestMatch(const QStringList &segments, QStringList *args) const;

    QList<Route> m_routes;
};
