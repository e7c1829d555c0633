#pragma once

#include "platform/Label.h"

#include <QRect>
#include <QString>

class QWidget;

// Small pieces the commission, points and message screens share.
class EarningsLook
{
public:
    // A clear label in the system font of that size.
    static platform::Label *label(const QRect &frame, QWidget *parent, qreal fontSize,
                                  const QString &objectName = QString());
    // The alert "提示" with the server's or the screen's message and "确认".
    static void showAlert(const QString &message);
};
