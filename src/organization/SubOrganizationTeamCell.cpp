/*
 * Builds a 92-point team row: a full-width white card with a round 64-point image on the left. To
 * its right are the name in green and the sales and commission captions with their values in red,
 * with a red delete button at the bottom right. A member count label is made on first use and
 * placed after the name by showMemberCount.
 */
#include "organization/SubOrganizationTeamCell.h"

#include "organization/OrganizationRowDecor.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/TableView.h"
#include "platform/Label.h"

namespace {

// Shared by the constructor and showMemberCount, which passes it as the name's layout frame when
// placing the count.
const QRect kTeamNameFrame(90, 12, 130, 22);

platform::Label *makeTeamLabel(const QRect &frame, QWidget *parent, const QFont &font, const QColor &color)
{
    auto *label = new platform::Label(frame, parent);
    label->setFont(font);
    label->setTextColor(color);
    return label;
}

} // namespace

SubOrganizationTeamCell::SubOrganizationTeamCell(const QString &reuseIdentifier)
    : platform::TableViewCell(Style::Default, reuseIdentifier)
{
    const int w = platform::Device::screenWidth();
    setBackgroundColor(Qt::transparent);
    m_cellContentView = new platform::View(QRect(0, 0, w, 92), contentView());
    m_cellContentView->setBackgroundColor(Qt::white);

    // The image is centred vertically in the 92-point card: 14 + 64 + 14.
    m_headImageView = new platform::ImageView(QRect(12, 14, 64, 64), m_cellContentView);
    m_headImageView->setContentMode(platform::ContentMode::ScaleAspectFill);

    const QColor grey(164, 164, 164);
    // Text starts at x 90, 14 points past the image's right edge at 76.
    m_nameLabel = makeTeamLabel(kTeamNameFrame, m_cellContentView, platform::Label::boldSystemFont(15),
                            QColor(27, 186, 21));
    m_titleLabel1 = makeTeamLabel(titleLabel1Frame(), m_cellContentView, platform::Label::systemFont(13), grey);
    m_titleLabel1->setText(QStringLiteral("成交套数:"));
    // Captions span x 90 to 160 and values x 160 to 250, on rows at y 42 and 64.
    m_totalTransactionNumLabel = makeTeamLabel(totalTransactionNumLabelFrame(), m_cellContentView,
                                           platform::Label::boldSystemFont(13), QColor(234, 49, 30));
    m_titleLabel2 = makeTeamLabel(QRect(90, 64, 70, 18), m_cellContentView, platform::Label::systemFont(13), grey);
    m_titleLabel2->setText(QStringLiteral("佣金总额:"));
    m_totalCommissionNumLabel = makeTeamLabel(QRect(160, 64, 90, 18), m_cellContentView,
                                          platform::Label::boldSystemFont(13), QColor(234, 49, 30));

    // A 46-point width at w - 58 leaves a 12-point right margin, and the button ends at y 84, 8
    // points above the card's bottom.
    m_deleteButton = new platform::Button(QRect(w - 58, 60, 46, 24), m_cellContentView);
    m_deleteButton->setObjectName(QStringLiteral("deleteButton"));
    m_deleteButton->setTitle(QStringLiteral("删除"));
    m_deleteButton->setTitleColor(Qt::white);
    m_deleteButton->titleLabel()->setFont(platform::Label::systemFont(13));
    m_deleteButton->setBackgroundColor(QColor(234, 49, 30));

    // Prepared as the layout is loaded.
    m_headImageView->setCircular(true);
    m_headImageView->setClipsToBounds(true);
    m_deleteButton->setCornerRadius(3);
    OrganizationRowDecor::addSideTiles(this, m_cellContentView->height());
}

SubOrganizationTeamCell::~SubOrganizationTeamCell() = default;

QRect SubOrganizationTeamCell::titleLabel1Frame()
{
    return QRect(90, 42, 70, 18);
}

QRect SubOrganizationTeamCell::totalTransactionNumLabelFrame()
{
    return QRect(160, 42, 90, 18);
}

platform::Label *SubOrganizationTeamCell::memberCountLabel()
{
    // The label is created only when a count is first shown, at a frame of origin 0, 0; because
    // the member is a QPointer, it is rebuilt if the label has been deleted.
    if (!m_memberCountLabel)
        m_memberCountLabel = makeTeamLabel(QRect(0, 0, 100, 20), m_cellContentView, platform::Label::systemFont(13),
                                       QColor(164, 164, 164));
    return m_memberCountLabel;
}

void SubOrganizationTeamCell::showMemberCount(const QString &text, int rightEdge)
{
    platform::Label *count = memberCountLabel();
    count->setText(text);
    // The count's y is the name frame's y plus 3, which is 15.
    OrganizationRowDecor::placeCountAfterName(m_nameLabel, kTeamNameFrame, count, kTeamNameFrame.y() + 3, rightEdge);
}
