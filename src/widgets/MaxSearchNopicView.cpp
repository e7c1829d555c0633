#include "widgets/MaxSearchNopicView.h"

#include "platform/ImageView.h"
#include "platform/Label.h"

using namespace platform;

// Puts a 97-square picture with a 97-wide, 20-high caption right below it, both from the same left
// edge: a 320-wide frame gives left = 111.
MaxSearchNopicView::MaxSearchNopicView(const QRect &frame, QWidget *parent)
    : View(frame, parent)
{
    const int left = (frame.width() - 97) / 2;
    auto *picture = new ImageView(QRect(left, 0, 97, 97), this);
    picture->setImageNamed(QStringLiteral("search_nopic"));

    auto *label = new Label(QRect(left, 97, 97, 20), this);
    label->setBackgroundColor(Qt::transparent);
    label->setTextAlignment(Qt::AlignHCenter);
    label->setTextColor(QColor(230, 230, 230));
    label->setFont(Label::systemFont(15));
    label->setText(QStringLiteral("暂无搜索结果"));
}

MaxSearchNopicView::~MaxSearchNopicView() = default;
