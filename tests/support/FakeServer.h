#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

// An HTTP server for tests on a free loopback port. A test sets the answer
// of each path (body, delay, dropped connection, held until released) and
// reads back every request received, so it can assert the exact address the
// client sent.
//
//   FakeServer server;
//   server.setAnswer("/broker/sys/getVersion", R"({"result":1,"objValue":"1.0"})");
//   ... client uses server.baseUrl() + "/broker/..." ...
//   QCOMPARE(server.lastRequest().query.value("type"), "0");
class FakeServer : public QAbstractHttpServer
{
    Q_OBJECT
public:
    struct Request
    {
        QString method;             // "GET", "POST", …
        QString path;               // decoded path, e.g. "/broker/sys/getVersion"
        QByteArray rawTarget;       // the request target exactly as sent (still encoded)
        QUrlQuery urlQuery;         // the query as received
        QMap<QString, QString> query; // decoded query items (last one wins)
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;            // POST body

        QByteArray header(const QByteArray &name) const;
        // For multipart bodies: the part whose Content-Disposition names `field`.
        struct Part
        {
            bool found = false;
            QString fileName;
            QByteArray contentType;
            QByteArray data;
        };
        Part multipartField(const QString &field) const;
    };

    struct Answer
    {
        QByteArray body;
        int status = 200;
        int delayMs = 0;
        bool dropConnection = false;
        QByteArray contentType = "application/json; charset=utf-8";
        // When > 0 the body is sent one byte every trickleMs milliseconds
        // (the connection is never silent for long).
        int trickleMs = 0;
        // The answer waits (after its delay) until releaseHeldAnswers(): a
        // request answered late, at a moment the test chooses.
        bool held = false;
    };

    explicit FakeServer(QObject *parent = nullptr);
    ~FakeServer() override;

    // "http://127.0.0.1:<port>" (no trailing '/').
    QString baseUrl() const;
    quint16 port() const { return m_port; }
    QUrl url(const QString &pathAndQuery) const;

    // The answer for a path (matched without the query).
    void setAnswer(const QString &path, const QByteArray &body, int delayMs = 0);
    void setAnswer(const QString &path, const Answer &answer);
    // The connection is closed without any answer. (QNetworkAccessManager
    // retries an idempotent GET once, so the path may be requested twice.)
    void setDropConnection(const QString &path);
    // Used for every path without an answer of its own (initially 404, empty).
    void setDefaultAnswer(const Answer &answer);
    // Down: the server stops listening, so connections are refused; up
    // again: it listens on the same port.
    void setDown(bool down);
    void removeAnswer(const QString &path);
    // Sends every held answer (Answer::held) still waiting; answers how many.
    int releaseHeldAnswers();
    int heldAnswers() const { return int(m_held.size()); }

    QList<Request> requests() const { return m_requests; }
    QList<Request> requests(const QString &path) const;
    Request lastRequest() const;
    int requestCount() const { return m_requests.size(); }
    int requestCount(const QString &path) const;
    void clearRequests() { m_requests.clear(); }

    // Waits (running the event loop) until `count` requests have arrived.
    bool waitForRequests(int count, int timeoutMs = 20000);
    // Requests to `path` whose answer the test made late (a delay, held,
    // trickling) and that has not gone out in full yet. An answer without
    // any of these is due at once and never counted here; a dropped
    // connection is an answer.
    int lateAnswerCount(const QString &path) const;

Q_SIGNALS:
    void requestReceived(const QString &path);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    struct Held
    {
        QPointer<QTcpSocket> socket;
        Answer answer;
        quint64 id = 0;
    };
    // Each request is known by a number until its answer has gone out.
    void respond(QTcpSocket *socket, const Answer &answer, quint64 id);
    void answered(quint64 id) { m_late.remove(id); }

    quint16 m_port = 0;
    QHash<QString, Answer> m_answers;
    QList<Held> m_held;
    Answer m_default;
    QList<Request> m_requests;
    // Requests with a late answer still to go out, by number: their paths.
    QHash<quint64, QString> m_late;
    quint64 m_lastId = 0;
};
