/*
 * Lays the information board out into a given content widget and fills it later through a lookup
 * function. The six rows are built in kKeys order, and kCaptions and kRowNames are indexed the
 * same way, so fill() can pair row i with key i; the three arrays must stay in step.
 */
#include "organization/OrganizationInfoBoard.h"

#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/View.h"
#include "shell/UIHelper.h"
#include "widgets/MaxTextFieldView.h"

const QStringList OrganizationInfoBoard::kKeys = {
    QStringLiteral("orgCode"),  QStringLiteral("businessLicense"), QStringLiteral("bankName"),
    QStringLiteral("bankNo"),   QStringLiteral("legalName"),       QStringLiteral("agentName"),
};

namespace {

const char *const kCaptions[] = {"组织机构代码:", "营业执照编号:", "开户行:", "银行账号:", "法人姓名:", "代理人姓名:"};
const char *const kRowNames[] = {"view_zuzhijigoudaima", "view_yinyezhizhaobianhao", "view_kaihuhang",
                                 "view_yinhangzhanghao", "view_farenxingming",      "view_dailirenxingming"};

} // namespace

OrganizationInfoBoard::OrganizationInfoBoard(QWidget *content, int width, const QString &value)
{
    const int boxWidth = width - 20;
    m_box1 = new platform::View(QRect(10, 10, boxWidth, 100), content);
    UIHelper::setCustomerBoardTextFieldStyle(m_box1);

    m_imageHead = new platform::ImageView(QRect(15, 15, 70, 70), m_box1);
    m_imageHead->setObjectName(QStringLiteral("imageHead"));
    m_imageHead->setBackgroundColor(Qt::transparent);
    m_imageHead->setCornerRadius(20);
    m_imageHead->setClipsToBounds(true);
    m_imageHead->setImageNamed(QStringLiteral("userimg_default.png"));

    // geometry().right() is the logo's last pixel column (84), so the name starts 10 further on,
    // at x 95.
    m_nameLabel = new platform::Label(QRect(m_imageHead->geometry().right() + 1 + 10, 30, 150, 20), m_box1);
    m_nameLabel->setObjectName(QStringLiteral("lblName"));
    m_nameLabel->setTextColor(QColor(27, 186, 21));
    m_nameLabel->setFont(platform::Label::boldSystemFont(16));

    // The 88-high boxes start at 120 and repeat every 98 (120, 218, 316), so m_bottom ends at 404,
    // one past the last box; the first box ends at 110.
    int y = 120;
    for (int box = 0; box < 3; ++box) {
        auto *frame = new platform::View(QRect(10, y, boxWidth, 88), content);
        UIHelper::setCustomerBoardTextFieldStyle(frame);
        for (int line = 0; line < 2; ++line) {
            const int i = box * 2 + line;
            MaxTextFieldView *row = MaxTextFieldView::withDetail(QRect(0, line * 44, boxWidth, 44),
                                                                 QString::fromUtf8(kCaptions[i]), value, frame);
            row->setObjectName(QLatin1String(kRowNames[i]));
            row->setTag(1);
            m_rows.append(row);
        }
        // The one-pixel line at y 43 covers the last pixel row of the upper 44-high row; raise()
        // keeps it above both rows.
        auto *separator = new platform::View(QRect(0, 43, boxWidth, 1), frame);
        separator->setBackgroundColor(QColor(232, 232, 232));
        separator->raise();
        y += 88 + 10;
        m_bottom = frame->geometry().bottom() + 1;
    }
}

void OrganizationInfoBoard::fill(const std::function<QString(const QString &key)> &value)
{
    m_nameLabel->setText(value(QStringLiteral("orgFullName")));
    // Each row's detail text is overwritten with whatever value returns for that row's key.
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows.at(i)->detailLabel()->setText(value(kKeys.at(i)));
}
