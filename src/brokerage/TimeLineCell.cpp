/*
 * Draws one time-line row. The constructor builds the dot, the white rounded card (title, date
 * icon, date, divider, remark caption and remark) and the arrow beside the card, but gives none of
 * them a geometry. configCellWithCellHeight() then places every piece for the given row height and
 * fills in the texts. cellHeightWidthRemark() gives the table the row height for a remark, using
 * the same measuring helper as the layout.
 */
#include "brokerage/TimeLineCell.h"

#include "brokerage/ClientStatusText.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/View.h"

#include <QDateTime>

namespace {

// The remark's height is measured with a leading placeholder, so an empty
// remark still takes one line.
QSizeF remarkSize(const QString &remark, qreal width)
{
    // The width is fixed and the 1e6 height bound is in effect unlimited, so the returned height
    // is the text's wrapped height at that width.
    return platform::Label::textSize(QStringLiteral("占位文字%1").arg(remark), platform::Label::systemFont(14),
                                     QSizeF(width, 1e6), platform::LineBreakMode::WordWrap);
}

// The divider below uses the date grey at 35% alpha rather than a colour of its own.
const QColor kDateGrey = QColor::fromRgbF(0.698f, 0.698f, 0.698f);
const QColor kRemarkGrey = QColor::fromRgbF(0.6f, 0.6f, 0.6f);

} // namespace

TimeLineCell::TimeLineCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::TableViewCell(Style::Default, reuseIdentifier, parent)
{
    setBackgroundColor(Qt::transparent);
    contentView()->setBackgroundColor(Qt::transparent);
    m_imgPoint = new platform::ImageView(this);
    m_imgPoint->setObjectName(QStringLiteral("imgPoint"));
    // The dot is parented to the cell itself rather than to contentView(), and it is the only
    // widget given kPointTag.
    m_imgPoint->setTag(kPointTag);

    m_card = new platform::View(contentView());
    m_card->setObjectName(QStringLiteral("timeLineCard"));
    m_card->setBackgroundColor(Qt::white);
    m_card->setCornerRadius(6);
    m_imgContentLeft = new platform::ImageView(m_card);
    m_lblTitle = new platform::Label(m_card);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    m_lblTitle->setBackgroundColor(Qt::transparent);
    m_lblTitle->setFont(platform::Label::boldSystemFont(16));
    m_imgDate = new platform::ImageView(m_card);
    m_imgDate->setImageNamed(QStringLiteral("ico_date.png"));
    m_lblTime = new platform::Label(m_card);
    m_lblTime->setObjectName(QStringLiteral("lblTime"));
    m_lblTime->setFont(platform::Label::boldSystemFont(12));
    m_lblTime->setTextColor(kDateGrey);
    m_lblTime->setAdjustsFontSizeToFitWidth(true);
    m_imgContentLine = new platform::View(m_card);
    QColor rule = kDateGrey;
    rule.setAlphaF(0.35f);
    m_imgContentLine->setBackgroundColor(rule);
    m_lblRemarkCaption = new platform::Label(m_card);
    m_lblRemarkCaption->setText(QStringLiteral("备注:"));
    m_lblRemarkCaption->setTextColor(kRemarkGrey);
    m_lblRemarkCaption->setFont(platform::Label::boldSystemFont(14));
    m_lblRemark = new platform::Label(m_card);
    m_lblRemark->setObjectName(QStringLiteral("lblRemark"));
    m_lblRemark->setTextColor(kRemarkGrey);
    m_lblRemark->setFont(platform::Label::boldSystemFont(14));
    // With word wrap and up to 100 lines, a long remark grows downwards. The height actually given
    // to the label comes from remarkSize() in the layout.
    m_lblRemark->setNumberOfLines(100);
    m_lblRemark->setLineBreakMode(platform::LineBreakMode::WordWrap);
    // The arrow points out of the card's left edge, so it sits beside it.
    m_imgArrow = new platform::ImageView(contentView());
    m_imgArrow->setImageNamed(QStringLiteral("ico_boxarrow.png"));
}

TimeLineCell::~TimeLineCell() = default;

qreal TimeLineCell::cellHeightWidthRemark(const QString &remark, qreal cellWidth)
{
    // Example: for a cellWidth of 320 the remark is measured 170 wide. A remark that wraps to 34
    // points gives a row of 84.
    return remarkSize(remark, cellWidth - 150).height() + 50;
}

void TimeLineCell::configCellWithCellHeight(qreal cellHeight, const QString &remark, const QString &clientStatus,
                                            const QString &time)
{
    // A time that does not match this exact format gives an invalid QDateTime, and the date label
    // is then left empty.
    const QDateTime moment = QDateTime::fromString(time, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString date = moment.isValid() ? moment.toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("");

    // Before the cell has a positive width, the layout assumes 320.
    const qreal w = width() > 0 ? width() : 320;
    const qreal h = cellHeight;
    m_imgPoint->setImageNamed(QStringLiteral("timeline_point.png"));
    // The dot spans x 22.5 to 40.5. raise() stacks it above the cell's other children.
    m_imgPoint->setGeometry(QRectF(22.5, 5, 18, 18).toRect());
    m_imgPoint->raise();

    // Example: a width of 320 gives a card 238 wide from x 70, leaving 12 points on the right. The
    // card is 8 points shorter than the row, which leaves the gap between cards.
    const int cardWidth = int(w - 82);
    m_card->setGeometry(70, 0, cardWidth, int(h - 8));
    // The image starts 10 points left of the card, so part of it lies outside the card's edge.
    m_imgContentLeft->setGeometry(-10, 5, 30, 30);

    // The title takes all but the card's right 100 points. That space holds the 10-point date icon
    // at titleWidth + 15 and the 70-point date label 5 points after it. For a 238 card: title 138
    // wide, icon at 153, date from 168 to 238.
    const int titleWidth = cardWidth - 100;
    m_lblTitle->setGeometry(10, 10, titleWidth, 20);
    m_lblTitle->setText(ClientStatusText::displayText(clientStatus));
    m_imgDate->setGeometry(titleWidth + 15, 15, 10, 10);
    m_lblTime->setGeometry(titleWidth + 15 + 10 + 5, 15, 70, 10);
    m_lblTime->setText(date);
    m_imgContentLine->setGeometry(10, 30, cardWidth - 20, 1);
    m_lblRemarkCaption->setGeometry(10, 31, 40, 20);
    // The remark is measured at the width it is placed with, 60 points in from the card's left
    // edge and ending at its right edge, so the label's height fits its wrapped text.
    const QSizeF size = remarkSize(remark, cardWidth - 60);
    m_lblRemark->setGeometry(QRectF(60, 33, cardWidth - 60, size.height()).toAlignedRect());
    m_lblRemark->setText(remark);
    // Placed from the card's x, the 16-point arrow always ends exactly at the card's left edge.
    m_imgArrow->setGeometry(m_card->x() - 16, 3, 16, 20);
}
