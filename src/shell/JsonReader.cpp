/*
 * Converts loosely typed server JSON into text, integers and doubles that stay within
 * ±kMaxInteger. Values go through the type switches in text, integer and number. Strings fall back
 * to the leadingInteger and leadingNumber scanners, and doubles pass through bounded, so each
 * numeric path ends clamped and NaN reads as 0. The keyed and QVariantMap overloads only look up
 * the value and delegate.
 */
#include "shell/JsonReader.h"

#include <QJsonDocument>
#include <QLocale>

#include <algorithm>
#include <cmath>

QJsonObject JsonReader::object(const QByteArray &body, bool *isObject)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    // A valid document whose root is an array also counts as not an object.
    const bool ok = error.error == QJsonParseError::NoError && doc.isObject();
    if (isObject)
        *isObject = ok;
    return ok ? doc.object() : QJsonObject();
}

QString JsonReader::numberText(double value)
{
    if (!std::isfinite(value))
        return QString();
    // Integral values below 9e18 fit qint64 and print without a decimal point. A value such as
    // 1e20 fails the bound and takes the 'f' path, which still writes out all its digits.
    if (value == std::trunc(value) && std::fabs(value) < 9.0e18)
        return QString::number(static_cast<qint64>(value));
    // The 'f' format with the shortest precision gives no exponent and no trailing zeros, so 1.5
    // gives "1.5".
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

QString JsonReader::text(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        // Integers are kept as 64-bit integers by the parser: read them
        // exactly so long ids do not lose digits.
        const QVariant v = value.toVariant();
        if (v.typeId() == QMetaType::LongLong)
            return QString::number(v.toLongLong());
        return numberText(value.toDouble());
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        // Null, undefined, arrays and objects all give a non-null empty QString, unlike
        // textOrAbsent.
        return QStringLiteral("");
    }
}

QString JsonReader::text(const QJsonObject &object, const QString &key)
{
    return text(object.value(key));
}

QString JsonReader::text(const QVariantMap &record, const QString &key)
{
    // A missing key gives an invalid QVariant, which fromVariant turns into null and so into the
    // empty text.
    return text(QJsonValue::fromVariant(record.value(key)));
}

QString JsonReader::textOrAbsent(const QJsonValue &value)
{
    if (isNull(value))
        return QString();
    return text(value);
}

qint64 JsonReader::leadingInteger(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 result = 0;
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        const int digit = c.unicode() - '0';
        // The check comes before multiplying, so result * 10 + digit never passes kMaxInteger.
        // With result 900719925474099 and digit 2, (9007199254740991 − 2) / 10 = 900719925474098
        // is smaller, so the reading saturates. With digit 1 the bound is 900719925474099 and the
        // last digit is still accepted.
        if (result > (kMaxInteger - digit) / 10)
            return negative ? -kMaxInteger : kMaxInteger;
        result = result * 10 + digit;
    }
    // A lone sign, or text with no leading digits such as "-abc", gives 0.
    return negative ? -result : result;
}

double JsonReader::leadingNumber(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i).isSpace())
        ++i;
    const qsizetype start = i;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    bool digits = false;
    // The unicode test limits digits to ASCII 0–9, since QChar::isDigit also accepts digits of
    // other scripts.
    while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 128) {
        ++i;
        digits = true;
    }
    if (i < n && text.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 128) {
            ++i;
            digits = true;
        }
    }
    // A sign or a lone "." with no digits reads as 0.
    if (!digits)
        return 0.0;
    // An exponent only when digits follow it.
    if (i < n && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < n && (text.at(j) == QLatin1Char('+') || text.at(j) == QLatin1Char('-')))
            ++j;
        if (j < n && text.at(j).isDigit() && text.at(j).unicode() < 128) {
            while (j < n && text.at(j).isDigit() && text.at(j).unicode() < 128)
                ++j;
            i = j;
        }
    }
    bool ok = false;
    // Only the scanned prefix is converted, and the C locale makes "." the decimal point whatever
    // the user's locale is.
    const double v = QLocale::c().toDouble(text.mid(start, i - start), &ok);
    // An exponent past the double's range ("1e999") reads as the bound of
    // its sign; anything else that did not convert as 0.
    if (!ok && !std::isinf(v))
        return 0.0;
    return bounded(v);
}

double JsonReader::bounded(double value)
{
    if (std::isnan(value))
        return 0.0;
    // Infinities clamp to the bounds here.
    return std::clamp(value, -double(kMaxInteger), double(kMaxInteger));
}

qint64 JsonReader::integer(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return leadingInteger(value.toString());
    case QJsonValue::Double: {
        const QVariant v = value.toVariant();
        if (v.typeId() == QMetaType::LongLong)
            return std::clamp(v.toLongLong(), -kMaxInteger, kMaxInteger);
        // Within ±kMaxInteger the conversion is exact and defined.
        return static_cast<qint64>(bounded(value.toDouble()));
    }
    case QJsonValue::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return 0;
    }
}

qint64 JsonReader::integer(const QJsonObject &object, const QString &key)
{
    return integer(object.value(key));
}

int JsonReader::count(const QJsonValue &value)
{
    // Negative values become 0 and large ones kMaxCount, so "-5" gives 0.
    return int(std::clamp<qint64>(integer(value), 0, kMaxCount));
}

int JsonReader::count(const QJsonObject &object, const QString &key)
{
    return count(object.value(key));
}

double JsonReader::number(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return leadingNumber(value.toString());
    case QJsonValue::Double:
        return bounded(value.toDouble());
    case QJsonValue::Bool:
        return value.toBool() ? 1.0 : 0.0;
    default:
        return 0.0;
    }
}

bool JsonReader::isNull(const QJsonValue &value)
{
    return value.isNull() || value.isUndefined();
}

QJsonObject JsonReader::objectAt(const QJsonObject &object, const QString &key)
{
    // A missing or non-object member gives an empty object, as QJsonValue::toObject does.
    return object.value(key).toObject();
}

QJsonArray JsonReader::arrayAt(const QJsonObject &object, const QString &key)
{
    return object.value(key).toArray();
}

QVariant JsonReader::toVariant(const QJsonValue &value)
{
    if (isNull(value))
        return QVariant();
    // Null and missing are both turned into an invalid QVariant here, while QJsonValue::toVariant
    // alone would treat them differently.
    return value.toVariant();
}
