/*
 * Gives a widget a solid background by having it fill itself with its palette's window colour.
 */
#include "buildings/ScreenBackground.h"

#include <QPalette>
#include <QWidget>

void ScreenBackground::set(QWidget *view, const QColor &color)
{
    if (!view)
        return;
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, color);
    view->setPalette(palette);
}
