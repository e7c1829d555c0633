#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QVariant>

// Lenient reading of the server's JSON, the way the screens read it:
// a value shown or stored as text may come as a text or a number, an
// integer may come as a number or as a text with leading digits, and
// null or a missing key reads as the empty text.
//
// Numbers are read into ±kMaxInteger, whatever the server sends (1e308,
// 9223372036854775807, a text of a hundred digits): a screen may add a
// handful of them, multiply one by 1,000 or convert it to a double
// without overflowing; a sum over a list goes through BoundedSum.
class JsonReader
{
public:
    // 2^53 − 1: the largest integer a JSON number carries exactly.
    static constexpr qint64 kMaxInteger = Q_INT64_C(9007199254740991);
    // Counts, totals of records and page numbers fit an int with room.
    static constexpr int kMaxCount = 1 << 30;

    // The body as a JSON object; an empty object when the body is not JSON
    // or not an object (`isObject` tells which).
    static QJsonObject object(const QByteArray &body, bool *isObject = nullptr);

    // Text form of a value:
    //   text               → unchanged
    //   number             → decimal without exponent and without ".0"
    //                        (12 → "12", 1.5 → "1.5", 1e20 → "100000000000000000000",
    //                        integers up to 64 bits exact)
    //   true / false       → "1" / "0"
    //   null, missing      → ""
    //   list, object       → ""
    static QString text(const QJsonValue &value);
    static QString text(const QJsonObject &object, const QString &key);
    // A value of a record kept as a variant map, read as text() reads it.
    static QString text(const QVariantMap &record, const QString &key);

    // The same text, but null or missing reads as a null QString (absent),
    // for fields whose absence matters.
    static QString textOrAbsent(const QJsonValue &value);

    // Integer reading: a number truncated toward zero; a text read from its
    // leading optional spaces, sign and digits ("12abc" → 12, "3.7" → 3,
    // "abc" → 0, "" → 0, "NaN" → 0); true → 1; anything else 0. Beyond
    // ±kMaxInteger it is ±kMaxInteger.
    static qint64 integer(const QJsonValue &value);
    static qint64 integer(const QJsonObject &object, const QString &key);

    // A count, a total of records or a page number: the integer reading
    // within 0 … kMaxCount (a negative count is none).
    static int count(const QJsonValue &value);
    static int count(const QJsonObject &object, const QString &key);

    // Floating-point reading: a number as is; a text from its leading
    // numeric part ("39.91abc" → 39.91, "x" → 0, "NaN" → 0); true → 1;
    // otherwise 0. Always finite and within ±kMaxInteger.
    static double number(const QJsonValue &value);

    // Null or missing.
    static bool isNull(const QJsonValue &value);

    // The member as an object / a list; empty when it is of another kind.
    static QJsonObject objectAt(const QJsonObject &object, const QString &key);
    static QJsonArray arrayAt(const QJsonObject &object, const QString &key);

    // Text of a number without exponent and without a trailing ".0".
    static QString numberText(double value);

    // The integer reading of a text (leading spaces, sign, digits), and the
    // floating-point one; both within ±kMaxInteger.
    static qint64 leadingInteger(const QString &text);
    static double leadingNumber(const QString &text);

    // A double brought into ±kMaxInteger (NaN reads as 0).
    static double bounded(double value);

    // A value converted for storing in a dictionary of texts and numbers
    // (QVariantMap): null becomes an invalid QVariant.
    static QVariant toVariant(const QJsonValue &value);
};
