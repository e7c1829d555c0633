#pragma once

#include "AccountFixture.h"
#include "platform/Label.h"
#include "platform/TabBarController.h"
#include "support/FakeImagePicker.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace mine {
inline const QString kBrokerInfo = QStringLiteral("/broker/rest/broker/getBrokerInfo");
inline const QString kHeadUpload = QStringLiteral("/broker/rest/broker/updateBrokerPic");
inline const QString kDeleteDevice = QStringLiteral("/broker/rest/broker/deleteDeviceNum");
inline const QString kAddGuest = QStringLiteral("/broker/rest/broker/addGuest");
inline const QString kUpload = QStringLiteral("/broker/rest/broker/upload");
inline const QString kRealInfo = QStringLiteral("/broker/rest/broker/brokerRealInfo");
inline const QString kProfession = QStringLiteral("/broker/sys/getProfession");
inline const QString kRuleDetail = QStringLiteral("/broker/sys/getRuleDetail");
inline const QString kNoticeDetail = QStringLiteral("/broker/sys/getNoticeDetail");
} // namespace mine

// The account fixture with a signed-in broker, the scripted photo picker
// and helpers to read the screens' labels by name.
struct MineFixture : AccountFixture
{
    void setUp()
    {
        AccountFixture::setUp();
        FakeImagePicker::install();
        ShellFixture::signInBroker(QStringLiteral("b1"));
    }
    void tearDown()
    {
        FakeImagePicker::uninstall();
        AccountFixture::tearDown();
    }

    // Text of the visible label (or any named widget) with that object name.
    QString textOf(const QString &name) const
    {
        QWidget *w = driver->findByName(name);
        return w ? ScreenDriver::textOf(w) : QStringLiteral("<missing %1>").arg(name);
    }
    // Waits for `count` requests to `path` and until no spinner shows any
    // more (the request client hides its indicator when the answer is in).
    bool waitFor(const QString &path, int count = 1)
    {
        const bool ok = ScreenDriver::waitUntil([&] {
            if (server->requestCount(path) < count)
                return false;
            const auto huds = driver->findAll<platform::ProgressHUD>();
            for (platform::ProgressHUD *hud : huds)
                if (hud->mode() == platform::ProgressHUD::Mode::Indeterminate)
                    return false;
            return true;
        }, 15000);
        ScreenDriver::processEvents(30);
        return ok;
    }
    bool shown(const QString &name) const { return driver->findByName(name) != nullptr; }

    static QByteArray answer(const QJsonObject &objValue, int result = 1, const QString &value = QString())
    {
        QJsonObject body{{"result", result}, {"value", value}, {"objValue", objValue}};
        return QJsonDocument(body).toJson(QJsonDocument::Compact);
    }
    static QImage picture(int w, int h, QColor color = Qt::darkCyan)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(color);
        return image;
    }
};
