#pragma once

#include <QPointer>
#include <QWidget>

namespace platform {

// Views built or refilled in one go inside a shown window, shown with one
// show of their container.
//
// Each widget shown inside a visible window (QWidget::show, addSubview)
// makes Qt check where the pointer is, for the enter and leave events a
// widget appearing under it would get; on X that is a round trip to the
// server per widget. Children shown while their container is hidden only
// take the flag, and they appear with it, for one such check in all. A
// batch hides `container` while it lives and shows it again when it ends:
//
//     ShowBatch batch(strip);
//     for (...) { auto *tile = new View(frame, strip); ...; tile->show(); }
//
// It does nothing (the children are shown one by one, as without it) when
// the container is not shown, is a window, holds the keyboard focus, or a
// mouse button is down (hiding it would take the focus or the press away).
// Only for containers of plain views: another screen's view inside would
// see itself disappear and appear.
class ShowBatch
{
public:
    explicit ShowBatch(QWidget *container);
    ~ShowBatch();
    ShowBatch(const ShowBatch &) = delete;
    ShowBatch &operator=(const ShowBatch &) = delete;

private:
    QPointer<QWidget> m_hidden;
};

} // namespace platform
