#pragma once

#include "MultipartForm.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

struct HttpRequest;

// One request as the handlers see it: the decoded path, the values captured
// from the route's placeholders, the query read the way a standard server
// reads it (split on "&" and "=", each part percent-decoded once, "+" kept),
// the body and the server's own base address for absolute links.
class ApiRequest
{
public:
    ApiRequest() = default;
    // `origin` is the server's own "http://host:port"; when empty it is
    // taken from the request's Host header (test servers only: a client
    // chooses that header).
    static ApiRequest fromHttp(const HttpRequest &request, const QString &origin = QString());

    QString method() const { return m_method; }
    QString path() const { return m_path; }
    QString encodedPath() const { return m_encodedPath; }
    QString rawQuery() const { return m_rawQuery; }
    // The target as it came (origin form, visible ASCII), for the log.
    QString target() const { return m_target; }
    const QList<QPair<QString, QString>> &queryItems() const { return m_query; }

    // Query value by name; the text "(null)" (what the client writes for a
    // value it does not have) reads as empty. Last occurrence wins.
    QString param(const QString &name) const;
    bool hasParam(const QString &name) const;
    // The first of `names` whose value is empty, or an empty text.
    QString firstMissing(const QStringList &names) const;

    // Placeholder values of the matched route, in pattern order.
    QStringList args() const { return m_args; }
    QString arg(int index) const { return m_args.value(index); }
    void setArgs(const QStringList &args) { m_args = args; }

    // A page number (from 1) of text: std::nullopt when it is not one.
    static std::optional<int> pageNumber(const QString &text);

    QByteArray header(const QByteArray &name) const;
    QByteArray body() const { return m_body; }
    // The uploaded file ("attachFile"), or nullptr when the body has none.
    const MultipartForm::Part *upload() const;

    // "http://<host>:<port>" of the server.
    QString origin() const { return m_origin; }
    // "<origin>/broker"
    QString baseUrl() const { return m_origin + QStringLiteral("/broker"); }
    // A stored relative address ("static/…") made absolute; empty and
    // absolute addresses are returned unchanged.
    QString absolute(const QString &relative) const;

    // For tests and tools: a request built by hand.
    static ApiRequest make(const QString &method, const QString &path, const QString &rawQuery,
                           const QString &origin = QStringLiteral("http://127.0.0.1:8092"));

private:
    void parseQuery(const QString &raw);

    QString m_method;
    QString m_path;
    QString m_encodedPath;
    QString m_rawQuery;
    QString m_target;
    QString m_origin;
    QList<QPair<QString, QString>> m_query;
    QStringList m_args;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    QByteArray m_body;
    MultipartForm m_form;
};
