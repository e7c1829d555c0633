/*
 * Builds the detail screen for one message from the record passed to setDataDic. It stacks a
 * wrapped title, a date row with its icon, and the wrapped content from top to bottom. Each label
 * is sized to its text before the next one is placed below it. The back button dismisses the
 * screen.
 */
#include "brokerage/MyMessageDetailViewController.h"

#include "brokerage/EarningsLook.h"
#include "platform/BarButtonItem.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationItem.h"
#include "shell/JsonReader.h"

using namespace platform;

MyMessageDetailViewController::MyMessageDetailViewController(QObject *parent)
    : ViewController(parent)
{
}

MyMessageDetailViewController::~MyMessageDetailViewController() = default;

// The record must be set before the view loads, because the labels read it only here.
void MyMessageDetailViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    QWidget *root = view();
    setViewBackgroundColor(Qt::white);
    setTitle(QStringLiteral("详情"));
    navigationItem()->setLeftBarButtonItem(BarButtonItem::withImage(QStringLiteral("btn_back"), QSize(30, 30), [this] {
        backClicked();
    }));

    // Ten points of margin on each side: on a 375-wide screen every label is 355 wide.
    const int width = Device::screenWidth() - 20;
    Label *title = EarningsLook::label(QRect(10, 10, width, 20), root, 17, QStringLiteral("titleLabel"));
    title->setLineBreakMode(LineBreakMode::WordWrap);
    title->setNumberOfLines(10);
    title->setText(JsonReader::text(m_dataDic, QStringLiteral("title")));
    // The title's height comes from sizeThatFits at the fixed width, capped at 10 lines. The date
    // row is placed from this height, so this resize must come first.
    title->resize(width, title->sizeThatFits(QSize(width, 0)).height());

    const int dateTop = title->y() + title->height() + 10;
    auto *icon = new ImageView(QRect(10, dateTop, 10, 10), root);
    icon->setImageNamed(QStringLiteral("ico_date.png"));
    Label *date = EarningsLook::label(QRect(25, dateTop, 200, 10), root, 12, QStringLiteral("dateLabel"));
    date->setTextColor(QColor(160, 160, 160));
    date->setText(JsonReader::text(m_dataDic, QStringLiteral("createTime")));

    // The content starts 20 below the date row's top: the date row is 10 high, then a 10-point
    // gap.
    Label *content = EarningsLook::label(QRect(10, dateTop + 10 + 10, width, 20), root, 16, QStringLiteral("contentLabel"));
    content->setLineBreakMode(LineBreakMode::WordWrap);
    content->setNumberOfLines(1000);
    content->setText(JsonReader::text(m_dataDic, QStringLiteral("content")));
    content->resize(width, content->sizeThatFits(QSize(width, 0)).height());
}

void MyMessageDetailViewController::backClicked()
{
    dismissViewController(true);
}
