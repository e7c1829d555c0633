#pragma once

#include <QString>

class QWidget;

// Ready-made view animations. Most add a layer transition (a snapshot
// transition of platform::Transition) to the view; four run a view
// transition block; two run rotate-and-scale effects over a snapshot.
//
// Transition types and subtypes are the texts of the phone's layer
// transitions: "fade", "moveIn", "push", "reveal" and the effects "cube",
// "oglFlip", "suckEffect", "rippleEffect", "cameraIrisHollowOpen",
// "cameraIrisHollowClose", "pageCurl", "pageUnCurl" (drawn as the nearest
// of the four basic ones); subtypes "fromLeft", "fromRight", "fromTop",
// "fromBottom", or empty for none. Timing functions: "linear", "easeIn",
// "easeOut", "easeInEaseOut", "default".
class MaxAnimation
{
public:
    // The values of the last layer transition added (for inspection).
    struct LayerTransition
    {
        QString type;
        QString subtype;
        double duration = 0;
        QString timingFunction;
        bool fillModeForwards = false;
    };
    static LayerTransition lastTransition();

    static void showAnimationType(const QString &type, const QString &subType, double duration,
                                  const QString &timingFunction, QWidget *view);

    static void animationRevealFromBottom(QWidget *view);
    static void animationRevealFromTop(QWidget *view);
    static void animationRevealFromLeft(QWidget *view);
    static void animationRevealFromRight(QWidget *view);
    static void animationEaseIn(QWidget *view);
    static void animationEaseOut(QWidget *view);
    static void animationPushUp(QWidget *view);
    static void animationPushDown(QWidget *view);
    static void animationPushLeft(QWidget *view);
    static void animationPushRight(QWidget *view);
    static void animationMoveUp(QWidget *view, double duration);
    // Runs for 0.4 s whatever `duration` says.
    static void animationMoveDown(QWidget *view, double duration);
    static void animationMoveLeft(QWidget *view);
    static void animationMoveRight(QWidget *view);
    static void animationFlipFromTop(QWidget *view);
    static void animationFlipFromBottom(QWidget *view);
    static void animationCubeFromLeft(QWidget *view);
    static void animationCubeFromRight(QWidget *view);
    static void animationCubeFromTop(QWidget *view);
    static void animationCubeFromBottom(QWidget *view);
    static void animationSuckEffect(QWidget *view);
    static void animationRippleEffect(QWidget *view);
    static void animationCameraOpen(QWidget *view);
    static void animationCameraClose(QWidget *view);

    // View transition blocks (0.35 s).
    static void animationFlipFromLeft(QWidget *view);
    static void animationFlipFromRigh(QWidget *view);
    static void animationCurlUp(QWidget *view);
    static void animationCurlDown(QWidget *view);

    // Shrinks to nothing while turning half a turn, then grows back.
    static void animationRotateAndScaleEffects(QWidget *view);
    // Two turns while shrinking to nothing, then back (autoreversed).
    static void animationRotateAndScaleDownUp(QWidget *view);

private:
    static void addTransition(const QString &type, const QString &subType, double duration,
                              const QString &timingFunction, bool fillForwards, QWidget *view);
};
