/*
 * Runs the code button's countdown on a SmsCodeTicker. An accepted code answer disables and greys
 * the button and starts one tick per second. Each tick writes the remaining seconds as the
 * disabled title. The tick after the count reaches zero re-enables the button and stops the
 * ticker.
 */
#include "account/SmsCodeCountdown.h"

#include "account/AccountForm.h"
#include "account/SmsCodeTicker.h"
#include "platform/Button.h"
#include "shell/ServerAnswer.h"

SmsCodeCountdown::SmsCodeCountdown(platform::Button *button, QObject *parent)
    : QObject(parent)
    , m_button(button)
    , m_ticker(SmsCodeTicker::create(this))
{
    connect(m_ticker, &SmsCodeTicker::tick, this, &SmsCodeCountdown::SmsCodeTimer);
}

SmsCodeCountdown::~SmsCodeCountdown()
{
    // The ticker is stopped first so that no further tick reaches SmsCodeTimer while the object is
    // being destroyed.
    m_ticker->stop();
}

bool SmsCodeCountdown::checkPhone(const QString &phone)
{
    // Only the length is checked, so any 11 characters pass.
    if (phone.isEmpty() || phone.size() != 11) {
        AccountForm::showAlert(QStringLiteral("请正确输入手机号码"));
        return false;
    }
    return true;
}

bool SmsCodeCountdown::isCounting() const
{
    return m_ticker->isActive();
}

void SmsCodeCountdown::codeAnswered(const ServerAnswer &answer)
{
    if (answer.isAccepted()) {
        AccountForm::showAlert(QStringLiteral("成功发送验证码"));
        start();
    } else {
        AccountForm::showAlert(QStringLiteral("发送验证码失败"));
    }
}

void SmsCodeCountdown::start()
{
    m_count60 = kSeconds;
    if (m_button) {
        m_button->setEnabled(false);
        m_button->setBackgroundColor(QColor(205, 205, 205));
    }
    m_ticker->start(kTickMs);
}

void SmsCodeCountdown::SmsCodeTimer()
{
    // For example, the first tick shows "60s" and leaves 59, and the 60th tick shows "1s" and
    // leaves 0. The 61st tick restores the button.
    if (m_count60 != 0) {
        if (m_button)
            m_button->setTitle(QStringLiteral("%1s").arg(m_count60), platform::Button::Disabled);
        --m_count60;
        return;
    }
    if (m_button) {
        m_button->setEnabled(true);
        m_button->setBackgroundColor(AccountForm::actionColor());
        m_button->setTitle(QStringLiteral("发送验证码"));
        // The disabled title is reset to "60s" so that the next countdown shows it from the moment
        // the button is disabled.
        m_button->setTitle(QStringLiteral("60s"), platform::Button::Disabled);
    }
    m_ticker->stop();
}
