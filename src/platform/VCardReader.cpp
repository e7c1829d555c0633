/*
 * Turns vCard text into a list of AddressBookPerson records, one for each BEGIN:VCARD … END:VCARD
 * block. parse() strips a UTF-8 byte-order mark, joins folded lines and quoted-printable soft
 * breaks into logical lines, and splits each line into group, name, parameters and value. Inside a
 * card it keeps only N, FN, TEL and grouped X-ABLABEL; lines outside a card are skipped. Phone
 * labels come from TYPE parameters through labelForTypes(), and at END the card's grouped
 * X-ABLABEL replaces the label of each phone in the same group. readFile() returns nothing for
 * files larger than kMaxFileSize.
 */
#include "platform/VCardReader.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

namespace platform {

namespace {

// One logical content line, taken apart.
struct Property
{
    // Lower-cased text before the last dot of the name: "item1.TEL" gives group "item1" and name
    // "TEL".
    QString group;
    QString name; // upper case
    QList<QPair<QString, QString>> params; // upper-case name (empty for a bare value), value
    QString value;
};

// What keeps a separator from splitting: being inside double quotes
// (parameter values), or following a backslash (structured values, whose
// escapes are kept for unescape()).
enum class Shield { Quotes, Escapes };

// Splits `text` at each `separator` that `shield` does not protect.
QStringList splitAt(const QString &text, QChar separator, Shield shield)
{
    // Example with Quotes and ';': `TEL;TYPE="a;b";PREF` gives "TEL", `TYPE="a;b"` and "PREF",
    // quotes kept. With Escapes, `Doe\;Jr;John` gives `Doe\;Jr` and "John".
    QStringList out;
    QString current;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A lone backslash at the very end is kept as an ordinary character.
        if (shield == Shield::Escapes && c == QLatin1Char('\\') && i + 1 < text.size()) {
            current.append(c);
            current.append(text.at(++i));
            continue;
        }
        if (shield == Shield::Quotes && c == QLatin1Char('"'))
            quoted = !quoted;
        if (c == separator && !quoted) {
            out.append(current);
            current.clear();
        } else {
            current.append(c);
        }
    }
    // The last piece is always added, so empty text gives one empty item and text without a
    // separator gives itself.
    out.append(current);
    return out;
}

// Reverses vCard escapes: "\n" and "\N" become a newline; any other escaped character stands for
// itself, so "\;" gives ";" and "\\" gives "\". A lone trailing backslash stays.
QString unescape(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar next = text.at(++i);
            if (next == QLatin1Char('n') || next == QLatin1Char('N'))
                out.append(QLatin1Char('\n'));
            else
                out.append(next);
        } else {
            out.append(c);
        }
    }
    return out;
}

// "=XX" with two hex digits becomes that byte, so "caf=C3=A9" gives the bytes of "café" in UTF-8;
// an "=" not followed by hex digits is kept as written.
QByteArray decodeQuotedPrintable(const QByteArray &in)
{
    QByteArray out;
    out.reserve(in.size());
    for (int i = 0; i < in.size(); ++i) {
        const char c = in.at(i);
        if (c == '=' && i + 2 < in.size()) {
            bool ok = false;
            const int byte = in.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                out.append(char(byte));
                i += 2;
                continue;
            }
        }
        if (c == '=' && i == in.size() - 1)
            break; // soft line break left at the end
        out.append(c);
    }
    return out;
}

bool isQuotedPrintable(const QString &head)
{
    return head.contains(QLatin1String("QUOTED-PRINTABLE"), Qt::CaseInsensitive);
}

// Logical lines: folded continuation lines joined, quoted-printable soft
// line breaks joined.
QStringList logicalLines(const QString &text)
{
    // Folding: a line starting with a space or tab is added to the one before it, minus that one
    // character. Soft break: when the previous line ends in "=" and its head (the text before its
    // first colon) names QUOTED-PRINTABLE, the "=" is dropped and the next line is added whole, so
    // ":ab=" followed by "cd" gives ":abcd".
    static const QRegularExpression newline(QStringLiteral("\r\n|\r|\n"));
    const QStringList physical = text.split(newline);
    QStringList lines;
    for (const QString &line : physical) {
        if (!lines.isEmpty() && !line.isEmpty()
            && (line.at(0) == QLatin1Char(' ') || line.at(0) == QLatin1Char('\t'))) {
            lines.last().append(line.mid(1));
            continue;
        }
        if (!lines.isEmpty() && lines.last().endsWith(QLatin1Char('='))) {
            const QString &previous = lines.last();
            const int colon = previous.indexOf(QLatin1Char(':'));
            if (colon > 0 && isQuotedPrintable(previous.left(colon))) {
                lines.last().chop(1);
                lines.last().append(line);
                continue;
            }
        }
        lines.append(line);
    }
    return lines;
}

bool parseProperty(const QString &line, Property *property)
{
    // The first colon outside quotes ends the name and parameters.
    int colon = -1;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(':') && !quoted) {
            colon = i;
            break;
        }
    }
    // A line with no colon, or starting with one, has no name; parse() skips it.
    if (colon <= 0)
        return false;
    const QStringList head = splitAt(line.left(colon), QLatin1Char(';'), Shield::Quotes);
    QString name = head.first().trimmed();
    // The last dot splits, so "A.B.TEL" has group "a.b" and name "TEL".
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) {
        property->group = name.left(dot).toLower();
        name = name.mid(dot + 1);
    }
    property->name = name.toUpper();
    for (int i = 1; i < head.size(); ++i) {
        const QString param = head.at(i).trimmed();
        if (param.isEmpty())
            continue;
        const int eq = param.indexOf(QLatin1Char('='));
        // A parameter without "=" (vCard 2.1 style, such as "HOME" or "QUOTED-PRINTABLE") is
        // stored with an empty name.
        if (eq < 0) {
            property->params.append({QString(), param});
        } else {
            QString value = param.mid(eq + 1).trimmed();
            if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
                value = value.mid(1, value.size() - 2);
            property->params.append({param.left(eq).trimmed().toUpper(), value});
        }
    }
    QString value = line.mid(colon + 1);
    bool qp = false;
    // Quoted-printable is taken from either "ENCODING=QUOTED-PRINTABLE" or a bare
    // "QUOTED-PRINTABLE" parameter.
    for (const auto &param : std::as_const(property->params))
        if ((param.first == QLatin1String("ENCODING") || param.first.isEmpty())
            && param.second.compare(QLatin1String("QUOTED-PRINTABLE"), Qt::CaseInsensitive) == 0)
            qp = true;
    if (qp)
        value = QString::fromUtf8(decodeQuotedPrintable(value.toLatin1()));
    property->value = value;
    return true;
}

// TYPE parameters and bare parameters, each split at commas: "TEL;TYPE=CELL,VOICE;PREF" gives
// "CELL", "VOICE" and "PREF".
QStringList typeValues(const Property &property)
{
    QStringList types;
    for (const auto &param : property.params) {
        if (param.first == QLatin1String("TYPE") || param.first.isEmpty()) {
            const QStringList parts = param.second.split(QLatin1Char(','), Qt::SkipEmptyParts);
            for (const QString &part : parts)
                types.append(part.trimmed());
        }
    }
    return types;
}

// "_$!<Mobile>!$_" → "mobile"; other labels stay as written.
QString appleLabel(const QString &label)
{
    static const QRegularExpression builtin(QStringLiteral("^_\\$!<(.*)>!\\$_$"));
    const auto match = builtin.match(label.trimmed());
    if (!match.hasMatch())
        return label.trimmed();
    const QString inner = match.captured(1);
    // The text inside the markers goes through labelForTypes(), so "_$!<Other>!$_" gives "other"
    // and an unknown inner word comes back as written.
    const QString mapped = VCardReader::labelForTypes({inner});
    return mapped;
}

// One card while it is being read.
struct Card
{
    AddressBookPerson person;
    bool hasN = false;
    // Same index as person.phones: entry i is the group of phone i, empty when it had none.
    QList<QString> phoneGroups; // group of each phone entry
    // Group to label, from grouped X-ABLABEL lines.
    QHash<QString, QString> groupLabels;
};

void finishCard(Card &card, QList<AddressBookPerson> &people)
{
    // A card whose N gives no name part ("N:;;;;", as some exporters write)
    // is named by its FN like a card without N.
    const bool named = card.hasN
        && !(card.person.lastName.isEmpty() && card.person.firstName.isEmpty()
             && card.person.middleName.isEmpty());
    if (!named && !card.person.formattedName.isEmpty())
        card.person.firstName = card.person.formattedName;
    // Labels are applied here, at END, so an X-ABLABEL counts whether it comes before or after its
    // TEL line in the card.
    for (int i = 0; i < card.person.phones.size(); ++i) {
        const QString &group = card.phoneGroups.at(i);
        if (!group.isEmpty() && card.groupLabels.contains(group))
            card.person.phones[i].label = card.groupLabels.value(group);
    }
    people.append(card.person);
}

} // namespace

// Known words win in a fixed order: iphone, cell or mobile, fax (home, work or other fax), pager,
// main, home, work, other. Examples: "WORK","VOICE" gives "work"; "FAX","HOME" gives "home fax";
// "X-Boat" gives "Boat"; "VOICE","PREF" gives "other".
QString VCardReader::labelForTypes(const QStringList &types)
{
    // Types that say how a number is used rather than where; they never decide the label.
    static const QStringList ignored = {QStringLiteral("voice"), QStringLiteral("pref"),
                                        QStringLiteral("internet"), QStringLiteral("x400"),
                                        QStringLiteral("text"), QStringLiteral("msg"),
                                        QStringLiteral("video"), QStringLiteral("bbs"),
                                        QStringLiteral("modem"), QStringLiteral("isdn"),
                                        QStringLiteral("pcs"), QStringLiteral("car")};
    QStringList lower;
    QString custom;
    for (const QString &type : types) {
        const QString t = type.trimmed().toLower();
        if (t.isEmpty() || ignored.contains(t))
            continue;
        lower.append(t);
    }
    const auto has = [&lower](const char *t) { return lower.contains(QLatin1String(t)); };
    if (has("iphone"))
        return QStringLiteral("iPhone");
    if (has("cell") || has("mobile"))
        return QStringLiteral("mobile");
    if (has("fax")) {
        if (has("home"))
            return QStringLiteral("home fax");
        if (has("work"))
            return QStringLiteral("work fax");
        return QStringLiteral("other fax");
    }
    if (has("pager"))
        return QStringLiteral("pager");
    if (has("main"))
        return QStringLiteral("main");
    if (has("home"))
        return QStringLiteral("home");
    if (has("work"))
        return QStringLiteral("work");
    if (has("other"))
        return QStringLiteral("other");
    // With no known word, the first remaining type is used as written (original case), without an
    // "x-" prefix.
    for (const QString &type : types) {
        QString t = type.trimmed();
        if (t.isEmpty() || ignored.contains(t.toLower()))
            continue;
        if (t.startsWith(QLatin1String("x-"), Qt::CaseInsensitive))
            t = t.mid(2);
        custom = t;
        break;
    }
    return custom.isEmpty() ? QStringLiteral("other") : custom;
}

QList<AddressBookPerson> VCardReader::parse(const QByteArray &data)
{
    QByteArray bytes = data;
    // The byte-order mark is removed so that it does not become part of the first line's name.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const QStringList lines = logicalLines(QString::fromUtf8(bytes));

    QList<AddressBookPerson> people;
    Card card;
    bool inCard = false;
    for (const QString &line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        Property property;
        if (!parseProperty(line, &property))
            continue;
        // BEGIN resets the card even when the previous one had no END, so that unfinished card is
        // dropped; a card still open when the data ends is dropped too.
        if (property.name == QLatin1String("BEGIN")
            && property.value.trimmed().compare(QLatin1String("VCARD"), Qt::CaseInsensitive) == 0) {
            card = Card();
            inCard = true;
            continue;
        }
        if (!inCard)
            continue;
        if (property.name == QLatin1String("END")
            && property.value.trimmed().compare(QLatin1String("VCARD"), Qt::CaseInsensitive) == 0) {
            finishCard(card, people);
            inCard = false;
            continue;
        }
        if (property.name == QLatin1String("N")) {
            // "Doe;John;Q;;" gives last "Doe", first "John" and middle "Q"; parts that are missing
            // read as empty through value().
            const QStringList parts = splitAt(property.value, QLatin1Char(';'), Shield::Escapes);
            card.hasN = true;
            card.person.lastName = unescape(parts.value(0)).trimmed();
            card.person.firstName = unescape(parts.value(1)).trimmed();
            card.person.middleName = unescape(parts.value(2)).trimmed();
        } else if (property.name == QLatin1String("FN")) {
            card.person.formattedName = unescape(property.value).trimmed();
        } else if (property.name == QLatin1String("TEL")) {
            QString number = unescape(property.value).trimmed();
            // A "tel:" URI prefix is removed so that only the number is kept.
            if (number.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive))
                number = number.mid(4);
            card.person.phones.append({labelForTypes(typeValues(property)), number});
            // The group is added even when empty so that phoneGroups stays the same length as
            // phones.
            card.phoneGroups.append(property.group);
        } else if (property.name == QLatin1String("X-ABLABEL") && !property.group.isEmpty()) {
            card.groupLabels.insert(property.group, appleLabel(unescape(property.value)));
        }
    }
    return people;
}

QList<AddressBookPerson> VCardReader::readFile(const QString &path)
{
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A file larger than kMaxFileSize gives an empty list instead of a partial parse.
    if (file.size() > kMaxFileSize)
        return {};
    return parse(file.read(kMaxFileSize));
}

} // namespace platform
