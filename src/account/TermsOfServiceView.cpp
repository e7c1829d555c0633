/*
 * Builds a modal agreement panel over a dark cover, centred in the given frame, holding a title, a
 * scroll area and two buttons. The panel starts collapsed to a zero-size rectangle at its centre,
 * and showWithContextString springs it to its full frame and adds the text. Either button first
 * calls dismiss, which fades the whole cover out and then deletes it. It then calls the matching
 * delegate method when a delegate is set.
 */
#include "account/TermsOfServiceView.h"

#include "platform/AlertView.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/ScrollView.h"
#include "platform/TextView.h"
#include "platform/View.h"
#include "widgets/KitColors.h"

namespace {
constexpr int kPanelWidth = 260;
constexpr int kPanelHeight = 400;
}

TermsOfServiceView::TermsOfServiceView(const QRect &frame, QWidget *host)
    : QWidget(host ? host : platform::AlertView::hostWindow())
{
    setGeometry(frame);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, KitColors::darkOverlay());
    setPalette(pal);

    m_contentView = new platform::View(this);
    // The panel is centred in the frame. A 320 × 568 frame, for example, puts it at (30, 84).
    m_contentView->setGeometry((frame.width() - kPanelWidth) / 2, (frame.height() - kPanelHeight) / 2,
                               kPanelWidth, kPanelHeight);
    m_contentView->setBackgroundColor(Qt::white);
    m_contentView->setCornerRadius(5);
    m_contentView->setClipsToBounds(true);

    auto *title = new platform::Label(QRect(0, 10, kPanelWidth, 20), m_contentView);
    title->setText(QStringLiteral("法律条款"));
    title->setFont(platform::Label::boldSystemFont(17));
    title->setTextAlignment(Qt::AlignHCenter);

    // Title top 10 plus title height 20 plus a 20-point gap puts the scroll area at y 50.
    const int scrollTop = 10 + 20 + 20;
    // The height is 400 − 60 − 50 = 290, which leaves 60 points below it for a 10-point gap, the
    // 40-point buttons and a 10-point margin.
    const int scrollHeight = kPanelHeight - 60 - scrollTop;
    m_scrollContentView = new platform::ScrollView(QRect(10, scrollTop, kPanelWidth - 20, scrollHeight), m_contentView);
    m_scrollContentView->setBackgroundColor(Qt::transparent);

    // Each button is (260 − 30) / 2 = 115 wide. The buttons sit at x 10 and x 135, which leaves
    // 10-point margins and a 10-point gap between them.
    const int buttonWidth = (kPanelWidth - 30) / 2;
    const int buttonTop = scrollTop + scrollHeight + 10;
    auto *cancel = new platform::Button(QRect(10, buttonTop, buttonWidth, 40), m_contentView);
    cancel->setTitle(QStringLiteral("不同意"));
    cancel->setTitleColor(Qt::white);
    cancel->setBackgroundColor(KitColors::orange());
    cancel->setCornerRadius(3);
    connect(cancel, &platform::Button::clicked, this, &TermsOfServiceView::cancelPress);
    auto *ok = new platform::Button(QRect(20 + buttonWidth, buttonTop, buttonWidth, 40), m_contentView);
    ok->setTitle(QStringLiteral("同意"));
    ok->setTitleColor(Qt::white);
    ok->setBackgroundColor(KitColors::pickerGreen());
    ok->setCornerRadius(3);
    connect(ok, &platform::Button::clicked, this, &TermsOfServiceView::okPress);

    m_showFrame = m_contentView->geometry();
    // The hidden frame is a zero-size rectangle at the panel's centre, so the spring grows the
    // panel outward from its middle.
    m_hiddenFrame = QRect(m_showFrame.center(), QSize(0, 0));
    m_contentView->setGeometry(m_hiddenFrame);
    show();
    raise();
}

TermsOfServiceView::~TermsOfServiceView() = default;

QWidget *TermsOfServiceView::contentView() const
{
    return m_contentView;
}

void TermsOfServiceView::showWithContextString(const QString &text)
{
    (new platform::Animator(600))
        ->setSpring(platform::SpringEasing::fromBounciness(10, 20))
        .setGeometry(m_contentView, m_showFrame)
        .start();
    // The text view fills the scroll area and is read-only.
    auto *textView = new platform::TextView(QRect(QPoint(0, 0), m_scrollContentView->size()), m_scrollContentView);
    textView->setEditable(false);
    textView->setText(text);
    textView->show();
}

void TermsOfServiceView::dismiss()
{
    // m_dismissing makes any later call a no-op, so only one fade and one deletion ever start.
    if (m_dismissing)
        return;
    m_dismissing = true;
    platform::Animator::animateOpacity(this, 0.0, 300, platform::AnimationCurve::EaseInOut, this,
                                       [this](bool) { deleteLater(); });
}

void TermsOfServiceView::cancelPress()
{
    // dismiss only schedules the deletion, so the object is still valid while the delegate is
    // told.
    dismiss();
    if (TermsOfServiceViewDelegate *delegate = m_delegate.get())
        delegate->termsOfServiceViewCancelPress();
}

void TermsOfServiceView::okPress()
{
    dismiss();
    if (TermsOfServiceViewDelegate *delegate = m_delegate.get())
        delegate->termsOfServiceViewAgreePress();
}
