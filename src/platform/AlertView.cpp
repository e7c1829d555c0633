/*
 * Builds and runs a centred alert card on top of the window overlay base. Titles and messages are
 * cut to kMaxTextLength when set. The button list keeps cancel at index 0, but two buttons sit
 * side by side while any other count is stacked with cancel last. show() drops an exact duplicate
 * of an alert already up. buildContent rebuilds the card when it is shown and again when the
 * title, message or buttons change while it is up, while a resize only re-centres it. Dismissal
 * reports in a fixed order: click signal, click delegate, finish, dismiss signal, dismiss
 * delegate.
 */
#include "platform/SystemColors.h"
#include "platform/AlertView.h"

#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/View.h"

#include <QKeyEvent>

namespace platform {

namespace {
constexpr int kCardWidth = 270;
constexpr int kButtonHeight = 44;
const QColor kButtonBlue = SystemColors::blue();
const QColor kRule(219, 219, 223);
} // namespace

AlertView::AlertView(const QString &title, const QString &message, AlertViewDelegate *delegate,
                     const QString &cancelButtonTitle, const QStringList &otherButtonTitles)
    : WindowOverlay(QStringLiteral("platformAlert"))
    , m_title(Label::boundedText(title, kMaxTextLength))
    , m_message(Label::boundedText(message, kMaxTextLength))
{
    setDelegate(delegate);
    if (!cancelButtonTitle.isNull()) {
        m_hasCancel = true;
        m_buttonTitles.append(cancelButtonTitle);
    }
    for (const QString &other : otherButtonTitles)
        if (!other.isNull())
            m_buttonTitles.append(other);
}

AlertView::~AlertView() = default;

void AlertView::setDelegate(AlertViewDelegate *delegate)
{
    m_delegate = delegate;
}

AlertViewDelegate *AlertView::delegate() const
{
    return m_delegate.get();
}

void AlertView::setTitle(const QString &title)
{
    m_title = Label::boundedText(title, kMaxTextLength);
    if (isShownOverlay())
        buildContent();
}

void AlertView::setMessage(const QString &message)
{
    m_message = Label::boundedText(message, kMaxTextLength);
    if (isShownOverlay())
        buildContent();
}

int AlertView::addButtonWithTitle(const QString &title)
{
    m_buttonTitles.append(title);
    if (isShownOverlay())
        buildContent();
    return int(m_buttonTitles.size()) - 1;
}

QString AlertView::buttonTitleAtIndex(int index) const
{
    return m_buttonTitles.value(index);
}

int AlertView::firstOtherButtonIndex() const
{
    // For example, with a cancel and no other button, first is 1, which is not below the size of
    // 1, so the result is -1.
    const int first = m_hasCancel ? 1 : 0;
    return first < m_buttonTitles.size() ? first : -1;
}

QStringList AlertView::displayedButtonTitles() const
{
    // Two buttons side by side with cancel on the left; otherwise stacked
    // with the cancel button last.
    QStringList shown;
    // With two titles the order is left as it is: with a cancel it is on the left, and without one
    // it is the two others in order.
    if (m_buttonTitles.size() == 2) {
        return m_buttonTitles;
    }
    for (int i = m_hasCancel ? 1 : 0; i < m_buttonTitles.size(); ++i)
        shown.append(m_buttonTitles.at(i));
    if (m_hasCancel)
        shown.append(m_buttonTitles.first());
    return shown;
}

QList<AlertView *> AlertView::visibleAlerts()
{
    return shownOverlaysOf<AlertView>();
}

bool AlertView::isSameAlertAs(const AlertView &other) const
{
    // Two alerts match only if texts, titles, cancel presence, tag and delegate are all equal.
    return m_title == other.m_title && m_message == other.m_message && m_buttonTitles == other.m_buttonTitles
        && m_hasCancel == other.m_hasCancel && m_tag == other.m_tag && delegate() == other.delegate();
}

void AlertView::show()
{
    // One at a time: while the same alert from the same screen is up (the
    // same texts, buttons, tag and delegate), a second one would only stack
    // behind it, so it goes instead of showing.
    const QList<AlertView *> shown = visibleAlerts();
    for (AlertView *up : shown) {
        if (up != this && up->isSameAlertAs(*this)) {
            // The duplicate deletes itself instead of showing, so the caller must not use it after
            // show().
            deleteLater();
            return;
        }
    }
    presentOn(hostWindow());
}

void AlertView::buildContent()
{
    delete m_card;
    m_card = new View(this);
    auto *card = static_cast<View *>(m_card);
    card->setObjectName(QStringLiteral("alertCard"));
    card->setBackgroundColor(QColor(248, 248, 248));
    card->setCornerRadius(7);
    card->setClipsToBounds(true);

    int y = 20;
    const int textWidth = kCardWidth - 32;
    // The card fits the window: a message too long for it is cut short.
    const int buttonRows = m_buttonTitles.size() == 2 ? 1 : int(m_buttonTitles.size());
    const int window = height() > 0 ? height() : 568;
    // For example, with a window of 568 and three stacked buttons, 568 - 80 - 132 = 356 points are
    // left for text. The room never drops below 60.
    int textRoom = qMax(60, window - 40 - 40 - buttonRows * kButtonHeight);
    if (!m_title.isEmpty()) {
        auto *title = new Label(card);
        title->setObjectName(QStringLiteral("alertTitle"));
        title->setFont(Label::boldSystemFont(17));
        title->setNumberOfLines(0);
        title->setTextAlignment(Qt::AlignHCenter);
        title->setText(m_title);
        // The title may use up to half the text room, and the message gets what is left, at least
        // 20 points.
        const int h = Label::textSize(m_title, title->font(), QSizeF(textWidth, textRoom / 2)).toSize().height();
        title->setGeometry(16, y, textWidth, h);
        y += h + 4;
        textRoom -= h + 4;
    }
    if (!m_message.isEmpty()) {
        auto *message = new Label(card);
        message->setObjectName(QStringLiteral("alertMessage"));
        message->setFont(Label::systemFont(13));
        message->setNumberOfLines(0);
        message->setTextAlignment(Qt::AlignHCenter);
        message->setText(m_message);
        const int h = Label::textSize(m_message, message->font(), QSizeF(textWidth, qMax(20, textRoom))).toSize().height();
        message->setGeometry(16, y, textWidth, h);
        y += h;
    }
    y += 20;

    auto addButton = [&](int index, const QRect &frame) {
        auto *button = new Button(frame, card);
        button->setObjectName(QStringLiteral("alertButton%1").arg(index));
        button->setTitle(m_buttonTitles.at(index));
        button->setTitleColor(kButtonBlue);
        button->titleLabel()->setFont(index == cancelButtonIndex() ? Label::boldSystemFont(17)
                                                                   : Label::systemFont(17));
        connect(button, &Button::clicked, this, [this, index] { dismissWithClickedButtonIndex(index, true); });
        // Each button carries a 1-point rule along its top edge, which separates it from the text
        // or from the button above.
        auto *rule = new View(QRect(frame.left(), frame.top(), frame.width(), 1), card);
        rule->setBackgroundColor(kRule);
        rule->setUserInteractionEnabled(false);
    };
    const int count = int(m_buttonTitles.size());
    if (count == 2) {
        const int half = kCardWidth / 2;
        addButton(0, QRect(0, y, half, kButtonHeight));
        addButton(1, QRect(half, y, kCardWidth - half, kButtonHeight));
        // In the side-by-side case, a vertical 1-point divider sits at the midpoint, 135 points
        // in.
        auto *divider = new View(QRect(half, y, 1, kButtonHeight), card);
        divider->setBackgroundColor(kRule);
        divider->setUserInteractionEnabled(false);
        y += kButtonHeight;
    } else {
        QList<int> order;
        for (int i = m_hasCancel ? 1 : 0; i < count; ++i)
            order.append(i);
        if (m_hasCancel)
            order.append(0);
        for (int index : std::as_const(order)) {
            addButton(index, QRect(0, y, kCardWidth, kButtonHeight));
            y += kButtonHeight;
        }
    }
    card->resize(kCardWidth, y);
    layoutCard();
    card->show();
}

void AlertView::layoutCard()
{
    if (!m_card)
        return;
    // Centres the card within the overlay. It does nothing before the first build.
    m_card->move((width() - m_card->width()) / 2, (height() - m_card->height()) / 2);
}

void AlertView::hostResized()
{
    layoutCard();
}

void AlertView::dismissWithClickedButtonIndex(int index, bool)
{
    // When beginDismiss refuses, nothing is reported.
    if (!beginDismiss())
        return;
    // Any signal slot or delegate call may delete the alert, so each later step first checks that
    // it still exists.
    QPointer<AlertView> self(this);
    Q_EMIT clickedButtonAtIndex(index);
    if (!self)
        return;
    if (AlertViewDelegate *d = delegate())
        d->alertViewClickedButtonAtIndex(this, index);
    if (!self)
        return;
    finishDismiss();
    Q_EMIT didDismiss(index);
    if (!self)
        return;
    if (AlertViewDelegate *d = delegate())
        d->alertViewDidDismiss(this, index);
}

void AlertView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        if (m_hasCancel)
            dismissWithClickedButtonIndex(0, true);
        event->accept();
        return;
    }
    // Return or Enter presses the only button when there is exactly one.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_buttonTitles.size() == 1) {
        dismissWithClickedButtonIndex(0, true);
        event->accept();
        return;
    }
    // The alert is modal: keys do not reach the screen below.
    event->accept();
}

} // namespace platform
