#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace platform {

// The outcome of one HTTP request. `error` is set on a connection failure,
// a time-out or a cancelled transfer; a delivered answer has no error,
// whatever its HTTP status (callers decide by the body).
struct HttpResponse
{
    QUrl url;
    bool error = false;
    bool timedOut = false;
    QString errorString;
    int statusCode = 0;
    QByteArray body;

    bool hasError() const { return error; }
    bool ok() const { return !error; }
    // The body decoded as UTF-8.
    QString text() const { return QString::fromUtf8(body); }
};

} // namespace platform
