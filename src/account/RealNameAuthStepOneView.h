#pragma once

#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/ScrollView.h"
#include "platform/SegmentedControl.h"
#include "platform/TextField.h"
#include "platform/View.h"

#include <QPointer>

// The first page of a two-step real-name form: personal, bank and ID-card
// fields on a scroll view, the gender choice and both ID-card pictures.
// No screen shows it; the real-name screen is one form
// (RealNameAuthViewController).
//
// The scroll view always spans the view and scrolls 100 points further than
// its own height; choosing a gender writes "男" or "女" into txtGender.
class RealNameAuthStepOneView : public platform::View
{
    Q_OBJECT
public:
    explicit RealNameAuthStepOneView(const QRect &frame, QWidget *parent = nullptr);
    ~RealNameAuthStepOneView() override;

    platform::TextField *txtName() const { return m_txtName; }
    platform::TextField *txtBankName() const { return m_txtBankName; }
    platform::TextField *txtBirthday() const { return m_txtBirthday; }
    platform::TextField *txtGender() const { return m_txtGender; }
    platform::TextField *txtBankNo() const { return m_txtBankNo; }
    platform::TextField *txtIdCardNum() const { return m_txtIdCardNum; }
    platform::SegmentedControl *segGender() const { return m_segGender; }
    platform::Button *btnSubmit() const { return m_btnSubmit; }
    platform::Button *btnNextStep() const { return m_btnNextStep; }
    platform::ScrollView *scrollContent() const { return m_scrollContent; }
    platform::ImageView *imageLeft() const { return m_imageLeft; }
    platform::ImageView *imageRight() const { return m_imageRight; }

    // The gender segment's action: segment 0 is "男", 1 is "女"; any other
    // index leaves txtGender as it is.
    void GenderChange(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutScrollContent();

    QPointer<platform::TextField> m_txtName;
    QPointer<platform::TextField> m_txtBankName;
    QPointer<platform::TextField> m_txtBirthday;
    QPointer<platform::TextField> m_txtGender;
    QPointer<platform::TextField> m_txtBankNo;
    QPointer<platform::TextField> m_txtIdCardNum;
    QPointer<platform::SegmentedControl> m_segGender;
    QPointer<platform::Button> m_btnSubmit;
    QPointer<platform::Button> m_btnNextStep;
    QPointer<platform::ScrollView> m_scrollContent;
    QPointer<platform::ImageView> m_imageLeft;
    QPointer<platform::ImageView> m_imageRight;
};
