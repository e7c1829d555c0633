/*
 * Gives a form input the shared bordered look, using the view's own properties when it is a
 * platform::View and a style sheet otherwise; a null view is ignored.
 */
#include "shell/UIHelper.h"

#include "platform/View.h"

#include <QWidget>

void UIHelper::setCustomerBoardTextFieldStyle(QWidget *view)
{
    if (!view)
        return;
    if (auto *v = qobject_cast<platform::View *>(view)) {
        v->setBorderColor(QColor(232, 232, 232));
        v->setBorderWidth(1);
        v->setCornerRadius(5);
        v->setBackgroundColor(Qt::white);
        return;
    }
    // The rules are appended, so the widget's earlier style sheet rules stay in place.
    view->setStyleSheet(view->styleSheet()
                        + QStringLiteral("background-color: white; border: 1px solid rgb(232, 232, 232);"
                                         " border-radius: 5px;"));
}
