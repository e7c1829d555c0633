/*
 * A green text field whose font depends on whether it is empty. Both constructors run init, which
 * sets the colours, connects textChanged to updateFont and calls it once, so the first font
 * already matches the empty starting text.
 */
#include "widgets/SearchTextField.h"

#include "platform/Label.h"

using namespace platform;

SearchTextField::SearchTextField(QWidget *parent)
    : TextField(parent)
{
    init();
}

SearchTextField::SearchTextField(const QRect &frame, QWidget *parent)
    : TextField(frame, parent)
{
    init();
}

SearchTextField::~SearchTextField() = default;

void SearchTextField::init()
{
    setTextColor(textGreen());
    setPlaceholderColor(textGreen());
    connect(this, &QLineEdit::textChanged, this, &SearchTextField::updateFont);
    updateFont();
}

void SearchTextField::updateFont()
{
    setFont(text().isEmpty() ? Label::boldSystemFont(17) : Label::boldSystemFont(15));
}
