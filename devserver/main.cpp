// Development server for the broker client: the whole server API with
// sample data, on 127.0.0.1:8092 by default.
#include "DevServer.h"
#include "QqOAuthProvider.h"
#include "ServerLog.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QHostAddress>
#include <QTextStream>

int main(int argc, char *argv[])
{
    // Pictures are drawn with QPainter; no window is ever shown.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("devserver"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Development server for the broker client."));
    parser.addHelpOption();
    const QCommandLineOption listen(QStringLiteral("listen"), QStringLiteral("Address to listen on."),
                                    QStringLiteral("HOST:PORT"), QStringLiteral("127.0.0.1:8092"));
    const QCommandLineOption data(QStringLiteral("data"),
                                  QStringLiteral("Load the sample data from DIR instead of the built-in data."),
                                  QStringLiteral("DIR"));
    const QCommandLineOption version(QStringLiteral("app-version"),
                                     QStringLiteral("Version answered by the version check."),
                                     QStringLiteral("TEXT"));
    const QCommandLineOption noCheck(QStringLiteral("no-account-check"),
                                     QStringLiteral("Never answer \"checkResult\": 0."));
    const QCommandLineOption quiet(QStringLiteral("quiet"), QStringLiteral("Do not log requests."));
    parser.addOptions({listen, data, version, noCheck, quiet});
    parser.process(app);

    QTextStream err(stderr);
    const QString address = parser.value(listen);
    const qsizetype colon = address.lastIndexOf(QLatin1Char(':'));
    bool portOk = false;
    const uint port = colon > 0 ? address.mid(colon + 1).toUInt(&portOk) : 0;
    const QString hostText = colon > 0 ? address.left(colon) : QString();
    const QHostAddress host = hostText == QLatin1String("localhost") ? QHostAddress(QHostAddress::LocalHost)
                                                                      : QHostAddress(hostText);
    if (!portOk || port == 0 || port > 65535 || host.isNull()) {
        err << "devserver: --listen needs HOST:PORT with a numeric IP address, got \"" << address << "\"\n";
        return 2;
    }

    ServerLog::setEnabled(!parser.isSet(quiet));
    DevServer server;
    QqOAuthProvider::install(server);
    QString error;
    if (!server.loadData(parser.value(data), &error)) {
        err << "devserver: cannot load the sample data: " << error << '\n';
        return 1;
    }
    if (parser.isSet(version))
        server.store().version = parser.value(version);
    server.setAccountCheckEnabled(!parser.isSet(noCheck));

    if (server.listen(host, quint16(port)) == 0) {
        err << "devserver: cannot listen on " << address << '\n';
        return 1;
    }
    ServerLog::write(QStringLiteral("devserver listening on http://%1/broker").arg(address));
    return app.exec();
}
