// A small application for tst_closerequest: the platform window with one
// thing on screen (named by the first argument), as the broker shows it.
// Prints "ready <window id>" once the window is up; the test then sends the
// window manager's close request and expects the program to end.
//
//   idle        nothing but the window
//   alert       an alert up
//   indicator   a loading indicator up
//   editing     a text field being edited
//   slide-in    a screen sliding in (animations at their own speed)
//   early-alert an alert shown before the window existed (a window of its own)
//   wait        a nested wait (keychain, blocking request) running when the
//               request comes
#include "platform/AlertView.h"
#include "platform/Images.h"
#include "platform/ProgressHUD.h"
#include "platform/SlideIn.h"
#include "platform/TextField.h"
#include "platform/ViewController.h"
#include "platform/Window.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    platform::ensureResources();
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("idle");

    if (mode == QLatin1String("early-alert"))
        (new platform::AlertView(QString(), QStringLiteral("初始化信息失败，请稍后重试"), nullptr,
                                 QStringLiteral("确定")))
            ->show();

    platform::Window window;
    auto *root = new platform::ViewController;
    window.setRootViewController(root);
    window.makeKeyAndVisible();

    if (mode == QLatin1String("alert")) {
        (new platform::AlertView(QStringLiteral("提示"), QStringLiteral("是否确认申请佣金?"), nullptr,
                                 QStringLiteral("确认"), {QStringLiteral("取消")}))
            ->show();
    } else if (mode == QLatin1String("indicator")) {
        auto *hud = new platform::ProgressHUD(root->view());
        hud->setLabelText(QStringLiteral("  加载中  "));
        hud->show(false);
    } else if (mode == QLatin1String("editing")) {
        auto *field = new platform::TextField(QRect(20, 100, 280, 30), root->view());
        field->show();
        field->setText(QStringLiteral("13800000000"));
        field->becomeFirstResponder();
    } else if (mode == QLatin1String("slide-in")) {
        platform::SlideIn::show(new platform::ViewController, root);
    }

    QTimer::singleShot(0, &app, [&window, mode] {
        std::printf("ready %llu\n", static_cast<unsigned long long>(window.winId()));
        std::fflush(stdout);
        if (mode == QLatin1String("wait")) {
            // As the keychain and blocking requests wait: no user input
            // meanwhile, the close request included.
            QEventLoop loop;
            QTimer::singleShot(1500, &loop, &QEventLoop::quit);
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        }
    });
    return app.exec();
}
