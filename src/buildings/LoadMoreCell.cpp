#include "buildings/LoadMoreCell.h"

#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/View.h"

LoadMoreCell::LoadMoreCell(QWidget *parent)
    : platform::TableViewCell(Style::Default, kIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(Qt::transparent);
    auto *background = new platform::View(QRect(0, 0, platform::Device::screenWidth(), 70), nullptr);
    background->setBackgroundColor(QColor(239, 239, 239, 89));
    m_background = background;
    setBackgroundView(background);
    platform::Label *label = textLabel();
    label->setObjectName(QStringLiteral("loadMoreText"));
    label->setTextAlignment(Qt::AlignCenter);
    label->setTextColor(Qt::black);
    label->setFont(platform::Label::fontWithName(QStringLiteral("Helvetica-Bold"), 16));
    label->setShadowColor(QColor(255, 255, 255, 89));
    label->setShadowOffset(QPointF(1, 1));
}

LoadMoreCell::~LoadMoreCell() = default;

void LoadMoreCell::setText(const QString &text)
{
    textLabel()->setText(text);
    m_background->setVisible(!text.isEmpty());
}

QString LoadMoreCell::text() const
{
    return const_cast<LoadMoreCell *>(this)->textLabel()->text();
}
