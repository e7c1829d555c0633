/*
 * Lays form rows out top to bottom on one form widget. The cursor m_y starts at 10, and each row
 * call places a 40-high row there, then advances it by 50, so rows sit at 10, 60, 110 and so on.
 * Fields, buttons and labels go inside a given row. The submit button goes one gap below the last
 * row without moving the cursor.
 */
#include "brokerage/FormViewLayout.h"

#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/TextField.h"
#include "platform/View.h"
#include "shell/MaxCommonHelper.h"

using namespace platform;

namespace {
constexpr int kX = 10;
constexpr int kWidth = 300;
constexpr int kIconWidth = 36;
constexpr int kButtonWidth = 40;
}

FormViewLayout::FormViewLayout(QWidget *form)
    : m_form(form)
{
}

View *FormViewLayout::row(const QString &name, const QString &icon)
{
    auto *row = new View(QRect(kX, m_y, kWidth, kRowHeight), m_form);
    row->setObjectName(name);
    row->setBackgroundColor(Qt::white);
    auto *picture = new ImageView(QRect(10, 10, 20, 20), row);
    picture->setImageNamed(icon);
    m_y += kRowHeight + kGap;
    return row;
}

TextField *FormViewLayout::field(View *row, const QString &name, const QString &placeholder)
{
    // The field starts after the 36-point icon column and stops before the 40-point button, giving
    // 300 - 36 - 40 = 224 points.
    auto *field = new TextField(QRect(kIconWidth, 0, kWidth - kIconWidth - kButtonWidth, kRowHeight), row);
    field->setObjectName(name);
    field->setPlaceholder(placeholder);
    field->setFont(Label::systemFont(15));
    return field;
}

Button *FormViewLayout::rowButton(View *row, const QString &name, const QString &picture)
{
    auto *button = new Button(QRect(kWidth - kButtonWidth, 0, kButtonWidth, kRowHeight), row);
    button->setObjectName(name);
    button->setImageNamed(picture);
    return button;
}

Label *FormViewLayout::label(View *row, const QString &name, int column)
{
    // Half is (300 - 36) / 2 = 132. Column 0 starts at x 36 and column 1 at x 168, each 127 wide.
    // Any other column value is not bounded and would land further right.
    const int half = (kWidth - kIconWidth) / 2;
    auto *label = new Label(QRect(kIconWidth + column * half, 0, half - 5, kRowHeight), row);
    label->setObjectName(name);
    label->setFont(Label::systemFont(15));
    label->setBackgroundColor(Qt::transparent);
    return label;
}

Button *FormViewLayout::submitButton(const QString &name, const QString &title)
{
    auto *button = new Button(QRect(kX, m_y + kGap, kWidth, kRowHeight), m_form);
    button->setObjectName(name);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    return button;
}

void FormViewLayout::styleRow(View *row)
{
    // A null row is ignored, as is a null button in styleSubmitButton.
    if (row)
        MaxCommonHelper::setViewBorderAndcornerRadius(row);
}

void FormViewLayout::styleSubmitButton(Button *button)
{
    if (!button)
        return;
    button->setCornerRadius(20);
    button->setBorderWidth(2);
    button->setBorderColor(QColor(255, 161, 120));
    button->setBackgroundColor(QColor(242, 90, 37));
}
