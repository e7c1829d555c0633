#include "buildings/InfoHomeCell.h"

#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/JsonReader.h"
#include "shell/MobileData.h"

InfoHomeCell::InfoHomeCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::TableViewCell(Style::Default, reuseIdentifier, parent)
{
    setBackgroundColor(Qt::white);
    m_infoImage = new platform::ImageView(contentView());
    m_infoImage->setContentMode(platform::ContentMode::ScaleAspectFill);
    m_infoImage->setCornerRadius(3);
    m_infoImage->setClipsToBounds(true);
    m_infoImage->setBackgroundColor(QColor(238, 238, 238));

    m_lblTitle = new platform::Label(contentView());
    m_lblTitle->setNumberOfLines(2);
    m_lblTitle->setLineBreakMode(platform::LineBreakMode::WordWrap);
    m_lblTitle->setFont(platform::Label::boldSystemFont(15));
    m_lblTitle->setTextColor(QColor(51, 51, 51));

    m_dateIcon = new platform::ImageView(contentView());
    m_dateIcon->setImageNamed(QStringLiteral("ico_date.png"));
    m_lblDate = new platform::Label(contentView());
    m_lblDate->setFont(platform::Label::systemFont(12));
    m_lblDate->setTextColor(QColor(160, 160, 160));

    m_rule = new platform::View(contentView());
    m_rule->setBackgroundColor(QColor(232, 232, 232));
}

InfoHomeCell::~InfoHomeCell() = default;

void InfoHomeCell::configCellWidhData(const QJsonObject &data)
{
    MobileData::sharedInstance().imageCacheWithURL(JsonReader::text(data, QStringLiteral("picsrc")),
                                                   m_infoImage, QString());
    // Trailing line breaks keep a one-line title at the top of its two lines.
    m_lblTitle->setText(QStringLiteral("%1\n\n\n").arg(JsonReader::text(data, QStringLiteral("title"))));
    m_lblDate->setText(JsonReader::text(data, QStringLiteral("createTime")));
}

void InfoHomeCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const int w = width();
    m_infoImage->setGeometry(10, 10, 100, 70);
    m_lblTitle->setGeometry(120, 10, w - 130, 40);
    m_dateIcon->setGeometry(120, 66, 10, 10);
    m_lblDate->setGeometry(133, 62, w - 143, 18);
    m_rule->setGeometry(10, height() - 1, w - 20, 1);
}
