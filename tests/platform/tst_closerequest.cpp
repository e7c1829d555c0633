// The window manager's close request (WM_PROTOCOLS / WM_DELETE_WINDOW, as a
// window manager sends it) ends the application whatever is on screen. The
// application runs on the xcb platform against an Xvfb server of the
// test's own; the test is skipped when Xvfb is not installed.
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstring>

namespace {

xcb_atom_t atomNamed(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

bool isViewable(xcb_connection_t *connection, xcb_window_t window)
{
    xcb_get_window_attributes_reply_t *attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    return viewable;
}

// What a window manager sends when the user closes a window: once the
// window is on screen (a window manager offers no close before).
bool sendCloseRequest(const QByteArray &display, xcb_window_t window)
{
    xcb_connection_t *connection = xcb_connect(display.constData(), nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    QElapsedTimer mapped;
    mapped.start();
    while (!isViewable(connection, window) && mapped.elapsed() < 10000)
        QThread::msleep(5);
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atomNamed(connection, "WM_PROTOCOLS");
    event.data.data32[0] = atomNamed(connection, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
    // A round trip before leaving: a request still on its way when the
    // connection closes may be dropped by the server.
    xcb_get_input_focus_reply_t *focus =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const bool sent = focus != nullptr;
    std::free(focus);
    xcb_disconnect(connection);
    return sent;
}

} // namespace

class TestCloseRequest : public QObject
{
    Q_OBJECT

private:
    QProcess m_xvfb;
    QByteArray m_display;

private Q_SLOTS:
    void initTestCase()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            QSKIP("Xvfb is not installed (scripts/install-deps.sh installs it)");
        // The server picks a free display and writes its number to us.
        m_xvfb.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                            QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                            QStringLiteral("640x800x24")});
        QVERIFY(m_xvfb.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(m_xvfb.canReadLine() || m_xvfb.state() != QProcess::Running, 10000);
        const QByteArray number = m_xvfb.readLine().trimmed();
        QVERIFY2(!number.isEmpty(), "Xvfb gave no display");
        m_display = ':' + number;
    }

    void cleanupTestCase()
    {
        if (m_xvfb.state() == QProcess::Running) {
            m_xvfb.terminate();
            m_xvfb.waitForFinished(5000);
        }
    }

    void closeRequestEndsTheApplication_data()
    {
        QTest::addColumn<QString>("onScreen");
        for (const char *mode : {"idle", "alert", "indicator", "editing", "slide-in", "early-alert", "wait"})
            QTest::newRow(mode) << QString::fromLatin1(mode);
    }
    void closeRequestEndsTheApplication()
    {
        QFETCH(QString, onScreen);
        QProcess app;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_display));
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        app.setProcessEnvironment(env);
        app.start(QStringLiteral(CLOSEREQUEST_APP), {onScreen});
        QVERIFY(app.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(app.canReadLine() || app.state() != QProcess::Running, 20000);
        const QList<QByteArray> ready = app.readLine().trimmed().split(' ');
        QVERIFY2(ready.size() == 2 && ready.at(0) == "ready", app.readAllStandardError().constData());
        bool ok = false;
        const auto window = xcb_window_t(ready.at(1).toULongLong(&ok));
        QVERIFY(ok);

        // One request, nothing else: no pointer moves over the window.
        QVERIFY(sendCloseRequest(m_display, window));
        const bool ended = app.waitForFinished(10000);
        if (!ended) {
            app.kill();
            app.waitForFinished();
        }
        const QByteArray stillRunning =
            QByteArray("the application is still running after the close request\n") + app.readAllStandardError();
        QVERIFY2(ended, stillRunning.constData());
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QVERIFY2(app.exitCode() == 0, app.readAllStandardError().constData());
    }
};

QTEST_GUILESS_MAIN(TestCloseRequest)
#include "tst_closerequest.moc"
