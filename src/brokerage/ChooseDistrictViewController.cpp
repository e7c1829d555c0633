/*
 * Builds the district picker as a dimmed full-screen view holding a scroll list. The list has a
 * whole-city row plus one row per district record, copied from MobileData when the list is built.
 * Each row button carries a tag: kWholeCityTag for the whole city, otherwise the record's position
 * plus one. A row press and a touch on the dimmed view both go through closeThen, which fades the
 * view once and only then runs the choice and removes the picker. storeDistricts fills the shared
 * list beforehand from a server answer.
 */
#include "brokerage/ChooseDistrictViewController.h"

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "platform/ScrollView.h"
#include "platform/View.h"
#include "shell/RecordViews.h"
#include "shell/JsonReader.h"
#include "shell/MobileData.h"
#include "shell/ServerAnswer.h"

#include <QEvent>
#include <QJsonArray>
#include <QWidget>

using platform::Button;
using platform::Label;
using platform::View;

namespace {
const QString kWholeCity = QStringLiteral("不限");
}

ChooseDistrictViewController::ChooseDistrictViewController(QObject *parent)
    : platform::ViewController(parent)
{
}

ChooseDistrictViewController::~ChooseDistrictViewController() = default;

void ChooseDistrictViewController::storeDistricts(const ServerAnswer &answer)
{
    QVariantList districts;
    const QJsonArray records = answer.objValueArray();
    for (const QJsonValue &value : records) {
        QVariantMap district = value.toObject().toVariantMap();
        // id and name are overwritten with their text readings, so later code can take them with
        // toString whatever JSON type the server sent.
        district.insert(QStringLiteral("id"), JsonReader::text(value.toObject(), QStringLiteral("id")));
        district.insert(QStringLiteral("name"), JsonReader::text(value.toObject(), QStringLiteral("name")));
        districts.append(district);
    }
    // Replaces the shared list as a whole; an open picker keeps the copy it took when building its
    // rows.
    MobileData::sharedInstance().allDistrictsArray() = districts;
}

void ChooseDistrictViewController::loadView()
{
    setView(new View(QRect(QPoint(0, 0), platform::Device::screenSize()), nullptr));
}

void ChooseDistrictViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    // 0.3 * 255 is 76.5, truncated to an alpha of 76; the event filter lets presses on this
    // backdrop close the picker.
    static_cast<View *>(view())->setBackgroundColor(QColor(0, 0, 0, int(0.3 * 255)));
    view()->installEventFilter(this);
    initDistrict();
}

void ChooseDistrictViewController::initDistrict()
{
    const int width = platform::Device::screenWidth();
    const int height = platform::Device::screenHeight();
    // On a screen 568 high the list starts at y 284 and is 284 high, or 264 high below system
    // version 7.0.
    const int listHeight = height / 2 - (platform::Device::systemVersion() >= 7.0 ? 0 : 20);
    m_scrollView = new platform::ScrollView(QRect(0, height / 2, width, listHeight), view());
    m_scrollView->setObjectName(QStringLiteral("districtList"));
    m_scrollView->setBackgroundColor(Qt::white);

    m_districts = MobileData::sharedInstance().allDistrictsArray();
    addRow(0, kWholeCity, kWholeCityTag, false);
    // A row per district: as many as any city has.
    const int rows = RecordViews::bounded(m_districts.size());
    for (int i = 0; i < rows; ++i) {
        const QString name = m_districts.at(i).toMap().value(QStringLiteral("name")).toString();
        // Positions start at 1 because row 0 is the whole-city row, and the tag equals the
        // position, which chooseDistrict maps back to m_districts[tag - 1].
        addRow(i + 1, name, i + 1, name == m_selectedArea);
    }
    // The content height counts the whole-city row: with 10 district rows it is 46 * 11 = 506.
    m_scrollView->setContentSize(QSizeF(width, kRowHeight * (rows + 1)));
}

Button *ChooseDistrictViewController::addRow(int index, const QString &name, int tag, bool marked)
{
    const int width = platform::Device::screenWidth();
    // The row is placed at kRowHeight * index with no parent and is handed to the scroll view by
    // addSubview at the end.
    auto *row = new View(QRect(0, kRowHeight * index, width, kRowHeight), nullptr);
    row->setBackgroundColor(Qt::white);
    auto *button = new Button(row->rect(), row);
    button->setTag(tag);
    QObject::connect(button, &Button::clicked, this, [this, button] { chooseDistrict(button); });
    auto *label = new Label(QRect(15, 0, width - 15, kRowHeight), row);
    label->setObjectName(QStringLiteral("districtName"));
    label->setTextAlignment(Qt::AlignLeft);
    label->setTextColor(marked ? QColor(27, 186, 21) : QColor(51, 51, 51));
    label->setText(name);
    // A one-pixel separator on the row's last line, which widens with the row.
    auto *line = new View(QRect(0, kRowHeight - 1, width, 1), row);
    line->setBackgroundColor(QColor(0, 0, 0, int(0.15 * 255)));
    line->setAutoresizingMask(View::FlexibleWidth);
    m_scrollView->addSubview(row);
    return button;
}

void ChooseDistrictViewController::chooseDistrict(Button *sender)
{
    // A null sender gives tag 0, which matches no row, so the picker only closes.
    const int tag = sender ? sender->tag() : 0;
    closeThen([this, tag] {
        MobileData &data = MobileData::sharedInstance();
        if (tag == kWholeCityTag) {
            data.setSelectedDistrictName(kWholeCity);
            data.setSelectedDistrictId(QStringLiteral(""));
        } else if (tag >= 1 && tag <= m_districts.size()) {
            const QVariantMap district = m_districts.at(tag - 1).toMap();
            data.setSelectedDistrictName(district.value(QStringLiteral("name")).toString());
            data.setSelectedDistrictId(district.value(QStringLiteral("id")).toString());
        } else {
            return;
        }
        // Handlers of the notification may destroy the picker; the guard keeps m_delegate from
        // being read on a deleted object.
        QPointer<ChooseDistrictViewController> self(this);
        platform::NotificationCenter::defaultCenter().postNotification(QStringLiteral("changeIntentDistrictLabel"));
        if (!self)
            return;
        if (auto *delegate = m_delegate.get())
            delegate->selectedDistrictFinish(MobileData::sharedInstance().selectedDistrictName());
    });
}

bool ChooseDistrictViewController::eventFilter(QObject *watched, QEvent *event)
{
    // A touch on the dimmed area outside the list closes without a choice.
    if (watched == viewIfLoaded() && event->type() == QEvent::MouseButtonPress) {
        // An empty callback: only the fade and removal happen, and returning true keeps the press
        // from going further.
        closeThen({});
        return true;
    }
    return platform::ViewController::eventFilter(watched, event);
}

void ChooseDistrictViewController::closeThen(std::function<void()> then)
{
    // A second press or touch during the fade is ignored, so a picker runs at most one choice.
    if (m_closing)
        return;
    m_closing = true;
    platform::Animator::animateOpacity(view(), 0.0, 300, platform::AnimationCurve::EaseInOut, this,
                                       [this, then = std::move(then)](bool) {
                                           // then() can destroy the picker through the
                                           // notification, so removal is skipped once the guard is
                                           // cleared.
                                           QPointer<ChooseDistrictViewController> self(this);
                                           if (then)
                                               then();
                                           if (self)
                                               removeFromScreen();
                                       });
}

void ChooseDistrictViewController::removeFromScreen()
{
    if (QWidget *root = viewIfLoaded())
        root->hide();
    // A child controller is detached from its parent, and a parentless object deletes itself
    // later; one with only a QObject parent is just hidden and left to that parent.
    if (parentViewController())
        removeFromParentViewController();
    else if (!QObject::parent())
        deleteLater();
}
