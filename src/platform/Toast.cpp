/*
 * Shows short text-only notices as ProgressHUD widgets on the host window and keeps weak pointers
 * to them in one process-wide list. showTextOnly configures and registers each notice and
 * schedules its own hide and removal, and visibleToasts and visibleMessages read that list back.
 */
#include "platform/Toast.h"

#include "platform/AlertView.h"
#include "platform/ProgressHUD.h"

#include <QPointer>

namespace platform {

namespace {
QList<QPointer<ProgressHUD>> &toastRegistry()
{
    static QList<QPointer<ProgressHUD>> toasts;
    return toasts;
}
} // namespace

ProgressHUD *Toast::showTextOnly(const QString &message)
{
    QWidget *host = AlertView::hostWindow();
    if (!host)
        return nullptr;
    auto *hud = new ProgressHUD(host);
    hud->setObjectName(QStringLiteral("platformToast"));
    hud->setMode(ProgressHUD::Mode::Text);
    hud->setLabelText(message);
    hud->setMargin(kMargin);
    hud->setYOffset(kYOffset);
    hud->setRemoveFromSuperViewOnHide(true);
    // A notice does not stop the user from going on.
    hud->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Drops entries whose notice has already deleted itself, so the list does not grow by one on
    // every call.
    toastRegistry().removeAll(QPointer<ProgressHUD>());
    toastRegistry().append(hud);
    hud->show(true);
    hud->hide(true, kDurationMs);
    return hud;
}

QList<ProgressHUD *> Toast::visibleToasts()
{
    QList<ProgressHUD *> out;
    // The list is in append order, so the result runs oldest first; deleted and already hidden
    // notices are skipped.
    for (const QPointer<ProgressHUD> &hud : std::as_const(toastRegistry()))
        if (hud && hud->isShowing())
            out.append(hud.data());
    return out;
}

QStringList Toast::visibleMessages()
{
    QStringList out;
    const auto toasts = visibleToasts();
    for (ProgressHUD *hud : toasts)
        out.append(hud->labelText());
    return out;
}

} // namespace platform
