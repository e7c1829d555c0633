/*
 * Builds URL text. fill replaces each "%@" in a template, the first with the base as given and the
 * rest with the percent-encoded text of successive values; valueText turns a QVariant into that
 * text; fromEncoded parses only already-encoded ASCII in strict mode; appendQuery adds one encoded
 * name=value pair.
 */
#include "platform/UrlBuilder.h"

#include <QLocale>

namespace platform {

QString UrlBuilder::encodeComponent(const QString &value)
{
    // Only letters, digits and "-._~" stay as they are; "a b&c" becomes "a%20b%26c".
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString UrlBuilder::valueText(const QVariant &value)
{
    if (!value.isValid())
        return QStringLiteral("(null)");
    switch (value.typeId()) {
    case QMetaType::QString:
    // Checked before isNull, which would turn a null QString into "(null)".
    case QMetaType::QByteArray:
        // A text never set goes out as the empty text.
        return value.toString();
    default:
        break;
    }
    if (value.isNull())
        return QStringLiteral("(null)");
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // Whole numbers print without a fraction (3.0 gives "3", 2.5 gives "2.5"); the 9e15 bound
        // keeps the cast within qint64 and where doubles are still exact integers.
        if (d == static_cast<double>(static_cast<qint64>(d)) && qAbs(d) < 9.0e15)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'f', QLocale::FloatingPointShortest);
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return value.toString();
    }
}

QString UrlBuilder::fill(const QString &templ, const QString &base, const QList<QVariant> &values)
{
    QString out;
    out.reserve(templ.size() + base.size() + 16 * values.size());
    int next = 0;
    bool first = true;
    for (qsizetype i = 0; i < templ.size(); ++i) {
        // A lone "%", or one at the very end, is copied unchanged.
        if (templ.at(i) == QLatin1Char('%') && i + 1 < templ.size() && templ.at(i + 1) == QLatin1Char('@')) {
            if (first) {
                out += base;
                first = false;
            } else {
                const QVariant v = next < values.size() ? values.at(next) : QVariant();
                ++next;
                out += encodeComponent(valueText(v));
            }
            // Skips the "@" of the pair just handled.
            ++i;
        } else {
            out += templ.at(i);
        }
    }
    return out;
}

QUrl UrlBuilder::fromEncoded(const QString &encoded)
{
    for (const QChar c : encoded) {
        // Spaces, controls and non-ASCII text must have been encoded already.
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7f)
            return QUrl();
    }
    const QUrl url = QUrl::fromEncoded(encoded.toLatin1(), QUrl::StrictMode);
    return url.isValid() ? url : QUrl();
}

QString UrlBuilder::appendQuery(const QString &address, const QString &name, const QString &value)
{
    // "a?x=1" with ("b", "c d") gives "a?x=1&b=c%20d"; "a" with the same pair gives "a?b=c%20d".
    const QChar separator = address.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?');
    return address + separator + encodeComponent(name) + QLatin1Char('=') + encodeComponent(value);
}

} // namespace platform
