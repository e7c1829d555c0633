#pragma once

#include "platform/Label.h"

#include <QColor>

// A one-line label whose text ("128次") shows the first occurrence of a
// number in its own colour, the rest in the label's colour.
class BuildDetailCountLabel : public platform::Label
{
    Q_OBJECT
public:
    BuildDetailCountLabel(const QRect &frame, QWidget *parent);
    ~BuildDetailCountLabel() override;

    // `format` holds one "%@", replaced by `number`.
    void setCount(const QString &format, const QString &number, const QColor &numberColor);
    QString highlightedText() const { return m_number; }
    // Where the coloured part starts in text() (-1: nothing coloured).
    int highlightStart() const { return m_start; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_number;
    QColor m_numberColor;
    int m_start = -1;
};
