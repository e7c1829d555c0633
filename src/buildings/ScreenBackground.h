#pragma once

#include <QColor>

class QWidget;

// The background colour of a screen's view (a plain widget filled with its
// palette's window colour).
class ScreenBackground
{
public:
    static void set(QWidget *view, const QColor &color);
};
