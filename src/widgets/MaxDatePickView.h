#pragma once

#include "widgets/DateWheelPicker.h"
#include "platform/DelegatePointer.h"

#include "platform/View.h"

#include <QPointer>


// Hears the day chosen in a date popup: "yyyy-MM-dd", or the empty text
// when "清除" was pressed.
class MaxDatePickViewDelegate
{
public:
    virtual ~MaxDatePickViewDelegate() = default;
    virtual void dateSelected(const QString &date) = 0;
};

// The date popup: a dark full-screen overlay with a grey card holding a
// date wheel (opening on the current day) and the buttons "取消", "完成"
// and "清除".
//
// Life: the popup with a delegate joins the key window at once (which owns
// it from then on), invisible until show() springs the card open; any button
// fades it out and deletes it. The delegate is not kept alive by the popup
// and is never called once destroyed. Without a key window the popup stays
// parentless and its creator must delete it. The variant without a delegate
// (only "取消" and "完成", card at full size) is placed by its creator.
class MaxDatePickView : public platform::View
{
    Q_OBJECT
public:
    // Owners pass the main screen's bounds.
    MaxDatePickView(const QRect &frame, MaxDatePickViewDelegate *delegate);
    // The two-button variant without an owner; it does not join the window.
    explicit MaxDatePickView(const QRect &frame);
    ~MaxDatePickView() override;

    DateWheelPicker *myDatePicker() const { return m_myDatePicker; }
    platform::View *contentView() const { return m_contentView; }
    MaxDatePickViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(MaxDatePickViewDelegate *delegate) { m_delegate = delegate; }
    qreal contentOldWith() const { return m_contentOldWith; }
    qreal contentOldHeight() const { return m_contentOldHeight; }

    // Springs the card open.
    void show();
    // Fades out in 0.3 s, then leaves the window and is deleted.
    void dismiss();

    // "完成": reports the wheel's day as "yyyy-MM-dd", then dismisses.
    void okPress();
    // "清除": reports the empty text, then dismisses.
    void clearPress();
    // "取消": dismisses; the owner is not told.
    void cancelPress();

    // Spring of the card's opening.
    static constexpr const char *kShowDatePickView = "kShowDatePickView";
    static constexpr double kSpringBounciness = 10;
    static constexpr double kSpringSpeed = 20;

private:
    void buildCard(bool withClear);
    void singleTap();

    QPointer<DateWheelPicker> m_myDatePicker;
    QPointer<platform::View> m_contentView;
    platform::DelegatePointer<MaxDatePickViewDelegate> m_delegate;
    qreal m_contentOldWith = 0;
    qreal m_contentOldHeight = 0;
    bool m_dismissing = false;
};
