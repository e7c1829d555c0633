#pragma once

#include "platform/QQAuthClient.h"

#include <QList>
#include <QPointer>
#include <QStringList>

// A scripted QQ sign-in client. install() makes QQAuthClient::create()
// hand out fakes; the test then plays the provider: succeed()/fail() answer
// the authorisation, answerUserInfo() the user-information call.
class FakeQQAuth : public platform::QQAuthClient
{
    Q_OBJECT
public:
    explicit FakeQQAuth(const QString &appId, QObject *parent = nullptr);
    ~FakeQQAuth() override;

    static void install();
    static void uninstall();
    // The most recently created fake still alive, or nullptr.
    static FakeQQAuth *last();

    bool authorize(const QStringList &permissions, bool inSafari) override;
    QString accessToken() const override { return m_token; }
    bool getUserInfo() override;

    // Script.
    void succeed(const QString &token);
    void fail(bool cancelled);
    void answerUserInfo(int returnCode, const QString &message = QString());
    // getUserInfo() refuses to start.
    bool refuseUserInfo = false;

    // Record.
    int authorizeCalls = 0;
    int userInfoCalls = 0;
    QStringList lastPermissions;
    bool lastInSafari = true;

private:
    QString m_token;
    static QList<QPointer<FakeQQAuth>> s_instances;
};
