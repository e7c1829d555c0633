#pragma once

#include "platform/Button.h"
#include "platform/TextField.h"
#include "platform/View.h"

#include <QPointer>

// The second page of a two-step real-name form: the ID-card number and the
// submit button. No screen shows it, and it has no behaviour of its own.
class RealNameAuthStepTwoView : public platform::View
{
    Q_OBJECT
public:
    explicit RealNameAuthStepTwoView(const QRect &frame, QWidget *parent = nullptr);
    ~RealNameAuthStepTwoView() override;

    platform::Button *btnSubmit() const { return m_btnSubmit; }
    platform::TextField *txtIdCardNum() const { return m_txtIdCardNum; }

private:
    QPointer<platform::Button> m_btnSubmit;
    QPointer<platform::TextField> m_txtIdCardNum;
};
