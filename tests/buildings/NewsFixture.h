/*
 * Builds the news-screen fixture on top of the navigation fixture. Set-up signs in as the guest
 * and starts a notice recorder, and tear-down dismisses alerts, drops the recorder and detaches
 * the root before the shell tear-down. envelope wraps a payload in the result/value/objValue shape
 * that the fake server answers with.
 */
#pragma once

#include "platform/AlertView.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/ProgressHUD.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "support/NavigationFixture.h"
#include "support/NoticeRecorder.h"
#include "support/PostRecorder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QStringList>
#include <QtTest>

// A news screen at the root of a navigation controller in the window,
// against the fake server, as a guest ("g1") unless signed in.
struct NewsFixture : NavigationFixture
{
    std::unique_ptr<NoticeRecorder> notices;

    void setUp()
    {
        NavigationFixture::setUp();
        becomeGuest();
        notices = std::make_unique<NoticeRecorder>();
    }

    void tearDown()
    {
        driver->dismissAlerts();
        notices.reset();
        // The root is detached only when a navigation controller exists, so tests that never built
        // one leave the window untouched.
        if (navigation)
            driver->window()->setRootViewController(nullptr);
        ShellFixture::tearDown();
    }

    // With the defaults, envelope(x) gives compact JSON with result 1, an empty value and x as
    // objValue; passing result and value builds the refusal answers.
    static QByteArray envelope(const QJsonValue &objValue, int result = 1, const QString &value = QString())
    {
        return QJsonDocument(QJsonObject{{QStringLiteral("result"), result},
                                         {QStringLiteral("value"), value},
                                         {QStringLiteral("objValue"), objValue}})
            .toJson(QJsonDocument::Compact);
    }
};
