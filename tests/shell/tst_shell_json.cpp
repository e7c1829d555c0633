// Lenient JSON reading, the answer envelope, text utilities, records and
// the version order.

#include "shell/BoundedSum.h"
#include "shell/BrokerInfoModel.h"
#include "shell/CustomerModel.h"
#include "shell/ImageProcessing.h"
#include "shell/IntegralModel.h"
#include "shell/JsonReader.h"
#include "shell/MaxCommonHelper.h"
#include "shell/ServerAnswer.h"
#include "shell/StringHelper.h"
#include "shell/VersionNumber.h"
#include "support/ExtremeNumbers.h"

#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// Parses the literal as the member v of a one-member object and returns that member, so a bare
// scalar such as 12, "abc" or null reaches the readers as a QJsonValue just as it would inside a
// server record.
QJsonValue valueOf(const QByteArray &json)
{
    // Wrap so that scalars parse as a member.
    const QJsonObject o = JsonReader::object("{\"v\":" + json + "}");
    return o.value(QStringLiteral("v"));
}

} // namespace

class TestShellJson : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row pairs a JSON literal with the text the reader should give. Numbers come out without
    // an exponent or a zero fraction: 3.0 gives 3 and 1e20 gives 1 followed by twenty zeros.
    // Integers keep every digit, booleans become 1 or 0, and null, lists and objects give empty
    // text.
    void textReading_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("text");
        QTest::newRow("text") << QByteArray(R"("abc")") << "abc";
        QTest::newRow("empty text") << QByteArray(R"("")") << "";
        QTest::newRow("integer") << QByteArray("12") << "12";
        QTest::newRow("negative") << QByteArray("-7") << "-7";
        QTest::newRow("zero") << QByteArray("0") << "0";
        QTest::newRow("float") << QByteArray("1.5") << "1.5";
        QTest::newRow("float with zero fraction") << QByteArray("3.0") << "3";
        QTest::newRow("small fraction") << QByteArray("0.1") << "0.1";
        QTest::newRow("price") << QByteArray("12345.67") << "12345.67";
        // 12345678901234567 is above 2^53, so a double cannot hold it exactly, yet the row expects
        // every digit back; ids are read this way.
        QTest::newRow("long id exact") << QByteArray("12345678901234567") << "12345678901234567";
        QTest::newRow("largest id") << QByteArray("9223372036854775807") << "9223372036854775807";
        QTest::newRow("exponent written out") << QByteArray("1e20") << "100000000000000000000";
        QTest::newRow("true") << QByteArray("true") << "1";
        QTest::newRow("false") << QByteArray("false") << "0";
        QTest::newRow("null") << QByteArray("null") << "";
        QTest::newRow("list") << QByteArray("[1,2]") << "";
        QTest::newRow("object") << QByteArray(R"({"a":1})") << "";
    }
    // Besides matching the expected text, the result must never be a null QString, even for null,
    // lists and objects. Callers can then rely on empty text rather than absent text.
    void textReading()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, text);
        const QString got = JsonReader::text(valueOf(json));
        QCOMPARE(got, text);
        QVERIFY(!got.isNull());
    }

    // There are two readings of a missing value. text() gives empty text for both a null member
    // and a missing key. textOrAbsent() gives a null QString for both and keeps a real empty
    // string as empty, so callers can tell a null or missing member from one sent as empty text.
    void missingKeyIsEmptyText()
    {
        const QJsonObject o = JsonReader::object(R"({"a":null})");
        QCOMPARE(JsonReader::text(o, QStringLiteral("a")), QString(""));
        QCOMPARE(JsonReader::text(o, QStringLiteral("missing")), QString(""));
        QVERIFY(JsonReader::textOrAbsent(o.value(QStringLiteral("missing"))).isNull());
        QVERIFY(JsonReader::textOrAbsent(o.value(QStringLiteral("a"))).isNull());
        QCOMPARE(JsonReader::textOrAbsent(QJsonValue(QStringLiteral(""))), QString(""));
    }

    // Integers are read leniently. A float truncates toward zero, so -3.9 gives -3. Text is read
    // by its leading digits after any spaces, so "12abc" gives 12 and "3.7" gives 3. Unreadable
    // input gives 0, and values past the exact range stop at JsonReader::kMaxInteger.
    void integerReading_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("value");
        QTest::newRow("number") << QByteArray("5") << qint64(5);
        QTest::newRow("float truncates") << QByteArray("3.9") << qint64(3);
        QTest::newRow("negative float") << QByteArray("-3.9") << qint64(-3);
        QTest::newRow("text") << QByteArray(R"("42")") << qint64(42);
        QTest::newRow("leading digits") << QByteArray(R"("12abc")") << qint64(12);
        QTest::newRow("leading spaces") << QByteArray(R"("  7")") << qint64(7);
        QTest::newRow("signed text") << QByteArray(R"("-15")") << qint64(-15);
        QTest::newRow("decimal text") << QByteArray(R"("3.7")") << qint64(3);
        QTest::newRow("letters") << QByteArray(R"("abc")") << qint64(0);
        QTest::newRow("empty text") << QByteArray(R"("")") << qint64(0);
        QTest::newRow("true") << QByteArray("true") << qint64(1);
        QTest::newRow("false") << QByteArray("false") << qint64(0);
        QTest::newRow("null") << QByteArray("null") << qint64(0);
        QTest::newRow("list") << QByteArray("[1]") << qint64(0);
        // 9007199254740991 is 2^53 - 1, the largest integer a double holds exactly, so it still
        // reads as itself.
        QTest::newRow("largest exact integer") << QByteArray("9007199254740991") << qint64(9007199254740991);
        // Beyond 2^53 a JSON number is not exact: read as the bound (ids are read as text).
        QTest::newRow("past the exact integers") << QByteArray("12345678901234567") << JsonReader::kMaxInteger;
        // Twenty nines overflow qint64 itself. The text reading is expected to stop at the same
        // bound instead of wrapping.
        QTest::newRow("overflowing text") << QByteArray(R"("99999999999999999999")") << JsonReader::kMaxInteger;
    }
    void integerReading()
    {
        QFETCH(QByteArray, json);
        QFETCH(qint64, value);
        QCOMPARE(JsonReader::integer(valueOf(json)), value);
    }

    // Whatever the server sends, a number is read into ±kMaxInteger, a
    // count into 0 … kMaxCount, and a floating-point value is finite.
    void extremeNumbersAreReadIntoRange_data()
    {
        // The shared table supplies the json, integer and number columns. Every row is a value a
        // server may send where screens add, multiply or convert numbers.
        ExtremeNumbers::addTable();
    }
    // Each row goes through integer(), count() and number(). For the row -1, the expected results
    // are integer -1, count 0 and number -1.0. For 1e308, they are kMaxInteger, kMaxCount and
    // kMaxInteger as a double.
    void extremeNumbersAreReadIntoRange()
    {
        QFETCH(QByteArray, json);
        QFETCH(qint64, integer);
        QFETCH(double, number);
        const QJsonValue value = ExtremeNumbers::value(json);
        QCOMPARE(JsonReader::integer(value), integer);
        // count is expected to be the integer reading clamped into 0 … kMaxCount, so a negative
        // integer gives 0.
        QCOMPARE(JsonReader::count(value), int(std::clamp<qint64>(integer, 0, JsonReader::kMaxCount)));
        QCOMPARE(JsonReader::number(value), number);
        // leadingInteger and leadingNumber read text, so they are checked only on rows sent as
        // JSON strings. There they must agree with the value readers.
        if (value.isString()) {
            QCOMPARE(JsonReader::leadingInteger(value.toString()), integer);
            QCOMPARE(JsonReader::leadingNumber(value.toString()), number);
        }
    }

    // Sums are expected to stay within ±kMaxInteger even where a + b would overflow qint64. int64
    // max + 1 gives kMaxInteger, int64 min - 1 gives -kMaxInteger, and the two bounds cancel to 0.
    void boundedSums_data()
    {
        QTest::addColumn<qint64>("a");
        QTest::addColumn<qint64>("b");
        QTest::addColumn<qint64>("sum");
        const qint64 max = JsonReader::kMaxInteger;
        const qint64 int64Max = std::numeric_limits<qint64>::max();
        QTest::newRow("small") << qint64(2720) << qint64(5) << qint64(2725);
        QTest::newRow("at the top") << qint64(2720) << max << max;
        QTest::newRow("at the bottom") << -max << qint64(-1) << -max;
        QTest::newRow("opposite ends") << max << -max << qint64(0);
        QTest::newRow("past int64") << int64Max << qint64(1) << max;
        QTest::newRow("int64 ends") << std::numeric_limits<qint64>::min() << qint64(-1) << -max;
    }
    // Each pair is added in both orders, so the bound must not depend on which operand is the
    // extreme one.
    void boundedSums()
    {
        QFETCH(qint64, a);
        QFETCH(qint64, b);
        QFETCH(qint64, sum);
        QCOMPARE(BoundedSum::add(a, b), sum);
        QCOMPARE(BoundedSum::add(b, a), sum);
    }

    // The floating-point add is expected to clamp to ±kMaxInteger as a double. A NaN operand
    // counts as nothing, so NaN + 2.0 gives 2.0, and infinity clamps to the upper bound.
    void boundedDoubleSums()
    {
        const double max = double(JsonReader::kMaxInteger);
        QCOMPARE(BoundedSum::add(12.5, 3.0), 15.5);
        QCOMPARE(BoundedSum::add(max, 1e308), max);
        QCOMPARE(BoundedSum::add(-1e308, -1e308), -max);
        QCOMPARE(BoundedSum::add(std::numeric_limits<double>::quiet_NaN(), 2.0), 2.0);
        QCOMPARE(BoundedSum::add(std::numeric_limits<double>::infinity(), 0.0), max);
    }

    // Text is read by its leading number, so "39.91abc" gives 39.91. Text with no leading number,
    // and null, give 0.0.
    void numberReading()
    {
        QCOMPARE(JsonReader::number(valueOf(R"("39.91abc")")), 39.91);
        QCOMPARE(JsonReader::number(valueOf(R"("116.4")")), 116.4);
        QCOMPARE(JsonReader::number(valueOf(R"("x")")), 0.0);
        QCOMPARE(JsonReader::number(valueOf("2.5")), 2.5);
        QCOMPARE(JsonReader::number(valueOf("null")), 0.0);
    }

    // None of these bodies parses to a JSON object: empty input, HTML, a list, a bare string, and
    // an object cut off before its closing brace.
    void bodiesThatAreNotObjects_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("html") << QByteArray("<html>error</html>");
        QTest::newRow("list") << QByteArray("[1,2]");
        QTest::newRow("text") << QByteArray(R"("ok")");
        QTest::newRow("truncated") << QByteArray(R"({"result":1)");
    }
    // Whatever the body, the answer must report no object, neither acceptance nor refusal, an
    // empty message and no objValue. Screens can then treat an unreadable body as a plain failure.
    void bodiesThatAreNotObjects()
    {
        QFETCH(QByteArray, body);
        const ServerAnswer answer(body);
        QVERIFY(!answer.isObject());
        QVERIFY(!answer.isAccepted());
        QVERIFY(!answer.isAccountRefused());
        QCOMPARE(answer.message(), QString(""));
        QVERIFY(!answer.hasObjValue());
    }

    // Acceptance needs result to read as exactly 1. The number 1, the text "1" and true pass. 0,
    // 2, "0", false, null and a missing result do not.
    void successTest_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("number 1") << QByteArray(R"({"result":1})") << true;
        QTest::newRow("text 1") << QByteArray(R"({"result":"1"})") << true;
        QTest::newRow("true") << QByteArray(R"({"result":true})") << true;
        QTest::newRow("number 0") << QByteArray(R"({"result":0})") << false;
        QTest::newRow("number 2") << QByteArray(R"({"result":2})") << false;
        QTest::newRow("text 0") << QByteArray(R"({"result":"0"})") << false;
        QTest::newRow("false") << QByteArray(R"({"result":false})") << false;
        QTest::newRow("null") << QByteArray(R"({"result":null})") << false;
        QTest::newRow("missing") << QByteArray(R"({"value":"x"})") << false;
    }
    // The instance method and the static method that takes the raw body must agree on every row.
    void successTest()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, accepted);
        QCOMPARE(ServerAnswer(body).isAccepted(), accepted);
        QCOMPARE(ServerAnswer::isAccepted(body), accepted);
    }

    // A refusal is read only from a checkResult of 0, sent as a number or as text. In these rows,
    // 1, null, a list and a missing checkResult are not refusals.
    void refusedAccountReading_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("refused");
        QTest::newRow("number 0") << QByteArray(R"({"checkResult":0})") << true;
        QTest::newRow("text 0") << QByteArray(R"({"checkResult":"0"})") << true;
        QTest::newRow("number 1") << QByteArray(R"({"checkResult":1})") << false;
        QTest::newRow("text 1") << QByteArray(R"({"checkResult":"1"})") << false;
        QTest::newRow("null") << QByteArray(R"({"checkResult":null})") << false;
        // The list holds a zero but is not itself a number or text, so it is expected not to count
        // as a refusal.
        QTest::newRow("list") << QByteArray(R"({"checkResult":[0]})") << false;
        QTest::newRow("missing") << QByteArray(R"({"result":1})") << false;
    }
    void refusedAccountReading()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, refused);
        QCOMPARE(ServerAnswer(body).isAccountRefused(), refused);
    }

    // Covers the envelope's parts. value is the message. objValue may be an object, whose
    // resultList is listed and whose other members are read through JsonReader, or a list, or
    // text. resultList is empty when objValue is a list, and a null objValue counts as no
    // objValue.
    void envelopeParts()
    {
        const ServerAnswer answer(QByteArray(
            R"({"result":1,"value":"好","objValue":{"resultList":[{"id":1},{"id":2}],"pageNo":3,"uname":"a.png"}})"));
        QCOMPARE(answer.message(), QStringLiteral("好"));
        QVERIFY(answer.hasObjValue());
        QCOMPARE(answer.resultList().size(), 2);
        QCOMPARE(JsonReader::integer(answer.objValueObject(), QStringLiteral("pageNo")), 3);
        const ServerAnswer list(QByteArray(R"({"result":1,"objValue":[1,2,3]})"));
        QCOMPARE(list.objValueArray().size(), 3);
        QVERIFY(list.resultList().isEmpty());
        QVERIFY(!ServerAnswer(QByteArray(R"({"objValue":null})")).hasObjValue());
        QCOMPARE(ServerAnswer(QByteArray(R"({"objValue":"g-1"})")).objValueText(), QStringLiteral("g-1"));
    }

    // An invalid QVariant, a null QString, a nullptr variant and JSON null must all become empty
    // text. Text and numbers pass through with their value and type unchanged.
    void nullToEmpty()
    {
        QCOMPARE(StringHelper::convertNullStringToEmpty(QVariant()), QVariant(QString("")));
        QCOMPARE(StringHelper::convertNullStringToEmpty(QVariant(QString())), QVariant(QString("")));
        QCOMPARE(StringHelper::convertNullStringToEmpty(QVariant::fromValue(nullptr)), QVariant(QString("")));
        QCOMPARE(StringHelper::convertNullStringToEmpty(QVariant(QStringLiteral("abc"))), QVariant(QString("abc")));
        // A number stays a number.
        const QVariant five = StringHelper::convertNullStringToEmpty(QVariant(5));
        QCOMPARE(five.typeId(), QMetaType::Int);
        QCOMPARE(five.toInt(), 5);
        QCOMPARE(StringHelper::convertNullStringToEmpty(QJsonValue(QJsonValue::Null)), QJsonValue(QString("")));
        QCOMPARE(StringHelper::convertNullStringToEmpty(QJsonValue(5)), QJsonValue(5));
        // MaxCommonHelper::convertNullString is expected to give the same empty text for an
        // invalid QVariant.
        QCOMPARE(MaxCommonHelper::convertNullString(QVariant()), QVariant(QString("")));
    }

    // Of these rows, only a full date and time is cut down to its date. A date alone, empty text,
    // a non-date, an impossible month 13 and a value with milliseconds all come back unchanged.
    void dateTimeToDate_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("date and time") << "2014-05-06 13:45:00" << "2014-05-06";
        QTest::newRow("date only") << "2014-05-06" << "2014-05-06";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("not a date") << "yesterday" << "yesterday";
        QTest::newRow("bad month") << "2014-13-06 13:45:00" << "2014-13-06 13:45:00";
        QTest::newRow("with millis") << "2014-05-06 13:45:00.0" << "2014-05-06 13:45:00.0";
    }
    void dateTimeToDate()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(MaxCommonHelper::convertDateTimeToDate(in), out);
    }

    // Versions compare by numeric parts, so 1.10 is after 1.9 and 2.0 is after 1.99. A trailing
    // zero part changes nothing, yet 1.2.1 is after 1.2. Surrounding spaces and text after the
    // digits are ignored, and empty text comes before 1.0.
    void versionOrder_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("1.10 after 1.9") << "1.10" << "1.9" << 1;
        QTest::newRow("1.9 before 1.10") << "1.9" << "1.10" << -1;
        QTest::newRow("equal") << "1.2.3" << "1.2.3" << 0;
        QTest::newRow("trailing zero") << "1.2" << "1.2.0" << 0;
        QTest::newRow("longer is later") << "1.2.1" << "1.2" << 1;
        QTest::newRow("major wins") << "2.0" << "1.99" << 1;
        QTest::newRow("empty before") << "" << "1.0" << -1;
        QTest::newRow("spaces") << " 1.1 " << "1.1" << 0;
        QTest::newRow("suffix ignored") << "1.2beta" << "1.2" << 0;
    }
    void versionOrder()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QCOMPARE(VersionNumber::compare(a, b), order);
        // isNewer must be true exactly when compare gives a positive order.
        QCOMPARE(VersionNumber::isNewer(a, b), order > 0);
    }

    // Rows become records whose fields are all text. A numeric id above 2^53 keeps every digit,
    // numbers become their digits, and null or missing members become empty text.
    void recordsFromRows()
    {
        const QJsonObject row = JsonReader::object(
            R"({"id":12345678901234567,"name":"张三","phone":"139","gender":2,"picsrc":null,"buildingNum":3})");
        const CustomerModel c = CustomerModel::fromJson(row);
        QCOMPARE(c._id, QStringLiteral("12345678901234567"));
        QCOMPARE(c._name, QStringLiteral("张三"));
        QCOMPARE(c._gender, QStringLiteral("2"));
        QCOMPARE(c._picsrc, QString(""));
        QCOMPARE(c._buildingName, QString(""));
        QCOMPARE(c._buildingNum, QStringLiteral("3"));

        // The detail's client record: no picture key gives "", the project
        // name is not part of it and stays absent.
        const CustomerModel detail = CustomerModel::fromClientJson(
            JsonReader::object(R"({"id":5001,"name":"李娜","phone":"13900000001","gender":"2","buildingNum":2})"));
        QCOMPARE(detail._id, QStringLiteral("5001"));
        QCOMPARE(detail._picsrc, QString(""));
        QVERIFY(!detail._picsrc.isNull());
        QVERIFY(detail._buildingName.isNull());
        QCOMPARE(detail._buildingNum, QStringLiteral("2"));

        const IntegralModel i = IntegralModel::fromJson(JsonReader::object(R"({"integral":5,"sourceType":"3","createTime":null})"));
        QCOMPARE(i._integral, QStringLiteral("5"));
        QCOMPARE(i._sourceType, QStringLiteral("3"));
        QCOMPARE(i._createTime, QString(""));

        // BrokerInfoModel is filled in place rather than built. The phone number arrives as a JSON
        // number and must read back as its digits, and -1 must keep its sign.
        BrokerInfoModel b;
        b.fillFromJson(JsonReader::object(R"({"id":88,"mphone":13800000000,"integral":120,"screenName":null,"approveState":-1})"));
        QCOMPARE(b._id, QStringLiteral("88"));
        QCOMPARE(b._mphone, QStringLiteral("13800000000"));
        QCOMPARE(b._integral, QStringLiteral("120"));
        QCOMPARE(b._screenName, QString(""));
        QCOMPARE(b._approveState, QStringLiteral("-1"));
    }

    // The split address is a map of host, port as a number, path, and a query map. A query item
    // with an empty value gives empty text, and an item with no '=' is still present as a key.
    void addressSplitter()
    {
        const QVariantMap parts = MaxCommonHelper::parseURLWithUrl(QStringLiteral("http://h.example:8092/broker/x?a=1&b=&c"));
        QCOMPARE(parts.value("host").toString(), QStringLiteral("h.example"));
        QCOMPARE(parts.value("port").toInt(), 8092);
        QCOMPARE(parts.value("path").toString(), QStringLiteral("/broker/x"));
        const QVariantMap q = parts.value("query").toMap();
        QCOMPARE(q.value("a").toString(), QStringLiteral("1"));
        QCOMPARE(q.value("b").toString(), QString(""));
        QVERIFY(q.contains("c"));
    }

    // Each row maps a numeric type and subtype to a named kind and to the platform transition that
    // shows it. In these rows, kinds other than push, reveal and moveIn show as a fade, and types
    // 0 and 13 give the fade kind. Subtype 0 gives left, 1 bottom, 2 right and 3 top, while 9
    // falls back to left.
    void transitionFactory_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("subtype");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("platformType");
        QTest::addColumn<int>("side");
        using T = platform::Transition::Type;
        using S = platform::Transition::Subtype;
        QTest::newRow("0 fades") << 0 << 0 << "fade" << int(T::Fade) << int(S::FromLeft);
        QTest::newRow("push bottom") << 2 << 1 << "push" << int(T::Push) << int(S::FromBottom);
        QTest::newRow("reveal right") << 3 << 2 << "reveal" << int(T::Reveal) << int(S::FromRight);
        QTest::newRow("move-in top") << 4 << 3 << "moveIn" << int(T::MoveIn) << int(S::FromTop);
        QTest::newRow("cube") << 5 << 9 << "cube" << int(T::Fade) << int(S::FromLeft);
        QTest::newRow("page curl") << 9 << 2 << "pageCurl" << int(T::Fade) << int(S::FromRight);
        QTest::newRow("iris close") << 12 << 0 << "cameraIrisHollowClose" << int(T::Fade) << int(S::FromLeft);
        QTest::newRow("13 fades") << 13 << 1 << "fade" << int(T::Fade) << int(S::FromBottom);
    }
    // Whatever the type, every animation must last 800 ms and use an ease-in-out curve.
    void transitionFactory()
    {
        QFETCH(int, type);
        QFETCH(int, subtype);
        QFETCH(QString, kind);
        QFETCH(int, platformType);
        QFETCH(int, side);
        const auto a = MaxCommonHelper::getAnimation(type, subtype);
        QCOMPARE(a.kind, kind);
        QCOMPARE(int(a.type), platformType);
        QCOMPARE(int(a.subtype), side);
        QCOMPARE(a.durationMs, 800);
        QCOMPARE(a.curve, platform::AnimationCurve::EaseInOut);
    }

    // The 4×2 picture is one colour with a fully transparent corner. Both filters must keep that
    // corner's alpha, tinting must keep the size, and scaling to 10×3 must reach exactly that size
    // even though the aspect ratio changes.
    void pictureFilters()
    {
        QImage src(4, 2, QImage::Format_ARGB32);
        src.fill(QColor(200, 100, 50));
        src.setPixelColor(0, 0, QColor(0, 0, 0, 0));
        const QImage grey = ImageProcessing::toGrayscale(src);
        // The expected grey is the weighted sum truncated: 60 + 59 + 5.5 = 124.5, which gives 124
        // for each channel.
        const int g = int(0.3 * 200 + 0.59 * 100 + 0.11 * 50);
        QCOMPARE(grey.pixelColor(1, 1), QColor(g, g, g));
        QCOMPARE(grey.pixelColor(0, 0).alpha(), 0);

        const QImage tinted = ImageProcessing::tintWithColor(src, QColor(27, 186, 21));
        QCOMPARE(tinted.size(), src.size());
        QCOMPARE(tinted.pixelColor(2, 1), QColor(27, 186, 21));
        QCOMPARE(tinted.pixelColor(0, 0).alpha(), 0);

        const QImage scaled = MaxCommonHelper::imageWithImageSimple(src, QSize(10, 3));
        QCOMPARE(scaled.size(), QSize(10, 3));
    }
};

QTEST_MAIN(TestShellJson)
#include "tst_shell_json.moc"
