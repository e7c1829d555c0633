/*
 * Hides a visible, non-window container for the batch's lifetime and shows it again at the end. It
 * refuses while a mouse button is down or the keyboard focus is inside the container.
 */
#include "platform/ShowBatch.h"

#include <QApplication>

namespace platform {

ShowBatch::ShowBatch(QWidget *container)
{
    if (!container || container->isWindow() || !container->isVisible())
        return;
    if (QApplication::mouseButtons() != Qt::NoButton)
        return;
    if (QWidget *focus = QApplication::focusWidget(); focus && (focus == container || container->isAncestorOf(focus)))
        return;
    container->hide();
    m_hidden = container;
}

ShowBatch::~ShowBatch()
{
    if (m_hidden)
        m_hidden->show();
}

} // namespace platform
