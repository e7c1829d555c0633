/*
 * Tests a set of small widgets, each built in a fresh ScreenDriver window: the count badge
 * MaxBadgeLabel with its sizing, placement and overhang view, the page dots, a tab view, the empty
 * search view, the price strip, VSTabBar, the developing page, modal transitions, the annotation
 * bubble and the search field. Most checks compare geometry against numbers worked out from the
 * frames given, while drawing is checked by grabbing a widget and sampling pixel colours. hostView
 * gives the badge tests a 200 x 44 parent whose width the expected badge positions derive from,
 * and columnsOf finds a colour along a widget's middle row.
 */
#include "support/ScreenDriver.h"

#include "widgets/DevelopingViewController.h"
#include "widgets/MAXAnnotationView.h"
#include "widgets/MaxBadgeLabel.h"
#include "widgets/MaxSearchNopicView.h"
#include "widgets/MaxUIPageControl.h"
#include "widgets/PriceView.h"
#include "widgets/TabView.h"
#include "widgets/SearchTextField.h"
#include "widgets/VSTabBar.h"
#include "widgets/ViewControllerTransitions.h"

#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Images.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/View.h"
#include "platform/Window.h"

#include <QPointer>
#include <QTest>

using platform::View;

namespace {

class TabBarOwner : public QObject, public VSTabBarDelegate
{
public:
    // Records each index the bar reports, in order.
    void tabBar(VSTabBar *, int selectedItemWithIndex) override { chosen.append(selectedItemWithIndex); }
    QList<int> chosen;
};

// The default 200-point width is what the badge positions in badgePlacement_data and the
// straddling test are computed from.
View *hostView(ScreenDriver &driver, const QRect &frame = QRect(50, 100, 200, 44))
{
    auto *view = new View(frame, driver.window());
    view->show();
    return view;
}

// The x positions of the pixels of `color` in the control's middle row.
QList<int> columnsOf(QWidget *widget, const QColor &color)
{
    // The grab may carry a device pixel ratio; scaling to the widget size makes each x a logical
    // point.
    const QImage image = widget->grab().toImage().scaled(widget->size());
    QList<int> xs;
    const int y = widget->height() / 2;
    for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        // A tolerance under 12 per channel absorbs antialiasing and scaling blends at dot edges.
        if (qAbs(c.red() - color.red()) < 12 && qAbs(c.green() - color.green()) < 12
            && qAbs(c.blue() - color.blue()) < 12)
            xs.append(x);
    }
    return xs;
}

} // namespace

class TestSmallViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void badgeHidesForNoCount_data();
    void badgeHidesForNoCount();
    void badgeSizing();
    void badgePlacement_data();
    void badgePlacement();
    void straddlingBadgeShowsBeyondItsSuperview();
    void pageDotsFollowThePage();
    void pageDotsWithoutPages();
    void tabViewSelection();
    void searchNopicView();
    void longPriceStaysClearOfRecommend();
    void shortPriceFitsItsText();
    void vsTabBarReportsPressedItem();
    void vsTabBarRedrawsNewItems();
    void developingPageSlidesInAndOut();
    void pushDirectionPresentAndDismiss();
    void annotationBubble();
    void searchFieldFonts();
};

void TestSmallViews::badgeHidesForNoCount_data()
{
    QTest::addColumn<QString>("num");
    QTest::addColumn<bool>("shown");
    QTest::newRow("five") << QStringLiteral("5") << true;
    QTest::newRow("twelve") << QStringLiteral("12") << true;
    QTest::newRow("leading digits") << QStringLiteral("3条") << true;
    // A count is shown only when its leading digits make a positive number: "3条" shows, while "0",
    // "-3", "abc", empty and null do not.
    QTest::newRow("zero") << QStringLiteral("0") << false;
    QTest::newRow("empty") << QStringLiteral("") << false;
    QTest::newRow("missing") << QString() << false;
    QTest::newRow("not a number") << QStringLiteral("abc") << false;
    QTest::newRow("negative") << QStringLiteral("-3") << false;
}

void TestSmallViews::badgeHidesForNoCount()
{
    QFETCH(QString, num);
    QFETCH(bool, shown);
    ScreenDriver driver;
    View *host = hostView(driver);
    // Made with count "1", so the badge starts shown before setTextForNum is tried.
    auto *badge = new MaxBadgeLabel(host, QStringLiteral("1"), 0);
    QVERIFY(ScreenDriver::isShown(badge));
    badge->setTextForNum(num, true);
    QCOMPARE(ScreenDriver::isShown(badge), shown);
    // The text is kept as given even when it hides the badge.
    QCOMPARE(badge->text(), num);
    // The same from the moment a badge is made with the count, by either
    // of the two initialisers that take one.
    auto *made = new MaxBadgeLabel(host, num, 0);
    QCOMPARE(ScreenDriver::isShown(made), shown);
    auto *placed = new MaxBadgeLabel(QPoint(2, 2), num, host);
    // Only the hidden case is checked for the point initialiser.
    if (!shown)
        QVERIFY(!ScreenDriver::isShown(placed));
    // Shown again by the next positive count.
    badge->setTextForNum(QStringLiteral("7"), true);
    QVERIFY(ScreenDriver::isShown(badge));
}

void TestSmallViews::badgeSizing()
{
    ScreenDriver driver;
    View *host = hostView(driver);

    // One digit: 15 wide from the initialisers, 15 + 5 from setTextForNum.
    MaxBadgeLabel fromPoint(QPoint(3, 4), QStringLiteral("5"), host);
    QCOMPARE(fromPoint.geometry(), QRect(3, 4, 15, 15));
    auto *badge = new MaxBadgeLabel(host, QStringLiteral("5"), 99);
    QCOMPARE(badge->size(), QSize(15, 15));
    badge->setTextForNum(QStringLiteral("5"), true);
    // 20 = 15 + 5, the extra 5 that setTextForNum adds.
    QCOMPARE(badge->size(), QSize(20, 15));
    QCOMPARE(badge->cornerRadius(), 7.0);
    QCOMPARE(badge->font().pixelSize(), 13);
    QCOMPARE(badge->backgroundColor(), QColor(241, 81, 57));
    QCOMPARE(badge->textColor(), QColor(Qt::white));

    // Wider counts grow with the text: measure + 5.
    const qreal measure = MaxBadgeLabel::measureWidth(QStringLiteral("1234567"));
    QVERIFY(measure > 15);
    badge->setTextForNum(QStringLiteral("1234567"), true);
    // Rounded up: a measure of 48.3 would give 54.
    QCOMPARE(badge->width(), int(std::ceil(measure + 5)));
    MaxBadgeLabel wide(QPoint(0, 0), QStringLiteral("1234567"), host);
    QCOMPARE(wide.width(), int(std::ceil(measure + 5)));

    MaxBadgeLabel plain;
    // A default badge has no width, is 15 high and has no rounding.
    QCOMPARE(plain.geometry(), QRect(0, 0, 0, 15));
    QCOMPARE(plain.cornerRadius(), 0.0);
}

void TestSmallViews::badgePlacement_data()
{
    QTest::addColumn<bool>("inside");
    QTest::addColumn<QPoint>("pos");
    // Host 200 wide, one digit: w = 15.
    QTest::newRow("inside the corner") << true << QPoint(200 - 15 - 15, 2);
    // Straddling: x = int(200 - 7.5 - 5) = 187 and y = -9, above the host's top edge.
    QTest::newRow("straddling the corner") << false << QPoint(int(200 - 7.5 - 5), -9);
}

void TestSmallViews::badgePlacement()
{
    QFETCH(bool, inside);
    QFETCH(QPoint, pos);
    ScreenDriver driver;
    View *host = hostView(driver);
    auto *badge = new MaxBadgeLabel(host, QStringLiteral("2"), 0);
    QCOMPARE(badge->parentWidget(), host);
    // The initialiser with 0 straddles at (int(192.5), -7) = (192, -7), the one with 99 sits
    // inside at (175, 5).
    QCOMPARE(badge->pos(), QPoint(int(200 - 7.5), -7));
    auto *inner = new MaxBadgeLabel(host, QStringLiteral("2"), 99);
    QCOMPARE(inner->pos(), QPoint(200 - 15 - 10, 5));

    badge->setTextForNum(QStringLiteral("3"), inside);
    QCOMPARE(badge->pos(), pos);
}

void TestSmallViews::straddlingBadgeShowsBeyondItsSuperview()
{
    ScreenDriver driver;
    auto *screen = new View(QRect(0, 0, 320, 568), driver.window());
    screen->setBackgroundColor(Qt::white);
    screen->show();
    View *host = hostView(driver, QRect(50, 100, 200, 44));
    host->setParent(screen);
    host->setBackgroundColor(Qt::gray);
    host->show();
    const QColor badgeColor(241, 81, 57);
    // Grabs the whole screen on every call, so each sample sees the latest drawing.
    const auto colourAt = [&](const QPoint &p) { return screen->grab().toImage().pixelColor(p); };
    const auto isBadge = [&](const QColor &c) {
        return qAbs(c.red() - badgeColor.red()) < 12 && qAbs(c.green() - badgeColor.green()) < 12
            && qAbs(c.blue() - badgeColor.blue()) < 12;
    };

    auto *badge = new MaxBadgeLabel(host, QStringLiteral("1"), 0);
    badge->setTextForNum(QStringLiteral("8"), false);
    // (200 - 7.5 - 5, -9) in the host: its top part and right half lie
    // outside the host and are seen all the same.
    QCOMPARE(badge->pos(), QPoint(187, -9));
    ScreenDriver::processEvents();
    // (190, -2) in host coordinates lies above the host's top and (204, 3) right of its right edge
    // at 200, both parts only the overhang can draw.
    const QPoint aboveHost = host->pos() + QPoint(187 + 3, -9 + 7);
    const QPoint rightOfHost = host->pos() + QPoint(187 + 17, -9 + 12);
    QVERIFY(isBadge(colourAt(aboveHost)));
    QVERIFY(isBadge(colourAt(rightOfHost)));
    QVERIFY(badge->overhangView());
    // The overhang lets mouse events through, so it does not take taps meant for widgets beneath
    // it.
    QVERIFY(badge->overhangView()->testAttribute(Qt::WA_TransparentForMouseEvents));

    // Hidden with the badge, and following it when it moves inside.
    badge->setTextForNum(QStringLiteral("0"), false);
    ScreenDriver::processEvents();
    // A count of 0 hides the badge, and its overhang pixels disappear with it.
    QVERIFY(!isBadge(colourAt(aboveHost)));
    badge->setTextForNum(QStringLiteral("3"), false);
    ScreenDriver::processEvents();
    QVERIFY(isBadge(colourAt(aboveHost)));
    badge->setTextForNum(QStringLiteral("3"), true);
    ScreenDriver::processEvents();
    // Moving inside the host removes the overhang view, so nothing is drawn above the host.
    QVERIFY(!badge->overhangView());
    QVERIFY(!isBadge(colourAt(aboveHost)));

    // A badge inside a clipping superview stays clipped, as on the phone.
    auto *clipping = new View(QRect(20, 300, 100, 40), screen);
    clipping->setClipsToBounds(true);
    clipping->show();
    auto *clipped = new MaxBadgeLabel(clipping, QStringLiteral("4"), 0);
    // A superview that clips to its bounds gets no overhang, so the badge stays cut off.
    QVERIFY(!clipped->overhangView());

    // Gone with its superview.
    badge->setTextForNum(QStringLiteral("3"), false);
    QPointer<QWidget> overhang = badge->overhangView();
    QVERIFY(overhang);
    // Deleting the host also deletes the overhang, which nulls the QPointer.
    delete host;
    QVERIFY(!overhang);
}

void TestSmallViews::pageDotsFollowThePage()
{
    ScreenDriver driver;
    auto *dots = new MaxUIPageControl(QRect(0, 200, 320, 37), driver.window());
    dots->setBackgroundColor(Qt::white);
    dots->show();
    dots->setNumberOfPages(4);
    dots->setCurrentPage(2);

    const QPixmap active = platform::Images::named(QStringLiteral("ico_poit_select"));
    const QPixmap inactive = platform::Images::named(QStringLiteral("ico_poit_nomal"));
    QVERIFY(!active.isNull());
    QVERIFY(!inactive.isNull());
    // Dots are compared by cacheKey: dot 2 has the active image and dots 0, 1 and 3 the inactive
    // one.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(dots->imageForDot(i).cacheKey(), (i == 2 ? dots->activeImage() : dots->inactiveImage()).cacheKey());

    // Drawn: exactly one green (active) dot, right of the middle.
    const QColor green(27, 186, 21);
    QList<int> xs = columnsOf(dots, green);
    QVERIFY(!xs.isEmpty());
    // Four dots are centred, so the third lies right of the middle at 160; a spread under 10 means
    // a single green dot.
    QVERIFY(xs.first() > 160);
    QVERIFY(xs.last() - xs.first() < 10);
    const int thirdDot = xs.first();

    // A tap on the right half moves one page; the pictures follow.
    driver.click(dots, QPoint(300, 18));
    // x 300 lies in the right half, so the page advances by one, from 2 to 3.
    QCOMPARE(dots->currentPage(), 3);
    QCOMPARE(dots->imageForDot(3).cacheKey(), dots->activeImage().cacheKey());
    QCOMPARE(dots->imageForDot(2).cacheKey(), dots->inactiveImage().cacheKey());
    xs = columnsOf(dots, green);
    QVERIFY(!xs.isEmpty());
    QVERIFY(xs.first() > thirdDot);

    dots->setCurrentPage(0);
    xs = columnsOf(dots, green);
    QVERIFY(!xs.isEmpty());
    // Page 0 is the first dot, left of the middle.
    QVERIFY(xs.last() < 160);
}

void TestSmallViews::pageDotsWithoutPages()
{
    ScreenDriver driver;
    auto *dots = new MaxUIPageControl(QRect(0, 200, 320, 37), driver.window());
    dots->show();
    dots->setCurrentPage(3);
    // With no pages set, setCurrentPage(3) leaves the page at 0 and no dot image exists.
    QCOMPARE(dots->currentPage(), 0);
    QVERIFY(dots->imageForDot(0).isNull());
}

void TestSmallViews::tabViewSelection()
{
    ScreenDriver driver;
    auto *tab = new TabView(QRect(0, 64, 160, 40), driver.window());
    tab->show();
    tab->lblTitle()->setText(QStringLiteral("全部"));
    // The label is 38 high in a 40-point view, leaving the bottom 2 rows where the selected bar
    // shows.
    QCOMPARE(tab->lblTitle()->geometry(), QRect(0, 0, 161, 38));
    QCOMPARE(tab->button()->geometry(), QRect(0, 0, 160, 40));
    QCOMPARE(tab->lblTitle()->textColor(), QColor(153, 153, 153));
    QCOMPARE(tab->backgroundColor(), QColor(230, 230, 230));

    tab->setSelected(true);
    QCOMPARE(tab->lblTitle()->textColor(), QColor(89, 187, 45));
    QCOMPARE(tab->backgroundColor(), QColor(89, 187, 45));
    // The bar shows under the white title.
    const QImage image = tab->grab().toImage().scaled(tab->size());
    // y 39 lies below the label, in the bar; (5, 5) lies inside the label.
    QCOMPARE(image.pixelColor(80, 39), QColor(89, 187, 45));
    QCOMPARE(image.pixelColor(5, 5), QColor(Qt::white));

    tab->setSelected(false);
    QCOMPARE(tab->lblTitle()->textColor(), QColor(153, 153, 153));
    QCOMPARE(tab->backgroundColor(), QColor(230, 230, 230));
}

void TestSmallViews::searchNopicView()
{
    ScreenDriver driver;
    auto *view = new MaxSearchNopicView(QRect(0, 100, 320, 200), driver.window());
    view->show();
    QWidget *label = driver.findByText(QStringLiteral("暂无搜索结果"), view);
    QVERIFY(label);
    // Centred: x = int((320 - 97) / 2) = 111, with the label directly under the 97-point picture.
    QCOMPARE(label->geometry(), QRect(111, 97, 97, 20));
    auto *picture = driver.find<platform::ImageView>(QString(), view);
    QVERIFY(picture);
    QCOMPARE(picture->geometry(), QRect(111, 0, 97, 97));
    QVERIFY(!picture->image().isNull());
}

void TestSmallViews::longPriceStaysClearOfRecommend()
{
    ScreenDriver driver;
    auto *strip = new PriceView(QRect(0, 300, 320, 50), driver.window());
    strip->show();
    const QString price = QStringLiteral("12345678901234567890元/㎡");
    const qreal fullFontSize = strip->priceLabel()->font().pixelSize();
    // The long price returns 50, equal to the strip's height.
    QCOMPARE(strip->configViewWithPrice(price), 50.0);
    QCOMPARE(strip->priceLabel()->text(), price);
    // The icon ends 10 points before the recommend button, 5 after the label.
    const int iconRight = strip->imageIcon()->x() + strip->imageIcon()->width();
    QCOMPARE(iconRight, strip->recommendNow()->x() - 10);
    QCOMPARE(strip->imageIcon()->x(), strip->priceLabel()->x() + strip->priceLabel()->width() + 5);
    QVERIFY(strip->priceLabel()->adjustsFontSizeToFitWidth());
    // The label shrinks its effective font to fit rather than overlapping the icon.
    QVERIFY(strip->priceLabel()->effectiveFont().pixelSize() < fullFontSize);
}

void TestSmallViews::shortPriceFitsItsText()
{
    ScreenDriver driver;
    auto *strip = new PriceView(QRect(0, 300, 320, 50), driver.window());
    strip->show();
    const QRect before = strip->priceLabel()->geometry();
    const int iconTop = strip->imageIcon()->y();
    strip->configViewWithPrice(QStringLiteral("8000元/㎡"));
    const QSizeF measured = platform::Label::textSize(QStringLiteral("8000元/㎡"), strip->priceLabel()->font(),
                                                      QSizeF(0, before.height()),
                                                      strip->priceLabel()->lineBreakMode());
    // A short price sizes the label to the rounded-up measured width at its own font and height,
    // without shrinking.
    QCOMPARE(strip->priceLabel()->width(), int(std::ceil(measured.width())));
    QCOMPARE(strip->priceLabel()->pos(), before.topLeft());
    QCOMPARE(strip->priceLabel()->height(), before.height());
    QCOMPARE(strip->imageIcon()->x(), strip->priceLabel()->x() + strip->priceLabel()->width() + 5);
    QCOMPARE(strip->imageIcon()->y(), iconTop);
    QVERIFY(!strip->priceLabel()->adjustsFontSizeToFitWidth());
}

void TestSmallViews::vsTabBarReportsPressedItem()
{
    ScreenDriver driver;
    TabBarOwner owner;
    auto *bar = new VSTabBar(QRect(0, 500, 300, 49), driver.window());
    bar->setDelegate(&owner);
    bar->setItems({VSTabBarItem(QStringLiteral("首页")), VSTabBarItem(QStringLiteral("资讯")),
                   VSTabBarItem(QStringLiteral("我的"))});
    bar->show();

    // Three items in 300 points give 100 each, so x 150 lies in item 1; after release nothing
    // stays pressed, so selectedItem reads -1.
    driver.click(bar, QPoint(150, 20));
    QCOMPARE(owner.chosen, QList<int> {1});
    QCOMPARE(bar->currentItemViewed(), 1);
    QCOMPARE(bar->selectedItem(), -1);

    // A touch that ends outside the bar still reports the item pressed.
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, QPoint(250, 20));
    // The press alone marks item 2, and the release 200 points above the bar still reports it.
    QCOMPARE(bar->selectedItem(), 2);
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, QPoint(250, -200));
    QCOMPARE(owner.chosen, (QList<int> {1, 2}));
}

void TestSmallViews::vsTabBarRedrawsNewItems()
{
    ScreenDriver driver;
    auto *bar = new VSTabBar(QRect(0, 500, 300, 49), driver.window());
    bar->show();
    QPixmap picture(20, 20);
    picture.fill(Qt::black);
    bar->setItems({VSTabBarItem(picture, QStringLiteral("一")), VSTabBarItem(picture, QStringLiteral("二"))});
    QCOMPARE(bar->itemsView().size(), 2);
    QVERIFY(driver.findByText(QStringLiteral("一"), bar));

    bar->setItems({VSTabBarItem(QStringLiteral("甲")), VSTabBarItem(QStringLiteral("乙")),
                   VSTabBarItem(QStringLiteral("丙"))});
    ScreenDriver::processEvents();
    QCOMPARE(bar->itemsView().size(), 3);
    // With three items each spans 100 points, so the third starts at 200.
    QCOMPARE(bar->itemsView().at(2)->geometry(), QRect(200, 0, 100, 49));
    QVERIFY(!driver.findByText(QStringLiteral("一"), bar));
    QVERIFY(driver.findByText(QStringLiteral("丙"), bar));
    // Title only: (10, 5, e - 20, H - 5).
    auto *title = driver.findByText(QStringLiteral("丙"), bar);
    // Item 100 wide and bar 49 high give 100 - 20 = 80 and 49 - 5 = 44.
    QCOMPARE(title->geometry(), QRect(10, 5, 80, 44));
}

void TestSmallViews::developingPageSlidesInAndOut()
{
    ScreenDriver driver;
    auto *root = new platform::ViewController;
    auto *nav = new platform::NavigationController(root);
    driver.window()->setRootViewController(nav);
    ScreenDriver::processEvents();

    QPointer<DevelopingViewController> page = DevelopingViewController::open(root);
    QVERIFY(page);
    QCOMPARE(page->parentViewController(), nav);
    // open pushes the page onto the root's navigation controller, and it slides in until its view
    // reaches x 0.
    QTRY_COMPARE(page->view()->pos(), QPoint(0, 0));
    QVERIFY(driver.findByText(QStringLiteral("开发中"), page->view()));
    QWidget *notice = driver.findByText(QStringLiteral("对不起，此页面正在开发中，请稍后..."), page->view());
    QVERIFY(notice);
    QCOMPARE(notice->geometry(), QRect(35, 79, 310, 40));

    // (20, 40) lies on the back button, but childAt may give an inner child, so the loop climbs
    // parents until a Button.
    auto *back = page->view()->childAt(QPoint(20, 40));
    QVERIFY(back);
    while (back && !qobject_cast<platform::Button *>(back))
        back = back->parentWidget();
    QVERIFY(back);
    driver.click(back);
    QTRY_VERIFY(!page);
    // After going back the page is deleted and only the root remains.
    QVERIFY(nav->childViewControllers().size() == 1);
}

void TestSmallViews::pushDirectionPresentAndDismiss()
{
    ScreenDriver driver;
    auto *root = new platform::ViewController;
    driver.window()->setRootViewController(root);
    ScreenDriver::processEvents();

    auto *modal = new platform::ViewController;
    ViewControllerTransitions::presentModalViewController(root, modal, platform::Transition::Subtype::FromRight);
    QCOMPARE(root->presentedViewController(), modal);
    // Input waits for the transition and as long again.
    QVERIFY(ViewControllerTransitions::isIgnoringInteraction());
    // Waits until input is accepted again after the presentation.
    QTRY_VERIFY(!ViewControllerTransitions::isIgnoringInteraction());

    ViewControllerTransitions::dismissModalViewController(root, platform::Transition::Subtype::FromLeft);
    QTRY_VERIFY(!root->presentedViewController());
    QTRY_VERIFY(!ViewControllerTransitions::isIgnoringInteraction());
}

void TestSmallViews::annotationBubble()
{
    ScreenDriver driver;
    auto *bubble = new MAXAnnotationView(QRect(10, 10, 100, 60), driver.window());
    bubble->show();
    const QPainterPath path = MAXAnnotationView::bubblePath(QSizeF(100, 60));
    const QRectF bounds = path.boundingRect();
    // A 100 x 60 size gives a path from 1 to 99 across and 1 to 60 down.
    QCOMPARE(bounds.left(), 1.0);
    QCOMPARE(bounds.top(), 1.0);
    QCOMPARE(bounds.right(), 99.0);
    QCOMPARE(bounds.bottom(), 60.0);
    // The pointer's tip at x = (W - 2) / 2 - 3.
    QVERIFY(path.contains(QPointF(46, 58)));
    // At y 58 the pointer covers x 46 = (100 - 2) / 2 - 3 but not x 20, so the pointer is narrow.
    QVERIFY(!path.contains(QPointF(20, 58)));
    const QImage image = bubble->grab().toImage().scaled(bubble->size());
    // The bubble's centre is drawn with full red.
    QCOMPARE(image.pixelColor(50, 30).red(), 255);
}

void TestSmallViews::searchFieldFonts()
{
    ScreenDriver driver;
    auto *field = new SearchTextField(QRect(10, 100, 200, 30), driver.window());
    field->setPlaceholder(QStringLiteral("搜索楼盘"));
    field->show();
    // The placeholder shows in bold at 17 pixels; typed text switches to 15 pixels and green.
    QCOMPARE(field->font().bold(), true);
    QCOMPARE(field->font().pixelSize(), 17);
    driver.type(field, QStringLiteral("万科"));
    QCOMPARE(field->font().pixelSize(), 15);
    QCOMPARE(field->palette().color(QPalette::Text), QColor(41, 184, 40));
}

QTEST_MAIN(TestSmallViews)
#include "tst_smallviews.moc"
