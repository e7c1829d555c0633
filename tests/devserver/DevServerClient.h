#pragma once

#include "DevServer.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QString>

#include <memory>

// A development server on a free loopback port plus a blocking HTTP client
// for it. Addresses are given below "/broker" ("rest/…?a=b") as the client
// writes them: spaces and non-ASCII text are percent-escaped, delimiters and
// existing escapes stay as they are, so a test can pass values it escaped
// itself ("%26").
class DevServerClient
{
public:
    DevServerClient();
    // A server whose state lives in the SQLite file `database` (seeded
    // from the built-in data the first time or with `reset`).
    DevServerClient(const QString &database, bool reset);
    ~DevServerClient();

    DevServer &server() { return *m_server; }
    DataStore &store() { return m_server->store(); }
    QString origin() const;
    quint16 port() const { return m_port; }
    QString base() const { return origin() + QStringLiteral("/broker"); }

    struct Reply
    {
        int status = 0;
        QByteArray body;
        QByteArray contentType;
        bool ok = false; // an HTTP answer arrived in time
        QJsonObject json() const;
        QJsonValue jsonValue() const;
        QJsonValue result() const { return json().value(QStringLiteral("result")); }
        QString value() const { return json().value(QStringLiteral("value")).toString(); }
        QJsonValue obj() const { return json().value(QStringLiteral("objValue")); }
    };

    Reply get(const QString &relative);
    Reply getAbsolute(const QString &url);
    // On: get() hands the request to the server's own dispatch instead of
    // sending it, for tests of what the server answers rather than how it
    // is carried (thousands of requests at a fraction of the cost).
    void setInProcess(bool on) { m_inProcess = on; }
    enum class FilePart { None, Empty, Data };
    Reply post(const QString &relative, FilePart part = FilePart::Empty, const QByteArray &data = {});

    // "?" or "&" plus the account parameters of `id` with account code `code`.
    static QString acct(const QString &relative, const QString &id, const QString &code);
    // Percent-encoding of one value (everything but unreserved characters).
    static QString enc(const QString &value);
    // A small valid PNG.
    static QByteArray samplePng();
    // Waits (10 s at most) for the answer of `reply`, which it deletes; for
    // tests that send requests with a network access manager of their own.
    static Reply wait(class QNetworkReply *reply);
    // One raw exchange on a connection of its own: sends `request` and
    // answers everything read until the server closes or `quietMs` pass
    // without data; `closed` tells which.
    static QByteArray exchange(quint16 port, const QByteArray &request, int quietMs = 700, bool *closed = nullptr);

private:
    QUrl urlOf(const QString &relative) const;

    std::unique_ptr<DevServer> m_server;
    QNetworkAccessManager m_network;
    quint16 m_port = 0;
    bool m_inProcess = false;
};
