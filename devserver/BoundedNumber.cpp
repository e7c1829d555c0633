#include "BoundedNumber.h"

#include <QVariant>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr qint64 kInt64Max = std::numeric_limits<qint64>::max();
constexpr qint64 kInt64Min = std::numeric_limits<qint64>::min();
// 2^63: the first double past the 64-bit range (-2^63 is still inside).
constexpr double kInt64RangeEnd = 9223372036854775808.0;

// A text read as a number: std::nullopt when it is none. An exponent past
// the double's range reads as infinity of its sign.
std::optional<double> numberInText(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (ok || std::isinf(value))
        return value;
    return std::nullopt;
}

} // namespace

qint64 BoundedNumber::add(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? kInt64Max : kInt64Min;
    return sum;
}

qint64 BoundedNumber::sum(const QList<qint64> &values)
{
    // 2^64 rows would be needed to pass 128 bits.
    __int128 total = 0;
    for (const qint64 v : values)
        total += v;
    if (total > kInt64Max)
        return kInt64Max;
    if (total < kInt64Min)
        return kInt64Min;
    return qint64(total);
}

qint64 BoundedNumber::fromDouble(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= kInt64RangeEnd)
        return kInt64Max;
    if (value < -kInt64RangeEnd)
        return kInt64Min;
    return static_cast<qint64>(value);
}

qint64 BoundedNumber::integer(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Double: {
        // The parser keeps integers as 64-bit integers: read them exactly.
        const QVariant v = value.toVariant();
        if (v.typeId() == QMetaType::LongLong)
            return v.toLongLong();
        return fromDouble(value.toDouble());
    }
    case QJsonValue::String: {
        bool ok = false;
        const qint64 n = value.toString().trimmed().toLongLong(&ok);
        if (ok)
            return n;
        return fromDouble(numberInText(value.toString()).value_or(0.0));
    }
    case QJsonValue::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return 0;
    }
}

qint64 BoundedNumber::integer(const QJsonValue &value, qint64 fallback)
{
    return value.isNull() || value.isUndefined() ? fallback : integer(value);
}

qint64 BoundedNumber::cents(const QJsonValue &amount)
{
    double value = 0;
    if (amount.isDouble()) {
        const QVariant v = amount.toVariant();
        if (v.typeId() == QMetaType::LongLong) {
            const qint64 whole = std::clamp(v.toLongLong(), -kMaxMoneyCents / 100, kMaxMoneyCents / 100);
            return whole * 100;
        }
        value = amount.toDouble();
    } else if (amount.isString()) {
        value = numberInText(amount.toString()).value_or(0.0);
    }
    if (std::isnan(value))
        return 0;
    // Within the bound the product is far inside the 64-bit range, and a
    // double carries every cent of it exactly.
    const double cents = std::clamp(value * 100, -double(kMaxMoneyCents), double(kMaxMoneyCents));
    return std::llround(cents);
}

QString BoundedNumber::money(qint64 cents)
{
    cents = std::clamp(cents, -kMaxMoneyCents, kMaxMoneyCents);
    const qint64 magnitude = cents < 0 ? -cents : cents;
    QString text = QString::number(magnitude / 100);
    if (magnitude % 100 != 0)
        text += QStringLiteral(".%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    return cents < 0 ? QLatin1Char('-') + text : text;
}

QJsonValue BoundedNumber::moneyNumber(qint64 cents)
{
    cents = std::clamp(cents, -kMaxMoneyCents, kMaxMoneyCents);
    if (cents % 100 == 0)
        return QJsonValue(cents / 100);
    return QJsonValue(double(cents) / 100);
}
