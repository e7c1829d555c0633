#pragma once

#include <QObject>

#include <functional>

// The repeating tick behind the SMS-code countdown. The application ticks
// from a QTimer on the main loop; tests install a factory whose tickers
// they fire by hand, so a countdown never waits for real seconds.
class SmsCodeTicker : public QObject
{
    Q_OBJECT
public:
    using Factory = std::function<SmsCodeTicker *(QObject *parent)>;

    explicit SmsCodeTicker(QObject *parent = nullptr);
    ~SmsCodeTicker() override;

    // From the installed factory, else a QTimer ticker.
    static SmsCodeTicker *create(QObject *parent);
    // An empty factory restores the QTimer ticker.
    static void setFactory(Factory factory);

    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

Q_SIGNALS:
    void tick();
};
