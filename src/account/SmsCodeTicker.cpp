/*
 * Creates the tickers that pace the SMS code countdown. create uses the factory held in a
 * function-local static when one is set. Otherwise it returns a TimerTicker, which forwards a
 * repeating QTimer's timeout as tick.
 */
#include "account/SmsCodeTicker.h"

#include <QTimer>

namespace {

SmsCodeTicker::Factory &factoryHolder()
{
    // The static is built on first use and is shared by create and setFactory.
    static SmsCodeTicker::Factory factory;
    return factory;
}

// Ticks from a repeating QTimer.
class TimerTicker final : public SmsCodeTicker
{
public:
    explicit TimerTicker(QObject *parent)
        : SmsCodeTicker(parent)
        , m_timer(new QTimer(this))
    {
        // The timer is the ticker's child, so it is deleted along with the ticker.
        connect(m_timer, &QTimer::timeout, this, &SmsCodeTicker::tick);
    }
    void start(int intervalMs) override { m_timer->start(intervalMs); }
    void stop() override { m_timer->stop(); }
    bool isActive() const override { return m_timer->isActive(); }

private:
    QTimer *m_timer;
};

} // namespace

SmsCodeTicker::SmsCodeTicker(QObject *parent)
    : QObject(parent)
{
}

SmsCodeTicker::~SmsCodeTicker() = default;

SmsCodeTicker *SmsCodeTicker::create(QObject *parent)
{
    // An empty std::function tests false, so the QTimer ticker is used instead.
    if (const Factory &factory = factoryHolder())
        return factory(parent);
    return new TimerTicker(parent);
}

void SmsCodeTicker::setFactory(Factory factory)
{
    factoryHolder() = std::move(factory);
}
