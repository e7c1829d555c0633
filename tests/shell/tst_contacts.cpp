/*
 * Checks the vCard contact import in three stages. VCardReader::parse turns vCard text into
 * AddressBookPerson records with normalised phone labels. ContactHelper::contactEntries reduces
 * each person to a map with a "name" and, when a mobile number exists, a "phone".
 * ContactHelper::getLocationAddressBook reads the file named in platform::Config, either at once
 * or through a callback run later from the event loop. Config is reset before and after every test
 * and a new ScreenDriver is built for each, so a file path or access flag set in one test is
 * cleared before the next; one six-card fixture feeds both the parser tests and, once written to
 * disk, the file-reading tests.
 */
#include "support/FakeAddressBook.h"
#include "support/ScreenDriver.h"

#include "platform/AddressBook.h"
#include "platform/Config.h"
#include "platform/VCardReader.h"
#include "shell/ContactHelper.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QStandardPaths>
#include <QTest>

using platform::AddressBookPerson;
using platform::VCardReader;

namespace {

// Folded line, escapes, several numbers, labels of every kind, a card
// without names, a 4.0 card with a tel: URI and an Apple custom label.
const char kFixture[] =
    "BEGIN:VCARD\r\n"
    "VERSION:3.0\r\n"
    "N:张;三;;;\r\n"
    "FN:张三\r\n"
    "TEL;TYPE=HOME,VOICE:010-1111\r\n"
    "TEL;TYPE=CELL:13800000001\r\n"
    "TEL;TYPE=CELL,PREF:13800000002\r\n"
    "END:VCARD\r\n"
    "BEGIN:VCARD\r\n"
    "VERSION:3.0\r\n"
    "N:Smith;John;Paul;Dr.;\r\n"
    "TEL;TYPE=WORK:020-2222\r\n"
    "TEL;TYPE=HOME:020-3333\r\n"
    "END:VCARD\r\n"
    "BEGIN:VCARD\r\n"
    "VERSION:3.0\r\n"
    "TEL;TYPE=CELL:13900000003\r\n"
    "END:VCARD\r\n"
    "BEGIN:VCARD\r\n"
    "VERSION:4.0\r\n"
    "FN:Li Si\r\n"
    "N:李;四;小;;\r\n"
    "TEL;VALUE=uri;TYPE=\"cell,voice\":tel:+86-137-0000-0004\r\n"
    "END:VCARD\r\n"
    "BEGIN:VCARD\r\n"
    "VERSION:3.0\r\n"
    "N:O'Neil\\, Jr;Ann;;;\r\n"
    "item1.TEL:13600000005\r\n"
    "item1.X-ABLabel:移动\r\n"
    "TEL;TYPE=FAX,WORK:020-4444\r\n"
    "END:VCARD\r\n"
    "BEGIN:VCARD\r\n"
    "VERSION:3.0\r\n"
    "FN:Only\r\n"
    "  Formatted\r\n"
    "TEL;TYPE=iPhone:13500000006\r\n"
    "TEL;TYPE=CELL:\r\n"
    "END:VCARD\r\n";

// Creates the folder and any missing parents, writes data to contacts.vcf inside it and returns
// that file's path, or an empty string when the file cannot be opened for writing.
// defaultFileInDataFolder relies on this fixed file name being the one read by default from the
// data folder.
QString writeFixture(const QString &folder, const QByteArray &data = QByteArray(kFixture))
{
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/contacts.vcf");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(data);
    return path;
}

} // namespace

// Qt Test runs each private slot as a test, calling init before and cleanup after every test
// function and every data row of a data-driven one.
class TestContacts : public QObject
{
    Q_OBJECT

private:
    // Rebuilt for every test; its dataPath() and homePath() give the folders the file tests read
    // from and write into.
    std::unique_ptr<ScreenDriver> driver;

private Q_SLOTS:
    void init()
    {
        // Settings are reset before the driver is made, so the driver and the test both start from
        // the default settings.
        platform::Config::reset();
        driver = std::make_unique<ScreenDriver>();
    }

    void cleanup()
    {
        // Teardown runs in the reverse order of init, driver first and then settings, so no
        // configured path or denied flag is left for the next test.
        driver.reset();
        platform::Config::reset();
    }

    // Traces the fixture card by card. N gives last, first and middle name in that order, type
    // lists become lower-case labels (HOME,VOICE gives "home", CELL gives "mobile", WORK gives
    // "work"), and phones keep their file order.
    void readsPeopleAndLabels()
    {
        const QList<AddressBookPerson> people = VCardReader::parse(QByteArray(kFixture));
        // Six BEGIN/END pairs give six people, including the third card, which has neither N nor
        // FN.
        QCOMPARE(people.size(), 6);

        QCOMPARE(people[0].lastName, QStringLiteral("张"));
        QCOMPARE(people[0].firstName, QStringLiteral("三"));
        QCOMPARE(people[0].middleName, QString());
        QCOMPARE(people[0].phones.size(), 3);
        QCOMPARE(people[0].phones[0].label, QStringLiteral("home"));
        QCOMPARE(people[0].phones[1].label, QStringLiteral("mobile"));
        // CELL,PREF stays third, so a PREF flag does not move a number forward.
        QCOMPARE(people[0].phones[2].number, QStringLiteral("13800000002"));

        QCOMPARE(people[1].middleName, QStringLiteral("Paul"));
        QCOMPARE(people[1].phones[0].label, QStringLiteral("work"));

        QVERIFY(people[2].lastName.isEmpty() && people[2].firstName.isEmpty());

        // The 4.0 card's tel: URI loses its scheme, and the quoted "cell,voice" list still yields
        // "mobile".
        QCOMPARE(people[3].phones[0].number, QStringLiteral("+86-137-0000-0004"));
        QCOMPARE(people[3].phones[0].label, QStringLiteral("mobile"));

        // The backslash-escaped comma is kept as text instead of splitting the family name.
        QCOMPARE(people[4].lastName, QStringLiteral("O'Neil, Jr"));
        // A grouped item1.X-ABLabel line supplies the label for the item1.TEL number in the same
        // group.
        QCOMPARE(people[4].phones[0].label, QStringLiteral("移动"));
        // FAX together with WORK puts the location first: "work fax".
        QCOMPARE(people[4].phones[1].label, QStringLiteral("work fax"));

        // With no N line, FN fills firstName. The folded continuation "  Formatted" loses one
        // leading space when joined, giving "Only" plus " Formatted".
        QCOMPARE(people[5].firstName, QStringLiteral("Only Formatted"));
        // An unknown type such as iPhone is kept unchanged as the label.
        QCOMPARE(people[5].phones[0].label, QStringLiteral("iPhone"));
    }

    // The rows show that type matching ignores case and that text, voice and pref add nothing, so
    // {"pref","voice"} falls to "other". A fax label is prefixed with its location or with
    // "other", and an X- prefix is stripped to leave the custom text.
    void labelsOfTypes_data()
    {
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QString>("label");
        QTest::newRow("cell") << QStringList{"CELL"} << "mobile";
        QTest::newRow("4.0 mobile text") << QStringList{"text", "cell"} << "mobile";
        QTest::newRow("home fax") << QStringList{"home", "fax"} << "home fax";
        QTest::newRow("bare fax") << QStringList{"FAX"} << "other fax";
        QTest::newRow("pager") << QStringList{"PAGER"} << "pager";
        QTest::newRow("main") << QStringList{"MAIN"} << "main";
        QTest::newRow("pref only") << QStringList{"pref", "voice"} << "other";
        QTest::newRow("none") << QStringList{} << "other";
        QTest::newRow("custom") << QStringList{"X-移动"} << "移动";
    }

    void labelsOfTypes()
    {
        QFETCH(QStringList, types);
        QFETCH(QString, label);
        QCOMPARE(VCardReader::labelForTypes(types), label);
    }

    // A name is lastName, firstName and middleName joined without spaces, so the second card's
    // three name parts run together. The phone is the first number whose label counts as mobile,
    // so the first card yields 13800000001 and not its later PREF number.
    void entriesFollowTheMobileRule()
    {
        const auto entries = ContactHelper::contactEntries(VCardReader::parse(QByteArray(kFixture)));
        QCOMPARE(entries.size(), 6);
        QCOMPARE(entries[0].value("name").toString(), QStringLiteral("张三"));
        QCOMPARE(entries[0].value("phone").toString(), QStringLiteral("13800000001"));
        QCOMPARE(entries[1].value("name").toString(), QStringLiteral("SmithJohnPaul"));
        QVERIFY(!entries[1].contains("phone")); // home and work only
        QCOMPARE(entries[2].value("name").toString(), QString());
        QCOMPARE(entries[2].value("phone").toString(), QStringLiteral("13900000003"));
        // The structured N is preferred over this card's FN line, and its third field, the middle
        // name, is appended last.
        QCOMPARE(entries[3].value("name").toString(), QStringLiteral("李四小"));
        // This card's custom X-ABLabel label counts as mobile for this rule.
        QCOMPARE(entries[4].value("phone").toString(), QStringLiteral("13600000005"));
        // An "iPhone" number is not a mobile entry; the empty mobile entry wins.
        QVERIFY(entries[5].contains("phone"));
        QCOMPARE(entries[5].value("phone").toString(), QString());
    }

    // An N line whose fields are all empty counts as no name, so the entry's name comes from FN
    // instead.
    void emptyStructuredNameFallsBackToFormattedName()
    {
        const auto people = VCardReader::parse(QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nN:;;;;\r\n"
                                                          "FN:王五\r\nTEL;TYPE=CELL:135\r\nEND:VCARD\r\n"));
        QCOMPARE(people.size(), 1);
        const auto entries = ContactHelper::contactEntries(people);
        QCOMPARE(entries[0].value("name").toString(), QStringLiteral("王五"));
        QCOMPARE(entries[0].value("phone").toString(), QStringLiteral("135"));
    }

    // Each bad input yields an empty list: a missing file, a folder, an empty path, text without
    // any BEGIN:VCARD, and a card cut off before END:VCARD. A partly read card is dropped, not
    // returned.
    void missingOrUnreadableFileGivesNobody()
    {
        QVERIFY(VCardReader::readFile(driver->dataPath() + QStringLiteral("/none.vcf")).isEmpty());
        QVERIFY(VCardReader::readFile(driver->dataPath()).isEmpty()); // a folder
        QVERIFY(VCardReader::readFile(QString()).isEmpty());
        QVERIFY(VCardReader::parse(QByteArray("garbage\nno cards here\n")).isEmpty());
        QVERIFY(VCardReader::parse(QByteArray("BEGIN:VCARD\nN:cut;off")).isEmpty());
    }

    // Uses the callback form of getLocationAddressBook, which delivers results to the lambda
    // through the context object. waitUntil keeps events flowing until it has run, and the locals
    // captured by reference outlive that wait.
    void readsTheConfiguredFileWithoutBlocking()
    {
        const QString path = writeFixture(driver->homePath() + QStringLiteral("/cards"));
        // The Config key, not a function argument, decides which file the reader opens.
        platform::Config::instance().setValue(QString::fromLatin1(platform::AddressBook::kFilePathKey), path);
        QObject context;
        QList<QVariantMap> entries;
        bool called = false;
        ContactHelper::getLocationAddressBook(&context, [&](const QList<QVariantMap> &result) {
            entries = result;
            called = true;
        });
        QVERIFY(!called); // answered later, from the event loop
        QVERIFY(ScreenDriver::waitUntil([&] { return called; }));
        QCOMPARE(entries.size(), 6);
        QCOMPARE(entries[0].value("name").toString(), QStringLiteral("张三"));
    }

    void defaultFileInDataFolder()
    {
        // The shipped settings name both keys; their defaults grant access
        // and leave the path to the data folder.
        const platform::Config &config = platform::Config::instance();
        QVERIFY(config.contains(QString::fromLatin1(platform::AddressBook::kFilePathKey)));
        QVERIFY(config.contains(QString::fromLatin1(platform::AddressBook::kAccessDeniedKey)));
        QCOMPARE(platform::AddressBook::instance()->authorizationStatus(),
                 platform::AddressBookAuthorization::Authorized);
        QVERIFY(platform::AddressBook::filePath().startsWith(
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
        // Before the fixture is written the default path names no file, so the synchronous read
        // gives an empty list. After contacts.vcf is written there, the same read gives all six
        // entries.
        QVERIFY(ContactHelper::getLocationAddressBook().isEmpty()); // no file yet
        writeFixture(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        QCOMPARE(ContactHelper::getLocationAddressBook().size(), 6);
    }

    // Even with a readable file configured, setting the denied key turns the status to Denied, and
    // the read returns nobody.
    void deniedAccessGivesNobody()
    {
        const QString path = writeFixture(driver->homePath());
        platform::Config::instance().setValue(QString::fromLatin1(platform::AddressBook::kFilePathKey), path);
        platform::Config::instance().setValue(QString::fromLatin1(platform::AddressBook::kAccessDeniedKey), true);
        QCOMPARE(platform::AddressBook::instance()->authorizationStatus(),
                 platform::AddressBookAuthorization::Denied);
        QVERIFY(ContactHelper::getLocationAddressBook().isEmpty());
    }

    // A callback whose context object is deleted before the answer must never run. The second
    // request, with a live context, serves as a clock, and processEvents(20) then drains anything
    // still queued before called is checked.
    void goneContextIsNotCalled()
    {
        const QString path = writeFixture(driver->homePath());
        platform::Config::instance().setValue(QString::fromLatin1(platform::AddressBook::kFilePathKey), path);
        bool called = false;
        auto *context = new QObject;
        ContactHelper::getLocationAddressBook(context, [&](const QList<QVariantMap> &) { called = true; });
        delete context;
        // A second read shows when the first would have been answered.
        QObject other;
        bool otherCalled = false;
        ContactHelper::getLocationAddressBook(&other, [&](const QList<QVariantMap> &) { otherCalled = true; });
        QVERIFY(ScreenDriver::waitUntil([&] { return otherCalled; }));
        ScreenDriver::processEvents(20);
        QVERIFY(!called);
    }

    // The synchronous read takes its people from book, which records a single access request for
    // this one read. Of the three numbers, "2" wins because its custom label counts as mobile and
    // comes before the one labelled "mobile"; "home" is skipped.
    void doubleAddressBook()
    {
        FakeAddressBook book;
        AddressBookPerson person;
        person.lastName = QStringLiteral("王");
        person.firstName = QStringLiteral("五");
        person.phones = {{QStringLiteral("home"), QStringLiteral("1")},
                         {QStringLiteral("移动"), QStringLiteral("2")},
                         {QStringLiteral("mobile"), QStringLiteral("3")}};
        book.people = {person};
        const auto entries = ContactHelper::getLocationAddressBook();
        QCOMPARE(book.accessRequests, 1);
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0].value("name").toString(), QStringLiteral("王五"));
        QCOMPARE(entries[0].value("phone").toString(), QStringLiteral("2"));
    }
};

// Generates main() to run TestContacts; the .moc include that follows is needed because this
// Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestContacts)
#include "tst_contacts.moc"
