#pragma once

#include "platform/DelegatePointer.h"
#include "platform/NavigationController.h"

#include <QPointer>
#include <QStringList>
#include <QUrl>

namespace platform {

class MessageComposer;

enum class MessageComposeResult { Cancelled = 0, Sent = 1, Failed = 2 };

class MessageComposeDelegate
{
public:
    virtual ~MessageComposeDelegate() = default;
    // The user sent or cancelled; the delegate dismisses the composer.
    virtual void messageComposeViewController(MessageComposer *controller,
                                              MessageComposeResult result) = 0;
};

// The text-message compose sheet: recipients, an editable body and "发送" /
// "取消" on its navigation bar. Present it modally. "发送" hands the message
// to the desktop through an "sms:" link (UrlOpener) and, once the desktop
// has answered, reports Sent, or Failed with the notice kNotSentText when
// no program took the link; "取消" reports Cancelled (ignored while a send
// is under way). The sheet does not close itself: the delegate dismisses
// it.
class MessageComposer : public NavigationController
{
    Q_OBJECT
public:
    // Setting that says whether this device can send texts (default yes).
    static constexpr char kCanSendTextKey[] = "device/canSendText";
    // The notice of a message no program took.
    static const QString kNotSentText;

    explicit MessageComposer(QObject *parent = nullptr);
    ~MessageComposer() override;

    static bool canSendText();

    void setBody(const QString &body);
    // The body as the user left it.
    QString body() const;
    void setRecipients(const QStringList &recipients);
    QStringList recipients() const { return m_recipients; }

    // Not owned; a delegate that is a QObject is not called once it is gone.
    void setMessageComposeDelegate(MessageComposeDelegate *delegate);
    MessageComposeDelegate *messageComposeDelegate() const;

    // "sms:<recipients>?body=<body>", each part percent-encoded.
    QUrl smsUrl() const;

    // What the bar buttons do.
    void send();
    void cancel();

Q_SIGNALS:
    void finished(platform::MessageComposeResult result);

private:
    class Sheet;
    void report(MessageComposeResult result);

    Sheet *m_sheet = nullptr;
    QStringList m_recipients;
    DelegatePointer<MessageComposeDelegate> m_delegate;
    bool m_reported = false;
    // "发送" pressed, the desktop's answer not yet come.
    bool m_sending = false;
};

} // namespace platform
