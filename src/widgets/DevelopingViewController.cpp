/*
 * A placeholder page with a top bar, a back button and a red notice. open slides it in through
 * SlideIn. The back button goes through btnClick, which slides it out to the right once.
 */
#include "widgets/DevelopingViewController.h"

#include "platform/SlideIn.h"

#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/View.h"
#include "widgets/TopBarBackButton.h"

using namespace platform;

DevelopingViewController::DevelopingViewController(QObject *parent)
    : ViewController(parent)
    , m_topHeight(Device::topHeight())
{
}

DevelopingViewController::~DevelopingViewController() = default;

DevelopingViewController *DevelopingViewController::open(ViewController *opener)
{
    // A null opener creates no page and returns nullptr.
    if (!opener)
        return nullptr;
    auto *page = new DevelopingViewController;
    SlideIn::show(page, SlideIn::hostFor(opener));
    return page;
}

void DevelopingViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    QWidget *root = view();
    const int screenWidth = Device::screenWidth();

    // The bar is 44 high below the top offset, so the title and back button both sit 8 below that
    // offset.
    auto *topBar = new View(QRect(0, 0, screenWidth, m_topHeight + 44), root);
    topBar->setBackgroundPatternNamed(QStringLiteral("toptit_bg.png"));

    auto *title = new Label(QRect(40, m_topHeight + 8, 100, 20), topBar);
    title->setText(QStringLiteral("开发中"));
    title->setFont(Label::systemFont(20));
    title->setTextColor(Qt::white);
    title->setTextAlignment(Qt::AlignHCenter);

    // The picture at x = 7.5 on the phone; whole points here.
    auto *back = TopBarBackButton::make(root, QRect(0, m_topHeight + 8, 40, 40), QSize(25, 23),
                                        QStringLiteral("backButton"), QPoint(8, 0));
    connect(back, &Button::clicked, this, &DevelopingViewController::btnClick);

    auto *notice = new Label(QRect(35, m_topHeight + 59, screenWidth - 10, 40), root);
    notice->setText(QStringLiteral("对不起，此页面正在开发中，请稍后..."));
    notice->setFont(Label::boldSystemFont(15));
    notice->setTextColor(Qt::red);
}

void DevelopingViewController::btnClick()
{
    // Repeated back taps during the slide-out are ignored.
    if (m_closing)
        return;
    m_closing = true;
    SlideIn::close(this, SlideIn::Exit::ToRight);
}

void DevelopingViewController::backClicked()
{
    btnClick();
}
