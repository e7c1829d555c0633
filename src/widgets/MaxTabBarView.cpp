/*
 * One tab-bar item: an icon with a new-mark dot beside it, a title, a top rule, and a transparent
 * button over the whole item. setSelected() swaps background, title colour and icon, and hides the
 * rule while selected. Button clicks and single-tap recognizers go through singleClicked(), which
 * passes the item's index to the delegate, if one is set.
 */
#include "widgets/MaxTabBarView.h"

#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Images.h"
#include "platform/Label.h"
#include "platform/TapGestureRecognizer.h"

namespace {
const QColor kSelectedBackground(0, 185, 62);
const QColor kUnselectedBackground = QColor::fromRgbF(0.9647, 0.9647, 0.9647);
const QColor kUnselectedTitle = QColor::fromRgbF(0.2, 0.2, 0.2);
const QColor kRuleColour(211, 211, 211);
constexpr int kIconSize = 22;
constexpr int kMarkSize = 8;
} // namespace

MaxTabBarView::MaxTabBarView(const QRect &frame, const QString &unselectedImage, const QString &selectedImage,
                             const QString &title, int index, QWidget *parent)
    : platform::View(frame, parent)
    , m_myIndex(index)
    , m_unSImage(platform::Images::named(unselectedImage))
    , m_sImage(platform::Images::named(selectedImage))
{
    const int w = frame.width();

    // For a 64-wide item the icon sits at x = 21, and the mark at 21 + 22 + 2 = 45, beside the
    // icon's top corner.
    m_imgViewIcon = new platform::ImageView(QRect((w - kIconSize) / 2, 5, kIconSize, kIconSize), this);
    m_imgViewIcon->setContentMode(platform::ContentMode::ScaleAspectFit);

    m_isNew = new platform::ImageView(
        QRect(m_imgViewIcon->x() + m_imgViewIcon->width() + 2, 3, kMarkSize, kMarkSize), this);
    m_isNew->setImageNamed(QStringLiteral("ico_havenew.png"));
    m_isNew->setHidden(true);

    m_lblTitle = new platform::Label(QRect(0, 29, w, 15), this);
    m_lblTitle->setTextAlignment(Qt::AlignHCenter);
    m_lblTitle->setFont(platform::Label::systemFont(11));
    m_lblTitle->setBackgroundColor(Qt::transparent);
    m_lblTitle->setText(title);

    m_line = new platform::View(QRect(0, 0, w, 1), this);
    m_line->setBackgroundColor(kRuleColour);

    // Made last, so it lies above the icon and title and covers the whole item.
    m_button = new platform::Button(QRect(0, 0, w, frame.height()), this);
    m_button->setBackgroundColor(Qt::transparent);
    connect(m_button, &platform::Button::clicked, this, &MaxTabBarView::singleClicked);

    // Applies the unselected look, which also sets the first icon.
    setSelected(false);
}

MaxTabBarView::~MaxTabBarView() = default;

void MaxTabBarView::setDelegate(MaxTabBardelegate *delegate)
{
    m_delegate = delegate;
}

MaxTabBardelegate *MaxTabBarView::delegate() const
{
    return m_delegate.get();
}

bool MaxTabBarView::hasNewMark() const
{
    return !m_isNew->isHidden();
}

QString MaxTabBarView::title() const
{
    return m_lblTitle->text();
}

void MaxTabBarView::setSelected(bool selected)
{
    m_selected = selected;
    if (selected) {
        setBackgroundColor(kSelectedBackground);
        m_lblTitle->setTextColor(Qt::white);
        m_imgViewIcon->setImage(m_sImage);
        m_line->setHidden(true);
    } else {
        setBackgroundColor(kUnselectedBackground);
        m_lblTitle->setTextColor(kUnselectedTitle);
        m_imgViewIcon->setImage(m_unSImage);
        m_line->setHidden(false);
    }
}

void MaxTabBarView::haveNew(bool isNew)
{
    m_isNew->setHidden(!isNew);
}

void MaxTabBarView::singleClicked()
{
    // Without a delegate the tap is dropped.
    if (MaxTabBardelegate *d = delegate())
        d->tabWithIndex(m_myIndex);
}

void MaxTabBarView::uesrSingleClicked(platform::TapGestureRecognizer *recognizer)
{
    // Only recognizers that need exactly one tap are forwarded.
    if (recognizer && recognizer->numberOfTapsRequired() == 1)
        singleClicked();
}

void MaxTabBarView::reSetunselectedImage(const QString &unselectedImage, const QString &selectedImage,
                                         const QString &title)
{
    // Only the stored images and the title change; the icon on screen follows at the next
    // setSelected() call.
    m_unSImage = platform::Images::named(unselectedImage);
    m_sImage = platform::Images::named(selectedImage);
    m_lblTitle->setText(title);
}
