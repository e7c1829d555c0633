/*
 * Keeps the development server's data in memory and mirrors it into a StateDatabase file: twelve
 * tables of JSON rows, texts and counters, small keyed entries (guests, devices, follows, SMS
 * codes, verified phones, read marks) and uploaded images. open() either restores a seeded file or
 * loads the seed files and writes them whole. Handlers change tables and entries in place, calling
 * touch() before an entry changes. commit() compares each table with its committed copy and writes
 * only the differences in one transaction. It then updates the indexes and drops cached broker
 * figures; a failure rolls memory back to the committed copies.
 */
#include "DataStore.h"

#include "BoundedNumber.h"
#include "JsonFields.h"
#include "SampleGenerator.h"
#include "ServerClock.h"
#include "ServerLog.h"
#include "StateDatabase.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRandomGenerator>

#include <algorithm>
#include <chrono>

// The built-in data lives in this static library; make sure its resource
// initialiser is linked in and run.
static void initBuiltInData()
{
    Q_INIT_RESOURCE(data);
}

namespace {

// Fills error with the path and, for malformed JSON, the parser's message and byte offset; both an
// unopenable file and one that does not parse give false.
bool readJson(const QString &path, QJsonDocument *doc, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    QJsonParseError parseError;
    *doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = QStringLiteral("%1: %2 at offset %3")
                     .arg(path, parseError.errorString())
                     .arg(parseError.offset);
        return false;
    }
    return true;
}

// Elements that are not objects are dropped, so [{...}, 3, "x"] yields one row; a missing key
// gives an empty array and so an empty table.
QList<QJsonObject> objects(const QJsonArray &array)
{
    QList<QJsonObject> list;
    list.reserve(array.size());
    for (const QJsonValue &v : array) {
        if (v.isObject())
            list.append(v.toObject());
    }
    return list;
}

// A new SMS code may be issued to a phone only after this many seconds since its last one.
constexpr int kSmsResendSeconds = 60;
// The lowest value m_nextGuest is restored to, so after a missing or garbled counter the next
// guest id is G100231.
constexpr qint64 kFirstGuest = 100231;
// Age in seconds after which a pending code no longer verifies and a verified phone no longer
// counts.
constexpr int kSmsValidSeconds = 600;

} // namespace

DataStore::DataStore() = default;

DataStore::~DataStore() = default;

// This order is the slot order: entry i pairs with m_committedRows[i], m_indexes[i], m_idScans[i]
// and slotOf()'s list. save() also names slots by number (1 buildings, 5 brokers, 6 orgs, 7
// customers, 8 relations, 9 commissions), so reordering breaks all of them.
std::array<DataStore::NamedTable, 12> DataStore::namedTables()
{
    return {{
        {"cities", &cities},       {"buildings", &buildings}, {"news", &news},
        {"homeBanners", &homeBanners}, {"newsBanners", &newsBanners}, {"brokers", &brokers},
        {"orgs", &orgs},           {"customers", &customers}, {"relations", &relations},
        {"commissions", &commissions}, {"points", &points},   {"messages", &messages},
    }};
}

namespace {

// An object is written as itself; anything else goes through toArray(), which gives an empty array
// for a value that is not an array.
QByteArray compact(const QJsonValue &value)
{
    if (value.isObject())
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
}

// `json` read as an object or array; false when it is neither.
bool parseJson(const QByteArray &json, QJsonDocument *doc)
{
    QJsonParseError parseError;
    *doc = QJsonDocument::fromJson(json, &parseError);
    // A null document also counts as failure, so both parse errors and empty input return false.
    return parseError.error == QJsonParseError::NoError && !doc->isNull();
}

// All or nothing: one element that is not a string rejects the whole list, as does a value that is
// not an array.
std::optional<QStringList> textList(const QByteArray &json)
{
    QJsonDocument doc;
    if (!parseJson(json, &doc) || !doc.isArray())
        return std::nullopt;
    QStringList list;
    for (const QJsonValue &v : doc.array()) {
        if (!v.isString())
            return std::nullopt;
        list.append(v.toString());
    }
    return list;
}

QByteArray textListJson(const QStringList &list)
{
    return compact(QJsonArray::fromStringList(list));
}

// One value of an older file's whole-kind object, as an entry row.
QByteArray entryJson(const QJsonValue &value)
{
    // A string is written as a one-element array with the brackets cut off, which leaves the
    // JSON-quoted, escaped text: abc becomes "abc". setEntry for verified phones reverses this by
    // wrapping the text in brackets again.
    if (value.isString())
        return QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
    return compact(value);
}

// Indexed by int(Entry), so this order must follow the Entry enumeration; these are also the kind
// names stored with each entry row.
const char *const kStoreNames[] = {"guest", "device", "follows", "smsCode", "verifiedPhone", "read"};

// A device entry's key: the account and one of its devices.
constexpr QChar kDeviceKeySeparator = QChar(0x1f);

// The key joins account and device with the 0x1f separator, e.g. account G100231 and device d1.
// When it is split, the account is the text before the first separator and the device is
// everything after it.
QString deviceKey(const QString &account, const QString &device)
{
    return account + kDeviceKeySeparator + device;
}

} // namespace

QString DataStore::entryKind(Entry kind)
{
    return QLatin1String(kStoreNames[int(kind)]);
}

// An unknown name gives nullopt, which restore() reports as damage.
std::optional<DataStore::Entry> DataStore::entryOfKind(const QString &kind)
{
    for (int i = 0; i < int(std::size(kStoreNames)); ++i) {
        if (kind == QLatin1String(kStoreNames[i]))
            return Entry(i);
    }
    return std::nullopt;
}

// Set kinds answer "1" or nullopt, and a device key is split again into account and device.
// Follows come back as a JSON array of building ids, an SMS code as an object with the code and
// its ISO issue time, and a verified phone as a quoted ISO time. save() compares these texts with
// touch()'s records.
std::optional<QByteArray> DataStore::entryValue(Entry kind, const QString &key) const
{
    switch (kind) {
    case Entry::Guest:
        return m_guests.contains(key) ? std::optional<QByteArray>("1") : std::nullopt;
    case Entry::Devices: {
        const auto it = m_devices.constFind(key.section(kDeviceKeySeparator, 0, 0));
        return it != m_devices.constEnd() && it->contains(key.section(kDeviceKeySeparator, 1))
                   ? std::optional<QByteArray>("1")
                   : std::nullopt;
    }
    case Entry::Follows: {
        const auto it = m_follows.constFind(key);
        return it == m_follows.constEnd() ? std::nullopt : std::optional<QByteArray>(textListJson(*it));
    }
    case Entry::SmsCode: {
        const auto it = m_smsCodes.constFind(key);
        if (it == m_smsCodes.constEnd())
            return std::nullopt;
        return compact(QJsonObject{{QStringLiteral("code"), it->code},
                                   {QStringLiteral("issued"), it->issued.toString(Qt::ISODate)}});
    }
    case Entry::VerifiedPhone: {
        const auto it = m_verifiedPhones.constFind(key);
        if (it == m_verifiedPhones.constEnd())
            return std::nullopt;
        return entryJson(it->toString(Qt::ISODate));
    }
    case Entry::ReadMark:
        return m_read.contains(key) ? std::optional<QByteArray>("1") : std::nullopt;
    }
    return std::nullopt;
}

// Returns whether the text was acceptable for the kind, and nullopt removes the key; where the
// change must be saved or rolled back, touch() has to come first.
bool DataStore::setEntry(Entry kind, const QString &key, const std::optional<QByteArray> &json)
{
    switch (kind) {
    case Entry::Guest:
    case Entry::ReadMark: {
        // Any present value adds the key, but only exactly "1" returns true, so readWholeEntries
        // and restore report other values as damage.
        QSet<QString> &set = kind == Entry::Guest ? m_guests : m_read;
        if (json)
            set.insert(key);
        else
            set.remove(key);
        return !json || *json == "1";
    }
    case Entry::Devices: {
        // One row per device: an account's list never is written whole.
        if (!key.contains(kDeviceKeySeparator) || (json && *json != "1"))
            return false;
        const QString account = key.section(kDeviceKeySeparator, 0, 0);
        const QString device = key.section(kDeviceKeySeparator, 1);
        // operator[] creates the account's set if needed, and it is removed again once empty, so
        // m_devices keeps no account without devices.
        QSet<QString> &devices = m_devices[account];
        if (json)
            devices.insert(device);
        else
            devices.remove(device);
        if (devices.isEmpty())
            m_devices.remove(account);
        return true;
    }
    case Entry::Follows: {
        if (!json) {
            m_follows.remove(key);
            return true;
        }
        // A rejected list leaves the previous follows in place.
        const std::optional<QStringList> list = textList(*json);
        if (list)
            m_follows.insert(key, *list);
        return list.has_value();
    }
    case Entry::SmsCode: {
        if (!json) {
            m_smsCodes.remove(key);
            return true;
        }
        QJsonDocument doc;
        if (!parseJson(*json, &doc) || !doc.isObject())
            return false;
        // The issue time must parse as ISO; a missing "code" is stored as an empty string.
        const QDateTime issued = QDateTime::fromString(doc.object().value(QStringLiteral("issued")).toString(), Qt::ISODate);
        if (!issued.isValid())
            return false;
        m_smsCodes.insert(key, {doc.object().value(QStringLiteral("code")).toString(), issued});
        return true;
    }
    case Entry::VerifiedPhone: {
        if (!json) {
            m_verifiedPhones.remove(key);
            return true;
        }
        QJsonDocument doc;
        // The stored text is a bare JSON string, parsed by wrapping it in brackets. A time that
        // does not parse leaves any earlier value untouched and returns false.
        if (!parseJson("[" + *json + "]", &doc))
            return false;
        const QDateTime at = QDateTime::fromString(doc.array().at(0).toString(), Qt::ISODate);
        if (at.isValid())
            m_verifiedPhones.insert(key, at);
        return at.isValid();
    }
    }
    return false;
}

// Records an entry's value before its first change since the last commit or rollback, and later
// calls keep that first value. save() writes the entry only if it now differs, and rollback() puts
// it back. Calling this after the change would record the new value, so the change would be
// neither saved nor undone.
void DataStore::touch(Entry kind, const QString &key)
{
    const QPair<int, QString> id(int(kind), key);
    if (!m_touched.contains(id))
        m_touched.insert(id, entryValue(kind, key));
}

// Visits the kinds in one fixed order, and devices once per account and device with their joined
// key; open() and restore() use it to mark every entry for writing.
void DataStore::forEachEntry(const std::function<void(Entry, const QString &)> &visit) const
{
    for (const QString &g : m_guests)
        visit(Entry::Guest, g);
    for (auto it = m_devices.constBegin(); it != m_devices.constEnd(); ++it) {
        for (const QString &device : it.value())
            visit(Entry::Devices, deviceKey(it.key(), device));
    }
    for (auto it = m_follows.constBegin(); it != m_follows.constEnd(); ++it)
        visit(Entry::Follows, it.key());
    for (auto it = m_smsCodes.constBegin(); it != m_smsCodes.constEnd(); ++it)
        visit(Entry::SmsCode, it.key());
    for (auto it = m_verifiedPhones.constBegin(); it != m_verifiedPhones.constEnd(); ++it)
        visit(Entry::VerifiedPhone, it.key());
    for (const QString &r : m_read)
        visit(Entry::ReadMark, r);
}

DataStore::Counters DataStore::counters() const
{
    // highWater holds each table's last handed-out id, which nextId() starts above.
    return {m_nextGuest, m_nextUpload, version, m_highWater};
}

void DataStore::setCounters(const Counters &c)
{
    m_nextGuest = c.nextGuest;
    m_nextUpload = c.nextUpload;
    version = c.version;
    m_highWater = c.highWater;
}

// Numbers are written as decimal strings so that 64-bit values keep their exact value in JSON;
// restoreCounters() reads them back with toLongLong().
QByteArray DataStore::countersJson() const
{
    QJsonObject counters{{QStringLiteral("nextGuest"), QString::number(m_nextGuest)},
                         {QStringLiteral("nextUpload"), QString::number(m_nextUpload)},
                         {QStringLiteral("version"), version}};
    QJsonObject high;
    for (auto it = m_highWater.constBegin(); it != m_highWater.constEnd(); ++it)
        high.insert(it.key(), QString::number(it.value()));
    counters.insert(QStringLiteral("highWater"), high);
    return compact(counters);
}

// Both "texts" and "counters" must be JSON objects, and a missing key reads as empty bytes and
// fails. Each failure is listed in damaged, and neither is applied unless both are good.
bool DataStore::restoreSmallState(const QHash<QString, QByteArray> &state, QStringList *damaged)
{
    QJsonDocument textsDoc;
    QJsonDocument countersDoc;
    const bool textsOk = parseJson(state.value(QStringLiteral("texts")), &textsDoc) && textsDoc.isObject();
    const bool countersOk = parseJson(state.value(QStringLiteral("counters")), &countersDoc) && countersDoc.isObject();
    if (!textsOk)
        damaged->append(QStringLiteral("state texts: not a record"));
    if (!countersOk)
        damaged->append(QStringLiteral("state counters: not a record"));
    if (!textsOk || !countersOk)
        return false;
    texts = textsDoc.object();
    restoreCounters(countersDoc.object());
    return true;
}

void DataStore::restoreCounters(const QJsonObject &counters)
{
    // A missing or unparsable value reads as 0 and is raised to its floor: the next guest number
    // to at least 100231, the next upload number to at least 1. High-water marks that do not parse
    // become 0.
    m_nextGuest = std::max<qint64>(kFirstGuest, counters.value(QStringLiteral("nextGuest")).toString().toLongLong());
    m_nextUpload = std::max<qint64>(1, counters.value(QStringLiteral("nextUpload")).toString().toLongLong());
    version = counters.value(QStringLiteral("version")).toString();
    m_highWater.clear();
    const QJsonObject high = counters.value(QStringLiteral("highWater")).toObject();
    for (auto it = high.constBegin(); it != high.constEnd(); ++it)
        m_highWater.insert(it.key(), it.value().toString().toLongLong());
}

// Reads the whole-kind state values of older files. An array lists keys, each set to "1". An
// object maps keys to values, except devices, where each account maps to an array of device names.
// Unreadable values and rejected keys go into damaged, while good ones are applied.
void DataStore::readWholeEntries(const QHash<QString, QByteArray> &state, QStringList *damaged)
{
    // Files of earlier versions kept each kind as one value.
    const struct
    {
        const char *name;
        Entry kind;
    } kinds[] = {{"guests", Entry::Guest},          {"devices", Entry::Devices},
                 {"follows", Entry::Follows},       {"smsCodes", Entry::SmsCode},
                 {"verifiedPhones", Entry::VerifiedPhone}, {"read", Entry::ReadMark}};
    for (const auto &k : kinds) {
        const QString name = QLatin1String(k.name);
        if (!state.contains(name))
            continue;
        QJsonDocument doc;
        if (!parseJson(state.value(name), &doc)) {
            damaged->append(QStringLiteral("state %1: cannot be read").arg(name));
            continue;
        }
        if (doc.isArray()) {
            for (const QJsonValue &v : doc.array())
                setEntry(k.kind, v.toString(), QByteArray("1"));
        } else {
            const QJsonObject o = doc.object();
            for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
                bool ok = true;
                if (k.kind == Entry::Devices) {
                    for (const QJsonValue &device : it.value().toArray())
                        ok = setEntry(k.kind, deviceKey(it.key(), device.toString()), QByteArray("1")) && ok;
                } else {
                    ok = setEntry(k.kind, it.key(), entryJson(it.value()));
                }
                if (!ok)
                    damaged->append(QStringLiteral("state %1 %2: cannot be read").arg(name, it.key()));
            }
        }
    }
}

// A StateDatabase is opened, and emptied when reset is true. A seeded file is restored; otherwise
// the seed files are loaded and saved as the file's whole content. On any failure m_db is released
// and error says why, and callers may pass a null error.
bool DataStore::open(const QString &file, const QString &seedDir, bool reset, QString *error)
{
    QString dummy;
    if (!error)
        error = &dummy;
    auto db = std::make_shared<StateDatabase>();
    if (!db->open(file, reset, error))
        return false;
    // With reset the seed is always loaded again, even when the file was seeded.
    const bool fromFile = !reset && db->isSeeded();
    m_db = std::move(db);
    if (fromFile) {
        if (restore(error))
            return true;
        m_db.reset();
        return false;
    }
    if (!load(seedDir, error)) {
        m_db.reset();
        return false;
    }
    // The whole seed goes to the file with its marker, in one transaction
    // and over emptied tables: a start killed on the way leaves either the
    // whole seed or a file without the marker, which the next start seeds
    // afresh (whatever rows an older version left in it).
    m_committedRows = {};
    // The committed copies are emptied so save() sees every row as new and writes all of them; the
    // indexes and id scans built against the old copies are reset with them.
    resetIndexes();
    m_committedCounters = {};
    m_committedTexts = {};
    m_touched.clear();
    // Every entry is recorded as previously absent so save() writes each one, and every upload is
    // listed as new for the same reason.
    forEachEntry([this](Entry kind, const QString &key) { m_touched.insert({int(kind), key}, std::nullopt); });
    m_newUploads = m_uploads.keys();
    if (!save(true, error)) {
        m_db.reset();
        return false;
    }
    // The seed is the whole file: folded in now, not by the first write.
    m_db->checkpoint();
    return true;
}

// Starts from clear(), then reads the tables, the small state, older whole-kind values, the entry
// rows and the upload index. Every unreadable part is collected in damaged rather than stopping at
// the first.
bool DataStore::restore(QString *error)
{
    clear();
    QStringList damaged;
    for (const NamedTable &t : namedTables())
        *t.rows = m_db->readTable(QLatin1String(t.name), &damaged);
    const QHash<QString, QByteArray> state = m_db->readState(&damaged);
    restoreSmallState(state, &damaged);
    readWholeEntries(state, &damaged);
    m_db->readEntries(
        [&](const QString &kindName, const QString &key, const QByteArray &json) {
            const std::optional<Entry> kind = entryOfKind(kindName);
            if (!kind || !setEntry(*kind, key, json))
                damaged.append(QStringLiteral("entries %1 %2: cannot be read").arg(kindName, key));
        },
        &damaged);
    for (const StateDatabase::UploadInfo &u : m_db->readUploadIndex(&damaged)) {
        // Upload bytes are not read here: they stay empty and upload() fetches them from the file
        // when asked. Only uploads with a hash enter the hash lookup.
        m_uploads.insert(u.path, {u.sha, u.size, u.seq, {}});
        if (!u.sha.isEmpty())
            m_uploadBySha.insert(u.sha, u.path);
    }
    // Any damage fails the start: each item is logged, and the error gives their count and the
    // first five.
    if (!damaged.isEmpty()) {
        for (const QString &d : std::as_const(damaged))
            ServerLog::write(QStringLiteral("damaged in %1: %2").arg(m_db->fileName(), d));
        *error = QStringLiteral("%1 is damaged (%2 unreadable: %3); start with --reset to begin again from the sample data")
                     .arg(m_db->fileName())
                     .arg(damaged.size())
                     .arg(damaged.mid(0, 5).join(QStringLiteral("; ")));
        return false;
    }
    // What was read becomes the committed state, so the first commit writes only the changes made
    // after it.
    markCommitted();
    // Entries an older file kept whole go to their own rows now.
    static const char *const wholeNames[] = {"guests", "devices", "follows", "smsCodes", "verifiedPhones", "read"};
    // When the file still holds whole-kind values, every entry is written to its own row and those
    // values are removed, all in one transaction; a failed begin or commit returns false.
    if (std::any_of(std::begin(wholeNames), std::end(wholeNames),
                    [&](const char *n) { return state.contains(QLatin1String(n)); })) {
        forEachEntry([this](Entry kind, const QString &key) { m_touched.insert({int(kind), key}, std::nullopt); });
        if (!m_db->begin())
            return false;
        for (const char *n : wholeNames)
            m_db->removeState(QLatin1String(n));
        for (auto it = m_touched.constBegin(); it != m_touched.constEnd(); ++it)
            m_db->writeEntry(entryKind(Entry(it.key().first)), it.key().second,
                             entryValue(Entry(it.key().first), it.key().second).value_or(QByteArray()));
        if (!m_db->commit(error))
            return false;
        m_touched.clear();
    }
    return true;
}

// Makes the live data the committed baseline, that is the table copies, counters and texts. It
// clears the touched entries and both upload change lists, and bumps m_generation, which rowsOf
// and changedRows pass to the indexes.
void DataStore::markCommitted()
{
    const auto tables = namedTables();
    for (size_t i = 0; i < tables.size(); ++i)
        keepCommittedCopy(m_committedRows[i], *tables[i].rows);
    m_committedCounters = counters();
    m_committedTexts = texts;
    m_touched.clear();
    m_newUploads.clear();
    m_droppedUploads.clear();
    ++m_generation;
}

void DataStore::keepCommittedCopy(QList<QJsonObject> &committed, const QList<QJsonObject> &live)
{
    // Once the live table has an array of its own (its first write after a
    // load or a rollback copied it), the committed copy keeps its own
    // array too and takes the rows that differ, so that a later write or
    // append copies no array: a commit costs the rows it writes (and a
    // comparison of memory), not the table.
    if (committed.constData() == live.constData() || committed.isEmpty()) {
        committed = live;
        return;
    }
    // This runs only when both copies have arrays of their own, and then only the differing rows
    // are copied over. resize drops rows removed from the end and adds default rows for the loop
    // to fill.
    const QList<qsizetype> changed = TableIndex::differingRows(committed, live);
    if (changed.isEmpty())
        return;
    committed.resize(live.size());
    for (const qsizetype p : changed) {
        if (p < live.size())
            committed[p] = live.at(p);
    }
}

QString DataStore::fileName() const
{
    return m_db ? m_db->fileName() : QString();
}

// Writes the changes made since the last commit, through save().
bool DataStore::commit(QString *error)
{
    return save(false, error);
}

// With seed true the file is cleared first, written whole and marked seeded, and the write happens
// even when nothing differs. Without a database nothing is written, but the indexes, caches and
// committed copies still move on.
bool DataStore::save(bool seed, QString *error)
{
    QString dummy;
    if (!error)
        error = &dummy;
    // Unreferenced uploads are pruned only when new ones arrived, and before the comparison, so
    // pruned uploads are never written.
    if (!m_newUploads.isEmpty())
        pruneLooseUploads();
    // What changed since the last commit.
    const auto tables = namedTables();
    QList<QPair<size_t, qsizetype>> truncations; // table, from row
    QList<QPair<size_t, qsizetype>> rowWrites;   // table, row
    // Differing rows past the live table's end are not written; they show up as a truncation from
    // the live size instead. E.g. committed 10 rows and live 8 with row 3 changed: row 3 is
    // written and the table is truncated from row 8.
    for (size_t name = 0; name < tables.size(); ++name) {
        const QList<QJsonObject> &now = *tables[name].rows;
        const QList<QJsonObject> &before = m_committedRows[name];
        // Unchanged rows still share their data with the committed copy,
        // so comparing them costs a comparison of memory.
        for (const qsizetype i : TableIndex::differingRows(before, now)) {
            if (i < now.size())
                rowWrites.append({name, i});
        }
        if (before.size() > now.size())
            truncations.append({name, now.size()});
    }
    // Row numbers written, per slot in namedTables() order, for the index and cache updates after
    // the transaction.
    std::array<QList<qsizetype>, 12> written;
    for (const auto &w : std::as_const(rowWrites))
        written[w.first].append(w.second);
    // Counters and texts are compared, not written out each time.
    const bool countersChanged = !(counters() == m_committedCounters);
    const bool textsChanged = texts != m_committedTexts;
    QList<QPair<QPair<int, QString>, std::optional<QByteArray>>> entryWrites;
    for (auto it = m_touched.constBegin(); it != m_touched.constEnd(); ++it) {
        std::optional<QByteArray> now = entryValue(Entry(it.key().first), it.key().second);
        if (now != it.value())
            entryWrites.append({it.key(), std::move(now)});
    }
    const bool nothing = !seed && rowWrites.isEmpty() && truncations.isEmpty() && !countersChanged && !textsChanged
                         && entryWrites.isEmpty()
                         && m_newUploads.isEmpty() && m_droppedUploads.isEmpty();
    // Everything goes in one transaction. If begin or commit fails, the error is logged and
    // rollback() returns memory to the last committed state, so memory and file agree again.
    if (m_db && !nothing) {
        bool ok = m_db->begin();
        if (ok) {
            if (seed)
                m_db->clear();
            for (const auto &w : std::as_const(rowWrites))
                m_db->writeRow(QLatin1String(tables[w.first].name), int(w.second), tables[w.first].rows->at(w.second));
            for (const auto &t : std::as_const(truncations))
                m_db->truncate(QLatin1String(tables[t.first].name), int(t.second));
            if (countersChanged)
                m_db->writeState(QStringLiteral("counters"), countersJson());
            if (textsChanged)
                m_db->writeState(QStringLiteral("texts"), compact(texts));
            // An entry whose value is now absent is removed from the file rather than written
            // empty.
            for (const auto &e : std::as_const(entryWrites)) {
                if (e.second)
                    m_db->writeEntry(entryKind(Entry(e.first.first)), e.first.second, *e.second);
                else
                    m_db->removeEntry(entryKind(Entry(e.first.first)), e.first.second);
            }
            // Uploads pruned since the last commit are deleted from the file; new ones are then
            // written with their bytes.
            for (auto it = m_droppedUploads.constBegin(); it != m_droppedUploads.constEnd(); ++it)
                m_db->removeUpload(it.key());
            for (const QString &path : std::as_const(m_newUploads)) {
                const auto it = m_uploads.constFind(path);
                if (it != m_uploads.constEnd())
                    m_db->writeUpload({path, it->sha, it->size, it->seq}, it->bytes);
            }
            if (seed)
                m_db->setSeeded();
            ok = m_db->commit(error);
        } else {
            *error = m_db->lastError();
        }
        if (!ok) {
            ServerLog::write(QStringLiteral("  state not saved: %1").arg(*error));
            rollback();
            return false;
        }
        // Committed uploads are read from the file from now on.
        for (const QString &path : std::as_const(m_newUploads)) {
            const auto it = m_uploads.find(path);
            if (it != m_uploads.end())
                it->bytes.clear();
        }
    }
    // The indexes and the broker figures follow the rows written.
    OrgFigures::forget(*this, {written[7], written[8], written[9]},
                       m_committedRows[9].size() > commissions.size() || m_committedRows[8].size() > relations.size()
                           || m_committedRows[7].size() > customers.size());
    // OrgFigures has already been given the written customer, relation and commission rows, and
    // whether any of those three tables shrank. A written building, or a change in the number of
    // buildings, drops every cached broker figure. Changes to brokers or organisations, or to
    // their counts, drop the team sums.
    if (!written[1].isEmpty() || m_committedRows[1].size() != buildings.size())
        forgetAllBrokerRows();
    // Teams and superiors: every store's and organisation's sums.
    if (!written[5].isEmpty() || !written[6].isEmpty() || m_committedRows[5].size() != brokers.size()
        || m_committedRows[6].size() != orgs.size())
        forgetTeamSums();
    // Indexes are updated while m_committedRows still holds the previous baseline: a table that
    // shrank has its index reset, and any other is told which rows were written.
    for (size_t i = 0; i < tables.size(); ++i) {
        if (m_committedRows[i].size() > tables[i].rows->size())
            m_indexes[i].reset();
        else
            m_indexes[i].committed(m_committedRows[i], *tables[i].rows, written[i]);
    }
    markCommitted();
    return true;
}

// Drops every change since the last commit. Tables and texts come back from the committed copies,
// and the counters are restored too. Touched entries go back to their recorded values, new uploads
// are forgotten and pruned ones are put back. m_generation is bumped as after a commit.
void DataStore::rollback()
{
    const auto tables = namedTables();
    for (size_t i = 0; i < tables.size(); ++i)
        *tables[i].rows = m_committedRows[i];
    texts = m_committedTexts;
    setCounters(m_committedCounters);
    for (auto it = m_touched.constBegin(); it != m_touched.constEnd(); ++it)
        setEntry(Entry(it.key().first), it.key().second, it.value());
    for (const QString &path : std::as_const(m_newUploads)) {
        const auto it = m_uploads.constFind(path);
        // The hash lookup entry is removed only when it names this path.
        if (it != m_uploads.constEnd() && m_uploadBySha.value(it->sha) == path)
            m_uploadBySha.remove(it->sha);
        m_uploads.remove(path);
    }
    for (auto it = m_droppedUploads.constBegin(); it != m_droppedUploads.constEnd(); ++it) {
        m_uploads.insert(it.key(), it.value());
        m_uploadBySha.insert(it->sha, it.key());
    }
    m_touched.clear();
    m_newUploads.clear();
    m_droppedUploads.clear();
    ++m_generation;
}

// Empties every table, text, entry, upload and high-water mark and resets the committed copies and
// indexes; the guest and upload counters keep their values.
void DataStore::clear()
{
    cities.clear();
    buildings.clear();
    news.clear();
    homeBanners.clear();
    newsBanners.clear();
    brokers.clear();
    orgs.clear();
    customers.clear();
    relations.clear();
    commissions.clear();
    points.clear();
    messages.clear();
    texts = {};
    version.clear();
    m_guests.clear();
    m_devices.clear();
    m_follows.clear();
    m_smsCodes.clear();
    m_verifiedPhones.clear();
    m_uploads.clear();
    m_uploadBySha.clear();
    m_read.clear();
    m_highWater.clear();
    m_touched.clear();
    m_newUploads.clear();
    m_droppedUploads.clear();
    m_committedRows = {};
    resetIndexes();
}

// Reads the seed from dirArg, or from the built-in resources under :/devdata when it is empty,
// replacing everything held. Each table is either a whole array file or one array key of a shared
// object file, and texts.json gives texts and version. The first file that cannot be read stops
// the load with false and its error.
bool DataStore::load(const QString &dirArg, QString *error)
{
    QString dummy;
    if (!error)
        error = &dummy;
    initBuiltInData();
    const QString dir = dirArg.isEmpty() ? QStringLiteral(":/devdata") : dirArg;
    auto path = [&](const char *name) -> QString { return dir + QLatin1Char('/') + QLatin1String(name); };

    QJsonDocument doc;
    clear();

    // Each table is an array file, or an array under `key` of an object file.
    struct TableFile
    {
        const char *file;
        const char *key;
        QList<QJsonObject> *table;
    };
    const TableFile tables[] = {
        {"cities.json", nullptr, &cities},
        {"buildings.json", nullptr, &buildings},
        {"news.json", "news", &news},
        {"news.json", "homeBanners", &homeBanners},
        {"news.json", "newsBanners", &newsBanners},
        {"accounts.json", "brokers", &brokers},
        {"accounts.json", "organisations", &orgs},
        {"customers.json", "customers", &customers},
        {"customers.json", "relations", &relations},
        {"commissions.json", nullptr, &commissions},
        {"points.json", nullptr, &points},
        {"messages.json", nullptr, &messages},
    };
    for (const TableFile &t : tables) {
        if (!readJson(path(t.file), &doc, error))
            return false;
        *t.table = objects(t.key ? doc.object().value(QLatin1String(t.key)).toArray() : doc.array());
    }

    if (!readJson(path("texts.json"), &doc, error))
        return false;
    texts = doc.object();
    version = texts.value(QStringLiteral("version")).toString();

    // Bulk rows, so that every list has more than one page.
    if (QFile::exists(path("generate.json"))) {
        if (!readJson(path("generate.json"), &doc, error))
            return false;
        // The counts are checked against the loaded cities and organisations before anything is
        // generated, so a bad generate.json fails the load.
        if (!SampleGenerator::checkCounts(doc.object(), cities, orgs, error))
            return false;
        // settle() first makes the loaded rows the indexed baseline, so the generator's lookups
        // and nextId() calls see them.
        settle();
        SampleGenerator(*this).generate(doc.object());
    }

    // Protection ends are written relative to today ("+30", "+15 18:00").
    for (QJsonObject &r : relations) {
        const QString t = r.value(QStringLiteral("protectTime")).toString();
        if (!t.startsWith(QLatin1Char('+')))
            continue;
        // For "+15 18:00" the day count is "15" and the clock "18:00", giving the date fifteen
        // days from now followed by " 18:00"; "+30" gives just the date. A day count that is not a
        // number reads as 0, which is today.
        const QString days = t.mid(1).section(QLatin1Char(' '), 0, 0);
        const QString clock = t.section(QLatin1Char(' '), 1);
        QString date = ServerClock::now().addDays(days.toInt()).toString(QStringLiteral("yyyy-MM-dd"));
        if (!clock.isEmpty())
            date += QLatin1Char(' ') + clock;
        r.insert(QStringLiteral("protectTime"), date);
    }

    // Initial follows are kept on the broker records in the files.
    for (QJsonObject &b : brokers) {
        // take() removes "follows" from the broker row, so the record keeps no such field; each id
        // is appended, in file order, to that broker's follow list.
        const QJsonArray follows = b.take(QStringLiteral("follows")).toArray();
        for (const QJsonValue &v : follows)
            m_follows[b.value(QStringLiteral("id")).toString()].append(v.toString());
    }
    // The loaded and adjusted rows become the indexed, committed baseline; open() empties that
    // baseline again when it saves a seed.
    settle();
    markCommitted();
    return true;
}

// Returns true when there is no generate.json or it cannot be read, which load() then reports.
// Unreadable cities or accounts files give empty lists to the count check.
bool DataStore::checkGeneratorSettings(const QString &dirArg, QString *error)
{
    initBuiltInData();
    const QString path = (dirArg.isEmpty() ? QStringLiteral(":/devdata") : dirArg) + QStringLiteral("/generate.json");
    QJsonDocument doc;
    QString unread;
    // A file that cannot be read is reported by load().
    if (!QFile::exists(path) || !readJson(path, &doc, &unread))
        return true;
    // What the generator's totals depend on: the cities and the stores the
    // data files hold.
    const QString folder = QFileInfo(path).path();
    QJsonDocument cities;
    QJsonDocument accounts;
    readJson(folder + QStringLiteral("/cities.json"), &cities, &unread);
    readJson(folder + QStringLiteral("/accounts.json"), &accounts, &unread);
    return SampleGenerator::checkCounts(doc.object(), objects(cities.array()),
                                        objects(accounts.object().value(QStringLiteral("organisations")).toArray()), error);
}

// Returns the first row whose key equals id. This non-const overload returns a mutable pointer
// through operator[], which detaches a table whose data is shared.
QJsonObject *DataStore::find(QList<QJsonObject> &table, const QString &id, const QString &key)
{
    const QList<qsizetype> rows = rowsOf(table, key, id);
    return rows.isEmpty() ? nullptr : &table[rows.first()];
}

const QJsonObject *DataStore::find(const QList<QJsonObject> &table, const QString &id, const QString &key) const
{
    const QList<qsizetype> rows = rowsOf(table, key, id);
    return rows.isEmpty() ? nullptr : &table.at(rows.first());
}

// Tables are recognised by address, so only the store's own members have a slot, and a copy of a
// table gives -1.
int DataStore::slotOf(const QList<QJsonObject> &table) const
{
    const QList<QJsonObject> *const tables[] = {&cities,    &buildings, &news,      &homeBanners,
                                                &newsBanners, &brokers, &orgs,      &customers,
                                                &relations, &commissions, &points,  &messages};
    for (int i = 0; i < int(std::size(tables)); ++i) {
        if (tables[i] == &table)
            return i;
    }
    return -1;
}

// A store table is answered by its slot's index from the committed copy and the live table. Any
// other list is scanned row by row, and there an empty value matches nothing.
QList<qsizetype> DataStore::rowsOf(const QList<QJsonObject> &table, const QString &key, const QString &value) const
{
    const int slot = slotOf(table);
    if (slot >= 0)
        return m_indexes[size_t(slot)].rowsWhere(m_committedRows[size_t(slot)], table, key, value, m_generation);
    QList<qsizetype> rows;
    if (value.isEmpty())
        return rows;
    for (qsizetype i = 0; i < table.size(); ++i) {
        if (TableIndex::keyOf(table.at(i), key) == value)
            rows.append(i);
    }
    return rows;
}

// The rows of a store table that its index reports as differing from the committed copy; empty for
// any other list.
QList<qsizetype> DataStore::uncommittedRows(const QList<QJsonObject> &table) const
{
    const int slot = slotOf(table);
    if (slot < 0)
        return {};
    return m_indexes[size_t(slot)].changedRows(m_committedRows[size_t(slot)], table, m_generation);
}

QList<qsizetype> DataStore::committedRowsOf(const QList<QJsonObject> &table, const QString &key,
                                            const QString &value) const
{
    const int slot = slotOf(table);
    return slot < 0 ? QList<qsizetype>() : m_indexes[size_t(slot)].committedRowsWhere(m_committedRows[size_t(slot)], key, value);
}

// Lists that are not store tables get a static empty list.
const QList<QJsonObject> &DataStore::committedRows(const QList<QJsonObject> &table) const
{
    static const QList<QJsonObject> none;
    const int slot = slotOf(table);
    return slot < 0 ? none : m_committedRows[size_t(slot)];
}

// Besides the indexes, the id scans and every per-broker figure are dropped, and m_generation
// moves on.
void DataStore::resetIndexes()
{
    for (TableIndex &index : m_indexes)
        index.reset();
    m_idScans = {};
    forgetAllBrokerRows();
    ++m_generation;
}

void DataStore::forgetTeamSums() const
{
    m_storeTallies.clear();
    m_orgTallies.clear();
    m_storeCommissionCents.clear();
}

void DataStore::forgetTeamSumsOf(const QString &brokerId) const
{
    // The broker's store and its superior, as committed (a commit that
    // moves a broker or a store drops every sum).
    const QJsonObject *broker = find(brokers, brokerId);
    const QString storeId = broker ? JsonFields::text(*broker, "storeId") : QString();
    // A broker that is unknown or has no store clears no sums.
    if (storeId.isEmpty())
        return;
    m_storeTallies.remove(storeId);
    m_storeCommissionCents.remove(storeId);
    const QJsonObject *store = find(orgs, storeId);
    // The store's superior is the organisation named by its spOrgID, whose tallies go too.
    if (store)
        m_orgTallies.remove(JsonFields::text(*store, "spOrgID"));
}

// Drops the broker's own tallies and everything that forgetCustomerRows and forgetCommissionRows
// drop, the team sums included.
void DataStore::forgetBrokerRows(const QString &brokerId) const
{
    m_brokerTallies.remove(brokerId);
    forgetCustomerRows(brokerId);
    forgetCommissionRows(brokerId);
}

void DataStore::forgetCustomerRows(const QString &brokerId) const
{
    forgetTeamSumsOf(brokerId);
    m_relationRecords.remove(brokerId);
    m_customersInStates.remove(brokerId);
}

void DataStore::forgetCommissionRows(const QString &brokerId) const
{
    forgetTeamSumsOf(brokerId);
    m_brokerTabCents.remove(brokerId);
    m_commissionCents.remove(brokerId);
}

void DataStore::forgetAllBrokerRows() const
{
    forgetTeamSums();
    m_brokerTallies.clear();
    m_brokerTabCents.clear();
    m_relationRecords.clear();
    m_commissionCents.clear();
    m_customersInStates.clear();
}

// Builds every index and the per-broker customer groups before the first request, and reads each
// table's ids, so the first lookups and writes do no bulk work.
void DataStore::prepare()
{
    const struct
    {
        const QList<QJsonObject> *table;
        const char *field;
    } lookups[] = {
        {&customers, "id"},   {&customers, "brokerId"}, {&customers, "phone"},   {&relations, "clientId"},
        {&commissions, "id"}, {&commissions, "brokerId"}, {&commissions, "brokerId+status"},
        {&brokers, "id"},     {&brokers, "storeId"},   {&brokers, "mphone"},     {&orgs, "id"},
        {&orgs, "spOrgID"},   {&orgs, "loginName"},    {&buildings, "id"},       {&points, "brokerId"},
        {&news, "id"},        {&cities, "name"},
    };
    // Any value builds the index of its field.
    for (const auto &l : lookups)
        rowsOf(*l.table, QLatin1String(l.field), QStringLiteral("-"));
    // Fills customerRowsIn's cache for every broker and each group that OrgFigures lists.
    for (const QJsonObject &b : std::as_const(brokers)) {
        const QString id = JsonFields::text(b, "id");
        for (const QStringList &group : OrgFigures::customerGroups())
            customerRowsIn(id, group);
    }
    // The first write to a table then copies no array (markCommitted()),
    // and the first new row of a table reads no ids (nextId()).
    for (const NamedTable &t : namedTables()) {
        t.rows->detach();
        if (const int slot = slotOf(*t.rows); slot >= 0)
            readIds(*t.rows, m_idScans[size_t(slot)]);
    }
}

// Makes each live table the committed copy without writing to the file. A table that still shares
// the committed array at the same size is skipped; one that shrank has its index reset; the others
// pass their written rows to the index. All broker caches are then dropped.
void DataStore::settle()
{
    const auto tables = namedTables();
    for (size_t i = 0; i < tables.size(); ++i) {
        const QList<QJsonObject> &now = *tables[i].rows;
        QList<QJsonObject> &before = m_committedRows[i];
        if (now.constData() == before.constData() && now.size() == before.size())
            continue;
        const QList<qsizetype> written = uncommittedRows(now);
        if (now.size() < before.size())
            m_indexes[i].reset();
        else
            m_indexes[i].committed(before, now, written);
        before = now;
    }
    forgetAllBrokerRows();
    ++m_generation;
}

// Resumes where the last scan stopped while the row before that point is unchanged; a shorter
// table or a different last row starts over from zero. E.g. after 3 rows, a table now of 5 rows
// whose row 2 still equals scan.last reads only rows 3 and 4.
void DataStore::readIds(const QList<QJsonObject> &table, IdScan &scan)
{
    if (scan.rows > table.size() || (scan.rows > 0 && table.at(scan.rows - 1) != scan.last))
        scan = {};
    for (qsizetype i = scan.rows; i < table.size(); ++i) {
        bool ok = false;
        // Ids are read through their text, so numeric and string ids both count; an id that is not
        // an integer is skipped.
        const qint64 n = table.at(i).value(QStringLiteral("id")).toVariant().toString().toLongLong(&ok);
        if (ok && (!scan.any || n > scan.highest)) {
            scan.highest = n;
            scan.any = true;
        }
    }
    scan.rows = table.size();
    scan.last = table.isEmpty() ? QJsonObject() : table.last();
}

// The id returned is above the floor, above the table's high-water mark and above every id in the
// table. E.g. floor 5001, high water 5007 and highest id 5010: next starts at 5008 and the scan
// raises it to 5011. That value is returned and stored as the new high water.
QString DataStore::nextId(const QList<QJsonObject> &table, qint64 floor)
{
    QString name;
    for (const NamedTable &t : namedTables()) {
        if (t.rows == &table)
            name = QLatin1String(t.name);
    }
    // The high-water mark is saved with the counters, so an id stays used even after its row is
    // removed.
    qint64 next = std::max(floor, m_highWater.value(name, 0) + 1);
    // The ids of the rows read before are not read again while the last of
    // them is still in its place (rows are added at the end; a table that
    // shrank or was replaced is read again).
    const int slot = slotOf(table);
    IdScan fresh;
    IdScan &scan = slot >= 0 ? m_idScans[size_t(slot)] : fresh;
    readIds(table, scan);
    if (scan.any && scan.highest >= next)
        next = scan.highest + 1;
    // A list that is not a store table has no name and keeps no high water.
    if (!name.isEmpty())
        m_highWater.insert(name, next);
    return QString::number(next);
}

// The defaults are overwritten by fields, but id is set again afterwards so fields cannot choose
// it; the id is at least 10090, and the device is registered for the new broker.
QString DataStore::addBroker(const QJsonObject &fields, const QString &device)
{
    const QString id = nextId(brokers, 10090);
    QJsonObject broker{
        {QStringLiteral("id"), id},          {QStringLiteral("name"), QString()},
        {QStringLiteral("mphone"), QString()}, {QStringLiteral("password"), QString()},
        {QStringLiteral("screenName"), QString()}, {QStringLiteral("photosrc"), QString()},
        {QStringLiteral("approveState"), QStringLiteral("0")}, {QStringLiteral("brokerType"), QStringLiteral("0")},
        {QStringLiteral("isAgreed"), 1},     {QStringLiteral("ranking"), QJsonValue()},
        {QStringLiteral("level"), QJsonValue()}, {QStringLiteral("mqq"), QString()},
        {QStringLiteral("storeId"), QString()}, {QStringLiteral("wx"), QString()},
        {QStringLiteral("qq"), QString()},   {QStringLiteral("email"), QString()},
    };
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
        broker.insert(it.key(), it.value());
    broker.insert(QStringLiteral("id"), id);
    brokers.append(broker);
    registerDevice(id, device);
    return id;
}

// Each award is appended as one row, and pointsTotal() adds the rows up.
void DataStore::addPoints(const QString &brokerId, qint64 integral, const QString &sourceType, const QString &sourceId)
{
    points.append(QJsonObject{
        {QStringLiteral("id"), nextId(points, 9001)},
        {QStringLiteral("brokerId"), brokerId},
        {QStringLiteral("integral"), integral},
        {QStringLiteral("sourceId"), sourceId},
        {QStringLiteral("sourceType"), sourceType},
        {QStringLiteral("createTime"), ServerClock::nowText()},
    });
}

// Returns a sorted copy of the account's devices, empty for an unknown account.
QStringList DataStore::devicesOf(const QString &account) const
{
    const QSet<QString> devices = m_devices.value(account);
    QStringList list(devices.cbegin(), devices.cend());
    list.sort();
    return list;
}

// Guest ids are "G" followed by the counter, e.g. G100231. The counter's increase makes the
// counters differ at the next commit. touch() comes before the insert, so the entry is saved as
// new.
QString DataStore::addGuest(const QString &device)
{
    const QString id = QStringLiteral("G%1").arg(m_nextGuest++);
    touch(Entry::Guest, id);
    m_guests.insert(id);
    if (!device.isEmpty())
        registerDevice(id, device);
    return id;
}

bool DataStore::isKnownAccount(const QString &id) const
{
    return m_guests.contains(id) || broker(id) || org(id);
}

// An empty device, or one already registered, touches nothing, so registering the same device
// again adds no entry write.
void DataStore::registerDevice(const QString &account, const QString &device)
{
    if (device.isEmpty())
        return;
    const QString key = deviceKey(account, device);
    if (entryValue(Entry::Devices, key))
        return;
    touch(Entry::Devices, key);
    setEntry(Entry::Devices, key, QByteArray("1"));
}

// Each device key is touched before the account's set is removed, so save() deletes every row and
// rollback() can restore them.
void DataStore::removeDevices(const QString &account)
{
    for (const QString &device : m_devices.value(account)) {
        const QString key = deviceKey(account, device);
        touch(Entry::Devices, key);
    }
    m_devices.remove(account);
}

bool DataStore::isFollowing(const QString &brokerId, const QString &buildingId) const
{
    return m_follows.value(brokerId).contains(buildingId);
}

// Following moves the building to the front and unfollowing removes it, so no duplicate remains;
// unfollowing the last one leaves an empty list, saved as [].
void DataStore::setFollowing(const QString &brokerId, const QString &buildingId, bool follow)
{
    touch(Entry::Follows, brokerId);
    QStringList &list = m_follows[brokerId];
    list.removeAll(buildingId);
    if (follow)
        list.prepend(buildingId);
}

// Refuses while the phone's last code is under 60 seconds old, returning empty with refusal set.
// Codes are six digits with leading zeros, e.g. 4821 becomes 004821. A new code replaces the old
// one and is written to the log.
QString DataStore::issueSmsCode(const QString &phone, QString *refusal)
{
    // Saved as UTC: an age stays right when the machine's zone changes.
    const QDateTime current = ServerClock::now().toUTC();
    const auto it = m_smsCodes.constFind(phone);
    if (it != m_smsCodes.constEnd() && it->issued.secsTo(current) < kSmsResendSeconds) {
        *refusal = QStringLiteral("验证码发送过于频繁，请稍后再试");
        return {};
    }
    const QString code = QStringLiteral("%1").arg(QRandomGenerator::global()->bounded(1000000), 6, 10,
                                                  QLatin1Char('0'));
    touch(Entry::SmsCode, phone);
    m_smsCodes.insert(phone, {code, current});
    ServerLog::write(QStringLiteral("SMS to %1: 您的验证码是 %2，10分钟内有效。").arg(phone, code));
    return code;
}

// Empty when no code is pending for the phone.
QString DataStore::pendingSmsCode(const QString &phone) const
{
    return m_smsCodes.value(phone).code;
}

// A wrong code, or one over 600 seconds old, fails and leaves the pending code in place. A match
// consumes the code and records the phone as verified now. secsTo compares instants, so the UTC
// issue time and the local now agree.
bool DataStore::checkSmsCode(const QString &phone, const QString &code)
{
    const auto it = m_smsCodes.constFind(phone);
    if (it == m_smsCodes.constEnd() || it->code != code || it->issued.secsTo(ServerClock::now()) > kSmsValidSeconds)
        return false;
    touch(Entry::SmsCode, phone);
    touch(Entry::VerifiedPhone, phone);
    m_smsCodes.remove(phone);
    m_verifiedPhones.insert(phone, ServerClock::now().toUTC());
    return true;
}

// One use only: the verification is removed whether or not it was still within 600 seconds, and
// only one still within them returns true.
bool DataStore::takeVerifiedPhone(const QString &phone)
{
    const auto it = m_verifiedPhones.constFind(phone);
    if (it == m_verifiedPhones.constEnd())
        return false;
    const bool valid = it.value().secsTo(ServerClock::now()) <= kSmsValidSeconds;
    touch(Entry::VerifiedPhone, phone);
    m_verifiedPhones.remove(phone);
    return valid;
}

// Identical bytes, by SHA-256, return the path already stored, whatever folder and stem are given.
// Otherwise the next upload number names the file, e.g. folder a, stem b and number 7 give
// static/upload/a/b_7.png. The bytes stay in memory and in m_newUploads until a commit.
QString DataStore::storeUpload(const QString &folder, const QString &stem, const QByteArray &bytes)
{
    const QByteArray sha = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    const auto same = m_uploadBySha.constFind(sha);
    if (same != m_uploadBySha.constEnd())
        return same.value();
    const qint64 seq = m_nextUpload++;
    const QString path = QStringLiteral("static/upload/%1/%2_%3.png").arg(folder, stem).arg(seq);
    m_uploads.insert(path, {sha, bytes.size(), seq, bytes});
    m_uploadBySha.insert(sha, path);
    m_newUploads.append(path);
    return path;
}

// Empty for an unknown path; bytes held in memory are returned directly, and committed ones are
// read from the file.
QByteArray DataStore::upload(const QString &relativePath) const
{
    const auto it = m_uploads.constFind(relativePath);
    if (it == m_uploads.constEnd())
        return {};
    if (!it->bytes.isEmpty() || !m_db)
        return it->bytes;
    return m_db->readUpload(relativePath);
}

namespace {

// Every text in `value` that names an upload.
void collectUploadAddresses(const QJsonValue &value, QSet<QString> *found)
{
    if (value.isString()) {
        const QString text = value.toString();
        // The address is taken from "static/upload/" to the end of the text, so a full address
        // still matches the stored relative path; one text adds at most one address.
        const qsizetype at = text.indexOf(QLatin1String("static/upload/"));
        if (at >= 0)
            found->insert(text.mid(at));
    } else if (value.isArray()) {
        for (const QJsonValue &v : value.toArray())
            collectUploadAddresses(v, found);
    } else if (value.isObject()) {
        const QJsonObject o = value.toObject();
        for (auto it = o.constBegin(); it != o.constEnd(); ++it)
            collectUploadAddresses(it.value(), found);
    }
}

} // namespace

// Uploads that no row refers to are dropped oldest first, by upload number, until both their count
// and their total size are within m_maxLooseUploads and m_maxLooseBytes. An uncommitted one is
// simply forgotten. A committed one goes into m_droppedUploads, so save() deletes it from the file
// and rollback() can put it back.
void DataStore::pruneLooseUploads()
{
    QSet<QString> referenced;
    for (const NamedTable &t : namedTables()) {
        for (const QJsonObject &row : std::as_const(*t.rows))
            collectUploadAddresses(row, &referenced);
    }
    QList<QPair<qint64, QString>> loose; // seq, path
    qint64 looseBytes = 0;
    for (auto it = m_uploads.constBegin(); it != m_uploads.constEnd(); ++it) {
        if (!referenced.contains(it.key())) {
            loose.append({it->seq, it.key()});
            looseBytes += it->size;
        }
    }
    std::sort(loose.begin(), loose.end());
    qsizetype remaining = loose.size();
    // E.g. with a limit of two uploads and four loose ones, the two oldest are dropped, provided
    // the remaining bytes are then within their limit.
    for (const auto &[seq, path] : std::as_const(loose)) {
        if (remaining <= m_maxLooseUploads && looseBytes <= m_maxLooseBytes)
            break;
        --remaining;
        const Upload dropped = m_uploads.take(path);
        looseBytes -= dropped.size;
        if (m_uploadBySha.value(dropped.sha) == path)
            m_uploadBySha.remove(dropped.sha);
        if (m_newUploads.removeAll(path) == 0)
            m_droppedUploads.insert(path, dropped);
    }
}

// A message counts when it is addressed to receiverId, or when it has no receiverId and its
// receiverType matches; the list is newest first by createTime.
QList<QJsonObject> DataStore::messagesFor(const QString &receiverId, const QString &receiverType) const
{
    QList<QJsonObject> list;
    for (const QJsonObject &m : messages) {
        const QString to = m.value(QStringLiteral("receiverId")).toString();
        const QString type = m.value(QStringLiteral("receiverType")).toString();
        if ((!to.isEmpty() && to == receiverId) || (to.isEmpty() && type == receiverType))
            list.append(m);
    }
    JsonFields::sortDescending(list, "createTime");
    return list;
}

bool DataStore::isRead(const QString &receiverId, const QString &messageId) const
{
    // Read marks are keyed "receiver|message".
    return m_read.contains(receiverId + QLatin1Char('|') + messageId);
}

void DataStore::markRead(const QString &receiverId, const QString &messageId)
{
    const QString key = receiverId + QLatin1Char('|') + messageId;
    if (m_read.contains(key))
        return;
    touch(Entry::ReadMark, key);
    m_read.insert(key);
}

// Milliseconds of the steady clock, so the listing windows do not move with changes to the wall
// clock or to ServerClock.
qint64 DataStore::monotonicMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Runs when an account's news tab loads. If a first message page was marked read within
// kNewsTabLoadWindowMs before this, and no hidden listing was already matched, those marks are
// undone. That listing's time then becomes hiddenAt.
void DataStore::noteNewsTabLoad(const QString &account)
{
    if (account.isEmpty())
        return;
    MessageListing &l = m_listings[account];
    const qint64 at = monotonicMs();
    l.newsAt = at;
    // The hidden message page may have come first: its marks are undone.
    const bool hiddenTaken = l.hiddenAt >= 0 && at - l.hiddenAt <= kNewsTabLoadWindowMs;
    if (!hiddenTaken && l.markedAt >= 0 && at - l.markedAt <= kNewsTabLoadWindowMs) {
        for (const QString &id : std::as_const(l.marked)) {
            const QString key = account + QLatin1Char('|') + id;
            touch(Entry::ReadMark, key);
            m_read.remove(key);
        }
        l.hiddenAt = l.markedAt;
        l.markedAt = -1;
        l.marked.clear();
    }
}

// A first-page listing that comes within the window after a news tab load, when no hidden listing
// is paired with that load yet, is taken as the hidden one and marks nothing. Otherwise every
// unread listed id is marked read, and for page one those ids and the time are kept for
// noteNewsTabLoad() to undo.
void DataStore::messagesListed(const QString &receiverId, int page, const QStringList &messageIds)
{
    MessageListing &l = m_listings[receiverId];
    const qint64 at = monotonicMs();
    if (page == 1) {
        const bool newsTabBuilding = l.newsAt >= 0 && at - l.newsAt <= kNewsTabLoadWindowMs;
        const bool hiddenTaken = l.hiddenAt >= 0 && qAbs(l.hiddenAt - l.newsAt) <= kNewsTabLoadWindowMs;
        if (newsTabBuilding && !hiddenTaken) {
            l.hiddenAt = at;
            return;
        }
    }
    QStringList marked;
    for (const QString &id : messageIds) {
        if (!isRead(receiverId, id)) {
            markRead(receiverId, id);
            marked.append(id);
        }
    }
    if (page == 1) {
        l.markedAt = at;
        l.marked = marked;
    }
}

// Returns pointers into the table, taken through operator[]; they stay valid only until rows are
// added or removed.
QList<QJsonObject *> DataStore::rowsWhere(QList<QJsonObject> &table, const QString &key, const QString &value)
{
    const QList<qsizetype> rows = rowsOf(table, key, value);
    QList<QJsonObject *> list;
    list.reserve(rows.size());
    for (const qsizetype row : rows)
        list.append(&table[row]);
    return list;
}

QList<QJsonObject *> DataStore::customersOf(const QString &brokerId)
{
    return rowsWhere(customers, QStringLiteral("brokerId"), brokerId);
}

// Results are cached per broker under the joined states, e.g. ["10","30"] under "10,30", but only
// while OrgFigures reports no change for the broker now. A customer stays when any of its
// relations has one of the states. An empty states list returns all of the broker's customers,
// uncached.
QList<qsizetype> DataStore::customerRowsIn(const QString &brokerId, const QStringList &states) const
{
    QList<qsizetype> rows = rowsOf(customers, QStringLiteral("brokerId"), brokerId);
    if (states.isEmpty())
        return rows;
    const QString statesKey = states.join(QLatin1Char(','));
    const bool keep = !OrgFigures(*this).changedNow(brokerId);
    if (keep) {
        const auto kept = m_customersInStates.constFind(brokerId);
        if (kept != m_customersInStates.constEnd() && kept->contains(statesKey))
            return kept->value(statesKey);
    }
    rows.removeIf([&](qsizetype c) {
        const QList<qsizetype> relationRows =
            rowsOf(relations, QStringLiteral("clientId"), customers.at(c).value(QStringLiteral("id")).toVariant().toString());
        return std::none_of(relationRows.cbegin(), relationRows.cend(), [&](qsizetype r) {
            return states.contains(relations.at(r).value(QStringLiteral("clientStatus")).toVariant().toString());
        });
    });
    if (keep)
        m_customersInStates[brokerId].insert(statesKey, rows);
    return rows;
}

// Applies the same filter as customerRowsIn(), over pointers and without the cache.
QList<QJsonObject *> DataStore::customersIn(const QString &brokerId, const QStringList &states)
{
    QList<QJsonObject *> list = customersOf(brokerId);
    if (states.isEmpty())
        return list;
    list.removeIf([&](const QJsonObject *c) {
        const QList<QJsonObject *> relations = relationsOf(c->value(QStringLiteral("id")).toVariant().toString());
        return std::none_of(relations.cbegin(), relations.cend(), [&](const QJsonObject *rel) {
            return states.contains(rel->value(QStringLiteral("clientStatus")).toVariant().toString());
        });
    });
    return list;
}

// Duplicate statuses are merged by the set, so ["40","40","60"] reads two index keys and lists no
// row twice; the rows are then sorted back into table order.
QList<qsizetype> DataStore::commissionRowsIn(const QString &brokerId, const QStringList &statuses) const
{
    if (statuses.isEmpty())
        return rowsOf(commissions, QStringLiteral("brokerId"), brokerId);
    QList<qsizetype> rows;
    for (const QString &status : QSet<QString>(statuses.cbegin(), statuses.cend()))
        rows += rowsOf(commissions, QStringLiteral("brokerId+status"), brokerId + TableIndex::kJoiner + status);
    std::sort(rows.begin(), rows.end());
    return rows;
}

QList<QJsonObject *> DataStore::relationsOf(const QString &customerId)
{
    return rowsWhere(relations, QStringLiteral("clientId"), customerId);
}

QList<QJsonObject *> DataStore::membersOf(const QString &storeId)
{
    return rowsWhere(brokers, QStringLiteral("storeId"), storeId);
}

QStringList DataStore::memberIdsOf(const QString &storeId)
{
    QStringList ids;
    for (const QJsonObject *b : membersOf(storeId))
        ids.append(b->value(QStringLiteral("id")).toVariant().toString());
    return ids;
}

// Only organisations whose orgType is "0" count as stores.
QList<QJsonObject *> DataStore::storesOf(const QString &orgId)
{
    QList<QJsonObject *> list = rowsWhere(orgs, QStringLiteral("spOrgID"), orgId);
    list.removeIf([](const QJsonObject *o) {
        return o->value(QStringLiteral("orgType")).toString() != QLatin1String("0");
    });
    return list;
}

qint64 DataStore::pointsTotal(const QString &brokerId) const
{
    QList<qint64> rows;
    for (const qsizetype p : rowsOf(points, QStringLiteral("brokerId"), brokerId))
        rows.append(BoundedNumber::integer(points.at(p).value(QStringLiteral("integral"))));
    return BoundedNumber::sum(rows);
}

const QStringList &DataStore::pendingStatuses()
{
    static const QStringList statuses = {QStringLiteral("30")};
    return statuses;
}

const QStringList &DataStore::payingStatuses()
{
    static const QStringList statuses = {QStringLiteral("40"), QStringLiteral("50"), QStringLiteral("60")};
    return statuses;
}

const QStringList &DataStore::paidStatuses()
{
    static const QStringList statuses = {QStringLiteral("100")};
    return statuses;
}
