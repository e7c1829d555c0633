#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "OrgFigures.h"
#include "TableIndex.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>

class StateDatabase;

// The server's in-memory state for one run, seeded from the JSON files of a
// data folder (the built-in ":/devdata" or the folder given on the command
// line) and then bulk rows made by SampleGenerator from generate.json.
//
// Records are JSON objects with the field names the API uses, so handlers
// copy them into answers with little conversion. Stored picture addresses
// are relative ("static/…"); handlers make them absolute per request.
//
// With a state file (open()), the state survives restarts: the file is
// seeded from the data folder the first time (or on reset; the whole seed
// and its marker in one transaction), later runs
// read it back, and commit() — called after every request, before its
// answer goes out — writes every change since the last commit. A commit
// writes what changed and no more: the table rows that differ from the
// committed ones, and the entries (guests, devices, follows, SMS codes,
// read marks) the request touched. rollback() puts memory back to the
// last commit; a failed commit does so itself.
class DataStore
{
public:
    DataStore();
    ~DataStore();

    // Replaces the whole state with the data of `dir` (":/devdata" if empty).
    bool load(const QString &dir, QString *error);
    // False, with the reason, when the generator counts of `dir`'s
    // generate.json are past their bounds (SampleGenerator::checkCounts).
    static bool checkGeneratorSettings(const QString &dir, QString *error);
    // Keeps the state in the SQLite file `file`: read from it when it holds
    // a state, otherwise (or with `reset`) loaded from `seedDir` and written.
    bool open(const QString &file, const QString &seedDir, bool reset, QString *error);
    // Writes the changes since the last commit (nothing without a file).
    // False, with the reason, when the file could not be written; memory
    // is then back at the last commit as well.
    bool commit(QString *error = nullptr);
    // Forgets every change since the last commit.
    void rollback();
    // The state file, empty when the state lives in memory only.
    QString fileName() const;

    // --- tables --------------------------------------------------------
    QList<QJsonObject> cities;       // {name, districts[{id,name}]}
    QList<QJsonObject> buildings;    // list + detail fields, houseTypes[]
    QList<QJsonObject> news;         // {id,title,catagoryId,isHot,buildings[],picsrc,createTime,…}
    QList<QJsonObject> homeBanners;  // {city, picsrc, newsId}
    QList<QJsonObject> newsBanners;  // {type, bannerSrc, id, title}
    QList<QJsonObject> brokers;      // brokers, incl. store team members (storeId)
    QList<QJsonObject> orgs;         // organisations (orgType "1") and stores ("0")
    QList<QJsonObject> customers;    // {id, brokerId, name, phone, gender, picsrc, isVip}
    QList<QJsonObject> relations;    // {id, clientId, buildingId, clientStatus, protectTime, historys[]}
    QList<QJsonObject> commissions;  // {id, brokerId, clientName, buildingName, amount, status, …}
    QList<QJsonObject> points;       // {id, brokerId, integral, sourceId, sourceType, createTime}
    QList<QJsonObject> messages;     // {id, receiverId, receiverType, smsMsg, title, content, createTime}
    QJsonObject texts;               // professions, statements, rules, notices, rulePics, shares
    QString version;                 // answered by the version check

    // --- lookups (nullptr when unknown) ---------------------------------
    // Through the indexes kept with the tables (TableIndex): the first row
    // of `table` whose `key` reads `id`.
    QJsonObject *find(QList<QJsonObject> &table, const QString &id, const QString &key = QStringLiteral("id"));
    // The same for reading: the table is not detached from its committed
    // copy (a write access copies the whole array while they share it).
    const QJsonObject *find(const QList<QJsonObject> &table, const QString &id,
                            const QString &key = QStringLiteral("id")) const;
    // The positions of the rows of `table` (one of the tables above) whose
    // `key` reads `value`, in table order; none for an empty value.
    QList<qsizetype> rowsOf(const QList<QJsonObject> &table, const QString &key, const QString &value) const;
    // The rows of `table` that differ from the committed ones (changed,
    // added, or removed: positions past its end), and the committed rows.
    QList<qsizetype> uncommittedRows(const QList<QJsonObject> &table) const;
    // The positions of the committed rows of `table` whose `key` reads `value`.
    QList<qsizetype> committedRowsOf(const QList<QJsonObject> &table, const QString &key, const QString &value) const;
    const QList<QJsonObject> &committedRows(const QList<QJsonObject> &table) const;
    QJsonObject *broker(const QString &id) { return find(brokers, id); }
    QJsonObject *brokerByPhone(const QString &phone) { return find(brokers, phone, QStringLiteral("mphone")); }
    QJsonObject *org(const QString &id) { return find(orgs, id); }
    QJsonObject *orgByLogin(const QString &name) { return find(orgs, name, QStringLiteral("loginName")); }
    QJsonObject *building(const QString &id) { return find(buildings, id); }
    QJsonObject *customer(const QString &id) { return find(customers, id); }
    QJsonObject *newsItem(const QString &id) { return find(news, id); }
    QJsonObject *commission(const QString &id) { return find(commissions, id); }
    QJsonObject *city(const QString &name) { return find(cities, name, QStringLiteral("name")); }
    const QJsonObject *broker(const QString &id) const { return find(brokers, id); }
    const QJsonObject *org(const QString &id) const { return find(orgs, id); }
    const QJsonObject *building(const QString &id) const { return find(buildings, id); }
    const QJsonObject *customer(const QString &id) const { return find(customers, id); }

    // The next free numeric id of `table` (at least `floor`). An id once
    // handed out is never handed out again, also after its row was removed.
    QString nextId(const QList<QJsonObject> &table, qint64 floor);

    // Builds the indexes the requests look rows up by, counts each
    // broker's customers by the state groups of the customer lists, and
    // gives each table an array of its own (DevServer::prepare()).
    void prepare();

    // The rows added or changed since the last commit count as committed
    // for the lookups (SampleGenerator, between its steps: nothing is
    // saved by it).
    void settle();

    // Adds a broker with `fields` over the defaults of a new account (no
    // real name check, rules agreed, no store) and answers its id.
    QString addBroker(const QJsonObject &fields, const QString &device);
    // Adds a points record dated now.
    void addPoints(const QString &brokerId, qint64 integral, const QString &sourceType, const QString &sourceId);

    // --- accounts -------------------------------------------------------
    QString addGuest(const QString &device);
    bool isGuest(const QString &id) const { return m_guests.contains(id); }
    // A guest, broker, organisation or store id.
    bool isKnownAccount(const QString &id) const;
    void registerDevice(const QString &account, const QString &device);
    void removeDevices(const QString &account);
    // In text order.
    QStringList devicesOf(const QString &account) const;

    // --- follows (broker → followed building ids) -----------------------
    bool isFollowing(const QString &brokerId, const QString &buildingId) const;
    void setFollowing(const QString &brokerId, const QString &buildingId, bool follow);
    QStringList followedBuildings(const QString &brokerId) const { return m_follows.value(brokerId); }

    // --- SMS codes --------------------------------------------------------
    // Issues a new code for `phone` (printed to the log); refuses with a
    // reason when one was issued less than a minute ago.
    QString issueSmsCode(const QString &phone, QString *refusal);
    // The code last issued to `phone` (for tests), empty when none.
    QString pendingSmsCode(const QString &phone) const;
    // Checks and consumes the code; on success the phone counts as verified
    // for ten minutes (registration and password recovery need that).
    bool checkSmsCode(const QString &phone, const QString &code);
    bool takeVerifiedPhone(const QString &phone);

    // --- uploaded pictures ---------------------------------------------
    // Stores picture bytes and answers their relative address; a picture
    // stored before (same bytes) answers its earlier address. Uploads that
    // no record refers to yet are capped (kMaxLooseUploads pictures,
    // kMaxLooseUploadBytes in all; the upload request carries no account,
    // so this is what bounds an anonymous sender): past the cap the oldest
    // of them go when the request is committed.
    QString storeUpload(const QString &folder, const QString &stem, const QByteArray &bytes);
    bool hasUpload(const QString &relativePath) const { return m_uploads.contains(relativePath); }
    // Read from the state file when asked for (only uploads not committed
    // yet, or all of them without a file, are held in memory).
    QByteArray upload(const QString &relativePath) const;
    int uploadCount() const { return int(m_uploads.size()); }
    static constexpr int kMaxLooseUploads = 20;
    static constexpr qint64 kMaxLooseUploadBytes = 24 * 1024 * 1024;
    // Other caps (tests).
    void setLooseUploadCaps(int count, qint64 bytes)
    {
        m_maxLooseUploads = count;
        m_maxLooseBytes = bytes;
    }

    // --- messages -----------------------------------------------------------
    // Messages for a receiver id of a receiver type ("1" broker, "2" guest,
    // "3" organisation or store), newest first.
    QList<QJsonObject> messagesFor(const QString &receiverId, const QString &receiverType) const;
    bool isRead(const QString &receiverId, const QString &messageId) const;
    void markRead(const QString &receiverId, const QString &messageId);
    // The read rule (docs/devserver.md): a listed page marks its messages
    // read, except the one page 1 the news tab loads hidden when it builds
    // its pages, which comes with its page 1 of project-activity news
    // (within kNewsTabLoadWindowMs, in either order). The times are kept
    // for the run only.
    static constexpr qint64 kNewsTabLoadWindowMs = 3000;
    // Page 1 of the project-activity news was answered to `account`.
    void noteNewsTabLoad(const QString &account);
    // Page `page` of `receiverId`'s messages, holding `messageIds`, was
    // answered: marks them read unless it is the news tab's hidden load.
    void messagesListed(const QString &receiverId, int page, const QStringList &messageIds);

    // --- derived figures -------------------------------------------------------
    // A row of a broker's customer records (one project of a customer),
    // as the store screens list it.
    // The names are read from the rows when the record is answered (rows
    // are only added at the end; a removal drops everything kept).
    struct RelationRecord
    {
        qsizetype customer = -1; // position in `customers`
        qsizetype relation = -1; // position in `relations`
        QString time;
    };
    // A broker's records of the projects in a set of states, in table
    // order (customers, then each one's projects), and their order newest
    // first (equal times in table order).
    struct RelationRecords
    {
        QList<RelationRecord> rows;
        QList<qsizetype> newestFirst; // positions in `rows`
    };
    QList<QJsonObject *> customersOf(const QString &brokerId);
    // The customers of `brokerId` with a project in one of `states` (all
    // of them when `states` is empty), in the order they were added.
    QList<QJsonObject *> customersIn(const QString &brokerId, const QStringList &states);
    // The same as positions in `customers` (nothing is written through them).
    QList<qsizetype> customerRowsIn(const QString &brokerId, const QStringList &states) const;
    QList<QJsonObject *> relationsOf(const QString &customerId);
    // The positions of `brokerId`'s commissions in one of `statuses` (all
    // of them when empty), in table order.
    QList<qsizetype> commissionRowsIn(const QString &brokerId, const QStringList &statuses) const;
    QList<QJsonObject *> membersOf(const QString &storeId);
    QStringList memberIdsOf(const QString &storeId);
    QList<QJsonObject *> storesOf(const QString &orgId);
    // The sum of `brokerId`'s points (BoundedNumber::sum: the same in any order).
    qint64 pointsTotal(const QString &brokerId) const;
    // Commission states by tab: waiting ("30"), being paid ("40", "50",
    // "60") and paid ("100"). The figures of the organisation screens
    // (OrgFigures) add up these tabs.
    static const QStringList &pendingStatuses();
    static const QStringList &payingStatuses();
    static const QStringList &paidStatuses();

private:
    struct NamedTable
    {
        const char *name;
        QList<QJsonObject> *rows;
    };
    std::array<NamedTable, 12> namedTables();
    // The counters: ids handed out, version.
    struct Counters
    {
        qint64 nextGuest = 0;
        qint64 nextUpload = 0;
        QString version;
        QHash<QString, qint64> highWater;
        bool operator==(const Counters &) const = default;
    };
    Counters counters() const;
    void setCounters(const Counters &counters);
    QByteArray countersJson() const;
    // Texts and counters from the file; false when a value cannot be read.
    bool restoreSmallState(const QHash<QString, QByteArray> &state, QStringList *damaged);
    void restoreCounters(const QJsonObject &counters);
    bool restore(QString *error);
    void clear();
    // Marks the current memory as what the file holds.
    void markCommitted();
    // Brings `committed` to the rows of `live` (see markCommitted()).
    static void keepCommittedCopy(QList<QJsonObject> &committed, const QList<QJsonObject> &live);
    // commit(); with `seed`, the file's tables are emptied first and the
    // seed marker is written with the rows, in the same transaction.
    bool save(bool seed, QString *error);

    // Entries: keyed pieces of state saved one row each.
    enum class Entry { Guest, Devices, Follows, SmsCode, VerifiedPhone, ReadMark };
    static QString entryKind(Entry kind);
    static std::optional<Entry> entryOfKind(const QString &kind);
    std::optional<QByteArray> entryValue(Entry kind, const QString &key) const;
    // Sets (or removes, for std::nullopt) one entry; false when `json`
    // cannot be read.
    bool setEntry(Entry kind, const QString &key, const std::optional<QByteArray> &json);
    // Call before changing an entry: keeps its committed value for
    // commit() and rollback().
    void touch(Entry kind, const QString &key);
    void forEachEntry(const std::function<void(Entry, const QString &)> &visit) const;
    // Reads entries kept by older files as one value per kind.
    void readWholeEntries(const QHash<QString, QByteArray> &state, QStringList *damaged);

    struct Upload
    {
        QByteArray sha;
        qint64 size = 0;
        qint64 seq = 0;
        QByteArray bytes; // empty once in the file
    };
    // Drops the oldest uploads no record refers to until the rest is
    // within the caps.
    void pruneLooseUploads();
    // The rows of `table` whose `key` reads `value` (none for an empty value).
    QList<QJsonObject *> rowsWhere(QList<QJsonObject> &table, const QString &key, const QString &value);
    // The slot of a table in namedTables(), -1 for another list.
    int slotOf(const QList<QJsonObject> &table) const;
    // Every index is built again when next asked (after a load).
    void resetIndexes();

    qint64 m_nextGuest = 100231;
    QSet<QString> m_guests;
    QHash<QString, QSet<QString>> m_devices; // account → its devices
    QHash<QString, QStringList> m_follows;
    struct SmsCode
    {
        QString code;
        QDateTime issued;
    };
    QHash<QString, SmsCode> m_smsCodes;
    QHash<QString, QDateTime> m_verifiedPhones;
    QHash<QString, Upload> m_uploads;       // path → upload
    QHash<QByteArray, QString> m_uploadBySha;
    int m_maxLooseUploads = kMaxLooseUploads;
    qint64 m_maxLooseBytes = kMaxLooseUploadBytes;
    qint64 m_nextUpload = 1;
    QSet<QString> m_read; // "receiver|message"
    struct MessageListing
    {
        qint64 newsAt = -1;   // page 1 of project-activity news answered
        qint64 hiddenAt = -1; // the hidden page 1 of messages answered
        qint64 markedAt = -1; // a page 1 of messages answered, marking `marked`
        QStringList marked;
    };
    QHash<QString, MessageListing> m_listings; // receiver → its listing times
    static qint64 monotonicMs();
    QHash<QString, qint64> m_highWater; // table name → highest id handed out

    // Shared by copies (tests copy a loaded store into fresh servers).
    std::shared_ptr<StateDatabase> m_db;
    // What the file holds, to find what changed and to go back to.
    std::array<QList<QJsonObject>, 12> m_committedRows; // in the order of namedTables()
    Counters m_committedCounters;
    QJsonObject m_committedTexts;
    QHash<QPair<int, QString>, std::optional<QByteArray>> m_touched; // entry → committed value
    // Lookups by field value over the committed rows, one per table.
    std::array<TableIndex, 12> m_indexes;
    // Moves at every commit, rollback and load: the rows that differ from
    // the committed ones are looked for again.
    quint64 m_generation = 0;
    // Per table: how far nextId() has read the ids, and the highest one.
    struct IdScan
    {
        qsizetype rows = 0;
        qint64 highest = 0;
        bool any = false;
        QJsonObject last; // the last row read (shares its data)
    };
    std::array<IdScan, 12> m_idScans;
    // Reads the ids of `table` that `scan` has not read yet (all of them
    // again when the table shrank or its last read row moved).
    static void readIds(const QList<QJsonObject> &table, IdScan &scan);
    // Broker figures of the committed rows (OrgFigures): the counts of the
    // customers and their projects, moved by what a commit adds and takes
    // away; the commission tab sums, dropped when a commit changes a
    // commission row they count.
    mutable QHash<QString, OrgFigures::Tally> m_brokerTallies;
    mutable QHash<QString, std::array<qint64, 3>> m_brokerTabCents;
    // Store and organisation sums of the members' figures, dropped with
    // the figures of a member of theirs, and all of them when a commit
    // writes broker or organisation rows.
    mutable QHash<QString, OrgFigures::Tally> m_storeTallies;
    mutable QHash<QString, OrgFigures::Tally> m_orgTallies;
    // A store team's commission sums by the states listed, kept as the
    // store's sums are.
    mutable QHash<QString, QHash<QString, qint64>> m_storeCommissionCents;
    void forgetTeamSums() const;
    void forgetTeamSumsOf(const QString &brokerId) const;
    // A broker's customer records by the states listed, kept and dropped
    // as the broker figures are, and all of them when a project row is
    // written (they carry its name).
    mutable QHash<QString, QHash<QString, RelationRecords>> m_relationRecords;
    // A broker's commission amounts in cents by state ("" all of them),
    // kept and dropped as the broker figures are.
    mutable QHash<QString, QHash<QString, qint64>> m_commissionCents;
    // A broker's customers (positions) with a project in a set of states,
    // kept and dropped as the broker figures are (rows are only added at
    // the end; a removal drops everything kept).
    mutable QHash<QString, QHash<QString, QList<qsizetype>>> m_customersInStates;
    void forgetBrokerRows(const QString &brokerId) const;
    // What a broker keeps of its customer and project rows (but its
    // counts), and of its commission rows.
    void forgetCustomerRows(const QString &brokerId) const;
    void forgetCommissionRows(const QString &brokerId) const;
    void forgetAllBrokerRows() const;
    friend class OrgFigures;
    friend class OrganizationHandlers;
    friend class CommissionHandlers;
    QStringList m_newUploads;
    QHash<QString, Upload> m_droppedUploads;
};
