#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <QVariant>

namespace platform {

// Building request addresses safely: every value is percent-encoded on its
// own, so no value can add a parameter, a path segment or a fragment.
class UrlBuilder
{
public:
    // UTF-8 percent-encoding of one value: everything outside the unreserved
    // set (A-Z a-z 0-9 - . _ ~) is escaped, "&", "=", "+", "#", "/", "?",
    // ":", space and non-ASCII text included.
    static QString encodeComponent(const QString &value);

    // The text form of a value for an address: no value at all (an invalid
    // QVariant) or a null non-text value is "(null)" (what the phone
    // platform prints), a null text is the empty text, numbers are written
    // without exponent.
    static QString valueText(const QVariant &value);

    // Fills a "%@" template. The first "%@" takes `base` unchanged (the
    // base address); each further "%@" takes the next value, converted with
    // valueText() and encoded with encodeComponent(). Missing values print
    // "(null)"; null texts print nothing.
    static QString fill(const QString &templ, const QString &base, const QList<QVariant> &values);

    // Parses an already-encoded address strictly. Text holding characters
    // that may not stand in an address (spaces, non-ASCII) gives an invalid
    // QUrl.
    static QUrl fromEncoded(const QString &encoded);

    // Appends "name=value" (value encoded) with '?' or '&' as needed.
    static QString appendQuery(const QString &address, const QString &name, const QString &value);
};

} // namespace platform
