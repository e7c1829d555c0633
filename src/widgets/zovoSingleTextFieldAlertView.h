#pragma once

#include "platform/DelegatePointer.h"

#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/TextField.h"
#include "platform/View.h"

#include <QPointer>

class zovoSingleTextFieldAlertView;

// Hears the text of a one-field dialog when "确定" is pressed; owners with
// several dialogs tell them apart by the dialog's tag.
class zovoSingleTextFieldAlertViewDelegate
{
public:
    virtual ~zovoSingleTextFieldAlertViewDelegate() = default;
    virtual void clickOKButtonWithTextFieldText(const QString &text,
                                                zovoSingleTextFieldAlertView *alertView) = 0;
};

// The one-field dialog: a dark full-screen overlay with a white card holding
// a title, one rounded text field and the buttons "取消" and "确定".
//
// Life: created without a parent (the creator owns it until show()); show()
// puts it on the key window, which owns it from then on; "确定" (after the
// callback) and "取消" remove it and delete it later. A tap outside the
// controls only closes the keyboard. The owner is not kept alive by the
// dialog: when it is destroyed while the dialog shows, "确定" only closes.
class zovoSingleTextFieldAlertView : public platform::View, public platform::TextFieldDelegate
{
    Q_OBJECT
public:
    // Owners pass the main screen's bounds.
    zovoSingleTextFieldAlertView(const QRect &frame, const QString &title,
                                 zovoSingleTextFieldAlertViewDelegate *delegate,
                                 const QString &defaultText);
    ~zovoSingleTextFieldAlertView() override;

    platform::TextField *textField() const { return m_textField; }
    platform::View *viewContent() const { return m_viewContent; }
    zovoSingleTextFieldAlertViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(zovoSingleTextFieldAlertViewDelegate *delegate) { m_delegate = delegate; }

    // Puts the dialog on the key window and springs the card open.
    void show();
    // Removes the dialog at once (no animation) and deletes it later.
    void dismiss();

    // "确定": reports the text, then dismisses.
    void OKPress();
    // "取消": dismisses; the owner is not told.
    void cancelPress();
    // A tap on the dialog outside the controls: closes the keyboard only.
    void uesrSingleClicked();

    // The card moves up by 100 points while editing, so the keyboard does
    // not cover it.
    void textFieldDidBeginEditing(platform::TextField *textField) override;
    void textFieldDidEndEditing(platform::TextField *textField) override;

    // Spring of the card's opening.
    static constexpr const char *kShowAlert = "kShowAlert";
    static constexpr double kSpringBounciness = 10;
    static constexpr double kSpringSpeed = 20;
    static constexpr int kKeyboardShift = 100;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void centreContent();
    void moveContent(int shift);

    QPointer<platform::TextField> m_textField;
    QPointer<platform::View> m_viewContent;
    platform::DelegatePointer<zovoSingleTextFieldAlertViewDelegate> m_delegate;
    QSize m_contentSize;
    bool m_dismissed = false;
    bool m_waitingForRelease = false;
};
