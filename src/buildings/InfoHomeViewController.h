#pragma once

#include "platform/ViewController.h"

#include <QVariantMap>

// The news tab: brand news, project activities and the personal messages.
// From the moment its view loads it follows the page requests of the tab
// screen ("clickTrend", "clickTrend2", "clickTrend3") and the "new" mark of
// the project activities.
class InfoHomeViewController : public platform::ViewController
{
    Q_OBJECT
public:
    enum Page { BrandNews = 0, ProjectActivities = 1, MyMessages = 2 };

    explicit InfoHomeViewController(QObject *parent = nullptr);
    ~InfoHomeViewController() override;

    Page currentPage() const { return m_currentPage; }
    // The "new" mark of the project-activity page.
    bool isActivityMarkedNew() const { return m_activityNew; }

    void clickTrend();
    void clickTrend2();
    void clickTrend3();
    void changeBuildingActivityNewBadge_notification(const QVariantMap &object);
    void addNewInfoListData();

protected:
    void viewDidLoad() override;

private:
    Page m_currentPage = BrandNews;
    bool m_activityNew = false;
};
