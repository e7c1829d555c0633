#pragma once

#include "brokerage/CommissionCellDelegate.h"
#include "platform/Button.h"
#include "platform/DelegatePointer.h"
#include "platform/Label.h"
#include "platform/TableView.h"
#include "platform/View.h"

#include <QJsonObject>
#include <QPointer>

// A row of the commissions in progress (type 1) or paid out (type 2): the
// state, the customer and project, the application and payment dates, the
// amount, and for a paid commission the confirm button ("确认提佣") or,
// once confirmed, "处理中". The store layout adds the broker's name.
class CommissionCell : public platform::TableViewCell
{
    Q_OBJECT
public:
    enum class Layout { Ordinary, SubOrganization };
    enum { TypeInProgress = 1, TypeDone = 2 };

    CommissionCell(Layout layout, const QString &reuseIdentifier);
    ~CommissionCell() override;

    void configCellWithType(int type, const QJsonObject &data);

    void setDelegate(CommissionCellDelegate *delegate) { m_delegate = delegate; }
    QString strID() const { return m_strID; }

    platform::View *view_Content() const { return m_view_Content; }
    platform::Label *lblType() const { return m_lblType; }
    platform::Label *lblName() const { return m_lblName; }
    platform::Label *lblNum() const { return m_lblNum; }
    platform::Label *lblApplyTime() const { return m_lblApplyTime; }
    platform::Label *lblPaymentTime() const { return m_lblPaymentTime; }
    platform::Label *brokerNameLabel() const { return m_brokerNameLabel; }
    platform::Button *btnConfirm() const { return m_btnConfirm; }
    platform::Label *lblProcessing() const { return m_lblProcessing; }

    // The confirmed look: the button goes and "处理中" shows.
    void showProcessing();

private:
    void awakeFromNib();
    void confirmPress();

    Layout m_layout;
    QString m_strID;
    platform::DelegatePointer<CommissionCellDelegate> m_delegate;
    QPointer<platform::View> m_view_Content;
    QPointer<platform::Label> m_lblType;
    QPointer<platform::Label> m_lblName;
    QPointer<platform::Label> m_lblNum;
    QPointer<platform::Label> m_lblApplyTime;
    QPointer<platform::Label> m_lblPaymentTime;
    QPointer<platform::Label> m_brokerNameLabel;
    QPointer<platform::Button> m_btnConfirm;
    QPointer<platform::Label> m_lblProcessing;
};
