// Real-name authentication: the form's checks in order, the ID-card
// uploads, the locked form of an approved broker and the success overlay.
#include "MineFixture.h"

#include "account/RealNameAuthStepOneView.h"
#include "account/RealNameAuthStepTwoView.h"
#include "account/RealNameAuthViewController.h"
#include "platform/ActionSheet.h"
#include "platform/Button.h"
#include "platform/ScrollView.h"
#include "platform/TextField.h"
#include "platform/SegmentedControl.h"
#include "platform/SlideIn.h"
#include "widgets/MaxDatePickView.h"
#include "widgets/MaxTextFieldView.h"
#include "widgets/zovoSingleTextFieldAlertView.h"

#include <QtTest>

using namespace mine;

class RealNameTest : public QObject
{
    Q_OBJECT

private:
    // Fixture reset around every slot. The broker id b1 seen in submissions comes from it.
    MineFixture f;
    // Guarded pointer that becomes null once the form controller is destroyed;
    // uploadsThenSubmissionThenSuccess waits for that.
    QPointer<RealNameAuthViewController> form;

    // Presents a plain root navigation on the host, then slides the form in over it inside its own
    // navigation. The form counts as loaded once its profession request has reached the server.
    void openForm()
    {
        f.navigation = new platform::NavigationController(new platform::ViewController);
        f.host->presentViewController(f.navigation, false);
        form = new RealNameAuthViewController;
        platform::SlideIn::show(new platform::NavigationController(form), f.navigation);
        QVERIFY(f.waitFor(kProfession));
    }
    // Scrolls the button's row to 100 points from the top, capped at the maximum offset. It then
    // taps the button, picks the second of the three sheet entries, and hands a 300x300 picture of
    // the given colour to the picker.
    void upload(const QString &button, QColor color)
    {
        // Scrolled into view first, as a finger would.
        QWidget *target = f.driver->findByName(button);
        auto *scroll = f.driver->find<platform::ScrollView>("myScrollView");
        // Example: a row at y 700 with a maximum offset of 500 scrolls to 500; a row at y 250
        // scrolls to 150.
        scroll->setContentOffset(QPointF(0, qMin(scroll->maximumContentOffset().y(), qreal(target->parentWidget()->y() - 100))));
        ScreenDriver::processEvents();
        f.driver->click(target);
        QVERIFY(ScreenDriver::waitUntil([] { return !platform::ActionSheet::visibleSheets().isEmpty(); }));
        QCOMPARE(platform::ActionSheet::visibleSheets().last()->buttonTitles(), (QStringList{"拍照", "选择本地照片", "取消"}));
        // Index 1 is the middle title checked just above. The sheet is dismissed without
        // animation.
        platform::ActionSheet::visibleSheets().last()->dismissWithClickedButtonIndex(1, false);
        QVERIFY(FakeImagePicker::last());
        FakeImagePicker::last()->pick(MineFixture::picture(300, 300, color));
    }
    // Fills fields cumulatively: upTo n fills the first n of name, birthday, gender, bank, account
    // and ID number, matching the checksInOrder rows.
    void fill(int upTo)
    {
        // A single space passes the name check and is sent untrimmed (see
        // uploadsThenSubmissionThenSuccess).
        if (upTo >= 1) f.typeInto("请输入真实姓名", " ");
        if (upTo >= 2) form->dateSelected("1990-01-02");
        // x 60 on the gender control lands on the second segment, whose text the submission later
        // sends as the gender.
        if (upTo >= 3) f.driver->click(f.driver->findByName("genderSegment"), QPoint(60, 15));
        if (upTo >= 4) f.typeInto("请输入开户银行", "银行");
        if (upTo >= 5) f.typeInto("请输入开户行账号", "6222");
        if (upTo >= 6) f.typeInto("请输入身份证号码", "1101");
    }

private Q_SLOTS:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    // Each row fills one more field and expects the next check's alert. The last two rows reach
    // the photo check and the agreement check.
    void checksInOrder_data()
    {
        QTest::addColumn<int>("filled");
        QTest::addColumn<int>("uploads");
        QTest::addColumn<bool>("untick");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing") << 0 << 0 << false << "请输入姓名";
        QTest::newRow("name") << 1 << 0 << false << "请输入生日";
        QTest::newRow("birthday") << 2 << 0 << false << "请选择性别";
        QTest::newRow("gender") << 3 << 0 << false << "请输入开户银行";
        QTest::newRow("bank") << 4 << 0 << false << "请输入开户银行账号";
        QTest::newRow("account") << 5 << 0 << false << "请输入身份证信息";
        // With only the front photo uploaded, the photo check fails before the agreement is looked
        // at.
        QTest::newRow("front only") << 6 << 1 << false << "请完整上传身份证照片或者重新上传身份证照片";
        // The agreement starts ticked, so one click on btnTermsOfUse clears it.
        QTest::newRow("unticked") << 6 << 2 << true << "请先同意\"认证经纪人协议\"";
    }
    void checksInOrder()
    {
        QFETCH(int, filled);
        QFETCH(int, uploads);
        QFETCH(bool, untick);
        QFETCH(QString, message);
        // Every upload is accepted, so the photo check depends only on how many uploads were made.
        f.server->setAnswer(kUpload, QByteArray(R"({"result":1,"objValue":{"uname":"/up/x.png"}})"));
        openForm();
        fill(filled);
        // The upload's indicator takes the touches until it answers.
        if (uploads >= 1) {
            upload("idCardFrontButton", Qt::red);
            // waitFor with a count waits until that many upload requests have arrived.
            QVERIFY(f.waitFor(kUpload, 1));
        }
        if (uploads >= 2) {
            upload("idCardBackButton", Qt::blue);
            QVERIFY(f.waitFor(kUpload, 2));
        }
        if (untick)
            QVERIFY(f.click("btnTermsOfUse"));
        QVERIFY(f.click("submitButton"));
        QCOMPARE(f.topAlertMessage(), message);
        ScreenDriver::processEvents(30);
        // A failed check sends no submission, even after 30 ms.
        QCOMPARE(f.server->requestCount(kRealInfo), 0);
    }

    void uploadsThenSubmissionThenSuccess()
    {
        f.server->setAnswer(kProfession, QByteArray(R"({"result":1,"objValue":["销售","教师"]})"));
        f.server->setAnswer(kUpload, QByteArray(R"({"result":1,"objValue":{"uname":"/up/a.png"}})"));
        openForm();
        // The profession list keeps the order of the objValue array.
        QCOMPARE(form->professionArray(), (QStringList{"销售", "教师"}));
        fill(6);
        upload("idCardFrontButton", Qt::red);
        QVERIFY(f.waitFor(kUpload, 1));
        // The second upload gets its own answer, so the two stored URLs can be told apart.
        f.server->setAnswer(kUpload, QByteArray(R"({"result":1,"objValue":{"uname":"/up/b.png"}})"));
        upload("idCardBackButton", Qt::blue);
        QVERIFY(f.waitFor(kUpload, 2));
        const QList<FakeServer::Request> uploads = f.server->requests(kUpload);
        // The picked 300x300 picture goes out as the attachFile part, scaled to 200x200.
        QCOMPARE(QImage::fromData(uploads.at(0).multipartField("attachFile").data).size(), QSize(200, 200));
        // The front upload's uname becomes the left image URL, the back upload's uname the right
        // one.
        QCOMPARE(MobileData::sharedInstance().leftImageURL(), QStringLiteral("/up/a.png"));
        QCOMPARE(MobileData::sharedInstance().rightImageURL(), QStringLiteral("/up/b.png"));
        QStringList posted;
        // The observers record names in posting order, so the comparisons below also check the
        // sequence.
        for (const char *name : {"reloadMyInfoHomeData_notification", "closePersonalSetMainView_notification"})
            platform::NotificationCenter::defaultCenter().addObserver(
                name, f.host, platform::NotificationCenter::PlainCallback([&posted, name] { posted << name; }));
        f.server->setAnswer(kRealInfo, QByteArray(R"({"result":1,"value":"ok"})"));
        QVERIFY(f.click("submitButton"));
        QVERIFY(f.waitFor(kRealInfo));
        const FakeServer::Request sent = f.server->requests(kRealInfo).first();
        QCOMPARE(sent.query.value("brokerId"), QStringLiteral("b1"));
        // The name is sent untrimmed and agentProfession goes empty because no job was chosen.
        // Birthday is left out of the query even though a date was set.
        QCOMPARE(sent.query.value("name"), QStringLiteral(" "));
        QCOMPARE(sent.query.value("gender"), QStringLiteral("女"));
        QCOMPARE(sent.query.value("idcardImg"), QStringLiteral("/up/a.png"));
        QCOMPARE(sent.query.value("idcardNegImg"), QStringLiteral("/up/b.png"));
        QCOMPARE(sent.query.value("agentProfession"), QString(""));
        QVERIFY(!sent.query.contains("birthday"));
        // Submission posts only the reload notification. The close notification follows the
        // overlay's OK button, which also destroys the form.
        QCOMPARE(posted, QStringList{"reloadMyInfoHomeData_notification"});
        QVERIFY(f.driver->findByText("恭喜您提交成功，\n我们将在1～3个工作日进行审核。"));
        QVERIFY(f.click("successOKButton"));
        QVERIFY(ScreenDriver::waitUntil([this] { return !form; }));
        QCOMPARE(posted, (QStringList{"reloadMyInfoHomeData_notification", "closePersonalSetMainView_notification"}));
    }

    void refusedSubmissionKeepsTheForm()
    {
        MobileData::sharedInstance().setLeftImageURL("/old.png"); // cleared when the form opens
        openForm();
        QVERIFY(MobileData::sharedInstance().leftImageURL().isEmpty());
        // A refused upload shows the server's value text as the alert.
        f.server->setAnswer(kUpload, QByteArray(R"({"result":0,"value":"图片格式不对"})"));
        upload("idCardFrontButton", Qt::red);
        QVERIFY(f.waitFor(kUpload));
        QCOMPARE(f.topAlertMessage(), QStringLiteral("图片格式不对"));
    }

    void approvedBrokerGetsALockedForm()
    {
        // Approval state "2" gives the locked form.
        MobileData::sharedInstance().brokerInfoModel()._approveState = QStringLiteral("2");
        openForm();
        QVERIFY(form->isLocked());
        // Identity, photo, bank and wechat rows are disabled. Job, QQ, email, terms and submit
        // stay enabled.
        for (const char *name : {"view_realName", "view_Birthday", "genderSegment", "view_IDNO", "idCardFrontButton",
                                 "idCardBackButton", "view_BankName", "view_BankNO", "view_weixinhao"})
            QVERIFY2(!f.driver->findByName(name)->isEnabled(), name);
        for (const char *name : {"view_job", "view_QQhao", "view_email", "btnTermsOfUse", "submitButton"})
            QVERIFY2(f.driver->findByName(name)->isEnabled(), name);
        // Submit still runs the local checks; here the name check is the first to fail.
        QVERIFY(f.click("submitButton"));
        QCOMPARE(f.topAlertMessage(), QStringLiteral("请输入姓名"));
    }

    // Locked rows take no tap, wherever on the row the finger lands; the
    // rows left active still open their pop-ups.
    void lockedRowsIgnoreEveryTap_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("opens");
        // Four tap spots for each of the two locked rows, plus one tap on the active QQ row.
        for (const char *where : {"centre", "icon", "title", "detail"}) {
            QTest::addRow("birthday %s", where) << "view_Birthday" << where << false;
            QTest::addRow("wechat %s", where) << "view_weixinhao" << where << false;
        }
        QTest::newRow("qq stays active") << "view_QQhao" << "centre" << true;
    }
    void lockedRowsIgnoreEveryTap()
    {
        QFETCH(QString, row);
        QFETCH(QString, where);
        QFETCH(bool, opens);
        MobileData::sharedInstance().brokerInfoModel()._approveState = QStringLiteral("2");
        openForm();
        auto *target = f.driver->find<MaxTextFieldView>(row);
        QVERIFY(target);
        auto *scroll = f.driver->find<platform::ScrollView>("myScrollView");
        // Same scroll rule as in upload, using the row's own y.
        scroll->setContentOffset(QPointF(0, qMin(scroll->maximumContentOffset().y(), qreal(target->y() - 100))));
        ScreenDriver::processEvents();
        QWidget *part = target;
        if (where == QLatin1String("icon"))
            part = target->iconView();
        else if (where == QLatin1String("title"))
            part = target->textLabel();
        else if (where == QLatin1String("detail"))
            part = target->detailLabel() ? static_cast<QWidget *>(target->detailLabel())
                                         : static_cast<QWidget *>(target->textField());
        QVERIFY(part);
        f.driver->click(part);
        ScreenDriver::processEvents(100);
        // A pop-up counts as shown when any date picker or single-field dialog is visible.
        const auto shown = [&] {
            for (auto *picker : f.driver->findAll<MaxDatePickView>())
                if (picker->isVisible())
                    return true;
            for (auto *dialog : f.driver->findAll<zovoSingleTextFieldAlertView>())
                if (dialog->isVisible())
                    return true;
            return false;
        };
        if (opens) {
            QVERIFY(ScreenDriver::waitUntil(shown));
        } else {
            QVERIFY(!shown());
            // Whichever row was tapped, the birthday row's detail stays empty, so no date was
            // written either.
            QCOMPARE(f.driver->find<MaxTextFieldView>("view_Birthday")->detailLabel()->text(), QString());
        }
    }

    // The two-step form views: a tap on a gender segment writes its text;
    // an index outside the two segments leaves the field as it is.
    void stepOneGenderActionWritesTheChosenSegment()
    {
        platform::Window *window = f.driver->window();
        // Built directly on the window, outside any form controller.
        auto *step = new RealNameAuthStepOneView(QRect(0, 0, 320, 400), window);
        step->show();
        ScreenDriver::processEvents();
        QCOMPARE(step->txtGender()->text(), QString());
        // On the 320-wide view, x 60 picks the second segment and x 20 the first.
        f.driver->click(step->segGender(), QPoint(60, 15));
        QCOMPARE(step->txtGender()->text(), QStringLiteral("女"));
        f.driver->click(step->segGender(), QPoint(20, 15));
        QCOMPARE(step->txtGender()->text(), QStringLiteral("男"));
        // Indexes 2 and -1 lie outside the two segments, so the text stays as the last tap set it.
        step->GenderChange(2);
        step->GenderChange(-1);
        QCOMPARE(step->txtGender()->text(), QStringLiteral("男"));

        // The page spans the view and scrolls 100 points beyond it, also after a resize.
        QCOMPARE(step->scrollContent()->geometry(), QRect(0, 0, 320, 400));
        // Example: a height of 400 gives a content height of 500; after the resize to 250 it gives
        // 350, and the width follows the view.
        QCOMPARE(step->scrollContent()->contentSize(), QSizeF(320, 500));
        step->resize(300, 250);
        QCOMPARE(step->scrollContent()->geometry(), QRect(0, 0, 300, 250));
        QCOMPARE(step->scrollContent()->contentSize(), QSizeF(300, 350));
        // Each named part must exist once the view is built.
        for (QObject *part : std::initializer_list<QObject *>{step->txtName(), step->txtBankName(), step->txtBirthday(),
                                  step->txtBankNo(), step->txtIdCardNum(), step->btnSubmit(), step->btnNextStep(),
                                  step->imageLeft(), step->imageRight()})
            QVERIFY(part);
        delete step;

        // For the second step view only its submit button and ID number field are checked.
        auto *two = new RealNameAuthStepTwoView(QRect(0, 0, 320, 200), window);
        QVERIFY(two->btnSubmit());
        QVERIFY(two->txtIdCardNum());
        delete two;
    }
};

QTEST_MAIN(RealNameTest)
#include "tst_realname.moc"
