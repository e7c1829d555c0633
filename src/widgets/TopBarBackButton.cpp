/*
 * Makes a back button holding a child picture view, and finds that view again later. make gives
 * the picture view a fixed object name, and picture() looks for that name among the button's
 * direct children only. Both therefore depend on the same kBackPictureName, and renaming or
 * reparenting the view breaks the lookup.
 */
#include "widgets/TopBarBackButton.h"

#include "platform/Button.h"
#include "platform/ImageView.h"

const QString TopBarBackButton::kPictureName = QStringLiteral("btn_back.png");

namespace {
const char *const kBackPictureName = "topBarBackPicture";
}

platform::Button *TopBarBackButton::make(QWidget *parent, const QRect &frame, const QSize &pictureSize,
                                         const QString &objectName, QPoint pictureAt)
{
    auto *button = new platform::Button(frame, parent);
    button->setObjectName(objectName);
    // (-1, -1) means no place was given, and an explicit (-1, -1) is treated the same way. The
    // picture is then centred; for example, a 44 by 44 frame with a 30 by 30 picture puts it at
    // (7, 7).
    if (pictureAt == QPoint(-1, -1))
        pictureAt = QPoint((frame.width() - pictureSize.width()) / 2, (frame.height() - pictureSize.height()) / 2);
    // A picture view of its own: the button's picture layout would fit the
    // picture's own shape, not the size asked for.
    auto *picture = new platform::ImageView(QRect(pictureAt, pictureSize), button);
    picture->setObjectName(QLatin1String(kBackPictureName));
    picture->setContentMode(platform::ContentMode::ScaleToFill);
    picture->setImageNamed(kPictureName);
    return button;
}

platform::ImageView *TopBarBackButton::picture(const platform::Button *button)
{
    return button ? button->findChild<platform::ImageView *>(QLatin1String(kBackPictureName), Qt::FindDirectChildrenOnly)
                  : nullptr;
}
