#pragma once

#include <QObject>
#include <QPointer>

class ServerAnswer;
class SmsCodeTicker;

namespace platform {
class Button;
}

// The "发送验证码" button's life on the registration and recovery screens:
// the phone check before the code request, the answer's alerts, and the
// 60-second countdown (one tick a second: "60s" … "1s" on the disabled grey
// button, usable again with "发送验证码" at the 61st tick). A countdown,
// once started, runs to its end while its screen exists; it stops with the
// screen.
class SmsCodeCountdown : public QObject
{
    Q_OBJECT
public:
    static constexpr int kSeconds = 60;
    static constexpr int kTickMs = 1000;

    // `button` is the screen's code button; the countdown is owned by the
    // screen (`parent`).
    SmsCodeCountdown(platform::Button *button, QObject *parent);
    ~SmsCodeCountdown() override;

    // The phone must be 11 characters; otherwise the alert
    // "请正确输入手机号码" and false.
    static bool checkPhone(const QString &phone);

    // The answer of the code request: "result" 1 shows "成功发送验证码" and
    // starts the countdown; anything else shows "发送验证码失败".
    void codeAnswered(const ServerAnswer &answer);

    // Seconds left (`count60`); 0 when not counting.
    int count60() const { return m_count60; }
    bool isCounting() const;

private:
    void start();
    void SmsCodeTimer();

    QPointer<platform::Button> m_button;
    SmsCodeTicker *m_ticker = nullptr;
    int m_count60 = 0;
};
