/*
 * Lays out the customer filter in code and turns its taps into a search. The constructor builds an
 * 80-high, screen-wide view: a date row with two tappable date boxes, and a search row with the
 * field box, a text field and a button. Tapping a date box records which date is wanted and opens
 * a full-screen date picker; dateSelected writes the chosen text into that box and clears the
 * choice. The search button and the keyboard's Search key both go through searchPress. It ends
 * editing, refuses a search text while the field reads 全部, and otherwise hands the four texts to
 * the delegate.
 */
#include "organization/SubOrgCustomerSelectorView.h"

#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/TapGestureRecognizer.h"

namespace {

const QColor kCaptionGrey(120, 120, 120);

// White box used for the two date boxes, the field box and the search text box; its corners are
// rounded later in the constructor.
platform::View *makeBox(const QRect &frame, QWidget *parent, const QString &name)
{
    auto *box = new platform::View(frame, parent);
    box->setObjectName(name);
    box->setBackgroundColor(Qt::white);
    return box;
}

// Gives the filter's captions and value labels one look: the 13-point system font in kCaptionGrey.
platform::Label *makeSelectorLabel(const QRect &frame, QWidget *parent, const QString &name, const QString &text = {})
{
    auto *label = new platform::Label(frame, parent);
    label->setObjectName(name);
    label->setFont(platform::Label::systemFont(13));
    label->setTextColor(kCaptionGrey);
    label->setText(text);
    return label;
}

} // namespace

SubOrgCustomerSelectorView::SubOrgCustomerSelectorView(QWidget *parent)
    : platform::View(QRect(0, 0, platform::Device::screenWidth(), 2 * kDateRowHeight), parent)
{
    setBackgroundColor(Qt::transparent);
    const int w = width();

    // The date row: "时间" start "至" end.
    m_datetimeView = new platform::View(QRect(0, 0, w, kDateRowHeight), this);
    m_datetimeView->setObjectName(QStringLiteral("datetimeView"));
    makeSelectorLabel(QRect(10, 5, 35, 30), m_datetimeView, QString(), QStringLiteral("时间:"));
    // The two equal boxes share what is left after the 45-wide caption, the 25-wide 至 and a 10
    // right margin. On a 320-wide screen, (320 − 80) / 2 = 120, so the start box spans 45–165, 至
    // spans 165–190 and the end box spans 190–310.
    const int boxWidth = (w - 45 - 10 - 25) / 2;
    m_timeBeginView = makeBox(QRect(45, 5, boxWidth, 30), m_datetimeView, QStringLiteral("timeBeginView"));
    m_timeBeginLabel = makeSelectorLabel(QRect(6, 0, boxWidth - 12, 30), m_timeBeginView, QStringLiteral("timeBeginLabel"));
    makeSelectorLabel(QRect(45 + boxWidth, 5, 25, 30), m_datetimeView, QString(), QStringLiteral("至"))
        ->setTextAlignment(Qt::AlignCenter);
    m_timeEndView = makeBox(QRect(70 + boxWidth, 5, boxWidth, 30), m_datetimeView, QStringLiteral("timeEndView"));
    m_timeEndLabel = makeSelectorLabel(QRect(6, 0, boxWidth - 12, 30), m_timeEndView, QStringLiteral("timeEndLabel"));

    // The search row: field, text, button.
    const int y = kDateRowHeight + 5;
    // The search row starts 5 below the date row. The 96-wide field box keeps its label to 75 so
    // the triangle fits at x 83.
    m_typeView = makeBox(QRect(10, y, 96, 30), this, QStringLiteral("typeView"));
    m_typeLabel = makeSelectorLabel(QRect(6, 0, 75, 30), m_typeView, QStringLiteral("typeLabel"));
    m_typeLabel->setAdjustsFontSizeToFitWidth(true);
    auto *triangle = new platform::ImageView(QRect(83, 11, 8, 8), m_typeView);
    triangle->setImageNamed(QStringLiteral("ico_trangle"));
    // The text box spans from 6 past the field box to w − 62. The button spans w − 56 to w − 10,
    // leaving the same 10 right margin as the date row.
    m_searchTextView = makeBox(QRect(112, y, w - 112 - 62, 30), this, QStringLiteral("searchTextView"));
    m_searchTextField = new platform::TextField(QRect(6, 0, m_searchTextView->width() - 12, 30), m_searchTextView);
    m_searchTextField->setObjectName(QStringLiteral("searchTextField"));
    m_searchTextField->setFont(platform::Label::systemFont(13));
    m_searchTextField->setPlaceholder(QStringLiteral("搜索内容"));
    m_searchButton = new platform::Button(QRect(w - 56, y, 46, 30), this);
    m_searchButton->setObjectName(QStringLiteral("searchButton"));
    m_searchButton->setTitle(QStringLiteral("搜索"));
    m_searchButton->setTitleColor(Qt::white);
    m_searchButton->titleLabel()->setFont(platform::Label::systemFont(13));
    m_searchButton->setBackgroundColor(QColor(89, 187, 45));
    m_searchButton->setCornerRadius(2);
    connect(m_searchButton, &platform::Button::clicked, this, &SubOrgCustomerSelectorView::searchPress);

    // Prepared as the layout is loaded.
    for (platform::View *box : {m_timeBeginView.data(), m_timeEndView.data(), m_typeView.data(),
                                m_searchTextView.data()})
        box->setCornerRadius(2);
    // −1 means no date box is waiting for a picked date.
    m_timeSelectedIndex = -1;
    m_timeBeginView->setUserInteractionEnabled(true);
    platform::TapGestureRecognizer::attach(m_timeBeginView, this, &SubOrgCustomerSelectorView::timeBeginTapped);
    m_timeEndView->setUserInteractionEnabled(true);
    platform::TapGestureRecognizer::attach(m_timeEndView, this, &SubOrgCustomerSelectorView::timeEndTapped);
    m_searchTextField->setDelegate(this);
    m_searchTextField->setReturnKeyType(platform::TextField::ReturnKeyType::Search);
}

SubOrgCustomerSelectorView::~SubOrgCustomerSelectorView() = default;

void SubOrgCustomerSelectorView::endEditing()
{
    // Resigns only when the field is editing or focused, so every tap and search can call this.
    if (m_searchTextField->isEditing() || m_searchTextField->hasFocus())
        m_searchTextField->resignFirstResponder();
}

void SubOrgCustomerSelectorView::timeBeginTapped()
{
    chooseDate(0);
}

void SubOrgCustomerSelectorView::timeEndTapped()
{
    chooseDate(1);
}

void SubOrgCustomerSelectorView::chooseDate(int index)
{
    endEditing();
    // The index tells dateSelected which box the picked text belongs to.
    m_timeSelectedIndex = index;
    // The picker covers the whole screen and is a child of this view.
    auto *picker = new MaxDatePickView(QRect(QPoint(0, 0), platform::Device::screenSize()), this);
    picker->show();
}

void SubOrgCustomerSelectorView::dateSelected(const QString &date)
{
    // Any index other than 0 or 1 drops the date. Resetting to −1 afterwards makes a repeated
    // callback do nothing until a box is tapped again.
    if (m_timeSelectedIndex == 0)
        m_timeBeginLabel->setText(date);
    else if (m_timeSelectedIndex == 1)
        m_timeEndLabel->setText(date);
    m_timeSelectedIndex = -1;
}

bool SubOrgCustomerSelectorView::textFieldShouldReturn(platform::TextField *)
{
    endEditing();
    // The keyboard's Search key takes the same path as the button.
    searchPress();
    return true;
}

void SubOrgCustomerSelectorView::searchPress()
{
    endEditing();
    const QString text = m_searchTextField->text();
    // A search text needs a field. With 全部 the alert is shown and the delegate isn't called, while
    // an empty text passes with any field, 全部 included.
    if (!text.isEmpty() && m_typeLabel->text() == QStringLiteral("全部")) {
        auto *alert = new platform::AlertView(QStringLiteral("提示"), QStringLiteral("当输入搜索条件时，请选择一个类型。"),
                                              nullptr, QStringLiteral("确认"));
        alert->show();
        return;
    }
    // The date and field texts go out exactly as the labels show them. With no delegate, nothing
    // is sent.
    if (SubOrgCustomerSelectorViewDelegate *delegate = m_delegate.get())
        delegate->subOrgCustomerSelectorViewSearchPress(m_timeBeginLabel->text(), m_timeEndLabel->text(),
                                                        m_typeLabel->text(), text);
}
