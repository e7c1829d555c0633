#pragma once

#include "platform/TextField.h"

// A text field whose text (bold 15) and placeholder (bold 17) are green
// (41, 184, 40).
class SearchTextField : public platform::TextField
{
    Q_OBJECT
public:
    explicit SearchTextField(QWidget *parent = nullptr);
    SearchTextField(const QRect &frame, QWidget *parent);
    ~SearchTextField() override;

    static QColor textGreen() { return QColor(41, 184, 40); }

private:
    void init();
    // The field draws its placeholder in its own font, so the font follows
    // what is shown.
    void updateFont();
};
