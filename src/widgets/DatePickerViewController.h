#pragma once

#include "widgets/DateWheelPicker.h"
#include "platform/DelegatePointer.h"

#include "platform/View.h"
#include "platform/ViewController.h"

#include <QPointer>


// Hears a booking screen's pickers; both operations are optional.
class recommendRefreshlDelegate
{
public:
    virtual ~recommendRefreshlDelegate() = default;
    virtual void refreshDate() {}
    virtual void refreshBuildingName() {}
};

// A dimmed date screen shown as a child screen: a white panel at the bottom
// with a date wheel and "完成". Choosing stores the day ("yyyy-MM-dd") as
// the booking's visit date (MobileData::selectedTime), moves the screen out
// below the window, tells the delegate (held weakly) refreshDate and
// removes the screen. Open it with platform::SlideIn::show.
class DatePickerViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit DatePickerViewController(QObject *parent = nullptr);
    ~DatePickerViewController() override;

    DateWheelPicker *datePicker() const { return m_datePicker; }
    platform::View *backView() const { return m_backView; }
    void setRecommendDelegate(recommendRefreshlDelegate *delegate) { m_recommendDelegate = delegate; }
    recommendRefreshlDelegate *recommendDelegate() const { return m_recommendDelegate.get(); }

    // "完成".
    void selectDate();

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    QPointer<DateWheelPicker> m_datePicker;
    QPointer<platform::View> m_backView;
    platform::DelegatePointer<recommendRefreshlDelegate> m_recommendDelegate;
    bool m_closing = false;
};
