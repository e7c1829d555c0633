/*
 * Builds and fills one row of the waiting commission list. The constructor lays out a white card
 * inside the row's content view holding a check box, a state line, a customer line, a date icon
 * with its label and the amount, plus a right-hand date label in the store layout. The constructor
 * then calls awakeFromNib to set colours and, for list-only accounts, shift labels left.
 * configCellWithData fills the labels from one commission row, with CommissionRecord doing all the
 * formatting.
 */
#include "brokerage/Commission_WaitForCell.h"

#include "brokerage/CommissionRecord.h"
#include "brokerage/EarningsLook.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/View.h"
#include "shell/JsonReader.h"

using namespace platform;

Commission_WaitForCell::Commission_WaitForCell(Layout layout, const QString &reuseIdentifier)
    : TableViewCell(Style::Default, reuseIdentifier)
    , m_layout(layout)
{
    // The card is inset 10 on each side, so it is 20 narrower than the screen; the amount label at
    // width - 110 with width 100 ends 10 short of the card's right edge.
    const int width = Device::screenWidth() - 20;
    setBackgroundColor(Qt::transparent);
    m_view_content = new View(QRect(10, 5, width, 80), contentView());
    m_view_content->setBackgroundColor(Qt::white);

    m_btnCheckBox = new Button(QRect(10, 30, 20, 20), m_view_content);
    m_btnCheckBox->setObjectName(QStringLiteral("btnCheckBox"));
    m_btnCheckBox->setImageNamed(QStringLiteral("ico_checkbox.png"));
    m_btnCheckBox->setImageNamed(QStringLiteral("ico_checkbox_on.png"), Button::Selected);

    m_lblType = EarningsLook::label(QRect(40, 8, 150, 20), m_view_content, 15, QStringLiteral("lblType"));
    m_lblName = EarningsLook::label(QRect(40, 30, 170, 20), m_view_content, 13, QStringLiteral("lblName"));
    m_iconImage = new ImageView(QRect(40, 58, 12, 12), m_view_content);
    m_iconImage->setImageNamed(QStringLiteral("ico_date.png"));
    m_lblDateTime = EarningsLook::label(QRect(56, 56, 140, 16), m_view_content, 12, QStringLiteral("lblDateTime"));
    m_lblDateTime->setTextColor(QColor(153, 153, 153));
    m_lblNum = EarningsLook::label(QRect(width - 110, 8, 100, 30), m_view_content, 20, QStringLiteral("lblNum"));
    m_lblNum->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // In the ordinary layout lblDateTime2 is never created, so its pointer stays null and
    // configCellWithData checks it before use.
    if (m_layout == Layout::SubOrganization) {
        m_lblDateTime2 = EarningsLook::label(QRect(width - 110, 56, 100, 16), m_view_content, 12, QStringLiteral("lblDateTime2"));
        m_lblDateTime2->setTextColor(QColor(153, 153, 153));
        m_lblDateTime2->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // It must run after every label exists, since it restyles and moves them.
    awakeFromNib();
}

Commission_WaitForCell::~Commission_WaitForCell() = default;

void Commission_WaitForCell::awakeFromNib()
{
    m_view_content->setCornerRadius(5);
    m_lblNum->setTextColor(QColor(27, 186, 21));
    m_lblType->setTextColor(QColor(102, 102, 102));
    m_lblName->setTextColor(QColor(102, 102, 102));
    // Rows without a check box start further left.
    if (CommissionRecord::isListOnly()) {
        m_iconImage->move(m_iconImage->x() - 30, m_iconImage->y());
        m_lblDateTime->move(m_lblDateTime->x() - 30, m_lblDateTime->y());
        // adjusted moves only the left edge, so the type label also grows 30 wider; the name label
        // is not moved.
        m_lblType->setGeometry(m_lblType->geometry().adjusted(-30, 0, 0, 0));
    }
}

void Commission_WaitForCell::configCellWithData(const QJsonObject &data)
{
    m_lblNum->setText(CommissionRecord::amountText(data));
    m_lblNum->setAdjustsFontSizeToFitWidth(true);
    // The account kind, not m_layout, picks the branch; the null check covers a cell built with
    // the ordinary layout under a store account, which then shows only the broker's name.
    if (CommissionRecord::isSubOrganization()) {
        if (m_lblDateTime2)
            m_lblDateTime2->setText(CommissionRecord::dateText(data, QStringLiteral("createTime")));
        // Store rows put the broker's name where the date would be; the creation date goes to the
        // right-hand label instead.
        m_lblDateTime->setText(QStringLiteral("经纪人:%1").arg(JsonReader::text(data, QStringLiteral("brokerName"))));
    } else {
        // dateText cuts a "yyyy-MM-dd HH:mm:ss" value to its date part and leaves other texts as
        // sent.
        m_lblDateTime->setText(CommissionRecord::dateText(data, QStringLiteral("createDate")));
    }
    m_lblType->setText(CommissionRecord::typeLine(data));
    m_lblName->setText(CommissionRecord::nameLine(data));
}
