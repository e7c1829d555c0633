#pragma once

#include "platform/NotificationCenter.h"
#include "platform/ProgressHUD.h"
#include "platform/TableView.h"
#include "support/NavigationFixture.h"
#include "support/NoticeRecorder.h"
#include "support/PostRecorder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QStringList>
#include <QtTest>

// A signed-in organisation (or store) with the screen under test as the
// root of a navigation controller, against the fake server.
struct OrganizationFixture : NavigationFixture
{
    std::unique_ptr<NoticeRecorder> toasts;
    // Notifications of interest, in order; with their objects.
    std::unique_ptr<PostRecorder> recorder;

    void setUp(const QString &accountType = QStringLiteral("1"))
    {
        ShellFixture::setUp();
        MobileData &data = MobileData::sharedInstance();
        data.setUserToken(QStringLiteral("org1"));
        data.setBrokerType(accountType);
        data.setDeviceToken(QStringLiteral("dev1"));
        data.setServerTimeOut(QStringLiteral("30"));
        data.setOrganizationInfo({{"orgFullName", "好房地产"}, {"companyLogo", ""}, {"orgCode", "OC-1"},
                                  {"businessLicense", "BL-2"}, {"bankName", "招商银行"}, {"bankNo", "6225"},
                                  {"legalName", QVariant()}});
        toasts = std::make_unique<NoticeRecorder>();
        recorder = std::make_unique<PostRecorder>(QStringList{
            "hiddenSystemTabbar_notification", "showSystemTabbar_notification", "changeTabSelected_notification",
            "changeSystemTabbar_notification", "refreshTotalCommissionNum_notification"});
    }

    void tearDown()
    {
        driver->dismissAlerts();
        recorder.reset();
        toasts.reset();
        ShellFixture::tearDown();
    }

    // Waits until `condition` holds (answers are asynchronous).
    static bool until(const std::function<bool()> &condition) { return ScreenDriver::waitUntil(condition); }

    // Rows row(first) … row(first + rows − 1): a later page starts where
    // the page before it ended (a row repeated from an earlier page is
    // dropped by the list).
    static QByteArray list(int rows, const std::function<QJsonObject(int)> &row, int first = 0)
    {
        QJsonArray array;
        for (int i = first; i < first + rows; ++i)
            array.append(row(i));
        return QJsonDocument(QJsonObject{{"result", 1}, {"value", ""}, {"objValue", array}}).toJson(QJsonDocument::Compact);
    }

    // The most blank columns inkGap() finds between a name and its count:
    // their 10 points and the glyphs' own side bearings (7 or 8 columns in
    // these fonts). A count placed after a cut name's label instead of
    // after its ellipsis would leave 20 to 30.
    static constexpr int kMaxNameCountGap = 19;

    // The blank columns between the last ink of `name` and the first ink of
    // `count` as they are drawn in `cell` (a name cut short ends at its
    // ellipsis); each label drawn on its own, since they may overlap.
    static int inkGap(QWidget *cell, QWidget *name, QWidget *count)
    {
        // The columns, in `cell`, where `label` draws ink.
        const auto inkColumns = [&](QWidget *label) {
            QImage shot(label->size(), QImage::Format_ARGB32);
            shot.fill(Qt::white);
            label->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
            // The label's top row is its background.
            const int background = qGray(shot.pixel(0, 0));
            const int left = label->mapTo(cell, QPoint(0, 0)).x();
            QList<int> columns;
            for (int x = 0; x < shot.width(); ++x)
                for (int y = 0; y < shot.height(); ++y)
                    if (qAbs(qGray(shot.pixel(x, y)) - background) > 80) {
                        columns.append(left + x);
                        break;
                    }
            return columns;
        };
        const QList<int> nameInk = inkColumns(name);
        const QList<int> countInk = inkColumns(count);
        if (nameInk.isEmpty() || countInk.isEmpty())
            return -1000;
        return countInk.first() - nameInk.last() - 1;
    }

    // The list stops at its end after a flick, as the platform reports it.
    static void flingToEnd(platform::TableView *table)
    {
        table->setContentOffset(table->maximumContentOffset());
        if (auto *delegate = table->tableDelegate())
            delegate->scrollViewDidEndDecelerating(table);
        ScreenDriver::processEvents();
    }

    // Shown texts of the visible rows' labels, top row first.
    QStringList rowTexts(platform::TableView *table, int row) const
    {
        QStringList out;
        platform::TableViewCell *cell = table->cellForRowAtIndexPath(platform::IndexPath(row, 0));
        if (!cell)
            return out;
        for (QWidget *w : driver->findAll<QWidget>(cell)) {
            const QString text = ScreenDriver::textOf(w);
            if (!text.isEmpty())
                out.append(text);
        }
        return out;
    }
};
