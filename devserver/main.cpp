#include <QCoreApplication>
#include <QHostAddress>
#include <QHttpServer>
#include <QJsonObject>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QHttpServer server;
    server.route(QStringLiteral("/broker/<arg>"), [](const QUrl &, const QHttpServerRequest &req) {
        QTextStream(stdout) << (req.method() == QHttpServerRequest::Method::Post ? "POST" : "GET") << ' ' << req.url().path() << ' ' << req.url().query() << Qt::endl;
        return QJsonObject{{QStringLiteral("result"), 0}, {QStringLiteral("value"), QStringLiteral("未知请求")}};
    });
    server.listen(QHostAddress::LocalHost, 8092);
    return app.exec();
}
