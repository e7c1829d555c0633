/*
 * Shows one message row: wrapping text with a date row below it, and a read-more arrow as the
 * accessory when the record has a detail. The static helpers let the table size a row from its
 * record before any cell exists. configCellWithDictionary then sizes the label the same way and
 * moves the date under it.
 */
#include "brokerage/MyMessageCell.h"

#include "brokerage/EarningsLook.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/View.h"
#include "shell/JsonReader.h"
#include "shell/MaxCommonHelper.h"

#include <cmath>

using namespace platform;

MyMessageCell::MyMessageCell(const QString &reuseIdentifier)
    : TableViewCell(Style::Default, reuseIdentifier)
{
    m_contentLabel = EarningsLook::label(QRect(15, 5, kTextWidth, 20), contentView(), kTextFontSize,
                                         QStringLiteral("contentLabel"));
    m_contentLabel->setNumberOfLines(0);
    m_contentLabel->setLineBreakMode(LineBreakMode::WordWrap);
    m_timeView = new View(QRect(15, 25, 200, 16), contentView());
    auto *icon = new ImageView(QRect(0, 3, 10, 10), m_timeView);
    icon->setImageNamed(QStringLiteral("ico_date.png"));
    m_timeLabel = EarningsLook::label(QRect(15, 0, 185, 16), m_timeView, 12, QStringLiteral("timeLabel"));
    m_timeLabel->setTextColor(QColor(160, 160, 160));
}

MyMessageCell::~MyMessageCell() = default;

QString MyMessageCell::rowText(const QJsonObject &record)
{
    // Records with a detail show their "title"; all others show their "content".
    return JsonReader::text(record, hasDetail(record) ? QStringLiteral("title") : QStringLiteral("content"));
}

bool MyMessageCell::hasDetail(const QJsonObject &record)
{
    // Only an "smsMsg" of exactly "2" counts as having a detail.
    return JsonReader::text(record, QStringLiteral("smsMsg")) == QLatin1String("2");
}

qreal MyMessageCell::rowHeight(const QJsonObject &record)
{
    const QSizeF size = Label::textSize(rowText(record), Label::systemFont(kTextFontSize), QSizeF(kTextWidth, 0),
                                        LineBreakMode::WordWrap);
    // Text measuring 17.3 high gives a row of 18 + 40 = 58.
    return std::ceil(size.height()) + 40;
}

void MyMessageCell::configCellWithDictionary(const QJsonObject &record)
{
    const int top = m_contentLabel->y();
    const QString text = rowText(record);
    // The accessory is set or cleared on every configure, so a reused cell never keeps the arrow
    // of an earlier record.
    if (hasDetail(record)) {
        auto *arrow = new ImageView(QRect(0, 0, 9, 16), nullptr);
        arrow->setImageNamed(QStringLiteral("ico_readmore"));
        arrow->setObjectName(QStringLiteral("readMore"));
        setAccessoryView(arrow);
    } else {
        setAccessoryView(nullptr);
    }
    m_contentLabel->setText(text);
    const QSizeF size = Label::textSize(text, m_contentLabel->font(), QSizeF(m_contentLabel->width(), 0),
                                        LineBreakMode::WordWrap);
    // With text 17.3 high the label becomes 28 high, and the date row moves to 5 + 28 = 33, inside
    // the 58-high row.
    const int height = int(std::ceil(size.height())) + 10;
    m_contentLabel->resize(m_contentLabel->width(), height);
    m_timeView->move(m_timeView->x(), top + height);
    m_timeLabel->setText(MaxCommonHelper::convertDateTimeToDate(JsonReader::text(record, QStringLiteral("createTime"))));
}
