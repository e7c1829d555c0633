/*
 * A date-choosing child screen. loadView builds a full-screen root with a 260-high white panel
 * holding a "完成" bar, a 1-pixel rule and the wheel. viewDidLoad dims the root. selectDate stores
 * the date, closes the screen downwards and only then notifies the delegate.
 */
#include "widgets/DatePickerViewController.h"

#include "platform/SlideIn.h"
#include "widgets/DateWheelPicker.h"
#include "widgets/KitColors.h"

#include "shell/MobileData.h"

#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/View.h"

using namespace platform;

DatePickerViewController::DatePickerViewController(QObject *parent)
    : ViewController(parent)
{
}

DatePickerViewController::~DatePickerViewController() = default;

void DatePickerViewController::loadView()
{
    const QSize screen = Device::screenSize();
    auto *root = new View(QRect(QPoint(0, 0), screen), nullptr);
    setView(root);

    // The panel at the bottom: a "完成" bar over the wheel.
    const int panelHeight = 260;
    m_backView = new View(QRect(0, screen.height() - panelHeight, screen.width(), panelHeight), root);
    m_backView->setBackgroundColor(Qt::white);

    auto *done = new Button(QRect(screen.width() - 70, 5, 60, 34), m_backView);
    done->setTitle(QStringLiteral("完成"));
    done->setTitleColor(KitColors::pickerGreen());
    done->titleLabel()->setFont(Label::boldSystemFont(17));
    connect(done, &Button::clicked, this, &DatePickerViewController::selectDate);

    auto *rule = new View(QRect(0, 44, screen.width(), 1), m_backView);
    rule->setBackgroundColor(KitColors::rule());

    // The wheel spans y 45 to 250 of the panel, just under the rule at y 44, with 10 spare at each
    // side and at the bottom.
    m_datePicker = new DateWheelPicker(QRect(10, 45, screen.width() - 20, panelHeight - 55), m_backView);
}

void DatePickerViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    if (auto *root = qobject_cast<View *>(view()))
        root->setBackgroundColor(QColor(0, 0, 0, 128));
}

void DatePickerViewController::selectDate()
{
    // m_closing turns repeated taps during the closing animation into no-ops, so the date is
    // stored and the screen closed only once.
    if (m_closing || !m_datePicker)
        return;
    m_closing = true;
    MobileData::sharedInstance().setSelectedTime(m_datePicker->date().toString(QStringLiteral("yyyy-MM-dd")));

    QPointer<DatePickerViewController> self(this);
    // The callback runs after the slide-out, when the controller may already be gone, so it goes
    // through the QPointer and reads the delegate weakly.
    SlideIn::close(this, SlideIn::Exit::Down, [self] {
        if (self)
            if (auto *delegate = self->m_recommendDelegate.get())
                delegate->refreshDate();
    });
}
