/*
 * Lays out the first real-name step as a scrolling form: six text fields stacked 40 high with gaps
 * of 10, the two ID-card pictures side by side, and the "下一步" and "提交" buttons side by side under
 * them. The gender field is read-only, and only the segmented control laid over its right end
 * fills it. On every resize the scroll view is set to fill this view, with content 100 taller than
 * the scroll view.
 */
#include "account/RealNameAuthStepOneView.h"

#include "account/AccountForm.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/ScrollView.h"
#include "platform/SegmentedControl.h"
#include "platform/TextField.h"
#include "shell/UIHelper.h"

namespace {

constexpr int kStepFieldHeight = 40;
constexpr int kStepFieldGap = 10;
// How much further than its own height the page scrolls.
constexpr int kStepExtraScroll = 100;

platform::TextField *stepField(QWidget *parent, int top, const QString &placeholder)
{
    // Each field spans the parent's width less 10 on each side, at the given top, 40 high.
    auto *field = new platform::TextField(parent);
    field->setGeometry(10, top, parent->width() - 20, kStepFieldHeight);
    field->setPlaceholder(placeholder);
    UIHelper::setCustomerBoardTextFieldStyle(field);
    return field;
}

} // namespace

RealNameAuthStepOneView::RealNameAuthStepOneView(const QRect &frame, QWidget *parent)
    : platform::View(parent)
{
    setGeometry(frame);
    setBackgroundColor(AccountForm::formBackground());
    m_scrollContent = new platform::ScrollView(rect(), this);
    m_scrollContent->setObjectName(QStringLiteral("scrollContent"));
    QWidget *content = m_scrollContent->contentView();
    // The content width follows this view, so fields sized from parent->width() fit in it; its
    // height is left as it is.
    content->resize(width(), content->height());

    int top = kStepFieldGap;
    // next returns the current top and then moves it down by one field plus one gap. The six
    // fields land at 10, 60, 110, 160, 210 and 260, which leaves top at 310 for the pictures.
    const auto next = [&top] {
        const int at = top;
        top += kStepFieldHeight + kStepFieldGap;
        return at;
    };
    m_txtName = stepField(content, next(), QStringLiteral("请输入真实姓名"));
    m_txtBirthday = stepField(content, next(), QStringLiteral("生日"));
    m_txtGender = stepField(content, next(), QStringLiteral("性别"));
    // The gender text cannot be typed or focused; GenderChange is the only thing that writes it.
    m_txtGender->setReadOnly(true);
    m_txtGender->setFocusPolicy(Qt::NoFocus);
    m_segGender = new platform::SegmentedControl({QStringLiteral("男"), QStringLiteral("女")}, content);
    m_segGender->setObjectName(QStringLiteral("segGender"));
    // Sits inside the right end of the gender field: 85 in from its right edge, 5 down, 30 high
    // within the 40-high field.
    m_segGender->setGeometry(m_txtGender->geometry().right() - 85, m_txtGender->y() + 5, 80, 30);
    m_segGender->setTintColor(QColor(41, 184, 40));
    // -1 starts with no segment selected, so the gender field shows its placeholder until a choice
    // is made.
    m_segGender->setSelectedSegmentIndex(-1);
    connect(m_segGender, &platform::SegmentedControl::valueChanged, this, &RealNameAuthStepOneView::GenderChange);
    m_txtBankName = stepField(content, next(), QStringLiteral("请输入开户银行"));
    m_txtBankNo = stepField(content, next(), QStringLiteral("请输入开户行账号"));
    m_txtBankNo->setKeyboardType(platform::TextField::KeyboardType::NumberPad);
    m_txtIdCardNum = stepField(content, next(), QStringLiteral("请输入身份证号码"));
    m_txtIdCardNum->setKeyboardType(platform::TextField::KeyboardType::NumbersAndPunctuation);

    // Two equal halves, with margins of 10 at both sides and 10 between, e.g. width 320 gives half
    // = 145, placed at x 10 and 165.
    const int half = (width() - 30) / 2;
    m_imageLeft = new platform::ImageView(QRect(10, top, half, 80), content);
    m_imageLeft->setImageNamed(QStringLiteral("sm_idcard_a.jpg"));
    m_imageRight = new platform::ImageView(QRect(20 + half, top, half, 80), content);
    m_imageRight->setImageNamed(QStringLiteral("sm_idcard_b.jpg"));
    // top is now below the pictures: 310 + 80 + 10 = 400, where the two buttons go.
    top += 80 + kStepFieldGap;

    m_btnNextStep = AccountForm::addActionButton(content, QRect(10, top, half, kStepFieldHeight),
                                                 QStringLiteral("下一步"));
    m_btnNextStep->setObjectName(QStringLiteral("btnNextStep"));
    m_btnSubmit = AccountForm::addActionButton(content, QRect(20 + half, top, half, kStepFieldHeight),
                                               QStringLiteral("提交"));
    m_btnSubmit->setObjectName(QStringLiteral("btnSubmit"));
    layoutScrollContent();
}

RealNameAuthStepOneView::~RealNameAuthStepOneView() = default;

void RealNameAuthStepOneView::GenderChange(int index)
{
    // Indexes other than 0 and 1, such as -1, leave the text unchanged.
    if (!m_txtGender)
        return;
    if (index == 0)
        m_txtGender->setText(QStringLiteral("男"));
    else if (index == 1)
        m_txtGender->setText(QStringLiteral("女"));
}

void RealNameAuthStepOneView::resizeEvent(QResizeEvent *event)
{
    platform::View::resizeEvent(event);
    // Laid out again after the base class has handled the event, so the scroll view follows every
    // size change.
    layoutScrollContent();
}

void RealNameAuthStepOneView::layoutScrollContent()
{
    // The content size comes from the scroll view's own height plus 100, not from where the last
    // button ends.
    if (!m_scrollContent)
        return;
    m_scrollContent->setGeometry(0, 0, width(), height());
    m_scrollContent->setContentSize(QSizeF(m_scrollContent->width(), m_scrollContent->height() + kStepExtraScroll));
}
