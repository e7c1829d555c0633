// Development server for the broker client: the whole server API with
// sample data, on 127.0.0.1:8092 by default.
#include "DataStore.h"
#include "DevServer.h"
#include "QqOAuthProvider.h"
#include "ServerLog.h"
#include "ShutdownSignals.h"
#include "StateFileLock.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QHostAddress>
#include <QStandardPaths>
#include <QUrl>
#include <QTextStream>

// devserver.sqlite in the user's data folder.
static QString defaultDatabase()
{
    // AppDataLocation includes the application name, so this must be called only after main() sets
    // the name.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/devserver.sqlite");
}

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
    const QCommandLineOption listen(QStringLiteral("listen"),
                                    QStringLiteral("Address to listen on (port 0: a free one, named in the log)."),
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
    const QCommandLineOption db(QStringLiteral("db"),
                                QStringLiteral("Keep the state in this SQLite file (default: devserver.sqlite in the "
                                               "user's data folder)."),
                                QStringLiteral("FILE"));
    const QCommandLineOption memory(QStringLiteral("memory"),
                                    QStringLiteral("Keep the state in memory only (lost when the server stops)."));
    const QCommandLineOption reset(QStringLiteral("reset"),
                                   QStringLiteral("Start again from the sample data (forgets the saved state)."));
    const QCommandLineOption publicUrl(QStringLiteral("public-url"),
                                       QStringLiteral("Base of absolute picture addresses, e.g. http://example.org:8092 "
                                                      "(default: the address a request arrived on)."),
                                       QStringLiteral("URL"));
    const QCommandLineOption hold(QStringLiteral("hold"),
                                  QStringLiteral("Hold every answer MS milliseconds (to try late answers)."),
                                  QStringLiteral("MS"), QStringLiteral("0"));
    parser.addOptions({listen, data, version, noCheck, quiet, db, memory, reset, publicUrl, hold});
    // process() handles --help and option errors itself and exits before the rest runs.
    parser.process(app);

    QTextStream err(stderr);
    const QString address = parser.value(listen);
    const qsizetype colon = address.lastIndexOf(QLatin1Char(':'));
    bool portOk = false;
    const uint port = colon > 0 ? address.mid(colon + 1).toUInt(&portOk) : 0;
    const QString hostText = colon > 0 ? address.left(colon) : QString();
    // QHostAddress reads only numeric addresses, so "localhost" is mapped by hand and any other
    // name gives a null address, which is refused.
    const QHostAddress host = hostText == QLatin1String("localhost") ? QHostAddress(QHostAddress::LocalHost)
                                                                      : QHostAddress(hostText);
    if (!portOk || port > 65535 || host.isNull()) {
        err << "devserver: --listen needs HOST:PORT with a numeric IP address, got \"" << address << "\"\n";
        return 2;
    }

    ServerLog::setEnabled(!parser.isSet(quiet));
    DevServer server;
    QqOAuthProvider::install(server);
    if (parser.isSet(publicUrl)) {
        const QUrl url(parser.value(publicUrl), QUrl::StrictMode);
        if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
            || url.host().isEmpty() || !url.path().isEmpty() || url.hasQuery()) {
            err << "devserver: --public-url needs http(s)://HOST[:PORT], got \"" << parser.value(publicUrl) << "\"\n";
            return 2;
        }
        server.setPublicUrl(url.toString(QUrl::FullyEncoded));
    }
    QString error;
    // Counts past their bounds are a mistake in the files given, as a bad
    // --listen is on the command line.
    if (!DataStore::checkGeneratorSettings(parser.value(data), &error)) {
        err << "devserver: cannot use the sample data: " << error << '\n';
        return 2;
    }
    // With --memory no state file is resolved or opened, so --db and --reset have no effect.
    if (parser.isSet(memory)) {
        if (!server.loadData(parser.value(data), &error)) {
            err << "devserver: cannot load the sample data: " << error << '\n';
            return 1;
        }
    } else {
        // Resolved before anything else: a path that cannot hold the state
        // is a mistake on the command line, as a bad --listen is.
        const QString file = StateFileLock::resolve(parser.isSet(db) ? parser.value(db) : defaultDatabase(), &error);
        if (file.isEmpty()) {
            err << "devserver: unusable state file (--db): " << error << '\n';
            return 2;
        }
        // Exit code 2 marks a bad command line; 1 marks a failure while loading, opening or
        // listening.
        if (!server.openData(file, parser.value(data), parser.isSet(reset), &error)) {
            err << "devserver: cannot open the state file: " << error << '\n';
            return 1;
        }
        ServerLog::write(parser.isSet(reset)
                             ? QStringLiteral("state started again from the sample data in %1 (--reset)")
                                   .arg(server.store().fileName())
                             : QStringLiteral("state kept in %1 (start with --reset to begin again from the sample data)")
                                   .arg(server.store().fileName()));
    }
    // --app-version is applied after the data is loaded, so it replaces whatever version the data
    // set.
    if (parser.isSet(version))
        server.store().version = parser.value(version);
    server.prepare();
    server.setAccountCheckEnabled(!parser.isSet(noCheck));
    // A --hold that is not a number reads as 0 through toInt().
    server.setAnswerHold(parser.value(hold).toInt());

    // listen() returns the bound port, or 0 on failure. With port 0 this is the port chosen, and
    // the log line below names it.
    const quint16 bound = server.listen(host, quint16(port));
    if (bound == 0) {
        err << "devserver: cannot listen on " << address << '\n';
        return 1;
    }
    // The host is logged as typed, so "localhost" stays "localhost" in the address.
    ServerLog::write(QStringLiteral("devserver listening on http://%1:%2/broker").arg(hostText).arg(bound));
    // A stop by signal ends the event loop; the server then closes the
    // state file whole.
    ShutdownSignals shutdown;
    QObject::connect(&shutdown, &ShutdownSignals::received, [](int signal) {
        ServerLog::write(QStringLiteral("devserver stopping (signal %1)").arg(signal));
    });
    // app.exec()'s result becomes the exit code. server and the other locals are destroyed only
    // after the event loop ends.
    return app.exec();
}
