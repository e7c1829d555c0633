/*
 * Tests the form row widget MaxTextFieldView in its four built-in variants, each made by makeRow
 * from a Kind value inside a ScreenDriver window. The layout test compares the geometry, colours
 * and border of the row's subviews against fixed rectangles worked out for a 300 x 50 row. The tap
 * tests set a tag and a RowOwner delegate before showing the row, then tap points given in row
 * coordinates and compare the tags the owner recorded. goneOwnerIsNotCalled deletes the owner
 * first and expects delegate() to read null before the tap.
 */
#include "support/ScreenDriver.h"

#include "widgets/MaxTextFieldView.h"

#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/TextField.h"
#include "platform/Window.h"

#include <QApplication>
#include <QTest>

namespace {

// Derives from QObject as well as the delegate interface; goneOwnerIsNotCalled expects a row's
// delegate() to become null once such an owner is deleted.
class RowOwner : public QObject, public MaxTextFieldViewDelegate
{
public:
    void pressMaxTextFieldWithViewTag(int tag) override { tags.append(tag); }
    // Tags in the order they arrived: an empty list means no report, and a list of one means
    // exactly one report for one tap.
    QList<int> tags;
};

// Clicks whatever widget lies under `pos` of `root`, as a finger would.
void tapAt(ScreenDriver &driver, QWidget *root, QPoint pos)
{
    // childAt finds the deepest visible child under the point, so the click lands on the label,
    // field or icon there rather than on the row.
    QWidget *target = root->childAt(pos);
    // A point over no child falls back to the row itself, as in the edge taps at (5, 45).
    if (!target)
        target = root;
    // pos is in root coordinates and mapFrom turns it into target coordinates; a title label at
    // (36, 10) hit at (50, 25) receives (14, 15).
    driver.click(target, target->mapFrom(root, pos));
}

// The values act only as switch labels in makeRow, which builds the input row for IconInput and
// for any value it does not list.
enum Kind { IconDetail = 1, Detail = 2, IconValue = 3, IconInput = 4 };

// The default 300 x 50 frame is the one layout_data's expected rectangles are computed for;
// changing it shifts every expected geometry.
MaxTextFieldView *makeRow(int kind, QWidget *parent, const QRect &frame = QRect(0, 100, 300, 50))
{
    switch (kind) {
    case IconDetail:
        return MaxTextFieldView::withIconAndDetail(frame, QStringLiteral("btn_back"), QStringLiteral("昵称"),
                                                   QStringLiteral("张三"), parent);
    case Detail:
        return MaxTextFieldView::withDetail(frame, QStringLiteral("职业"), QStringLiteral("教师"), parent);
    case IconValue:
        return MaxTextFieldView::withIconAndValue(frame, QStringLiteral("btn_back"), QStringLiteral("生日"),
                                                  QStringLiteral("请选择"), parent);
    default:
        return MaxTextFieldView::withIconAndInput(frame, QStringLiteral("btn_back"),
                                                  QStringLiteral("请输入昵称"), parent);
    }
}

} // namespace

class TestFormRow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layout_data();
    void layout();
    void choiceRowsReportTheirTag_data();
    void choiceRowsReportTheirTag();
    void valueRowCannotBeTyped();
    void inputRowEditsAndDoesNotReport();
    void goneOwnerIsNotCalled();
};

void TestFormRow::layout_data()
{
    QTest::addColumn<int>("kind");
    // An invalid QRect in this column marks a variant that has no title label, and titleColor is
    // then not checked.
    QTest::addColumn<QRect>("title");
    QTest::addColumn<QRect>("value");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<bool>("disclosure");
    QTest::addColumn<QColor>("titleColor");

    // Rows with an icon pair with green titles and the plain detail row with grey, as the data
    // rows below show.
    const QColor green(27, 186, 21);
    const QColor grey(102, 102, 102);
    // Row 300 x 50: h - 20 = 30.
    QTest::newRow("icon and detail") << int(IconDetail) << QRect(36, 10, 100, 30) << QRect(146, 10, 126, 30)
                                     << true << true << green;
    // Without an icon the title starts at the 10-point margin instead of 36 (10 + 16 icon + 10
    // gap), and without a disclosure arrow the value runs to 290 = 300 - 10.
    QTest::newRow("detail") << int(Detail) << QRect(10, 10, 100, 30) << QRect(120, 10, 170, 30) << false
                            << false << grey;
    // A title 50 wide ends at 86, so the value starts 10 later at 96 and ends at 272, 10 short of
    // the disclosure arrow at 282.
    QTest::newRow("icon and value") << int(IconValue) << QRect(36, 10, 50, 30) << QRect(96, 10, 176, 30)
                                    << true << true << green;
    // The input row has no title label, so QRect() is passed; its text field alone spans from 36
    // to 290.
    QTest::newRow("icon and input") << int(IconInput) << QRect() << QRect(36, 10, 254, 30) << true << false
                                    << QColor();
}

void TestFormRow::layout()
{
    QFETCH(int, kind);
    QFETCH(QRect, title);
    QFETCH(QRect, value);
    QFETCH(bool, icon);
    QFETCH(bool, disclosure);
    QFETCH(QColor, titleColor);

    ScreenDriver driver;
    MaxTextFieldView *row = makeRow(kind, driver.window());
    row->show();

    if (title.isValid()) {
        QVERIFY(row->textLabel());
        QCOMPARE(row->textLabel()->geometry(), title);
        QCOMPARE(row->textLabel()->textColor(), titleColor);
    } else {
        QVERIFY(!row->textLabel());
    }
    // A row that has a detailLabel is measured by it, otherwise by its textField, so one expected
    // rectangle covers every variant.
    QWidget *valueWidget = row->detailLabel() ? static_cast<QWidget *>(row->detailLabel())
                                              : static_cast<QWidget *>(row->textField());
    QVERIFY(valueWidget);
    QCOMPARE(valueWidget->geometry(), value);

    QCOMPARE(bool(row->iconView()), icon);
    // The 16 x 16 icon sits at x 10 and y 17 = (50 - 16) / 2.
    if (icon)
        QCOMPARE(row->iconView()->geometry(), QRect(10, 17, 16, 16));
    QCOMPARE(bool(row->disclosureView()), disclosure);
    if (disclosure) {
        // 8 x 16, centred, ending 10 points from the right edge.
        QCOMPARE(row->disclosureView()->geometry(), QRect(282, 17, 8, 16));
        QVERIFY(!row->disclosureView()->image().isNull());
    }
    if (kind == IconInput) {
        // The bordered input style.
        QCOMPARE(row->borderColor(), QColor(232, 232, 232));
        QCOMPARE(row->borderWidth(), 1.0);
        QCOMPARE(row->cornerRadius(), 5.0);
    }
}

void TestFormRow::choiceRowsReportTheirTag_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("tag");
    QTest::addColumn<QPoint>("where");

    // Points in row coordinates: (50, 25) lies on the title in both title layouts, (200, 25) on
    // the value column, and (5, 45) in the margin below the icon where no subview lies.
    const QPoint onTitle(50, 25);
    const QPoint onValue(200, 25);
    const QPoint onEdge(5, 45);
    // Three choice kinds times three points give nine data rows; IconInput is left out because
    // taps on it edit instead of reporting.
    for (int kind : {int(IconDetail), int(Detail), int(IconValue)}) {
        const QByteArray name = "kind " + QByteArray::number(kind);
        QTest::newRow(QByteArray(name + " tag 0 on the title").constData()) << kind << 0 << onTitle;
        QTest::newRow(QByteArray(name + " tag 1 on the value").constData()) << kind << 1 << onValue;
        QTest::newRow(QByteArray(name + " tag 8001 on the edge").constData()) << kind << 8001 << onEdge;
    }
}

void TestFormRow::choiceRowsReportTheirTag()
{
    QFETCH(int, kind);
    QFETCH(int, tag);
    QFETCH(QPoint, where);

    ScreenDriver driver;
    RowOwner owner;
    MaxTextFieldView *row = makeRow(kind, driver.window());
    row->setTag(tag);
    row->setDelegate(&owner);
    row->show();

    tapAt(driver, row, where);
    // Exactly one report per tap, carrying the tag set before the delegate.
    QCOMPARE(owner.tags, QList<int> {tag});
}

void TestFormRow::valueRowCannotBeTyped()
{
    ScreenDriver driver;
    RowOwner owner;
    MaxTextFieldView *row = makeRow(IconValue, driver.window());
    row->setTag(3);
    row->setDelegate(&owner);
    row->show();

    // The value field's centre is tapped: the row reports its tag as for any other spot, yet the
    // field must neither edit nor take focus.
    tapAt(driver, row, row->textField()->geometry().center());
    QCOMPARE(owner.tags, QList<int> {3});
    QVERIFY(!row->textField()->isEditing());
    QVERIFY(!row->textField()->hasFocus());
    // Keys go wherever the focus is, never into the value field.
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : driver.window();
    QTest::keyClicks(focus, QStringLiteral("abc"));
    QCOMPARE(row->textField()->text(), QString());

    // Only the owner fills it.
    row->textField()->setText(QStringLiteral("1990-01-01"));
    // Text set in code is what the field shows, found by searching the row for it.
    QCOMPARE(driver.findByText(QStringLiteral("1990-01-01"), row), row->textField());
}

void TestFormRow::inputRowEditsAndDoesNotReport()
{
    ScreenDriver driver;
    RowOwner owner;
    MaxTextFieldView *row = makeRow(IconInput, driver.window());
    row->setTag(7);
    row->setDelegate(&owner);
    row->show();

    // (150, 25) lies on the input field and (20, 5) in the top margin above the icon; neither tap
    // may reach the owner, and typing afterwards must land in the field.
    tapAt(driver, row, QPoint(150, 25));
    tapAt(driver, row, QPoint(20, 5));
    driver.type(row->textField(), QStringLiteral("新名字"));
    QCOMPARE(row->textField()->text(), QStringLiteral("新名字"));
    QVERIFY(row->textField()->isEditing());
    QVERIFY(owner.tags.isEmpty());
}

void TestFormRow::goneOwnerIsNotCalled()
{
    ScreenDriver driver;
    auto owner = std::make_unique<RowOwner>();
    MaxTextFieldView *row = makeRow(IconDetail, driver.window());
    row->setDelegate(owner.get());
    row->show();
    owner.reset();
    // Deleting the owner must already have cleared the row's delegate, before any tap.
    QCOMPARE(row->delegate(), nullptr);
    tapAt(driver, row, QPoint(50, 25)); // must not reach the destroyed owner
}

QTEST_MAIN(TestFormRow)
#include "tst_formrow.moc"
