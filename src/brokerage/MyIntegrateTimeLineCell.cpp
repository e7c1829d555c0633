/*
 * Lays out one points record of the time line: a dot on the line, a small arrow, and a white
 * rounded panel holding the source title, a date icon with the date, and the points on the right.
 * The constructor builds the views with provisional frames, configCellWithType fills them and
 * stores the row height, and layoutSubviews sizes the panel from the cell width and that height.
 */
#include "brokerage/MyIntegrateTimeLineCell.h"

#include "brokerage/EarningsLook.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/View.h"

#include <QDateTime>

#include <algorithm>

using namespace platform;

MyIntegrateTimeLineCell::MyIntegrateTimeLineCell(const QString &reuseIdentifier)
    : TableViewCell(Style::Default, reuseIdentifier)
{
    setBackgroundColor(Qt::transparent);
    // The tag lets other code find the dot by kPointTag.
    m_imgPoint = new ImageView(QRect(22, 5, 18, 18), contentView());
    View::setWidgetTag(m_imgPoint, kPointTag);
    m_imgPoint->setObjectName(QStringLiteral("imgPoint"));
    m_panel = new View(QRect(70, 0, 100, 60), contentView());
    m_panel->setBackgroundColor(Qt::white);
    m_panel->setCornerRadius(6);
    m_lblTitle = EarningsLook::label(QRect(15, 15, 100, 20), m_panel, 16, QStringLiteral("lblTitle"));
    m_lblTitle->setFont(Label::boldSystemFont(16));
    m_dateIcon = new ImageView(QRect(15, 40, 10, 10), m_panel);
    m_dateIcon->setImageNamed(QStringLiteral("ico_date.png"));
    m_lblTime = EarningsLook::label(QRect(29, 40, 80, 10), m_panel, 12, QStringLiteral("lblTime"));
    m_lblTime->setFont(Label::boldSystemFont(12));
    m_lblTime->setTextColor(QColor(178, 178, 178));
    m_lblIntegrate = EarningsLook::label(QRect(0, 0, 80, 30), m_panel, 18, QStringLiteral("lblIntegrate"));
    m_lblIntegrate->setTextColor(QColor(27, 186, 21));
    m_lblIntegrate->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The arrow points from the panel to the line, just outside the panel.
    m_boxArrow = new ImageView(QRect(54, 3, 16, 20), contentView());
    m_boxArrow->setImageNamed(QStringLiteral("ico_boxarrow.png"));
}

MyIntegrateTimeLineCell::~MyIntegrateTimeLineCell() = default;

void MyIntegrateTimeLineCell::configCellWithType(const QString &type, const QString &date, const QString &integrateNum,
                                                 qreal cellHeight)
{
    m_cellHeight = cellHeight;
    // The dot is reset on every configure, so a reused cell drops the highlighted dot the
    // controller sets on row 0.
    m_imgPoint->setImageNamed(QStringLiteral("timeline_point.png"));
    m_lblTitle->setText(type);
    const QDateTime created = QDateTime::fromString(date, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Only "yyyy-MM-dd HH:mm:ss" input is parsed; the time part is dropped, and text that does not
    // parse shows an empty date.
    m_lblTime->setText(created.isValid() ? created.toString(QStringLiteral("yyyy-MM-dd")) : QString());
    // The points are shown with a plus sign, so "5" becomes "+5".
    m_lblIntegrate->setText(QStringLiteral("+") + integrateNum);
    layoutSubviews();
}

void MyIntegrateTimeLineCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    // For a 320-wide cell and height 70 the panel is 238 × 60, the title 118 wide, and the points
    // label sits at x 143, y 15; narrow cells clamp to 0 instead of going negative.
    const int panelWidth = std::max(0, width() - 82);
    const int panelHeight = std::max(0, int(m_cellHeight) - 10);
    m_imgPoint->setGeometry(22, 5, 18, 18);
    m_panel->setGeometry(70, 0, panelWidth, panelHeight);
    m_lblTitle->setGeometry(15, 15, std::max(0, panelWidth - 120), 20);
    m_lblIntegrate->setGeometry(m_lblTitle->x() + m_lblTitle->width() + 10, (panelHeight - 30) / 2, 80, 30);
    // The arrow spans x 54–70 and so ends where the panel begins; raise keeps it above the panel.
    m_boxArrow->setGeometry(70 - 16, 3, 16, 20);
    m_boxArrow->raise();
}
