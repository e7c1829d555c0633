/*
 * Small shared helpers. One makes a clear label in the system font at a given size, and the other
 * shows a confirmation alert.
 */
#include "brokerage/EarningsLook.h"

#include "platform/AlertView.h"
#include "platform/Label.h"

#include <QWidget>

platform::Label *EarningsLook::label(const QRect &frame, QWidget *parent, qreal fontSize, const QString &objectName)
{
    auto *label = new platform::Label(frame, parent);
    label->setFont(platform::Label::systemFont(fontSize));
    label->setBackgroundColor(Qt::transparent);
    // An empty name leaves the label's object name unset.
    if (!objectName.isEmpty())
        label->setObjectName(objectName);
    return label;
}

void EarningsLook::showAlert(const QString &message)
{
    (new platform::AlertView(QStringLiteral("提示"), message, nullptr, QStringLiteral("确认")))->show();
}
