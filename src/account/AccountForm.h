#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>

#include <functional>
#include <initializer_list>

class MaxTextFieldView;
class QWidget;

namespace platform {
class AlertViewDelegate;
class Button;
class TextFieldDelegate;
class ViewController;
}

// The shared parts of the account forms: the check-and-alert rule, the
// input rows, the orange buttons and the bar's back button.
class AccountForm
{
public:
    // One check of a form: when `failed`, `message` is shown.
    struct Check
    {
        bool failed;
        QString message;
    };

    // Runs the checks in their order; the first failing one shows the alert
    // "提示" / message / "确认" and the answer is false.
    static bool passes(std::initializer_list<Check> checks);
    // The alert "提示" / message / "确认" (with a delegate and tag if given).
    static void showAlert(const QString &message, platform::AlertViewDelegate *delegate = nullptr,
                          int tag = 0);

    // An input row (icon, placeholder, optional secure entry); its field
    // gets `delegate` when one is given.
    static MaxTextFieldView *addInputRow(QWidget *parent, const QRect &frame, const QString &icon,
                                         const QString &placeholder, bool secure = false,
                                         platform::TextFieldDelegate *delegate = nullptr);
    // The text typed into a row ("" for none).
    static QString text(const MaxTextFieldView *row);
    // Ends editing in the rows (each gives up the focus).
    static void endEditing(const QList<MaxTextFieldView *> &rows);

    // The orange action button: 40 points high, corner radius 20, background
    // (242, 90, 37), border (255, 161, 120) of 2, white title.
    static platform::Button *addActionButton(QWidget *parent, const QRect &frame, const QString &title);
    // The "发送验证码" button (100 × 43) at the right end of a row.
    static platform::Button *addCodeButton(MaxTextFieldView *row);

    // The "btn_back" picture button (size × size) at the left of the bar.
    static void setBackButton(platform::ViewController *screen, int size, std::function<void()> action);
    // The form background of the sub-screens.
    static QColor formBackground() { return QColor(245, 245, 245); }
    static QColor actionColor() { return QColor(242, 90, 37); }
};
