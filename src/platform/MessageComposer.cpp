/*
 * Provides a text-message composer: a navigation controller whose single Sheet shows recipients
 * and an editable body. The Sheet keeps the body and recipients until its view loads, then pushes
 * them into its widgets, and its bar buttons call the composer's send and cancel. send builds an
 * "sms:" URL from recipients and body and hands it to UrlOpener, whose asynchronous answer leads
 * to report. report runs at most once: it sets m_reported, emits finished, then calls the delegate
 * if the composer still exists, and m_sending blocks cancel and a second send while the answer is
 * pending.
 */
#include "platform/MessageComposer.h"

#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/Config.h"
#include "platform/Label.h"
#include "platform/NavigationItem.h"
#include "platform/TextView.h"
#include "platform/Toast.h"
#include "platform/UrlOpener.h"
#include "platform/View.h"

namespace platform {

// The toast text shown when no program took the link.
const QString MessageComposer::kNotSentText = QStringLiteral("短信未能发出：没有可发送短信的程序");

// The one screen of the composer.
class MessageComposer::Sheet : public ViewController
{
public:
    explicit Sheet(MessageComposer *composer)
        : m_composer(composer)
    {
        setTitle(QStringLiteral("新信息"));
        navigationItem()->setHidesBackButton(true);
        navigationItem()->setLeftBarButtonItem(
            BarButtonItem::withCustomView(barButton(QStringLiteral("取消"), &MessageComposer::cancel)));
        navigationItem()->setRightBarButtonItem(
            BarButtonItem::withCustomView(barButton(QStringLiteral("发送"), &MessageComposer::send)));
    }

    // Once loaded, the text view holds the user's edits; before that, the stored value.
    QString body() const { return m_bodyView ? m_bodyView->text() : m_body; }
    void setBody(const QString &body)
    {
        // Stored so loadView can fill a text view created later.
        m_body = body;
        if (m_bodyView)
            m_bodyView->setText(body);
    }
    void setRecipients(const QStringList &recipients)
    {
        m_recipients = recipients;
        if (m_recipientsLabel)
            m_recipientsLabel->setText(recipientsText());
    }

protected:
    void loadView() override
    {
        // Fixed 320-point layout; recipients and body set earlier are applied here.
        auto *root = new View;
        root->setBackgroundColor(Qt::white);
        root->resize(320, 504);
        m_recipientsLabel = new Label(QRect(10, 5, 300, 30), root);
        m_recipientsLabel->setFont(Label::systemFont(15));
        m_recipientsLabel->setText(recipientsText());
        auto *rule = new View(QRect(0, 38, 320, 1), root);
        rule->setBackgroundColor(QColor(232, 232, 232));
        m_bodyView = new TextView(QRect(10, 45, 300, 200), root);
        m_bodyView->setObjectName(QStringLiteral("messageBody"));
        m_bodyView->setEditable(true);
        m_bodyView->setText(m_body);
        setView(root);
    }

private:
    Button *barButton(const QString &title, void (MessageComposer::*action)())
    {
        auto *button = new Button(QRect(0, 0, 50, 30), nullptr);
        button->setTitle(title);
        button->setTitleColor(Qt::white);
        button->titleLabel()->setFont(Label::systemFont(15));
        // The composer is the connection's context, so the button stops calling it once the
        // composer is destroyed.
        QObject::connect(button, &Button::clicked, m_composer, action);
        return button;
    }
    QString recipientsText() const
    {
        return QStringLiteral("收件人：") + m_recipients.join(QStringLiteral("，"));
    }

    MessageComposer *m_composer;
    QString m_body;
    QStringList m_recipients;
    // These stay null until loadView runs, and become null again if the widget is destroyed.
    QPointer<TextView> m_bodyView;
    QPointer<Label> m_recipientsLabel;
};

MessageComposer::MessageComposer(QObject *parent)
    : NavigationController(nullptr, parent)
{
    m_sheet = new Sheet(this);
    // The sheet is the composer's only controller, created with it, so m_sheet is usable in every
    // method.
    setViewControllers({m_sheet});
}

MessageComposer::~MessageComposer() = default;

bool MessageComposer::canSendText()
{
    const QVariant value = Config::instance().value(QString::fromLatin1(kCanSendTextKey));
    // A missing setting means texts can be sent.
    if (!value.isValid())
        return true;
    // Only "false", "0", "no" or "off" turn sending off, ignoring case and surrounding spaces; "
    // OFF " gives false.
    const QString text = value.toString().trimmed().toLower();
    return !(text == QLatin1String("false") || text == QLatin1String("0")
             || text == QLatin1String("no") || text == QLatin1String("off"));
}

void MessageComposer::setBody(const QString &body)
{
    m_sheet->setBody(body);
}

QString MessageComposer::body() const
{
    return m_sheet->body();
}

void MessageComposer::setRecipients(const QStringList &recipients)
{
    // A copy is kept here for smsUrl and recipients().
    m_recipients = recipients;
    m_sheet->setRecipients(recipients);
}

void MessageComposer::setMessageComposeDelegate(MessageComposeDelegate *delegate)
{
    m_delegate = delegate;
}

MessageComposeDelegate *MessageComposer::messageComposeDelegate() const
{
    return m_delegate.get();
}

QUrl MessageComposer::smsUrl() const
{
    QByteArrayList to;
    // Blank recipients are dropped; '+' is left unencoded. Example: {"+123 45", ""} with body "hi
    // there" gives sms:+123%2045?body=hi%20there.
    for (const QString &recipient : m_recipients) {
        const QString trimmed = recipient.trimmed();
        if (!trimmed.isEmpty())
            to.append(QUrl::toPercentEncoding(trimmed, "+"));
    }
    QByteArray encoded = "sms:" + to.join(',');
    const QString text = body();
    // An empty body adds no query.
    if (!text.isEmpty())
        encoded += "?body=" + QUrl::toPercentEncoding(text);
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

void MessageComposer::send()
{
    // Nothing happens after a report or while an earlier send awaits its answer.
    if (m_reported || m_sending)
        return;
    m_sending = true;
    // Sent once a program took the link; no program for "sms:" links (or
    // an opener that failed) is the composer's failure, with a notice, as
    // the phone's composer tells of a message it could not send.
    UrlOpener::open(smsUrl(), this, [this](bool opened) {
        // The flag is cleared before reporting, whatever the answer.
        m_sending = false;
        if (m_reported)
            return;
        if (!opened)
            Toast::showTextOnly(kNotSentText);
        report(opened ? MessageComposeResult::Sent : MessageComposeResult::Failed);
    });
}

void MessageComposer::cancel()
{
    // A cancel during a send is ignored, so the result is the one the desktop's answer gives.
    if (m_reported || m_sending)
        return;
    report(MessageComposeResult::Cancelled);
}

void MessageComposer::report(MessageComposeResult result)
{
    // Set first, so a handler that calls send or cancel during the report does nothing.
    m_reported = true;
    const QPointer<MessageComposer> self(this);
    Q_EMIT finished(result);
    // A slot connected to finished may delete the composer; the delegate is then not called.
    if (!self)
        return;
    if (MessageComposeDelegate *delegate = messageComposeDelegate())
        delegate->messageComposeViewController(this, result);
}

} // namespace platform
