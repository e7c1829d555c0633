// Qt's own texts (a text field's context menu, the file dialog of the head
// picture) are in Chinese once the start-up has loaded Qt's translation,
// whatever the desktop's language.
#include "app/QtTranslation.h"
#include "platform/FileImagePicker.h"
#include "platform/TextField.h"
#include "platform/Window.h"
#include "support/ScreenDriver.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

class QtTranslationTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        const QString file = QtTranslation::directory() + QLatin1Char('/') + QtTranslation::fileName()
            + QStringLiteral(".qm");
        if (!QFile::exists(file))
            QSKIP(qPrintable(QStringLiteral("Qt's Chinese translation %1 is not installed (Debian's "
                                            "qt6-translations-l10n): scripts/install-deps.sh installs it")
                                 .arg(file)));
        // The desktop speaks English; the application is Chinese all the same.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(QtTranslation::install());
    }

    // The right-click menu of a field, every item enabled: its texts are
    // Qt's Chinese ones (then a tab and the shortcut).
    void textFieldMenuIsChinese()
    {
        ScreenDriver driver;
        auto *field = new platform::TextField(QRect(10, 100, 300, 40), driver.window());
        field->show();
        field->setFocus();
        driver.type(field, QStringLiteral("张三"));
        field->selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("李四"));
        const QPoint at = field->rect().center();
        QContextMenuEvent open(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
        QApplication::sendEvent(field, &open);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QStringList texts;
        for (QAction *action : menu->actions())
            if (!action->isSeparator())
                texts.append(action->text().section(QLatin1Char('\t'), 0, 0));
        menu->close();
        QCOMPARE(texts, QStringList({QStringLiteral("撤消(&U)"), QStringLiteral("重做(&R)"), QStringLiteral("剪切(&T)"),
                                     QStringLiteral("复制(&C)"), QStringLiteral("粘贴(&P)"), QStringLiteral("删除"),
                                     QStringLiteral("全选")}));
    }

    // The file dialog a head picture is chosen in: its buttons are Chinese.
    void fileDialogIsChinese()
    {
        ScreenDriver driver;
        auto *picker = new platform::FileImagePicker;
        picker->present(nullptr);
        QFileDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = [] {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<QFileDialog *>(top); d && d->isVisible())
                    return d;
            return static_cast<QFileDialog *>(nullptr);
        }()));
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        QVERIFY(buttons);
        QStringList texts;
        for (QAbstractButton *button : buttons->buttons())
            texts.append(button->text());
        texts.sort();
        QStringList expected {QStringLiteral("打开(&O)"), QStringLiteral("取消")};
        expected.sort();
        // Closing it cancels the pick, and the picker goes.
        QPointer<platform::FileImagePicker> gone(picker);
        dialog->reject();
        QTRY_VERIFY(!gone);
        QCOMPARE(texts, expected);
    }
};

QTEST_MAIN(QtTranslationTest)
#include "tst_qttranslation.moc"
