/*
 * Builds and runs a one-field modal dialog: a dark overlay with a white card holding a title, a
 * rounded text field and two buttons. The constructor lays the card out at fixed offsets and
 * records its final size in m_contentSize. show() moves the dialog onto the key window and springs
 * the card open from zero size. OKPress reports the text to the delegate and then dismisses;
 * cancelPress only dismisses. While the field is edited, the card slides up kKeyboardShift points
 * and later back. An application event filter holds it up while a mouse button is still down.
 * m_dismissed stops further work once dismissal has begun.
 */
#include "widgets/zovoSingleTextFieldAlertView.h"

#include "widgets/KitColors.h"

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/Window.h"

#include <QApplication>
#include <QTimer>

using namespace platform;

namespace {

// Shared style for both buttons: white bold 17-point title, filled colour, corner radius 5.
Button *makeDialogButton(const QRect &frame, const QString &title, const QColor &color, QWidget *parent)
{
    auto *button = new Button(frame, parent);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->titleLabel()->setFont(Label::boldSystemFont(17));
    button->setBackgroundColor(color);
    button->setCornerRadius(5);
    return button;
}

} // namespace

zovoSingleTextFieldAlertView::zovoSingleTextFieldAlertView(const QRect &frame, const QString &title,
                                                           zovoSingleTextFieldAlertViewDelegate *delegate,
                                                           const QString &defaultText)
    : View(frame, nullptr)
    , m_delegate(delegate)
{
    setUserInteractionEnabled(true);
    // A tap anywhere on the dialog ends editing; the buttons and field take their own presses.
    TapGestureRecognizer::attach(this, this, &zovoSingleTextFieldAlertView::uesrSingleClicked);

    // The overlay is sized to the frame given at construction and does not follow later resizes.
    auto *blur = new View(rect(), this);
    blur->setBackgroundColor(KitColors::darkOverlay());

    const int cardWidth = Device::screenWidth() - 20;
    // Height 0 for now; the real height is known only after the buttons are placed.
    m_viewContent = new View(QRect(0, 0, cardWidth, 0), this);
    m_viewContent->setBackgroundColor(Qt::white);
    m_viewContent->setCornerRadius(5);
    centreContent();

    auto *titleLabel = new Label(QRect(0, 20, cardWidth, 25), m_viewContent);
    titleLabel->setText(title);
    titleLabel->setTextColor(Qt::black);
    titleLabel->setFont(Label::boldSystemFont(20));
    titleLabel->setTextAlignment(Qt::AlignHCenter);

    // A corner radius of half the 44-point height gives the box a pill shape.
    auto *box = new View(QRect(10, 75, cardWidth - 20, 44), m_viewContent);
    box->setCornerRadius(22);
    box->setBorderWidth(1);
    box->setBorderColor(KitColors::rule());

    m_textField = new TextField(QRect(10, 0, box->width() - 20, 44), box);
    m_textField->setText(defaultText);
    m_textField->setBackgroundColor(Qt::transparent);
    m_textField->setDelegate(this);

    auto *rule = new View(QRect(0, 149, cardWidth, 1), m_viewContent);
    rule->setBackgroundColor(KitColors::rule());

    auto *cancel = makeDialogButton(QRect(10, 160, 120, 44), QStringLiteral("取消"),
                                    KitColors::redOrange(), m_viewContent);
    connect(cancel, &Button::clicked, this, &zovoSingleTextFieldAlertView::cancelPress);
    auto *ok = makeDialogButton(QRect(cardWidth - 130, 160, 120, 44), QStringLiteral("确定"),
                                KitColors::green(), m_viewContent);
    connect(ok, &Button::clicked, this, &zovoSingleTextFieldAlertView::OKPress);

    // The OK button spans y 160 to 203, so the height is 203 + 1 + 10 = 214: the buttons plus a
    // 10-point bottom margin.
    m_contentSize = QSize(cardWidth, ok->geometry().bottom() + 1 + 10);
    m_viewContent->resize(m_contentSize);
    centreContent();
}

zovoSingleTextFieldAlertView::~zovoSingleTextFieldAlertView()
{
    // Removes the application filter installed while waiting for a release, in case the dialog
    // dies before that release arrives.
    if (m_waitingForRelease)
        qApp->removeEventFilter(this);
}

void zovoSingleTextFieldAlertView::centreContent()
{
    const QSize size = m_viewContent->size();
    // Example: a 375 × 667 dialog and a 355 × 214 card place the card at (10, 226).
    m_viewContent->move((width() - size.width()) / 2, (height() - size.height()) / 2);
}

void zovoSingleTextFieldAlertView::show()
{
    Window *window = Window::keyWindow();
    // A dismissed dialog is never shown again, even if show() is called.
    if (!window || m_dismissed) {
        qWarning("zovoSingleTextFieldAlertView: no key window to show on");
        return;
    }
    // setParent hides a widget, so show() and raise() must follow it to put the dialog back on
    // screen above its siblings.
    setParent(window);
    QWidget::show();
    raise();

    // The card grows from nothing around the middle with a bounce.
    const QSize full = m_contentSize;
    // The card starts as an empty rect one pixel down and right of rect().center().
    const QPoint centre = rect().center() + QPoint(1, 1);
    m_viewContent->setGeometry(QRect(centre, QSize(0, 0)));
    // The spring animates size only. The completion resets the exact size and centres it, since
    // the card grows from a point rather than staying centred.
    Animator::springSize(m_viewContent, full, kSpringBounciness, kSpringSpeed, this, [this](bool finished) {
        // Settle exactly centred, whatever the rounding on the way (unless
        // editing has already moved the card).
        if (finished && m_viewContent) {
            m_viewContent->resize(m_contentSize);
            centreContent();
        }
    });
}

void zovoSingleTextFieldAlertView::dismiss()
{
    if (m_dismissed)
        return;
    // Set before hiding, so repeated presses return early. deleteLater lets the button handler
    // still on the stack return before the dialog is deleted.
    m_dismissed = true;
    hide();
    deleteLater();
}

void zovoSingleTextFieldAlertView::OKPress()
{
    if (m_dismissed)
        return;
    // The delegate may delete the dialog inside its callback; the QPointer then turns null and
    // dismiss is skipped.
    QPointer<zovoSingleTextFieldAlertView> self(this);
    // The text is read before the callback, while the field surely exists.
    const QString text = m_textField ? m_textField->text() : QString();
    if (auto *delegate = m_delegate.get())
        delegate->clickOKButtonWithTextFieldText(text, this);
    if (self)
        dismiss();
}

void zovoSingleTextFieldAlertView::cancelPress()
{
    dismiss();
}

void zovoSingleTextFieldAlertView::uesrSingleClicked()
{
    if (m_textField)
        m_textField->resignFirstResponder();
}

void zovoSingleTextFieldAlertView::textFieldDidBeginEditing(TextField *)
{
    // A negative shift moves the card up.
    moveContent(-kKeyboardShift);
}

void zovoSingleTextFieldAlertView::textFieldDidEndEditing(TextField *)
{
    // Editing also ends when a finger goes down on "确定" or "取消": the
    // card must stay under that finger until it lifts, or the button would
    // miss its release.
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        // Installed only once per wait, however many times editing ends while a button is held.
        if (!m_waitingForRelease) {
            m_waitingForRelease = true;
            qApp->installEventFilter(this);
        }
        return;
    }
    moveContent(0);
}

bool zovoSingleTextFieldAlertView::eventFilter(QObject *watched, QEvent *event)
{
    // The first release after waiting removes the filter at once. The event is not swallowed,
    // since the base filter decides.
    if (m_waitingForRelease && event->type() == QEvent::MouseButtonRelease) {
        m_waitingForRelease = false;
        qApp->removeEventFilter(this);
        // After the release has reached its button.
        QTimer::singleShot(0, this, [this] {
            // If editing has begun again by then (for example, after a tap back into the field),
            // the card stays up.
            if (m_textField && !m_textField->isEditing())
                moveContent(0);
        });
    }
    return View::eventFilter(watched, event);
}

void zovoSingleTextFieldAlertView::moveContent(int shift)
{
    // Relative to the card's resting place, so that a quick begin/end pair
    // cannot leave it off centre.
    if (!m_viewContent || m_dismissed)
        return;
    const QSize size = m_contentSize;
    // Resetting the size at the current position ends any spring still growing the card.
    m_viewContent->setGeometry(QRect(m_viewContent->pos(), size));
    // The target is always the centred resting place plus the shift: for the 226 resting y above,
    // −100 gives 126 and 0 returns to 226.
    const QPoint rest((width() - size.width()) / 2, (height() - size.height()) / 2);
    Animator::animatePos(m_viewContent, rest + QPoint(0, shift), 300, AnimationCurve::EaseInOut, this);
}
