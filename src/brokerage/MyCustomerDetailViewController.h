#pragma once

#include "platform/ScrollView.h"
#include "platform/ViewController.h"
#include "shell/CustomerModel.h"
#include "shell/MaxServerDataRequestDelegate.h"

#include <QJsonArray>
#include <QList>
#include <QPointer>

class CoustomerHistoryTimeLineView;
#include "brokerage/CustomerImportantMark.h"
#include "shell/MaxServerDataRequest.h"
#include "platform/View.h"
#include "widgets/MaxUIPageControl.h"

// "客户详情": one customer with one page per project the customer is
// linked to, swiped sideways, with a page control at the bottom. The
// customer lists and the customer search push it and then call
// reloadDataWithClientID().
class MyCustomerDetailViewController : public platform::ViewController,
                                       public MaxServerDataRequestDelegate,
                                       public platform::ScrollViewDelegate
{
    Q_OBJECT
public:
    explicit MyCustomerDetailViewController(QObject *parent = nullptr);
    ~MyCustomerDetailViewController() override;

    // Asks for the customer's detail; `status` narrows the relations to a
    // list's states (empty: all).
    void reloadDataWithClientID(const QString &clientID, const QString &status);

    const CustomerModel &customerModel() const { return m_customerModel; }
    const QJsonArray &aryClientBuildingRelations() const { return m_aryClientBuildingRelations; }
    int currentPage() const { return m_currentPage; }
    platform::ScrollView *scrollView() const { return m_myScrollView; }
    MaxUIPageControl *pageControl() const { return m_pageCtrl; }
    QList<CoustomerHistoryTimeLineView *> pages() const;
    CustomerImportantMark *importantMark() const { return m_mark; }

    void completeRequest(const platform::HttpResponse &response, int type) override;
    void scrollViewDidEndDecelerating(platform::ScrollView *scrollView) override;

protected:
    void viewDidLoad() override;

private:
    void buildPages();
    void pageControlChanged(int page);

    QPointer<MaxServerDataRequest> m_serverDataRequest;
    CustomerModel m_customerModel;
    QJsonArray m_aryClientBuildingRelations;
    QPointer<platform::View> m_viewHistory;
    QPointer<platform::ScrollView> m_myScrollView;
    QPointer<MaxUIPageControl> m_pageCtrl;
    QPointer<CustomerImportantMark> m_mark;
    QList<QPointer<CoustomerHistoryTimeLineView>> m_pages;
    int m_currentPage = 0;
};
