#pragma once

#include "platform/AddressBookPerson.h"

#include <QByteArray>
#include <QStringList>

namespace platform {

// Reads vCard files (2.1, 3.0 and 4.0) into address-book people: the name
// parts from N (FN when a card has no N), every TEL with the label its
// TYPE parameters (or an Apple-style "itemN.X-ABLabel") give. Folded lines,
// backslash escapes, quoted-printable values and "tel:" URIs are
// understood; other properties are skipped.
class VCardReader
{
public:
    // Files above this size are not read.
    static constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

    static QList<AddressBookPerson> parse(const QByteArray &data);
    // Nobody when the file is missing, unreadable or too large.
    static QList<AddressBookPerson> readFile(const QString &path);

    // The localized label of a phone entry with these TYPE values ("cell",
    // "home", "work", "fax", ...): "mobile" for cell phones; an unknown
    // value is its own label; no value gives "other".
    static QString labelForTypes(const QStringList &types);
};

} // namespace platform
