/*
 * Builds a news card. The constructor creates its five subviews once, and
 * configCellWithFrame_returnHeight lays them out, so a later call can lay out the same card again.
 * The layout runs top-down: a picture 50 high, a title capped at kMaxTitleHeight, then a date row.
 * Because of this, the height it returns depends only on the title.
 */
#include "buildings/NewsHomeCell.h"

#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/MobileData.h"

#include <algorithm>
#include <cmath>

NewsHomeCell::NewsHomeCell(QWidget *parent)
    : platform::View(parent)
{
    m_headImage = new platform::ImageView(this);
    m_titleLabel = new platform::Label(this);
    m_timeImage = new platform::ImageView(this);
    m_timeLabel = new platform::Label(this);
    m_connector = new platform::ImageView(this);
}

NewsHomeCell::~NewsHomeCell() = default;

qreal NewsHomeCell::configCellWithFrame_returnHeight(const QRect &frame, const QString &imageURL,
                                                     const QString &title, const QString &date, bool isLeft)
{
    const int w = frame.width();
    setBackgroundColor(Qt::white);
    setBorderColor(QColor(230, 230, 230));
    setBorderWidth(0.5);
    setCornerRadius(5);

    m_headImage->setGeometry(5, 5, w - 10, 50);
    m_headImage->setCornerRadius(2.5);
    m_headImage->setClipsToBounds(true);
    MobileData::sharedInstance().imageCacheWithURL(imageURL, m_headImage, QString());

    const QFont font = platform::Label::systemFont(13);
    // The title height is the wrapped text height at the inner width, rounded up and capped at 32.
    // For example, a 15.2-high single line gives 16, and a 48-high three-line title gives 32.
    const qreal titleHeight = std::min<qreal>(
        kMaxTitleHeight, std::ceil(platform::Label::textSize(title, font, QSizeF(w - 10, 0)).height()));
    m_titleLabel->setGeometry(5, 60, w - 10, int(titleHeight));
    m_titleLabel->setFont(font);
    m_titleLabel->setTextColor(QColor(6, 136, 2));
    m_titleLabel->setNumberOfLines(2);
    m_titleLabel->setLineBreakMode(platform::LineBreakMode::WordWrap);
    m_titleLabel->setText(title);

    // The date row sits 5 below the title; with a 16-high title, y = 81.
    const int y = int(60 + titleHeight + 5);
    m_timeImage->setGeometry(w - 80, y, 10, 10);
    m_timeImage->setImageNamed(QStringLiteral("ico_date.png"));
    m_timeLabel->setGeometry(w - 70, y, 60, 10);
    m_timeLabel->setTextColor(QColor(160, 160, 160));
    m_timeLabel->setFont(platform::Label::systemFont(10));
    m_timeLabel->setTextAlignment(Qt::AlignRight);
    m_timeLabel->setText(date);

    // The card height is y + 15, which is the title height + 80: 96 for a 16-high title and 112 at
    // the cap.
    const qreal height = y + 15;
    setGeometry(frame.x(), frame.y(), w, int(height));
    // The connector sits just outside the card, towards its neighbour.
    if (isLeft) {
        m_connector->setImageNamed(QStringLiteral("line_left.png"));
        // The left card's connector hangs just past its right edge, 25 from the top.
        m_connector->setGeometry(w, 25, 11, 5);
    } else {
        m_connector->setImageNamed(QStringLiteral("line_right.png"));
        // The right card's connector hangs 11 to the left of its left edge, lower down at 65.
        m_connector->setGeometry(-11, 65, 11, 5);
    }
    return height;
}
