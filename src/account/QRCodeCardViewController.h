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
// stack; its back button pops it.
class QRCodeCardViewController : public platform::ViewController
{
    Q_OBJECT
public:
    static constexpr int kCodeSize = 800;

    explicit QRCodeCardViewController(QObject *parent = nullptr);
    ~QRCodeCardViewController() override;

    // The card's picture; null when the text cannot be encoded.
    static QImage cardImage(const QString &text = QStringLiteral("hello"));

    void backPress();

protected:
    void viewDidLoad() override;

private:
    QPointer<platform::ImageView> m_codeView;
};
