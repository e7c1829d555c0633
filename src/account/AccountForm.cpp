/*
 * Static helpers shared by the account screens. They build input rows and buttons, read and end
 * editing in rows, and run ordered checks that stop at the first failure with an alert. Each
 * builder creates its widget as a child of the given parent or row, styles it, shows it and
 * returns it, and the caller keeps the pointer. The code button is placed inside a row and narrows
 * that row's field so the two do not overlap.
 */
#include "account/AccountForm.h"

#include "platform/AlertView.h"
#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/NavigationItem.h"
#include "platform/TextField.h"
#include "platform/ViewController.h"
#include "widgets/MaxTextFieldView.h"

// The caller evaluates every condition when it builds the list, but only the first failure is
// reported. For example, an empty phone fails both the empty check and the 11-digit check, yet
// only "请输入手机号码" is shown. An empty list passes.
bool AccountForm::passes(std::initializer_list<Check> checks)
{
    for (const Check &check : checks) {
        if (check.failed) {
            showAlert(check.message);
            return false;
        }
    }
    return true;
}

void AccountForm::showAlert(const QString &message, platform::AlertViewDelegate *delegate, int tag)
{
    // The alert is created with new and is not kept here. Without a delegate, pressing its button
    // reports nothing back.
    auto *alert = new platform::AlertView(QStringLiteral("提示"), message, delegate, QStringLiteral("确认"));
    // The tag lets a delegate tell which of its alerts was answered; 0 is the default.
    alert->setTag(tag);
    alert->show();
}

MaxTextFieldView *AccountForm::addInputRow(QWidget *parent, const QRect &frame, const QString &icon,
                                           const QString &placeholder, bool secure,
                                           platform::TextFieldDelegate *delegate)
{
    MaxTextFieldView *row = MaxTextFieldView::withIconAndInput(frame, icon, placeholder, parent);
    // A row without a field is still shown and returned, only without the secure setting or
    // delegate.
    if (platform::TextField *field = row->textField()) {
        field->setSecureTextEntry(secure);
        if (delegate)
            field->setDelegate(delegate);
    }
    row->show();
    return row;
}

QString AccountForm::text(const MaxTextFieldView *row)
{
    // A null row or field reads as an empty string, so the callers' isEmpty checks treat it as
    // missing input.
    if (!row || !row->textField())
        return QStringLiteral("");
    return row->textField()->text();
}

void AccountForm::endEditing(const QList<MaxTextFieldView *> &rows)
{
    // Null entries are skipped, so QPointer rows that were already destroyed can be passed in.
    for (MaxTextFieldView *row : rows)
        if (row && row->textField())
            row->textField()->resignFirstResponder();
}

platform::Button *AccountForm::addActionButton(QWidget *parent, const QRect &frame, const QString &title)
{
    auto *button = new platform::Button(frame, parent);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->titleLabel()->setFont(platform::Label::boldSystemFont(17));
    button->setBackgroundColor(actionColor());
    button->setCornerRadius(20);
    button->setBorderColor(QColor(255, 161, 120));
    button->setBorderWidth(2);
    button->show();
    return button;
}

platform::Button *AccountForm::addCodeButton(MaxTextFieldView *row)
{
    // 100 × 43, centred on the row's height.
    auto *button = new platform::Button(QRect(row->width() - 100, (row->height() - 43) / 2, 100, 43), row);
    button->setTitle(QStringLiteral("发送验证码"));
    button->setTitleColor(Qt::white);
    button->setTitleColor(Qt::white, platform::Button::Disabled);
    button->titleLabel()->setFont(platform::Label::boldSystemFont(15));
    button->setBackgroundColor(actionColor());
    button->setCornerRadius(5);
    button->show();
    // The field now ends where the button starts. With a 300-wide row and the field at x 40, the
    // field becomes 300 − 100 − 40 = 160 wide; qMax stops the width going negative on narrow rows.
    if (platform::TextField *field = row->textField())
        field->resize(qMax(0, row->width() - 100 - field->x()), field->height());
    return button;
}

void AccountForm::setBackButton(platform::ViewController *screen, int size, std::function<void()> action)
{
    // The action is moved into the bar item. Callers pass lambdas holding a QPointer, so a press
    // after their screen is gone does nothing.
    screen->navigationItem()->setLeftBarButtonItem(
        platform::BarButtonItem::withImage(QStringLiteral("btn_back"), QSize(size, size), std::move(action)));
}
