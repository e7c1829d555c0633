#pragma once

#include <QString>

#include <functional>

class QWidget;

// Frames of a slide-in while it opens, with animations on. `open` starts the
// opening (a tap, a call); `sliding` names the view that comes in (nullptr
// while it does not exist yet). Each frame grabs `host` (the view the new
// screen slides over) and compares the part the new view does not cover yet
// with `host` as the opening left it, the new view still beside it: the page
// beneath must not move. The opening runs at the phone's speed on a clock of
// its own that moves kFrameMs per frame, so every frame is taken however busy
// the machine is; the animation speed is back to instant afterwards.
class SlideInFrames
{
public:
    static constexpr int kFrameMs = 16;

    struct Result
    {
        // Frames taken while the new view covered part of the host only.
        int partlyCovered = 0;
        // Empty when every frame showed the page beneath unmoved; otherwise
        // what differed (the first frame that did).
        QString fault;
        // The new view reached x = 0.
        bool arrived = false;
    };

    static Result watch(QWidget *host, const std::function<void()> &open, const std::function<QWidget *()> &sliding);
};
