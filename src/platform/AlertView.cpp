#include "platform/AlertView.h"

#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/View.h"
#include "platform/Window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

namespace platform {

namespace {
QList<QPointer<AlertView>> &registry()
{
    static QList<QPointer<AlertView>> alerts;
    return alerts;
}

constexpr int kCardWidth = 270;
constexpr int kButtonHeight = 44;
const QColor kButtonBlue(0, 122, 255);
const QColor kRule(219, 219, 223);
} // namespace

AlertView::AlertView(const QString &title, const QString &message, AlertViewDelegate *delegate,
                     const QString &cancelButtonTitle, const QStringList &otherButtonTitles)
    : QWidget(nullptr)
    , m_title(title)
    , m_message(message)
{
    setObjectName(QStringLiteral("platformAlert"));
    setDelegate(delegate);
    if (!cancelButtonTitle.isNull()) {
        m_hasCancel = true;
        m_buttonTitles.append(cancelButtonTitle);
    }
    for (const QString &other : otherButtonTitles)
        if (!other.isNull())
            m_buttonTitles.append(other);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

AlertView::~AlertView()
{
    registry().removeAll(QPointer<AlertView>(this));
    registry().removeAll(QPointer<AlertView>());
}

void AlertView::setDelegate(AlertViewDelegate *delegate)
{
    m_delegate = delegate;
    QObject *object = dynamic_cast<QObject *>(delegate);
    m_delegateGuard = object;
    m_delegateIsObject = object != nullptr;
}

AlertViewDelegate *AlertView::delegate() const
{
    if (m_delegateIsObject && m_delegateGuard.isNull())
        return nullptr;
    return m_delegate;
}

void AlertView::setTitle(const QString &title)
{
    m_title = title;
    if (m_shown)
        build();
}

void AlertView::setMessage(const QString &message)
{
    m_message = message;
    if (m_shown)
        build();
}

int AlertView::addButtonWithTitle(const QString &title)
{
    m_buttonTitles.append(title);
    if (m_shown)
        build();
    return int(m_buttonTitles.size()) - 1;
}

QString AlertView::buttonTitleAtIndex(int index) const
{
    return m_buttonTitles.value(index);
}

int AlertView::firstOtherButtonIndex() const
{
    const int first = m_hasCancel ? 1 : 0;
    return first < m_buttonTitles.size() ? first : -1;
}

QStringList AlertView::displayedButtonTitles() const
{
    // Two buttons side by side with cancel on the left; otherwise stacked
    // with the cancel button last.
    QStringList shown;
    if (m_buttonTitles.size() == 2) {
        return m_buttonTitles;
    }
    for (int i = m_hasCancel ? 1 : 0; i < m_buttonTitles.size(); ++i)
        shown.append(m_buttonTitles.at(i));
    if (m_hasCancel)
        shown.append(m_buttonTitles.first());
    return shown;
}

QWidget *AlertView::hostWindow()
{
    if (Window *key = Window::keyWindow(); key && key->isVisible())
        return key;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    if (Window *key = Window::keyWindow())
        return key;
    const auto tops = QApplication::topLevelWidgets();
    for (QWidget *top : tops)
        if (top->isVisible() && !top->inherits("platform::AlertView") && !top->inherits("QMenu"))
            return top;
    return nullptr;
}

QList<AlertView *> AlertView::visibleAlerts()
{
    QList<AlertView *> out;
    for (const QPointer<AlertView> &alert : std::as_const(registry()))
        if (alert && alert->isVisibleAlert())
            out.append(alert.data());
    return out;
}

void AlertView::show()
{
    if (m_shown)
        return;
    m_shown = true;
    QWidget *host = hostWindow();
    if (host) {
        setParent(host);
        setGeometry(host->rect());
        host->installEventFilter(this);
    } else {
        // No window yet: an alert of the phone's size on its own.
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        resize(320, 568);
    }
    build();
    registry().append(this);
    QWidget::show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

void AlertView::build()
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
    if (!m_title.isEmpty()) {
        auto *title = new Label(card);
        title->setObjectName(QStringLiteral("alertTitle"));
        title->setFont(Label::boldSystemFont(17));
        title->setNumberOfLines(0);
        title->setTextAlignment(Qt::AlignHCenter);
        title->setText(m_title);
        const int h = Label::textSize(m_title, title->font(), QSizeF(textWidth, 0)).toSize().height();
        title->setGeometry(16, y, textWidth, h);
        y += h + 4;
    }
    if (!m_message.isEmpty()) {
        auto *message = new Label(card);
        message->setObjectName(QStringLiteral("alertMessage"));
        message->setFont(Label::systemFont(13));
        message->setNumberOfLines(0);
        message->setTextAlignment(Qt::AlignHCenter);
        message->setText(m_message);
        const int h = Label::textSize(m_message, message->font(), QSizeF(textWidth, 0)).toSize().height();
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
        auto *rule = new View(QRect(frame.left(), frame.top(), frame.width(), 1), card);
        rule->setBackgroundColor(kRule);
        rule->setUserInteractionEnabled(false);
    };
    const int count = int(m_buttonTitles.size());
    if (count == 2) {
        const int half = kCardWidth / 2;
        addButton(0, QRect(0, y, half, kButtonHeight));
        addButton(1, QRect(half, y, kCardWidth - half, kButtonHeight));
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
    m_card->move((width() - m_card->width()) / 2, (height() - m_card->height()) / 2);
}

void AlertView::dismissWithClickedButtonIndex(int index, bool)
{
    if (m_dismissed)
        return;
    m_dismissed = true;
    QPointer<AlertView> self(this);
    if (QWidget *host = parentWidget())
        host->removeEventFilter(this);
    Q_EMIT clickedButtonAtIndex(index);
    if (!self)
        return;
    if (AlertViewDelegate *d = delegate())
        d->alertViewClickedButtonAtIndex(this, index);
    if (!self)
        return;
    hide();
    registry().removeAll(QPointer<AlertView>(this));
    // The next alert below takes the keys.
    const QList<AlertView *> remaining = visibleAlerts();
    if (!remaining.isEmpty())
        remaining.last()->setFocus(Qt::OtherFocusReason);
    Q_EMIT didDismiss(index);
    if (!self)
        return;
    if (AlertViewDelegate *d = delegate())
        d->alertViewDidDismiss(this, index);
    if (!self)
        return;
    deleteLater();
}

void AlertView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        if (m_hasCancel)
            dismissWithClickedButtonIndex(0, true);
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_buttonTitles.size() == 1) {
        dismissWithClickedButtonIndex(0, true);
        event->accept();
        return;
    }
    // The alert is modal: keys do not reach the screen below.
    event->accept();
}

void AlertView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 102));
}

bool AlertView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        layoutCard();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace platform
