#pragma once

#include "platform/Label.h"
#include "platform/TableView.h"
#include "platform/ViewController.h"
#include "shell/IntegralModel.h"
#include "shell/MaxServerDataRequestDelegate.h"

#include <QList>
#include <QPointer>

#include <functional>

class MaxServerDataRequest;

namespace platform {
struct HttpResponse;
}

// Where points come from ("sourceType").
enum MaxIntegralSourceType {
    MaxIntegralSourceTypeRegister = 1,
    MaxIntegralSourceTypeLogin = 2,
    MaxIntegralSourceTypeBookingConfirmed = 3,
    MaxIntegralSourceTypeRecommendConfirmed = 4,
    MaxIntegralSourceTypeSiteSignIn = 5,
    MaxIntegralSourceTypeDailySignIn = 6,
    MaxIntegralSourceTypeResourceIntroduction = 7,
    MaxIntegralSourceTypeRealNameBroker = 8,
    MaxIntegralSourceTypeShareArticle = 9,
    MaxIntegralSourceTypeDealsTwoToFour = 10,
    MaxIntegralSourceTypeDealsOverFour = 11,
};

// "我的积分": the broker's points records on a time line, in the order the
// server sends them, with the total of all records in a circle. The records
// are asked once, when the page is built.
//
// Opened by the broker's "mine" page with open(): the page in a new
// navigation controller slides in from the right over the opener's parent.
// Its back button slides it out to the right.
class MyIntegrateViewController : public platform::ViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate,
                                  public MaxServerDataRequestDelegate
{
    Q_OBJECT
public:
    static constexpr qreal kRowHeight = 70;

    explicit MyIntegrateViewController(QObject *parent = nullptr);
    ~MyIntegrateViewController() override;

    // Slides the page in over `opener`'s parent controller (or `opener`);
    // `slid` runs when the slide ends.
    static MyIntegrateViewController *open(platform::ViewController *opener, std::function<void()> slid = {});

    // The title of a points source ("%@" of "sourceType"); empty outside the table.
    static QString sourceTitle(const QString &sourceType);

    const QList<IntegralModel> &aryDatas() const { return m_aryDatas; }

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;

    void completeRequest(const platform::HttpResponse &response, int type) override;

    void backPress();
    void rulePress();

protected:
    void viewDidLoad() override;

private:

    QList<IntegralModel> m_aryDatas;
    QPointer<platform::Label> m_lblTotalIntegrate;
    QPointer<platform::TableView> m_tbView;
    QPointer<MaxServerDataRequest> m_serverDataRequest;
};
