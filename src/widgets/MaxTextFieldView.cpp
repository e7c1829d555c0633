/*
 * Builds the form rows declared in the header through four static factories; each one creates a
 * row of its Kind with the private constructor, then adds child widgets placed from the frame's
 * width and height. The factories share three helpers. addIcon puts a 16 by 16 picture at x 10,
 * addDisclosure puts the arrow at the right edge, and addTapReport attaches a tap recogniser whose
 * action, rowTapped, passes the row's tag to the delegate. addIcon and addDisclosure read the
 * row's own height and width, so the constructor must have given the row its frame first.
 */
#include "widgets/MaxTextFieldView.h"

#include "widgets/KitColors.h"

#include "shell/UIHelper.h"

#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/TextField.h"

using namespace platform;

MaxTextFieldView::MaxTextFieldView(const QRect &frame, QWidget *parent)
    : MaxTextFieldView(Kind::Empty, frame, parent)
{
}

MaxTextFieldView::MaxTextFieldView(Kind kind, const QRect &frame, QWidget *parent)
    : View(frame, parent)
    , m_kind(kind)
{
}

MaxTextFieldView::~MaxTextFieldView() = default;

MaxTextFieldView *MaxTextFieldView::withIconAndDetail(const QRect &frame, const QString &imageIcon,
                                                      const QString &textLabelText,
                                                      const QString &detailLabelText, QWidget *parent)
{
    // The icon fills x 10 to 26, so the title starts at 36 and is 100 wide. The detail starts at
    // 146 and is w - 174 wide, which ends it at w - 28 and leaves room for the disclosure at w -
    // 18 to w - 10. For example, w = 320 gives a detail from 146 to 292 and an arrow from 302 to
    // 310.
    auto *row = new MaxTextFieldView(Kind::IconDetail, frame, parent);
    const int w = frame.width();
    const int h = frame.height();
    row->addIcon(imageIcon);

    // A height of h - 20 leaves a 10-point margin above and below, so a frame 20 or less high
    // leaves the label no height.
    row->m_textLabel = new Label(QRect(36, 10, 100, h - 20), row);
    row->m_textLabel->setText(textLabelText);
    row->m_textLabel->setTextColor(KitColors::green());
    row->m_textLabel->setFont(Label::boldSystemFont(15));

    row->m_detailLabel = new Label(QRect(146, 10, w - 174, h - 20), row);
    row->m_detailLabel->setText(detailLabelText);
    row->m_detailLabel->setTextColor(KitColors::secondaryText());
    row->m_detailLabel->setFont(Label::boldSystemFont(12));
    row->m_detailLabel->setTextAlignment(Qt::AlignRight);

    row->addDisclosure();
    row->addTapReport();
    return row;
}

MaxTextFieldView *MaxTextFieldView::withDetail(const QRect &frame, const QString &textLabelText,
                                               const QString &detailLabelText, QWidget *parent)
{
    auto *row = new MaxTextFieldView(Kind::Detail, frame, parent);
    const int w = frame.width();
    const int h = frame.height();

    row->m_textLabel = new Label(QRect(10, 10, 100, h - 20), row);
    row->m_textLabel->setText(textLabelText);
    row->m_textLabel->setTextColor(KitColors::secondaryText());
    row->m_textLabel->setFont(Label::systemFont(15));

    // With no disclosure, the detail runs from 120 to 10 points before the right edge (w - 130
    // wide), and it is asked to shrink its font rather than reserve room.
    row->m_detailLabel = new Label(QRect(120, 10, w - 130, h - 20), row);
    row->m_detailLabel->setText(detailLabelText);
    row->m_detailLabel->setTextColor(KitColors::green());
    row->m_detailLabel->setFont(Label::systemFont(15));
    row->m_detailLabel->setTextAlignment(Qt::AlignLeft);
    row->m_detailLabel->setAdjustsFontSizeToFitWidth(true);

    row->addTapReport();
    return row;
}

MaxTextFieldView *MaxTextFieldView::withIconAndValue(const QRect &frame, const QString &imageIcon,
                                                     const QString &textLabelText,
                                                     const QString &placeHolder, QWidget *parent)
{
    auto *row = new MaxTextFieldView(Kind::IconValue, frame, parent);
    const int w = frame.width();
    const int h = frame.height();
    row->addIcon(imageIcon);

    row->m_textLabel = new Label(QRect(36, 10, 50, h - 20), row);
    row->m_textLabel->setText(textLabelText);
    row->m_textLabel->setTextColor(KitColors::green());
    row->m_textLabel->setFont(Label::boldSystemFont(15));

    // The field runs from 96 to w - 28, the same right end as the detail of withIconAndDetail,
    // which keeps it clear of the disclosure.
    row->m_textField = new TextField(QRect(96, 10, w - 124, h - 20), row);
    row->m_textField->setPlaceholder(placeHolder);
    row->m_textField->setTextAlignment(Qt::AlignRight);
    row->m_textField->setFont(Label::boldSystemFont(12));
    row->m_textField->setAdjustsFontSizeToFitWidth(true);
    row->m_textField->setBackgroundColor(Qt::transparent);
    // The owner fills the value; a tap goes to the row.
    row->m_textField->setUserInteractionEnabled(false);

    row->addDisclosure();
    row->addTapReport();
    return row;
}

MaxTextFieldView *MaxTextFieldView::withIconAndInput(const QRect &frame, const QString &imageIcon,
                                                     const QString &placeHolder, QWidget *parent)
{
    auto *row = new MaxTextFieldView(Kind::IconInput, frame, parent);
    const int w = frame.width();
    const int h = frame.height();
    row->addIcon(imageIcon);

    // This kind has no title and no disclosure, so the field takes everything from 36 to 10 points
    // before the right edge (w - 46 wide).
    row->m_textField = new TextField(QRect(36, 10, w - 46, h - 20), row);
    row->m_textField->setPlaceholder(placeHolder);
    row->m_textField->setFont(Label::systemFont(15));
    row->m_textField->setAdjustsFontSizeToFitWidth(true);
    row->m_textField->setBackgroundColor(Qt::transparent);

    // No addTapReport here, so taps reach the field for typing and the delegate is never told.
    UIHelper::setCustomerBoardTextFieldStyle(row);
    return row;
}

void MaxTextFieldView::addIcon(const QString &imageIcon)
{
    const int h = height();
    // Integer division centres the icon vertically; for example, h = 44 gives y 14.
    m_iconView = new ImageView(QRect(10, (h - 16) / 2, 16, 16), this);
    m_iconView->setImageNamed(imageIcon);
}

void MaxTextFieldView::addDisclosure()
{
    // 8 x 16, vertically centred, ending 10 points from the right edge.
    m_disclosureView = new ImageView(QRect(width() - 18, (height() - 16) / 2, 8, 16), this);
    m_disclosureView->setImageNamed(QStringLiteral("ico_readmore.png"));
}

void MaxTextFieldView::addTapReport()
{
    // Interaction is enabled on the row itself so that a tap anywhere on it can reach the
    // recogniser attached next.
    setUserInteractionEnabled(true);
    TapGestureRecognizer::attach(this, this, &MaxTextFieldView::rowTapped);
}

void MaxTextFieldView::rowTapped()
{
    // get() is null once the delegate is gone, and the tap is then dropped; the tag is whatever
    // the owner set with setTag.
    if (auto *delegate = m_delegate.get())
        delegate->pressMaxTextFieldWithViewTag(tag());
}
