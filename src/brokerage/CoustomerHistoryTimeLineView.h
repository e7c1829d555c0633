#pragma once

#include "platform/TableView.h"
#include "platform/View.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "brokerage/CustomerImportantMark.h"

#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"

// One page of a customer's detail: the customer's picture, name and
// phone, one project with its average commission, the days of protection
// left and the current status, the important toggle, and the history with
// the project as a time line.
class CoustomerHistoryTimeLineView : public platform::View,
                                     public platform::TableViewDataSource,
                                     public platform::TableViewDelegate
{
    Q_OBJECT
public:
    static const QString kCellIdentifier; // "MyCellIdentifier"

    // Built with the page's width and height; `mark` is the customer's
    // important mark, shared by all pages.
    CoustomerHistoryTimeLineView(const QRect &frame, CustomerImportantMark *mark, QWidget *parent = nullptr);
    ~CoustomerHistoryTimeLineView() override;

    void setStrClientID(const QString &clientID) { m_strClientID = clientID; }
    QString strClientID() const { return m_strClientID; }

    // Fills the page with one customer-project relation.
    void reloadDataWithArrayData(const QJsonObject &relation);

    platform::Label *lblNameAndPhoneNum() const { return m_lblNameAndPhoneNum; }
    platform::Label *lblPingJunYongJin() const { return m_lblPingJunYongJin; }
    platform::Label *lblShengYuYouXiaoQi() const { return m_lblShengYuYouXiaoQi; }
    platform::Label *lblTuiJianGouMai() const { return m_lblTuiJianGouMai; }
    platform::Label *lblYiChengjiao() const { return m_lblYiChengjiao; }
    platform::ImageView *imageHead() const { return m_imageHead; }
    platform::Button *btnImportCustomer() const { return m_btnImportCustomer; }
    platform::Label *lblImportCustomer() const { return m_lblImportCustomer; }
    platform::TableView *historyTable() const { return m_tableView; }

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;

private:
    void importCustomerPressed();
    void showImportant(bool important);
    void showProtectionDays();
    QWidget *scrollHost() const;

    QPointer<CustomerImportantMark> m_mark;
    QString m_strClientID;
    QJsonObject m_dicClientBuildingRelation;
    QJsonArray m_aryHistorys;

    QPointer<platform::View> m_viewHead;
    QPointer<platform::ImageView> m_imageHead;
    QPointer<platform::Label> m_lblNameAndPhoneNum;
    QPointer<platform::Label> m_lblTuiJianGouMai;
    QPointer<platform::Label> m_lblPingJunYongJin;
    QPointer<platform::Label> m_lblShengYuYouXiaoQi;
    QPointer<platform::Label> m_lblYiChengjiao;
    QPointer<platform::Button> m_btnImportCustomer;
    QPointer<platform::Label> m_lblImportCustomer;
    QPointer<platform::View> m_imgViewSide;
    QPointer<platform::TableView> m_tableView;
};
