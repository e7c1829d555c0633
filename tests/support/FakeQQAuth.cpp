/*
 * Each fake sign-in client adds itself to a list of guarded pointers, so last() finds the newest
 * one still alive. authorize only records its arguments; the test drives outcomes by emitting the
 * client's signals through succeed, fail and answerUserInfo.
 */
#include "support/FakeQQAuth.h"

QList<QPointer<FakeQQAuth>> FakeQQAuth::s_instances;

FakeQQAuth::FakeQQAuth(const QString &appId, QObject *parent)
    : platform::QQAuthClient(appId, parent)
{
    s_instances.append(this);
}

FakeQQAuth::~FakeQQAuth() = default;

void FakeQQAuth::install()
{
    platform::QQAuthClient::setFactory(
        [](const QString &appId, QObject *parent) -> platform::QQAuthClient * { return new FakeQQAuth(appId, parent); });
}

void FakeQQAuth::uninstall()
{
    platform::QQAuthClient::setFactory({});
    s_instances.clear();
}

FakeQQAuth *FakeQQAuth::last()
{
    // Walks from newest to oldest and skips entries whose pointer was nulled by destruction.
    for (auto it = s_instances.crbegin(); it != s_instances.crend(); ++it)
        if (*it)
            return it->data();
    return nullptr;
}

bool FakeQQAuth::authorize(const QStringList &permissions, bool inSafari)
{
    ++authorizeCalls;
    lastPermissions = permissions;
    lastInSafari = inSafari;
    return true;
}

bool FakeQQAuth::getUserInfo()
{
    // With no token this refuses, so a test must call succeed() first; a refused call is not
    // counted.
    if (refuseUserInfo || m_token.isEmpty())
        return false;
    ++userInfoCalls;
    return true;
}

void FakeQQAuth::succeed(const QString &token)
{
    m_token = token;
    Q_EMIT loginSucceeded();
}

void FakeQQAuth::fail(bool cancelled)
{
    Q_EMIT loginFailed(cancelled);
}

void FakeQQAuth::answerUserInfo(int returnCode, const QString &message)
{
    Q_EMIT userInfoReceived(returnCode, message, {});
}
