#pragma once

#include "shell/JsonReader.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QtTest>

#include <algorithm>

// Numbers a server may send where the screens add, multiply or convert
// them, as one table for every such place: the JSON value as sent and what
// the lenient reader takes it for, as an integer and as a floating-point
// number. Each place's test adds the columns and
// rows and checks what its screen shows (and, under UBSan, that nothing
// overflows on the way).
namespace ExtremeNumbers {

inline void addColumns()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<qint64>("integer");
    QTest::addColumn<double>("number");
}

inline void addRows()
{
    const qint64 max = JsonReader::kMaxInteger;
    const double dmax = double(max);
    QTest::newRow("1e308") << QByteArray("1e308") << max << dmax;
    QTest::newRow("-1e308") << QByteArray("-1e308") << -max << -dmax;
    QTest::newRow("int64 max as number") << QByteArray("9223372036854775807") << max << dmax;
    QTest::newRow("int64 max as text") << QByteArray(R"("9223372036854775807")") << max << dmax;
    QTest::newRow("int64 min as number") << QByteArray("-9223372036854775808") << -max << -dmax;
    QTest::newRow("hundred digits as text") << QByteArray('"' + QByteArray(100, '9') + '"') << max << dmax;
    QTest::newRow("-1") << QByteArray("-1") << qint64(-1) << -1.0;
    QTest::newRow("abc") << QByteArray(R"("abc")") << qint64(0) << 0.0;
    QTest::newRow("NaN") << QByteArray(R"("NaN")") << qint64(0) << 0.0;
    QTest::newRow("-nan") << QByteArray(R"("-nan")") << qint64(0) << 0.0;
    QTest::newRow("Infinity") << QByteArray(R"("Infinity")") << qint64(0) << 0.0;
    QTest::newRow("1e999 as text") << QByteArray(R"("1e999")") << qint64(1) << dmax;
}

// The columns and rows together, for a test's data function.
inline void addTable()
{
    addColumns();
    addRows();
}

// The value as sent, as a member of a record.
inline QJsonValue value(const QByteArray &json)
{
    return QJsonDocument::fromJson("[" + json + "]").array().at(0);
}

// a + b as a sum the screens show: stopped at the reader's range.
inline qint64 boundedSum(qint64 a, qint64 b)
{
    return std::clamp(a + b, -JsonReader::kMaxInteger, JsonReader::kMaxInteger);
}
inline double boundedSum(double a, double b)
{
    const double max = double(JsonReader::kMaxInteger);
    return std::clamp(a + b, -max, max);
}

} // namespace ExtremeNumbers
