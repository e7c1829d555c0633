/*
 * A date popup: a dark overlay with a card holding a date wheel and two or three buttons. The
 * delegate constructor builds the three-button card, collapses it, and makes the popup visible in
 * the key window; show() then springs the card to the size buildCard() stored. Each button reports
 * to the delegate as needed and calls dismiss(), which fades the popup, hides it and deletes it
 * later. m_dismissing stops repeated presses and a late show().
 */
#include "widgets/MaxDatePickView.h"

#include "widgets/DateWheelPicker.h"
#include "widgets/KitColors.h"

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Window.h"

using namespace platform;

namespace {

Button *makePickerButton(const QRect &frame, const QString &title, const QColor &color, QWidget *parent)
{
    auto *button = new Button(frame, parent);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->setBackgroundColor(color);
    button->setCornerRadius(3);
    return button;
}

} // namespace

MaxDatePickView::MaxDatePickView(const QRect &frame, MaxDatePickViewDelegate *delegate)
    : View(frame, nullptr)
    , m_delegate(delegate)
{
    buildCard(true);

    // Shrunk to nothing at its origin until show().
    m_contentView->setGeometry(QRect(m_contentView->pos(), QSize(0, 0)));
    // Uses the base QWidget::show, which only reveals the overlay; the card stays zero-sized until
    // this class's own show().
    if (Window *window = Window::keyWindow()) {
        setParent(window);
        QWidget::show();
        raise();
    } else {
        qWarning("MaxDatePickView: no key window to join");
    }
}

MaxDatePickView::MaxDatePickView(const QRect &frame)
    : View(frame, nullptr)
{
    buildCard(false);
}

MaxDatePickView::~MaxDatePickView() = default;

void MaxDatePickView::buildCard(bool withClear)
{
    setUserInteractionEnabled(true);
    auto *blur = new View(rect(), this);
    blur->setBackgroundColor(KitColors::darkOverlay());

    const int cardWidth = width() - 20;
    m_contentView = new View(QRect(0, 0, cardWidth, 200), this);
    m_contentView->setBackgroundColor(QColor(239, 239, 239));
    m_contentView->setCornerRadius(8);
    m_contentView->setClipsToBounds(true);

    m_myDatePicker = new DateWheelPicker(QRect(10, 10, cardWidth - 20, 150), m_contentView);
    m_myDatePicker->setBackgroundColor(Qt::transparent);

    QRect last;
    if (withClear) {
        // Three buttons with 10-wide gaps: for a 320-wide popup the card is 300 wide, w = 86, and
        // the buttons sit at x 10, 106 and 202.
        const int w = (cardWidth - 40) / 3;
        auto *cancel = makePickerButton(QRect(10, 165, w, 40), QStringLiteral("取消"),
                                        KitColors::orange(), m_contentView);
        auto *ok = makePickerButton(QRect(w + 20, 165, w, 40), QStringLiteral("完成"),
                                    KitColors::pickerGreen(), m_contentView);
        auto *clear = makePickerButton(QRect(2 * w + 30, 165, w, 40), QStringLiteral("清除"),
                                       KitColors::pickerGreen(), m_contentView);
        connect(cancel, &Button::clicked, this, &MaxDatePickView::cancelPress);
        connect(ok, &Button::clicked, this, &MaxDatePickView::okPress);
        connect(clear, &Button::clicked, this, &MaxDatePickView::clearPress);
        last = clear->geometry();
    } else {
        // Two buttons: a 300-wide card gives w = 135, at x 10 and 155.
        const int w = (cardWidth - 30) / 2;
        auto *cancel = makePickerButton(QRect(10, 165, w, 40), QStringLiteral("取消"),
                                        KitColors::orange(), m_contentView);
        auto *ok = makePickerButton(QRect(w + 20, 165, w, 40), QStringLiteral("完成"),
                                    KitColors::pickerGreen(), m_contentView);
        connect(cancel, &Button::clicked, this, &MaxDatePickView::cancelPress);
        connect(ok, &Button::clicked, this, &MaxDatePickView::okPress);
        last = ok->geometry();
    }

    // The card ends 10 below the last button, 165 + 40 + 10 = 215 high, and is centred; this size
    // is what show() grows back to.
    const QSize full(cardWidth, last.top() + last.height() + 10);
    m_contentView->setGeometry(QRect(QPoint((width() - full.width()) / 2, (height() - full.height()) / 2),
                                     full));
    m_contentOldWith = full.width();
    m_contentOldHeight = full.height();
}

void MaxDatePickView::show()
{
    // A popup that is fading out, or whose card is gone, is not reopened.
    if (m_dismissing || !m_contentView)
        return;
    // The card grows from nothing around the middle with a bounce.
    const QPoint centre = rect().center() + QPoint(1, 1);
    m_contentView->setGeometry(QRect(centre, QSize(0, 0)));
    const QSize full {int(m_contentOldWith), int(m_contentOldHeight)};
    Animator::springSize(m_contentView, full, kSpringBounciness, kSpringSpeed, this, [this, full](bool) {
        // Settle exactly centred, whatever the rounding on the way.
        if (m_contentView)
            m_contentView->setGeometry(
                QRect(QPoint((width() - full.width()) / 2, (height() - full.height()) / 2), full));
    });
}

void MaxDatePickView::dismiss()
{
    if (m_dismissing)
        return;
    // Set before the fade, so later presses and show() return early and the popup is deleted only
    // once.
    m_dismissing = true;
    Animator::animateOpacity(this, 0.0, 300, AnimationCurve::EaseInOut, this, [this](bool) {
        hide();
        deleteLater();
    });
}

void MaxDatePickView::okPress()
{
    singleTap();
}

void MaxDatePickView::singleTap()
{
    if (m_dismissing)
        return;
    // The delegate may delete the popup inside its callback; the guard lets dismiss() run only if
    // the popup survived.
    QPointer<MaxDatePickView> self(this);
    // QDate works in the proleptic Gregorian calendar whatever the locale.
    const QString text = m_myDatePicker->date().toString(QStringLiteral("yyyy-MM-dd"));
    if (auto *delegate = m_delegate.get())
        delegate->dateSelected(text);
    if (self)
        dismiss();
}

void MaxDatePickView::clearPress()
{
    if (m_dismissing)
        return;
    QPointer<MaxDatePickView> self(this);
    // A null text stands for a cleared date.
    if (auto *delegate = m_delegate.get())
        delegate->dateSelected(QString());
    if (self)
        dismiss();
}

void MaxDatePickView::cancelPress()
{
    // Cancel tells the delegate nothing; dismiss() ignores repeats.
    dismiss();
}
