#pragma once

#include <QString>

class QWidget;

namespace platform {
class Button;
class Label;
class TextField;
class View;
}

// The arrangement of the recommend and booking form views (what their
// layout files hold): rounded rows 300 points wide, 10 apart, each with an
// icon on the left, then the submit button; and the looks both forms give
// their rows and submit button when they are set up.
class FormViewLayout
{
public:
    static constexpr int kRowHeight = 40;
    static constexpr int kGap = 10;
    static constexpr int kHeight = 400;

    explicit FormViewLayout(QWidget *form);

    // The next row, with its icon.
    platform::View *row(const QString &name, const QString &icon);
    // A text field filling the row (less a button at its right end).
    platform::TextField *field(platform::View *row, const QString &name, const QString &placeholder);
    // A picture button at the row's right end.
    platform::Button *rowButton(platform::View *row, const QString &name, const QString &picture);
    // A label in the left (0) or right (1) half of the row.
    platform::Label *label(platform::View *row, const QString &name, int column);
    // The submit button under the rows.
    platform::Button *submitButton(const QString &name, const QString &title);

    // Corner radius 8 with a 1-point light border.
    static void styleRow(platform::View *row);
    // Corner radius 20, a 2-point border (255, 161, 120), fill (242, 90, 37).
    static void styleSubmitButton(platform::Button *button);

private:
    QWidget *m_form;
    int m_y = kGap;
};
