/*
 * Builds a 75-point customer row: a white, rounded card inset 8 points at each side and 5 at the
 * top and bottom. It holds five labels, with the name and the project in the left half and the
 * broker, the phone and the date in the right half.
 */
#include "organization/SubOrgMyCustomerCell.h"

#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/View.h"

namespace {

platform::Label *makeCustomerLabel(const QRect &frame, QWidget *parent, const QString &name, const QFont &font,
                           const QColor &color)
{
    auto *label = new platform::Label(frame, parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setTextColor(color);
    return label;
}

// Screen width less 16 leaves the 8-point side margins that match the card's x of 8.
int cardWidth()
{
    return platform::Device::screenWidth() - 16;
}

} // namespace

SubOrgMyCustomerCell::SubOrgMyCustomerCell(const QString &reuseIdentifier)
    : platform::TableViewCell(Style::Default, reuseIdentifier)
{
    setBackgroundColor(Qt::transparent);
    const int w = cardWidth();
    m_cellContentView = new platform::View(QRect(8, 5, w, kRowHeight - 10), contentView());
    m_cellContentView->setBackgroundColor(Qt::white);

    const QColor grey(130, 130, 130);
    // On a 320-point screen the card is 304 wide and half is 152, so the left labels are 137 wide
    // and the broker line starts at 152.
    const int half = w / 2;
    m_nameLabel = makeCustomerLabel(QRect(10, 8, half - 15, 22), m_cellContentView, QStringLiteral("nameLabel"),
                            platform::Label::boldSystemFont(15), QColor(51, 51, 51));
    m_buildNameLabel = makeCustomerLabel(QRect(10, 36, half - 15, 20), m_cellContentView, QStringLiteral("buildNameLabel"),
                                 platform::Label::systemFont(13), QColor(27, 186, 21));
    m_brokerNameLabel = makeCustomerLabel(QRect(half, 4, w - half - 8, 18), m_cellContentView,
                                  QStringLiteral("brokerNameLabel"), platform::Label::systemFont(12), grey);
    m_brokerPhoneLabel = makeCustomerLabel(brokerPhoneLabelFrame(), m_cellContentView, QStringLiteral("brokerPhoneLabel"),
                                   platform::Label::systemFont(12), grey);
    m_timeLabel = makeCustomerLabel(timeLabelFrame(), m_cellContentView, QStringLiteral("timeLabel"),
                            platform::Label::systemFont(12), grey);

    // Prepared as the layout is loaded.
    m_cellContentView->setCornerRadius(5);
}

SubOrgMyCustomerCell::~SubOrgMyCustomerCell() = default;

QRect SubOrgMyCustomerCell::brokerPhoneLabelFrame()
{
    const int w = cardWidth();
    // The frame is recomputed from the screen width so it matches the card built in the
    // constructor, and like the broker line it ends 8 points short of the card's right edge.
    return QRect(w / 2, 24, w - w / 2 - 8, 18);
}

QRect SubOrgMyCustomerCell::timeLabelFrame()
{
    const int w = cardWidth();
    // The date is shifted 20 points right of the half line but keeps the same right edge: (w/2 +
    // 20) + (w - w/2 - 28) = w - 8.
    return QRect(w / 2 + 20, 44, w - w / 2 - 28, 18);
}
