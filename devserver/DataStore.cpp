#include "DataStore.h"

#include "JsonFields.h"
#include "SampleGenerator.h"
#include "ServerLog.h"
#include "StateDatabase.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRandomGenerator>
#include <QTimeZone>

#include <algorithm>

// The built-in data lives in this static library; make sure its resource
// initialiser is linked in and run.
static void initBuiltInData()
{
    Q_INIT_RESOURCE(data);
}

namespace {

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

constexpr int kSmsResendSeconds = 60;
constexpr int kSmsValidSeconds = 600;

} // namespace

DataStore::DataStore() = default;

DataStore::~DataStore() = default;

QList<DataStore::NamedTable> DataStore::namedTables()
{
    return {
        {"cities", &cities},       {"buildings", &buildings}, {"news", &news},
        {"homeBanners", &homeBanners}, {"newsBanners", &newsBanners}, {"brokers", &brokers},
        {"orgs", &orgs},           {"customers", &customers}, {"relations", &relations},
        {"commissions", &commissions}, {"points", &points},   {"messages", &messages},
    };
}

namespace {

QByteArray compact(const QJsonValue &value)
{
    if (value.isObject())
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
}

QJsonArray textArray(const QStringList &list)
{
    return QJsonArray::fromStringList(list);
}

QStringList textList(const QJsonValue &value)
{
    QStringList list;
    for (const QJsonValue &v : value.toArray())
        list.append(v.toString());
    return list;
}

QJsonObject listsObject(const QHash<QString, QStringList> &lists)
{
    QJsonObject o;
    for (auto it = lists.constBegin(); it != lists.constEnd(); ++it)
        o.insert(it.key(), textArray(it.value()));
    return o;
}

QHash<QString, QStringList> listsOf(const QJsonObject &o)
{
    QHash<QString, QStringList> lists;
    for (auto it = o.constBegin(); it != o.constEnd(); ++it)
        lists.insert(it.key(), textList(it.value()));
    return lists;
}

QJsonObject parsedObject(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

QHash<QString, QByteArray> DataStore::smallState() const
{
    QHash<QString, QByteArray> state;
    state.insert(QStringLiteral("texts"), compact(texts));
    QJsonObject counters{{QStringLiteral("nextGuest"), QString::number(m_nextGuest)},
                         {QStringLiteral("nextUpload"), QString::number(m_nextUpload)},
                         {QStringLiteral("version"), version}};
    QJsonObject high;
    for (auto it = m_highWater.constBegin(); it != m_highWater.constEnd(); ++it)
        high.insert(it.key(), QString::number(it.value()));
    counters.insert(QStringLiteral("highWater"), high);
    state.insert(QStringLiteral("counters"), compact(counters));
    QStringList guests(m_guests.cbegin(), m_guests.cend());
    guests.sort();
    state.insert(QStringLiteral("guests"), compact(textArray(guests)));
    state.insert(QStringLiteral("devices"), compact(listsObject(m_devices)));
    state.insert(QStringLiteral("follows"), compact(listsObject(m_follows)));
    QJsonObject codes;
    for (auto it = m_smsCodes.constBegin(); it != m_smsCodes.constEnd(); ++it)
        codes.insert(it.key(), QJsonObject{{QStringLiteral("code"), it->code},
                                           {QStringLiteral("issued"), it->issued.toString(Qt::ISODate)}});
    state.insert(QStringLiteral("smsCodes"), compact(codes));
    QJsonObject verified;
    for (auto it = m_verifiedPhones.constBegin(); it != m_verifiedPhones.constEnd(); ++it)
        verified.insert(it.key(), it.value().toString(Qt::ISODate));
    state.insert(QStringLiteral("verifiedPhones"), compact(verified));
    QStringList read(m_read.cbegin(), m_read.cend());
    read.sort();
    state.insert(QStringLiteral("read"), compact(textArray(read)));
    return state;
}

void DataStore::restoreSmallState(const QHash<QString, QByteArray> &state)
{
    texts = parsedObject(state.value(QStringLiteral("texts")));
    const QJsonObject counters = parsedObject(state.value(QStringLiteral("counters")));
    m_nextGuest = std::max<qint64>(m_nextGuest, counters.value(QStringLiteral("nextGuest")).toString().toLongLong());
    m_nextUpload = std::max<qint64>(m_nextUpload, counters.value(QStringLiteral("nextUpload")).toString().toLongLong());
    version = counters.value(QStringLiteral("version")).toString();
    const QJsonObject high = counters.value(QStringLiteral("highWater")).toObject();
    for (auto it = high.constBegin(); it != high.constEnd(); ++it)
        m_highWater.insert(it.key(), it.value().toString().toLongLong());
    const QStringList guests = textList(QJsonDocument::fromJson(state.value(QStringLiteral("guests"))).array());
    m_guests = QSet<QString>(guests.cbegin(), guests.cend());
    m_devices = listsOf(parsedObject(state.value(QStringLiteral("devices"))));
    m_follows = listsOf(parsedObject(state.value(QStringLiteral("follows"))));
    const QJsonObject codes = parsedObject(state.value(QStringLiteral("smsCodes")));
    for (auto it = codes.constBegin(); it != codes.constEnd(); ++it) {
        const QJsonObject c = it.value().toObject();
        m_smsCodes.insert(it.key(), {c.value(QStringLiteral("code")).toString(),
                                     QDateTime::fromString(c.value(QStringLiteral("issued")).toString(), Qt::ISODate)});
    }
    const QJsonObject verified = parsedObject(state.value(QStringLiteral("verifiedPhones")));
    for (auto it = verified.constBegin(); it != verified.constEnd(); ++it)
        m_verifiedPhones.insert(it.key(), QDateTime::fromString(it.value().toString(), Qt::ISODate));
    const QStringList read = textList(QJsonDocument::fromJson(state.value(QStringLiteral("read"))).array());
    m_read = QSet<QString>(read.cbegin(), read.cend());
}

bool DataStore::open(const QString &file, const QString &seedDir, bool reset, QString *error)
{
    QString dummy;
    if (!error)
        error = &dummy;
    auto db = std::make_shared<StateDatabase>();
    if (!db->open(file, error))
        return false;
    const bool fromFile = !reset && db->isSeeded();
    if (!fromFile && !db->clear(error))
        return false;
    m_db = std::move(db);
    m_committedRows.clear();
    m_committedState.clear();
    m_newUploads.clear();
    if (fromFile)
        return restore(error);
    if (!load(seedDir, error))
        return false;
    // The whole seed goes to the file, then the marker.
    m_newUploads = m_uploads.keys();
    if (!commit(error))
        return false;
    m_db->begin();
    m_db->setSeeded();
    return m_db->commit(error);
}

bool DataStore::restore(QString *error)
{
    clear();
    for (const NamedTable &t : namedTables()) {
        *t.rows = m_db->readTable(QLatin1String(t.name));
        m_committedRows.insert(QLatin1String(t.name), *t.rows);
    }
    const QHash<QString, QByteArray> state = m_db->readState();
    restoreSmallState(state);
    m_committedState = smallState();
    m_uploads = m_db->readUploads();
    if (texts.isEmpty()) {
        *error = QStringLiteral("%1 holds no state").arg(m_db->fileName());
        return false;
    }
    return true;
}

QString DataStore::fileName() const
{
    return m_db ? m_db->fileName() : QString();
}

bool DataStore::commit(QString *error)
{
    if (!m_db)
        return true;
    QString dummy;
    if (!error)
        error = &dummy;
    if (!m_db->begin()) {
        *error = m_db->lastError();
        return false;
    }
    QHash<QString, QList<QJsonObject>> rows;
    for (const NamedTable &t : namedTables()) {
        const QString name = QLatin1String(t.name);
        const QList<QJsonObject> &now = *t.rows;
        const QList<QJsonObject> before = m_committedRows.value(name);
        // Unchanged rows still share their data with the committed copy,
        // so comparing them costs a pointer comparison.
        for (qsizetype i = 0; i < now.size(); ++i) {
            if (i >= before.size() || now.at(i) != before.at(i))
                m_db->writeRow(name, int(i), now.at(i));
        }
        if (before.size() > now.size())
            m_db->truncate(name, int(now.size()));
        rows.insert(name, now);
    }
    const QHash<QString, QByteArray> state = smallState();
    for (auto it = state.constBegin(); it != state.constEnd(); ++it) {
        if (m_committedState.value(it.key()) != it.value())
            m_db->writeState(it.key(), it.value());
    }
    for (const QString &path : std::as_const(m_newUploads))
        m_db->writeUpload(path, m_uploads.value(path));
    if (!m_db->commit(error)) {
        ServerLog::write(QStringLiteral("  state not saved: %1").arg(*error));
        return false;
    }
    m_committedRows = rows;
    m_committedState = state;
    m_newUploads.clear();
    return true;
}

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
    m_read.clear();
    m_highWater.clear();
}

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
        SampleGenerator(*this).generate(doc.object());
    }

    // Protection ends are written relative to today ("+30", "+15 18:00").
    for (QJsonObject &r : relations) {
        const QString t = r.value(QStringLiteral("protectTime")).toString();
        if (!t.startsWith(QLatin1Char('+')))
            continue;
        const QString days = t.mid(1).section(QLatin1Char(' '), 0, 0);
        const QString clock = t.section(QLatin1Char(' '), 1);
        QString date = now().addDays(days.toInt()).toString(QStringLiteral("yyyy-MM-dd"));
        if (!clock.isEmpty())
            date += QLatin1Char(' ') + clock;
        r.insert(QStringLiteral("protectTime"), date);
    }

    // Initial follows are kept on the broker records in the files.
    for (QJsonObject &b : brokers) {
        const QJsonArray follows = b.take(QStringLiteral("follows")).toArray();
        for (const QJsonValue &v : follows)
            m_follows[b.value(QStringLiteral("id")).toString()].append(v.toString());
    }
    return true;
}

QJsonObject *DataStore::find(QList<QJsonObject> &table, const QString &id, const QString &key)
{
    if (id.isEmpty())
        return nullptr;
    for (QJsonObject &row : table) {
        if (row.value(key).toVariant().toString() == id)
            return &row;
    }
    return nullptr;
}

QString DataStore::nextId(const QList<QJsonObject> &table, qint64 floor)
{
    QString name;
    for (const NamedTable &t : namedTables()) {
        if (t.rows == &table)
            name = QLatin1String(t.name);
    }
    qint64 next = std::max(floor, m_highWater.value(name, 0) + 1);
    for (const QJsonObject &row : table) {
        bool ok = false;
        const qint64 n = row.value(QStringLiteral("id")).toVariant().toString().toLongLong(&ok);
        if (ok && n >= next)
            next = n + 1;
    }
    if (!name.isEmpty())
        m_highWater.insert(name, next);
    return QString::number(next);
}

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

void DataStore::addPoints(const QString &brokerId, int integral, const QString &sourceType, const QString &sourceId)
{
    points.append(QJsonObject{
        {QStringLiteral("id"), nextId(points, 9001)},
        {QStringLiteral("brokerId"), brokerId},
        {QStringLiteral("integral"), integral},
        {QStringLiteral("sourceId"), sourceId},
        {QStringLiteral("sourceType"), sourceType},
        {QStringLiteral("createTime"), nowText()},
    });
}

QString DataStore::addGuest(const QString &device)
{
    const QString id = QStringLiteral("G%1").arg(m_nextGuest++);
    m_guests.insert(id);
    if (!device.isEmpty())
        registerDevice(id, device);
    return id;
}

bool DataStore::isKnownAccount(const QString &id)
{
    return m_guests.contains(id) || broker(id) || org(id);
}

void DataStore::registerDevice(const QString &account, const QString &device)
{
    if (device.isEmpty())
        return;
    QStringList &list = m_devices[account];
    if (!list.contains(device))
        list.append(device);
}

void DataStore::removeDevices(const QString &account)
{
    m_devices.remove(account);
}

bool DataStore::isFollowing(const QString &brokerId, const QString &buildingId) const
{
    return m_follows.value(brokerId).contains(buildingId);
}

void DataStore::setFollowing(const QString &brokerId, const QString &buildingId, bool follow)
{
    QStringList &list = m_follows[brokerId];
    list.removeAll(buildingId);
    if (follow)
        list.prepend(buildingId);
}

QString DataStore::issueSmsCode(const QString &phone, QString *refusal)
{
    const QDateTime current = now();
    const auto it = m_smsCodes.constFind(phone);
    if (it != m_smsCodes.constEnd() && it->issued.secsTo(current) < kSmsResendSeconds) {
        *refusal = QStringLiteral("验证码发送过于频繁，请稍后再试");
        return {};
    }
    const QString code = QStringLiteral("%1").arg(QRandomGenerator::global()->bounded(1000000), 6, 10,
                                                  QLatin1Char('0'));
    m_smsCodes.insert(phone, {code, current});
    ServerLog::write(QStringLiteral("SMS to %1: 您的验证码是 %2，10分钟内有效。").arg(phone, code));
    return code;
}

QString DataStore::pendingSmsCode(const QString &phone) const
{
    return m_smsCodes.value(phone).code;
}

bool DataStore::checkSmsCode(const QString &phone, const QString &code)
{
    const auto it = m_smsCodes.constFind(phone);
    if (it == m_smsCodes.constEnd() || it->code != code || it->issued.secsTo(now()) > kSmsValidSeconds)
        return false;
    m_smsCodes.remove(phone);
    m_verifiedPhones.insert(phone, now());
    return true;
}

bool DataStore::takeVerifiedPhone(const QString &phone)
{
    const auto it = m_verifiedPhones.constFind(phone);
    if (it == m_verifiedPhones.constEnd())
        return false;
    const bool valid = it.value().secsTo(now()) <= kSmsValidSeconds;
    m_verifiedPhones.remove(phone);
    return valid;
}

QString DataStore::storeUpload(const QString &folder, const QString &stem, const QByteArray &bytes)
{
    const QString path = QStringLiteral("static/upload/%1/%2_%3.png").arg(folder, stem).arg(m_nextUpload++);
    m_uploads.insert(path, bytes);
    m_newUploads.append(path);
    return path;
}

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
    return m_read.contains(receiverId + QLatin1Char('|') + messageId);
}

void DataStore::markRead(const QString &receiverId, const QString &messageId)
{
    m_read.insert(receiverId + QLatin1Char('|') + messageId);
}

QList<QJsonObject *> DataStore::rowsWhere(QList<QJsonObject> &table, const QString &key, const QString &value)
{
    QList<QJsonObject *> list;
    if (value.isEmpty())
        return list;
    for (QJsonObject &row : table) {
        if (row.value(key).toVariant().toString() == value)
            list.append(&row);
    }
    return list;
}

QList<QJsonObject *> DataStore::customersOf(const QString &brokerId)
{
    return rowsWhere(customers, QStringLiteral("brokerId"), brokerId);
}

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

QList<QJsonObject *> DataStore::storesOf(const QString &orgId)
{
    QList<QJsonObject *> list = rowsWhere(orgs, QStringLiteral("spOrgID"), orgId);
    list.removeIf([](const QJsonObject *o) {
        return o->value(QStringLiteral("orgType")).toString() != QLatin1String("0");
    });
    return list;
}

int DataStore::pointsTotal(const QString &brokerId) const
{
    int total = 0;
    for (const QJsonObject &p : points) {
        if (p.value(QStringLiteral("brokerId")).toString() == brokerId)
            total += p.value(QStringLiteral("integral")).toInt();
    }
    return total;
}

double DataStore::commissionSum(const QStringList &brokerIds, const QStringList &statuses) const
{
    double sum = 0;
    for (const QJsonObject &c : commissions) {
        if (brokerIds.contains(c.value(QStringLiteral("brokerId")).toString())
            && statuses.contains(c.value(QStringLiteral("status")).toString()))
            sum += c.value(QStringLiteral("amount")).toVariant().toDouble();
    }
    return sum;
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

QList<double> DataStore::commissionTotals(const QStringList &brokerIds) const
{
    return {commissionSum(brokerIds, pendingStatuses()), commissionSum(brokerIds, payingStatuses()),
            commissionSum(brokerIds, paidStatuses())};
}

int DataStore::relationCount(const QString &brokerId, const QStringList &statuses)
{
    int n = 0;
    for (QJsonObject *c : customersOf(brokerId)) {
        for (QJsonObject *r : relationsOf(c->value(QStringLiteral("id")).toString())) {
            if (statuses.isEmpty() || statuses.contains(r->value(QStringLiteral("clientStatus")).toString()))
                ++n;
        }
    }
    return n;
}

QDateTime DataStore::now()
{
    return QDateTime::currentDateTimeUtc().toOffsetFromUtc(8 * 3600);
}

QString DataStore::nowText()
{
    return now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString DataStore::todayText()
{
    return now().toString(QStringLiteral("yyyy-MM-dd"));
}
