/*
 * Builds a commission card once in the constructor: a white rounded view holding type, name, date
 * and amount labels. The SubOrganization layout adds a broker-name line and makes the card taller.
 * configCellWithType fills the card from a JSON record through the CommissionRecord helpers each
 * time the cell is used. The confirm button and the processing label share one frame, and at most
 * one of them is shown. A press reports the record's id to the delegate.
 */
#include "brokerage/CommissionCell.h"

#include "brokerage/CommissionRecord.h"
#include "brokerage/EarningsLook.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/View.h"
#include "shell/JsonReader.h"

using namespace platform;

CommissionCell::CommissionCell(Layout layout, const QString &reuseIdentifier)
    : TableViewCell(Style::Default, reuseIdentifier)
    , m_layout(layout)
{
    // The card is inset 10 on each side: on a 320-wide screen it is 300 wide and 90 high, or 120
    // with the broker line at y 90.
    const int width = Device::screenWidth() - 20;
    const int height = layout == Layout::SubOrganization ? 120 : 90;
    setBackgroundColor(Qt::transparent);
    m_view_Content = new View(QRect(10, 5, width, height), contentView());
    m_view_Content->setBackgroundColor(Qt::white);

    m_lblType = EarningsLook::label(QRect(10, 8, 170, 20), m_view_Content, 15, QStringLiteral("lblType"));
    m_lblName = EarningsLook::label(QRect(10, 30, 200, 18), m_view_Content, 13, QStringLiteral("lblName"));
    m_lblApplyTime = EarningsLook::label(QRect(10, 50, 200, 16), m_view_Content, 12, QStringLiteral("lblApplyTime"));
    m_lblApplyTime->setTextColor(QColor(153, 153, 153));
    m_lblPaymentTime = EarningsLook::label(QRect(10, 68, 200, 16), m_view_Content, 12, QStringLiteral("lblPaymentTime"));
    m_lblPaymentTime->setTextColor(QColor(153, 153, 153));
    // Right-aligned in the card's last 110 points: on a 300-wide card it spans x 190 to 290.
    m_lblNum = EarningsLook::label(QRect(width - 110, 8, 100, 30), m_view_Content, 20, QStringLiteral("lblNum"));
    m_lblNum->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (layout == Layout::SubOrganization) {
        m_brokerNameLabel = EarningsLook::label(QRect(10, 90, 200, 18), m_view_Content, 13, QStringLiteral("brokerNameLabel"));
        m_brokerNameLabel->setTextColor(QColor(102, 102, 102));
    }

    // One confirm button and one processing label, on the row.
    const QRect actionFrame(width - 80, m_lblPaymentTime->y() + 3, 80, 25);
    // Both the button and the label are children of the cell, not the card, so the frame mixes
    // coordinates: the payment label's y 68 gives y 71 in the cell.
    m_btnConfirm = new Button(actionFrame, this);
    m_btnConfirm->setObjectName(QStringLiteral("btnConfirm"));
    m_btnConfirm->setTitle(QStringLiteral("确认提佣"));
    m_btnConfirm->setTitleColor(Qt::white);
    m_btnConfirm->titleLabel()->setFont(Label::systemFont(14));
    m_btnConfirm->setCornerRadius(13);
    m_btnConfirm->setBorderWidth(2);
    m_btnConfirm->setBorderColor(QColor(255, 161, 120));
    m_btnConfirm->setBackgroundColor(QColor(242, 90, 37));
    connect(m_btnConfirm, &Button::clicked, this, &CommissionCell::confirmPress);
    m_lblProcessing = EarningsLook::label(actionFrame, this, 14, QStringLiteral("lblProcessing"));
    m_lblProcessing->setText(QStringLiteral("处理中"));
    m_lblProcessing->setTextColor(QColor(255, 161, 120));
    m_lblProcessing->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_btnConfirm->hide();
    m_lblProcessing->hide();
    // Called last because it styles the card and the amount, type and name labels, which must all
    // exist by then.
    awakeFromNib();
}

CommissionCell::~CommissionCell() = default;

void CommissionCell::awakeFromNib()
{
    m_view_Content->setCornerRadius(5);
    m_lblNum->setTextColor(QColor(27, 186, 21));
    m_lblType->setTextColor(QColor(102, 102, 102));
    m_lblName->setTextColor(QColor(102, 102, 102));
}

void CommissionCell::configCellWithType(int type, const QJsonObject &data)
{
    m_lblNum->setText(CommissionRecord::amountText(data));
    m_lblNum->setAdjustsFontSizeToFitWidth(true);
    m_lblApplyTime->setText(QStringLiteral("申请日期:%1").arg(CommissionRecord::dateText(data, QStringLiteral("applyTime"))));
    // Both are hidden first so that a reused cell does not keep the previous record's button or
    // label.
    m_btnConfirm->hide();
    m_lblProcessing->hide();
    // Done records show the payout date and never an action. Other records hide that line and show
    // the button for a paid status, the label for a confirmed one, and neither otherwise.
    if (type == TypeDone) {
        m_lblPaymentTime->show();
        m_lblPaymentTime->setText(
            QStringLiteral("发放日期:%1").arg(CommissionRecord::dateText(data, QStringLiteral("financeDate"))));
    } else {
        m_lblPaymentTime->hide();
        const qint64 status = JsonReader::integer(data, QStringLiteral("status"));
        if (status == MaxCommissionStatusPaid)
            m_btnConfirm->show();
        else if (status == MaxCommissionStatusConfirmed)
            m_lblProcessing->show();
    }
    // Only cells built with the SubOrganization layout have this label, and it is filled only
    // while isSubOrganization() holds.
    if (m_brokerNameLabel && CommissionRecord::isSubOrganization())
        m_brokerNameLabel->setText(JsonReader::text(data, QStringLiteral("brokerName")));

    m_lblType->setText(CommissionRecord::typeLine(data));
    m_lblName->setText(CommissionRecord::nameLine(data));
    // Kept for confirmPress, which reports it together with the cell.
    m_strID = CommissionRecord::identifier(data);
}

// A local switch after a confirm; the next configCellWithType works the state out again from the
// record's status.
void CommissionCell::showProcessing()
{
    m_btnConfirm->hide();
    m_lblProcessing->show();
}

void CommissionCell::confirmPress()
{
    // Without a delegate the press does nothing.
    if (CommissionCellDelegate *delegate = m_delegate.get())
        delegate->commissionCellConfirmPress(m_strID, this);
}
