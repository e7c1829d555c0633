#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace platform {
class Button;
class ImageView;
} // namespace platform

// The back button of a screen that draws its own top bar (the project
// list, the city chooser, the hot news, the tools...): a button of a given
// frame holding the picture "btn_back.png" drawn at exactly the size the
// screen gives, whatever the picture file's own size. Bar buttons of a
// navigation bar are BarButtonItem::withImage instead.
class TopBarBackButton
{
public:
    static const QString kPictureName;

    // `pictureAt` is the picture's place inside the button; when not given
    // the picture is centred in it.
    static platform::Button *make(QWidget *parent, const QRect &frame, const QSize &pictureSize,
                                  const QString &objectName, QPoint pictureAt = QPoint(-1, -1));
    // The picture view of a button made by make().
    static platform::ImageView *picture(const platform::Button *button);
};
