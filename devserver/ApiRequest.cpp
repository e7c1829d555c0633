/*
 * Builds the handlers' view of one request, either from a parsed HTTP request or by hand, and
 * answers lookups on it. Both fromHttp and make fill the path, the raw query and the target, then
 * run parseQuery, so m_query is ready before param, hasParam or firstMissing read it. fromHttp
 * also copies the headers and body and parses a multipart body once, which upload reads later.
 * absolute and baseUrl build links on the origin chosen when the request was built.
 */
#include "ApiRequest.h"

#include "HttpConnection.h"

#include <QUrl>
#include <QUrlQuery>

ApiRequest ApiRequest::fromHttp(const HttpRequest &request, const QString &origin)
{
    ApiRequest r;
    // The target is in origin form ("/path?query", HttpConnection made it
    // so): a path, also when it starts with "//", which QUrl alone would
    // read as an authority. Behind an authority of its own it stays a path.
    const QUrl url = QUrl::fromEncoded("http://target" + request.target);
    r.m_target = QString::fromLatin1(request.target);
    r.m_method = QString::fromLatin1(request.method);
    // The path is kept twice: a "%2F" in the target is a "/" in m_path but stays "%2F" in
    // m_encodedPath.
    r.m_path = url.path(QUrl::FullyDecoded);
    r.m_encodedPath = url.path(QUrl::FullyEncoded);
    // The query is kept encoded so that parseQuery splits it before any decoding.
    r.m_rawQuery = url.query(QUrl::FullyEncoded);
    r.parseQuery(r.m_rawQuery);
    r.m_headers = request.headers;
    r.m_body = request.body;
    if (!origin.isEmpty()) {
        r.m_origin = origin;
    } else {
        QString host = QString::fromUtf8(request.header("Host"));
        if (host.isEmpty())
            host = QStringLiteral("127.0.0.1:8092");
        r.m_origin = QStringLiteral("http://") + host;
    }
    const QByteArray contentType = r.header("Content-Type");
    // The prefix test ignores case, so "Multipart/form-data" also matches; any other body leaves
    // m_form empty, and upload then finds no field.
    if (contentType.toLower().startsWith("multipart/"))
        r.m_form = MultipartForm::parse(contentType, r.m_body);
    return r;
}

ApiRequest ApiRequest::make(const QString &method, const QString &path, const QString &rawQuery,
                            const QString &origin)
{
    ApiRequest r;
    r.m_method = method;
    // The path arrives encoded: "/a%20b" gives m_path "/a b". A hand-built request has no headers,
    // body or form.
    r.m_path = QUrl::fromPercentEncoding(path.toUtf8());
    r.m_encodedPath = path;
    r.m_rawQuery = rawQuery;
    r.m_target = rawQuery.isEmpty() ? path : path + QLatin1Char('?') + rawQuery;
    r.m_origin = origin;
    r.parseQuery(rawQuery);
    return r;
}

void ApiRequest::parseQuery(const QString &raw)
{
    // Cleared first so that a second call replaces the items instead of appending to them.
    m_query.clear();
    // QUrlQuery splits on the literal delimiters first and decodes each
    // part afterwards, so "%26" and "%3D" stay inside their value.
    QUrlQuery query;
    query.setQuery(raw);
    const auto items = query.queryItems(QUrl::FullyDecoded);
    for (const auto &item : items)
        m_query.append({item.first, item.second});
}

QString ApiRequest::param(const QString &name) const
{
    // The scan runs from the end, so "?page=1&page=2" gives "2". The value is compared after
    // decoding, so "%28null%29" also reads as empty.
    for (qsizetype i = m_query.size() - 1; i >= 0; --i) {
        if (m_query.at(i).first == name) {
            const QString &v = m_query.at(i).second;
            return v == QLatin1String("(null)") ? QString() : v;
        }
    }
    return {};
}

// Only presence counts: "?id=" or "?id=(null)" still returns true.
bool ApiRequest::hasParam(const QString &name) const
{
    for (const auto &item : m_query) {
        if (item.first == name)
            return true;
    }
    return false;
}

QString ApiRequest::firstMissing(const QStringList &names) const
{
    for (const QString &name : names) {
        // Blank values count as missing: "  " trims to empty, and "(null)" is already empty
        // through param.
        if (param(name).trimmed().isEmpty())
            return name;
    }
    return {};
}

std::optional<int> ApiRequest::pageNumber(const QString &text)
{
    bool ok = false;
    // "0", "-3", "2.0", "abc" and values beyond int all give nullopt.
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < 1)
        return std::nullopt;
    return n;
}

QByteArray ApiRequest::header(const QByteArray &name) const
{
    for (const auto &h : m_headers) {
        // Names match in any case; for a repeated header the first one wins.
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return {};
}

const MultipartForm::Part *ApiRequest::upload() const
{
    return m_form.field(QStringLiteral("attachFile"));
}

QString ApiRequest::absolute(const QString &relative) const
{
    // Only these two prefixes count as absolute. "static/x.png" becomes
    // "<origin>/broker/static/x.png".
    if (relative.isEmpty() || relative.startsWith(QLatin1String("http://"))
        || relative.startsWith(QLatin1String("https://")))
        return relative;
    return baseUrl() + QLatin1Char('/') + relative;
}
