#pragma once

#include "platform/ViewController.h"

#include <QImage>
#include <QPointer>

namespace platform {
class ImageView;
}

// The broker's QR card: the code of the fixed text "hello" (800 × 800,
// level H, UTF-8) with the default head picture over its centre at a
// quarter of its size, and the caption under it. Built for a navigation
// stack; its back button pops it. The picture is built on a worker thread
// and shown once it is ready (a frame or so after the screen opens).
class QRCodeCardViewController : public platform::ViewController
{
    Q_OBJECT
public:
    static constexpr int kCodeSize = 800;

    explicit QRCodeCardViewController(QObject *parent = nullptr);
    ~QRCodeCardViewController() override;

    // The card's picture, with the head picture read at the device pixel
    // ratio `ratio`; null when the text cannot be encoded. Safe on any
    // thread.
    static QImage cardImage(qreal ratio, const QString &text = QStringLiteral("hello"));

    void backPress();

protected:
    void viewDidLoad() override;

private:
    QPointer<platform::ImageView> m_codeView;
};
