#pragma once

#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/ScrollView.h"
#include "platform/ViewController.h"

#include <QPointer>

#include <functional>

namespace platform {
struct HttpResponse;
}
class ServerAnswer;

// "详细内容": the signed-in broker's points page. Today's and the total
// points in two circles, four cards on how points are earned, and on the
// first card the daily sign-in ("签到"), enabled only when the points answer
// says the broker has not signed in today ("isMark" "0"). After a sign-in
// answer the button stays "已完成" for the page's life.
//
// Opened by the home tab: post "hiddenSystemTabbar_notification", then push
// a new page onto the home tab's navigation stack, animated. Leaving posts
// "showSystemTabbar_notification", hides the bar and pops the page.
class EarnScoreViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit EarnScoreViewController(QObject *parent = nullptr);
    ~EarnScoreViewController() override;

    void everyDaySign();
    void backClicked();
    void gotoRule();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void initActionView();
    void getBrokerScore();
    void requestBrokerScoreDone(const ServerAnswer &answer);
    void dayMark();
    void requestdayMarkDone(const ServerAnswer &answer);
    void setSignInDone();
    // The account's points call `templ` ("%@/%@/%@/<call>/%@"), with the
    // indicator over the page; `done` runs for a delivered answer.
    void sendBrokerRequest(const QString &templ, std::function<void(const ServerAnswer &)> done);

    QPointer<platform::Label> m_todayScoreLabel;
    QPointer<platform::Label> m_totalScoreLabel;
    QPointer<platform::Button> m_everyDaySighBtn;
    QPointer<platform::ScrollView> m_scrollView;
    int m_topHeight;
};
