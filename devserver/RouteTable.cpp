#include "RouteTable.h"

#include <QUrl>

void RouteTable::add(const QString &pattern, Handler handler, AccountCheck check)
{
    Route route;
    route.pattern = pattern;
    route.segments = pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    route.handler = std::move(handler);
    route.accountCheck = check;
    for (const QString &s : std::as_const(route.segments)) {
        if (s.startsWith(QLatin1Char('{')))
            ++route.placeholders;
    }
    m_routes.append(std::move(route));
}

bool RouteTable::matches(const Route &route, const QStringList &segments, QStringList *args)
{
    QStringList captured;
    for (qsizetype i = 0; i < route.segments.size(); ++i) {
        const QString &p = route.segments.at(i);
        if (p.startsWith(QLatin1String("{*"))) {
            if (i >= segments.size())
                return false;
            captured.append(segments.mid(i).join(QLatin1Char('/')));
            *args = captured;
            return true;
        }
        if (i >= segments.size())
            return false;
        if (p.startsWith(QLatin1Char('{')))
            captured.append(segments.at(i));
        else if (p != segments.at(i))
            return false;
    }
    if (segments.size() != route.segments.size())
        return false;
    *args = captured;
    return true;
}

const RouteTable::Route *RouteTable::match(const QString &path, QStringList *args) const
{
    // Split the encoded path first so an escaped "/" stays inside its
    // segment. Empty segments are kept first: "getDistricts/" carries an
    // empty city. A path that matches nothing that way is tried again with
    // the empty segments inside it dropped ("/broker//sys/getDistricts/"
    // from a base address ending in "/" still carries its empty city),
    // then with all of them dropped.
    QStringList segments = path.split(QLatin1Char('/'));
    if (!segments.isEmpty() && segments.first().isEmpty())
        segments.removeFirst();
    for (QString &s : segments)
        s = QUrl::fromPercentEncoding(s.toUtf8());
    if (const Route *route = bestMatch(segments, args))
        return route;
    const bool trailing = segments.size() > 1 && segments.last().isEmpty();
    segments.removeAll(QString());
    if (trailing) {
        segments.append(QString());
        if (const Route *route = bestMatch(segments, args))
            return route;
        segments.removeLast();
    }
    return bestMatch(segments, args);
}

const RouteTable::Route *RouteTable::bestMatch(const QStringList &segments, QStringList *args) const
{
    const Route *best = nullptr;
    QStringList bestArgs;
    for (const Route &route : m_routes) {
        QStringList captured;
        if (!matches(route, segments, &captured))
            continue;
        if (!best || route.placeholders < best->placeholders) {
            best = &route;
            bestArgs = captured;
        }
    }
    if (best)
        *args = bestArgs;
    return best;
}
