/*
 * Fills the DataStore with sample rows from a generate.json configuration: projects, news,
 * organisations with stores and team members, customers with their project progress, commissions,
 * points and messages. generate runs the steps in a fixed order because later steps find earlier
 * rows through the store's lookups, which is why settle() comes between them. Random values come
 * from m_random, seeded from the config, so one seed, starting store and day give the same rows.
 * checkCounts validates the counts and estimates the resulting rows and memory before anything is
 * generated.
 */
#include "SampleGenerator.h"

#include "DataStore.h"
#include "JsonFields.h"
#include "OrgFigures.h"
#include "ServerClock.h"

#include <QJsonArray>

#include <algorithm>

namespace {

// The progress order a customer's history walks, from "10" up to the relation's status.
const QStringList kLadder = {QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"),
                             QStringLiteral("40"), QStringLiteral("50"), QStringLiteral("60"),
                             QStringLiteral("70"), QStringLiteral("100")};

// An unknown status gets an empty remark.
QString remarkFor(const QString &status)
{
    static const QHash<QString, QString> remarks = {
        {QStringLiteral("10"), QStringLiteral("经纪人推荐")},
        {QStringLiteral("20"), QStringLiteral("推荐已确认，可预约看房")},
        {QStringLiteral("30"), QStringLiteral("已提交预约")},
        {QStringLiteral("40"), QStringLiteral("预约已确认")},
        {QStringLiteral("50"), QStringLiteral("客户已到访")},
        {QStringLiteral("60"), QStringLiteral("看房已复核")},
        {QStringLiteral("70"), QStringLiteral("已认购")},
        {QStringLiteral("100"), QStringLiteral("成交复核通过")},
        {QStringLiteral("-10"), QStringLiteral("该客户已被其他经纪人推荐")},
        {QStringLiteral("-20"), QStringLiteral("保护期已过")},
    };
    return remarks.value(status);
}

} // namespace

SampleGenerator::SampleGenerator(DataStore &store)
    : m_store(store)
{
}

// The day is read once here, so every date written in a run derives from the same "today".
void SampleGenerator::generate(const QJsonObject &config)
{
    m_config = config;
    m_today = ServerClock::now().date();
    // A config without a seed uses 1.
    m_random.seed(static_cast<quint32>(config.value(QStringLiteral("seed")).toInteger(1)));
    makeBuildings();
    makeNews();
    // Each step looks rows of the earlier ones up through the store's
    // indexes: they count as committed from here on.
    makeOrganisations();
    m_store.settle();
    makeCustomers();
    m_store.settle();
    makeCommissions();
    m_store.settle();
    makePoints();
    makeMessages();
}

// A count that is not a number reads as 0 and is not reported, matching how the generator's toInt
// treats it. Out-of-range counts are all listed in one message before any totals are checked.
bool SampleGenerator::checkCounts(const QJsonObject &config, const QList<QJsonObject> &cities,
                                  const QList<QJsonObject> &orgs, QString *error)
{
    QStringList wrong;
    // Every count, by its place in the file; a value that is not a number
    // counts as 0, as the generator reads it.
    const auto check = [&](const QString &place, const QJsonValue &v) -> qint64 {
        if (!v.isDouble())
            return 0;
        const double n = v.toDouble();
        // Negative counts and counts above kMaxCount fail. A fractional count such as 2.5 passes
        // and is truncated to 2.
        if (!(n >= 0 && n <= double(kMaxCount))) {
            wrong.append(QStringLiteral("%1 is %2").arg(place, QString::number(n, 'g', 17)));
            return 0;
        }
        return qint64(n);
    };
    // Totals in doubles: a product of counts may pass any integer type.
    const auto sum = [&](const QString &key) {
        double total = 0;
        const QJsonObject o = config.value(key).toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            total += double(check(key + QLatin1Char('.') + it.key(), it.value()));
        return total;
    };
    const qint64 perCity = check(QStringLiteral("buildingsPerCity"), config.value(QStringLiteral("buildingsPerCity")));
    const QJsonObject forCity = config.value(QStringLiteral("buildingsForCity")).toObject();
    // Called only to check each per-city count. The planned project total is worked out per city
    // below.
    sum(QStringLiteral("buildingsForCity"));
    const double news = sum(QStringLiteral("newsPerCategory"));
    const double customers = sum(QStringLiteral("customersPerBroker"));
    const qint64 perMember = check(QStringLiteral("customersPerGeneratedMember"),
                                   config.value(QStringLiteral("customersPerGeneratedMember")));
    const double points = sum(QStringLiteral("pointsPerBroker"));
    const double messages = sum(QStringLiteral("messagesPerReceiver"));
    // Checked for range only, since organisations add no planned rows of their own here.
    check(QStringLiteral("organisations"), config.value(QStringLiteral("organisations")));
    const QJsonObject storesPerOrg = config.value(QStringLiteral("storesPerOrg")).toObject();
    const double stores = sum(QStringLiteral("storesPerOrg"));
    const double members = sum(QStringLiteral("membersPerStore"));
    const QJsonArray range = config.value(QStringLiteral("membersPerGeneratedStore")).toArray();
    // The largest team size in the range. For example, [2, 5] gives 5, the most that
    // makeOrganisations can draw.
    qint64 most = 0;
    for (qsizetype i = 0; i < range.size(); ++i)
        most = std::max(most, check(QStringLiteral("membersPerGeneratedStore[%1]").arg(i), range.at(i)));
    double commissions = 0;
    const QJsonObject perBroker = config.value(QStringLiteral("commissionsPerBroker")).toObject();
    for (auto it = perBroker.begin(); it != perBroker.end(); ++it) {
        const QJsonObject statuses = it.value().toObject();
        for (auto s = statuses.begin(); s != statuses.end(); ++s)
            commissions += double(check(QStringLiteral("commissionsPerBroker.%1.%2").arg(it.key(), s.key()), s.value()));
    }
    if (!wrong.isEmpty()) {
        *error = QStringLiteral("generate.json: %1 (each count goes from 0 to %2)")
                     .arg(wrong.join(QStringLiteral("; ")))
                     .arg(kMaxCount);
        return false;
    }
    // The most the counts can make of each kind of row. Projects: as many
    // per city with districts as it is given. Team members: every store of
    // the organisations named (the data's own and the ones made) at its
    // largest team, and the teams given by store. Customers: their
    // brokers' and each member's; commissions: the ones given and one per
    // sale of a member's customer at most.
    double buildings = 0;
    // Cities without districts get no projects, as in makeBuildings. Existing projects are not
    // subtracted, so this is an upper bound.
    for (const QJsonObject &city : cities) {
        const QString name = city.value(QStringLiteral("name")).toString();
        if (!city.value(QStringLiteral("districts")).toArray().isEmpty())
            buildings += forCity.contains(name) ? forCity.value(name).toDouble() : double(perCity);
    }
    double dataStores = 0;
    // Counts existing stores (orgType "0") whose parent spOrgID is a key of storesPerOrg.
    // toVariant lets a numeric parent id match a string key.
    for (const QJsonObject &o : orgs) {
        dataStores += o.value(QStringLiteral("orgType")).toString() == QLatin1String("0")
                              && storesPerOrg.contains(o.value(QStringLiteral("spOrgID")).toVariant().toString())
                          ? 1
                          : 0;
    }
    // For example, membersPerStore summing to 10, with 2 existing and 3 planned stores and a
    // largest team of 5, gives 10 + 5 × 5 = 35 members.
    const double teamMembers = members + (dataStores + stores) * double(most);
    // Continuing the example, 35 members with customersPerGeneratedMember 4 add 140 customers to
    // those listed per broker.
    const double plannedCustomers = customers + teamMembers * double(perMember);
    if (config.value(QStringLiteral("commissionPerGeneratedSale")).toBool())
        commissions += teamMembers * double(perMember);
    // Each kind within its bound, and all of them within kMaxMegabytes of
    // memory, at about these sizes a row (measured on generated rows in an
    // optimised build; a customer with its projects and their progress).
    const struct
    {
        const char *what;
        double planned;
        qint64 bound;
        double kilobytes;
    } totals[] = {
        {"projects", buildings, kMaxCount, 5.5},          {"news", news, kMaxCount, 1.5},
        {"stores", stores, kMaxCount, 1.0},               {"team members", teamMembers, kMaxCount, 2.0},
        {"customers", plannedCustomers, kMaxRows, 5.5},   {"commissions", commissions, kMaxRows, 1.2},
        {"points records", points, kMaxRows, 1.2},        {"messages", messages, kMaxRows, 1.2},
    };
    // Each kind's memory share is rows × kilobytes / 1000. For example, 100000 customers × 5.5 KB
    // come to about 550 MB.
    double megabytes = 0;
    QList<QPair<double, QString>> shares;
    for (const auto &t : totals) {
        if (t.planned > double(t.bound))
            wrong.append(QStringLiteral("the counts make up to %1 %2").arg(QString::number(t.planned, 'f', 0),
                                                                         QLatin1String(t.what)));
        const double share = t.planned * t.kilobytes / 1000;
        megabytes += share;
        shares.append({share, QLatin1String(t.what)});
    }
    // The memory check runs only when every kind is within its bound. It names up to three of the
    // largest shares, stopping at the first below 1 MB.
    if (wrong.isEmpty() && megabytes > double(kMaxMegabytes)) {
        std::sort(shares.begin(), shares.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        QStringList largest;
        for (qsizetype i = 0; i < 3 && shares.at(i).first >= 1; ++i)
            largest.append(QStringLiteral("%1 %2 MB").arg(shares.at(i).second, QString::number(shares.at(i).first, 'f', 0)));
        wrong.append(QStringLiteral("the rows the counts make take about %1 MB of memory (%2)")
                         .arg(QString::number(megabytes, 'f', 0), largest.join(QStringLiteral(", "))));
    }
    if (wrong.isEmpty())
        return true;
    *error = QStringLiteral("generate.json: %1 (in all at most %2 projects, news, stores and team members, %3 "
                            "customers, commissions, points records and messages, and %4 MB of rows)")
                 .arg(wrong.join(QStringLiteral("; ")))
                 .arg(kMaxCount)
                 .arg(kMaxRows)
                 .arg(kMaxMegabytes);
    return false;
}

// Draws from m_random even for a one-entry pool. Every call advances the sequence, so adding,
// removing or reordering picks changes all later rows for the same seed. A missing or empty pool
// gives an empty string and does not draw.
QString SampleGenerator::pick(const QString &pool)
{
    const QJsonArray values = m_config.value(pool).toArray();
    if (values.isEmpty())
        return {};
    return values.at(m_random.bounded(static_cast<int>(values.size()))).toString();
}

QString SampleGenerator::personName()
{
    return pick(QStringLiteral("surnames")) + pick(QStringLiteral("givenNames"));
}

// When no minute is given, one from 08:00 to 18:59 is drawn (480 + 0..659 minutes). The seconds
// are always drawn. For example, days 2 and minute 545 give the date two days before m_today at
// 09:05 and a random second.
QString SampleGenerator::daysAgo(int days, int minuteOfDay)
{
    if (minuteOfDay < 0)
        minuteOfDay = 8 * 60 + m_random.bounded(11 * 60);
    // Written out from the date of today (read once per run, not once per
    // row: a row or two per sample record).
    const int second = m_random.bounded(60);
    return QStringLiteral("%1 %2:%3:%4")
        .arg(m_today.addDays(-days).toString(QStringLiteral("yyyy-MM-dd")))
        .arg(minuteOfDay / 60, 2, 10, QLatin1Char('0'))
        .arg(minuteOfDay % 60, 2, 10, QLatin1Char('0'))
        .arg(second, 2, 10, QLatin1Char('0'));
}

// A missing or non-number value reads as 0, which yields no rows.
int SampleGenerator::count(const QString &key, const QString &sub) const
{
    const QJsonValue v = m_config.value(key);
    if (sub.isEmpty())
        return v.toInt();
    return v.toObject().value(sub).toInt();
}

// Tops each city up to its count, either from buildingsForCity by city name or from
// buildingsPerCity. Existing projects of the city count towards it, and i starts at that number,
// so the patterns continue from them.
void SampleGenerator::makeBuildings()
{
    const int perCity = count(QStringLiteral("buildingsPerCity"));
    const QJsonObject forCity = m_config.value(QStringLiteral("buildingsForCity")).toObject();
    for (const QJsonObject &city : std::as_const(m_store.cities)) {
        const QString name = city.value(QStringLiteral("name")).toString();
        const QJsonArray districts = city.value(QStringLiteral("districts")).toArray();
        if (districts.isEmpty())
            continue;
        const int wanted = forCity.contains(name) ? forCity.value(name).toInt() : perCity;
        int have = 0;
        for (const QJsonObject &b : std::as_const(m_store.buildings))
            have += b.value(QStringLiteral("city")).toString() == name ? 1 : 0;
        for (int i = have; i < wanted; ++i) {
            const QString id = m_store.nextId(m_store.buildings, 301);
            // Districts are used in turn. The i % 7 and i % 5 rules below leave some projects
            // without a picture or a price, so pages can show those cases.
            const QJsonObject district = districts.at(i % districts.size()).toObject();
            const QString projectName = pick(QStringLiteral("projectPrefixes")) + pick(QStringLiteral("projectSuffixes"));
            const int price = 9000 + m_random.bounded(300) * 100;
            const int low = 80 + m_random.bounded(200);
            const bool villa = m_random.bounded(6) == 0;
            // Braced initialisers are evaluated left to right, so the random draws inside this
            // object happen in a fixed order. The price runs from 9000 to 38900 in steps of 100.
            // The suite range runs from low (80 to 279) up to low + 60 to low + 159.
            QJsonObject b{
                {QStringLiteral("id"), id},
                {QStringLiteral("name"), projectName},
                {QStringLiteral("city"), name},
                {QStringLiteral("districtId"), district.value(QStringLiteral("id"))},
                {QStringLiteral("area"), district.value(QStringLiteral("name"))},
                {QStringLiteral("picsrc"), i % 7 == 6 ? QString() : QStringLiteral("static/building/%1_thumb.png").arg(id)},
                {QStringLiteral("salePoint"), pick(QStringLiteral("salePoints"))},
                {QStringLiteral("discount"), pick(QStringLiteral("discounts"))},
                {QStringLiteral("price"), i % 5 == 4 ? QString() : QString::number(price)},
                {QStringLiteral("pricePerSuiteScope"), QStringLiteral("%1-%2").arg(low).arg(low + 60 + m_random.bounded(100))},
                {QStringLiteral("buildingTypeName"), villa ? QStringLiteral("别墅") : QString()},
                {QStringLiteral("buildingType"), pick(QStringLiteral("buildingTypes"))},
                {QStringLiteral("isRecommand"), i % 3 == 0 ? QStringLiteral("0") : QStringLiteral("1")},
                {QStringLiteral("isHot"), i % 4 == 0 ? QStringLiteral("0") : QStringLiteral("1")},
                {QStringLiteral("ratio"), QStringLiteral("%1元/套").arg(1000 + m_random.bounded(5) * 1000)},
                {QStringLiteral("recommendedNum"), QString::number(m_random.bounded(200))},
                {QStringLiteral("bespeakNum"), QString::number(m_random.bounded(80))},
                {QStringLiteral("discountEndTime"), ServerClock::now().addDays(30 + i).toString(QStringLiteral("yyyy-MM-dd"))},
                {QStringLiteral("saleStartAt"), ServerClock::now().addDays(-60 - i).toString(QStringLiteral("yyyy-MM-dd"))},
                {QStringLiteral("characteristic"), QStringLiteral("品牌开发、精装交付、配套成熟")},
                {QStringLiteral("fitmentLevelName"), i % 2 ? QStringLiteral("毛坯") : QStringLiteral("精装修")},
                {QStringLiteral("buildingArea"), QStringLiteral("%1-%2㎡").arg(70 + i * 3).arg(140 + i * 5)},
                {QStringLiteral("propertyRightsName"), QStringLiteral("70年")},
                {QStringLiteral("greeningRate"), QStringLiteral("%1%").arg(30 + m_random.bounded(15))},
                {QStringLiteral("propertyCompany"), QString(name + QStringLiteral("物业服务有限公司"))},
                {QStringLiteral("deliveryTime"), ServerClock::now().addDays(400 + i * 10).toString(QStringLiteral("yyyy-MM-dd"))},
                {QStringLiteral("address"), QStringLiteral("%1市%2%3路%4号").arg(name, district.value(QStringLiteral("name")).toString(), projectName.left(2)).arg(10 + i * 7)},
                {QStringLiteral("trafficCfg"), QStringLiteral("公交%1路、%2路直达；距地铁站约%3米。").arg(10 + i).arg(100 + i * 3).arg(300 + i * 50)},
                {QStringLiteral("hotline"), QStringLiteral("400-820-%1").arg(1000 + id.toInt() % 9000)},
                {QStringLiteral("addressX"), QString::number(120.0 + m_random.bounded(1000) / 1000.0, 'f', 4)},
                {QStringLiteral("addressY"), QString::number(31.0 + m_random.bounded(1000) / 1000.0, 'f', 4)},
                {QStringLiteral("houseTypes"), QJsonArray{
                    QJsonObject{{QStringLiteral("id"), QString(id + QStringLiteral("1"))}, {QStringLiteral("houseType"), QStringLiteral("A")},
                                {QStringLiteral("houseTypeArea"), QStringLiteral("%1㎡").arg(89 + i)},
                                {QStringLiteral("houseTypeDesc"), QStringLiteral("三室两厅一卫")},
                                {QStringLiteral("text"), QStringLiteral("A户型：三室两厅一卫，南北通透，动静分区。")}},
                    QJsonObject{{QStringLiteral("id"), QString(id + QStringLiteral("2"))}, {QStringLiteral("houseType"), QStringLiteral("B")},
                                {QStringLiteral("houseTypeArea"), QStringLiteral("%1㎡").arg(118 + i)},
                                {QStringLiteral("houseTypeDesc"), QStringLiteral("四室两厅两卫")},
                                {QStringLiteral("text"), QStringLiteral("B户型：四室两厅两卫，主卧套房设计，双阳台。")}}}},
            };
            m_store.buildings.append(b);
        }
    }
}

// Always appends, without counting existing news. The day counter runs on across categories, so
// each new item is one day older than the one before, starting 20 days back.
void SampleGenerator::makeNews()
{
    const QJsonObject perCategory = m_config.value(QStringLiteral("newsPerCategory")).toObject();
    QStringList buildingIds;
    for (const QJsonObject &b : std::as_const(m_store.buildings))
        buildingIds.append(b.value(QStringLiteral("id")).toString());
    int day = 20;
    for (auto it = perCategory.begin(); it != perCategory.end(); ++it) {
        const QString category = it.key();
        for (int i = 0; i < it.value().toInt(); ++i) {
            const QString id = m_store.nextId(m_store.news, 801);
            QJsonObject n;
            n.insert(QStringLiteral("id"), id);
            n.insert(QStringLiteral("catagoryId"), category);
            n.insert(QStringLiteral("isHot"), i % 2 ? QStringLiteral("1") : QStringLiteral("0"));
            n.insert(QStringLiteral("picsrc"), i % 4 == 3 ? QString() : QStringLiteral("static/news/%1.png").arg(id));
            n.insert(QStringLiteral("createTime"), daysAgo(day++));
            n.insert(QStringLiteral("bannerSrc"), QString());
            if (category == QLatin1String("3")) {
                // Category "3" items are tied to projects in turn. With no projects, the empty id
                // finds no building, and the name "新盘" is used instead.
                const QString buildingId = buildingIds.value(i % qMax<qsizetype>(1, buildingIds.size()));
                const QJsonObject *b = m_store.building(buildingId);
                const QString name = b ? b->value(QStringLiteral("name")).toString() : QStringLiteral("新盘");
                // Whether a random discount text is empty chooses the title. This consumes one
                // draw for each such item.
                n.insert(QStringLiteral("title"), QStringLiteral("%1 %2").arg(name, pick(QStringLiteral("discounts")).isEmpty()
                                                                                     ? QStringLiteral("周末开放日")
                                                                                     : QStringLiteral("限时优惠活动")));
                n.insert(QStringLiteral("buildings"), QJsonArray{buildingId});
                n.insert(QStringLiteral("text"), QStringLiteral("%1本周末举办看房开放日，到访即送精美礼品。").arg(name));
            } else {
                n.insert(QStringLiteral("title"), category == QLatin1String("1")
                                                      ? QStringLiteral("楼市周报：第%1期成交数据解读").arg(i + 1)
                                                      : QStringLiteral("品牌动态：经纪人培训第%1期圆满结束").arg(i + 1));
                n.insert(QStringLiteral("buildings"), QJsonArray{});
                n.insert(QStringLiteral("text"), QStringLiteral("本期内容涵盖市场走势、政策解读和经纪人实战技巧。"));
            }
            n.insert(QStringLiteral("html"), QStringLiteral("<p>更多详情请咨询<b>项目案场</b>。</p>"));
            m_store.news.append(n);
        }
    }
}

// Three top-up steps: organisations (orgType "1") up to "organisations", stores for each
// organisation named in storesPerOrg, and team members for those stores and the stores named in
// membersPerStore.
void SampleGenerator::makeOrganisations()
{
    // Organisations.
    const int orgCount = count(QStringLiteral("organisations"));
    int have = 0;
    for (const QJsonObject &o : std::as_const(m_store.orgs))
        have += o.value(QStringLiteral("orgType")).toString() == QLatin1String("1") ? 1 : 0;
    for (int i = have; i < orgCount; ++i) {
        const QString id = m_store.nextId(m_store.orgs, 2001);
        const QString word = pick(QStringLiteral("companyWords"));
        m_store.orgs.append(QJsonObject{
            {QStringLiteral("id"), id}, {QStringLiteral("loginName"), QString(QStringLiteral("org") + id)},
            {QStringLiteral("password"), QStringLiteral("123456")}, {QStringLiteral("orgType"), QStringLiteral("1")},
            {QStringLiteral("spOrgID"), QString()}, {QStringLiteral("isAgreed"), 1},
            {QStringLiteral("companyLogo"), i % 3 == 2 ? QString() : QStringLiteral("static/org/%1.png").arg(id)},
            {QStringLiteral("orgFullName"), QStringLiteral("苏州%1房产经纪有限公司").arg(word)},
            {QStringLiteral("orgCode"), QStringLiteral("MA1G%1-%2").arg(id).arg(i % 10)},
            {QStringLiteral("businessLicense"), QStringLiteral("32059400010%1").arg(id)},
            {QStringLiteral("bankName"), QStringLiteral("中国建设银行苏州分行")},
            {QStringLiteral("bankNo"), QStringLiteral("62170000000%1").arg(id)},
            {QStringLiteral("legalName"), personName()}, {QStringLiteral("agentName"), personName()},
        });
    }

    // Stores of organisations.
    const QJsonObject stores = m_config.value(QStringLiteral("storesPerOrg")).toObject();
    for (auto it = stores.begin(); it != stores.end(); ++it) {
        const QString orgId = it.key();
        const QJsonObject *org = m_store.org(orgId);
        // Keys that name no organisation are skipped without a message.
        if (!org)
            continue;
        // Appending stores below grows the list that `org` points into, so
        // everything needed from the organisation is copied first.
        const QString brand = org->value(QStringLiteral("orgFullName")).toString().mid(2, 2);
        const QJsonValue legalName = org->value(QStringLiteral("legalName"));
        const qsizetype have = m_store.storesOf(orgId).size();
        for (qsizetype i = have; i < it.value().toInt(); ++i) {
            const QString id = m_store.nextId(m_store.orgs, 2101);
            // Store names cycle through the first 24 placeWords entries.
            const QString place = m_config.value(QStringLiteral("placeWords")).toArray().at(i % 24).toString();
            m_store.orgs.append(QJsonObject{
                {QStringLiteral("id"), id}, {QStringLiteral("loginName"), QString(QStringLiteral("store") + id)},
                {QStringLiteral("password"), QStringLiteral("123456")}, {QStringLiteral("orgType"), QStringLiteral("0")},
                {QStringLiteral("spOrgID"), orgId}, {QStringLiteral("isAgreed"), 1},
                {QStringLiteral("companyLogo"), i % 2 ? QString() : QStringLiteral("static/org/%1.png").arg(id)},
                {QStringLiteral("orgFullName"), QStringLiteral("%1房产%2店").arg(brand, place)},
                {QStringLiteral("orgCode"), QStringLiteral("MA1S%1-%2").arg(id).arg(i % 10)},
                {QStringLiteral("businessLicense"), QStringLiteral("32059400020%1").arg(id)},
                {QStringLiteral("bankName"), QStringLiteral("中国工商银行苏州分行")},
                {QStringLiteral("bankNo"), QStringLiteral("62220200000%1").arg(id)},
                {QStringLiteral("legalName"), legalName},
                {QStringLiteral("agentName"), personName()},
            });
        }
    }

    // Team members: as many as membersPerStore gives a store, and a number
    // within membersPerGeneratedStore for every other store of those
    // organisations. (The figures of stores and organisations are not
    // stored: they are counted from these rows when asked, OrgFigures.)
    const QJsonObject members = m_config.value(QStringLiteral("membersPerStore")).toObject();
    const QJsonArray range = m_config.value(QStringLiteral("membersPerGeneratedStore")).toArray();
    // Missing range entries read as 0. most never drops below fewest, so the bound drawn below is
    // at least 1. For example, [2, 5] gives teams of 2 to 5.
    const int fewest = range.at(0).toInt();
    const int most = std::max(fewest, range.at(1).toInt());
    QStringList storeIds;
    // The stores of the storesPerOrg organisations come first, then membersPerStore keys not
    // already listed. A store's position fixes the order of its random draws.
    for (auto it = stores.begin(); it != stores.end(); ++it) {
        for (const QJsonObject *store : m_store.storesOf(it.key()))
            storeIds.append(JsonFields::text(*store, "id"));
    }
    for (auto it = members.begin(); it != members.end(); ++it) {
        if (!storeIds.contains(it.key()))
            storeIds.append(it.key());
    }
    // Each store's team as it stands before this step adds to any of them
    // (a lookup once members are being added would walk the added rows).
    QList<qsizetype> teams;
    teams.reserve(storeIds.size());
    for (const QString &storeId : std::as_const(storeIds))
        teams.append(m_store.membersOf(storeId).size());
    // Generated members get consecutive phone numbers from this start in each run.
    qint64 phone = 13800001000;
    for (qsizetype s = 0; s < storeIds.size(); ++s) {
        const QString &storeId = storeIds.at(s);
        // A count in membersPerStore wins over a random draw, which is made only for stores it
        // does not name.
        const int wanted = members.contains(storeId) ? members.value(storeId).toInt()
                                                     : fewest + int(m_random.bounded(most - fewest + 1));
        const qsizetype have = teams.at(s);
        for (qsizetype i = have; i < wanted; ++i) {
            const QString id = m_store.nextId(m_store.brokers, 10100);
            const QString name = personName();
            m_store.brokers.append(QJsonObject{
                {QStringLiteral("id"), id}, {QStringLiteral("name"), name},
                {QStringLiteral("mphone"), QString::number(phone++)}, {QStringLiteral("password"), QStringLiteral("123456")},
                {QStringLiteral("screenName"), name}, {QStringLiteral("generated"), true},
                {QStringLiteral("photosrc"), i % 3 ? QString() : QStringLiteral("static/head/%1.png").arg(id)},
                {QStringLiteral("approveState"), QStringLiteral("2")}, {QStringLiteral("brokerType"), QStringLiteral("0")},
                {QStringLiteral("isAgreed"), 1}, {QStringLiteral("ranking"), QString::number(50 + i)},
                {QStringLiteral("level"), QStringLiteral("1")}, {QStringLiteral("mqq"), QString()},
                {QStringLiteral("storeId"), storeId}, {QStringLiteral("wx"), QString()},
                {QStringLiteral("qq"), QString()}, {QStringLiteral("email"), QString()},
            });
        }
    }
}

// Plans customersPerBroker entries first, then one entry per generated member. Every planned
// broker is topped up to its count. Customers only follow projects in the city "苏州", so without
// any there this step adds no customers at all.
void SampleGenerator::makeCustomers()
{
    // Statuses in turn; every status filter of the customer lists gets more
    // than one page.
    static const QStringList cycle = {QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"),
                                      QStringLiteral("40"), QStringLiteral("50"), QStringLiteral("60"),
                                      QStringLiteral("70"), QStringLiteral("100"), QStringLiteral("100"),
                                      QStringLiteral("-10")};
    struct Planned
    {
        QString brokerId;
        int wanted;
        bool generated; // a generated member's few customers take the statuses in turn across members
    };
    QList<Planned> plan;
    const QJsonObject perBroker = m_config.value(QStringLiteral("customersPerBroker")).toObject();
    for (auto it = perBroker.begin(); it != perBroker.end(); ++it)
        plan.append({it.key(), it.value().toInt(), false});
    const int perMember = count(QStringLiteral("customersPerGeneratedMember"));
    for (const QJsonObject &b : std::as_const(m_store.brokers)) {
        if (b.value(QStringLiteral("generated")).toBool())
            plan.append({b.value(QStringLiteral("id")).toString(), perMember, true});
    }

    QStringList buildingIds;
    for (const QJsonObject &b : std::as_const(m_store.buildings)) {
        if (b.value(QStringLiteral("city")).toString() == QStringLiteral("苏州"))
            buildingIds.append(b.value(QStringLiteral("id")).toString());
    }
    if (buildingIds.isEmpty())
        return;

    // Each broker's customers as they stand before this step, and the ones
    // it adds (a lookup once customers are being added would walk the
    // added rows).
    QHash<QString, qsizetype> had;
    // If a broker is planned twice, its count is read only once, and added carries the first
    // entry's rows into the second. For example, wanted 5 and then 3 leaves the second entry
    // adding none.
    for (const Planned &p : std::as_const(plan)) {
        if (!had.contains(p.brokerId))
            had.insert(p.brokerId, m_store.customersOf(p.brokerId).size());
    }
    QHash<QString, qsizetype> added;
    int serial = 0;
    for (const auto &[brokerId, wanted, generated] : plan) {
        if (!m_store.broker(brokerId))
            continue;
        const qsizetype have = had.value(brokerId) + added.value(brokerId);
        // serial runs across all brokers and sets gender, picture, VIP flag, the number of
        // relations and the project chosen.
        for (qsizetype i = have; i < wanted; ++i, ++serial) {
            ++added[brokerId];
            const QString id = m_store.nextId(m_store.customers, 5001);
            m_store.customers.append(QJsonObject{
                {QStringLiteral("id"), id}, {QStringLiteral("brokerId"), brokerId},
                {QStringLiteral("name"), personName()}, {QStringLiteral("phone"), QString::number(m_nextPhone++)},
                {QStringLiteral("gender"), serial % 2 ? QStringLiteral("2") : QStringLiteral("1")},
                {QStringLiteral("picsrc"), serial % 5 == 0 ? QStringLiteral("static/client/%1.png").arg(id) : QString()},
                {QStringLiteral("isVip"), serial % 3 == 0 ? QStringLiteral("0") : QStringLiteral("1")},
            });
            // Every fourth customer follows two projects. The second relation is always at status
            // "10", three projects further along.
            const int relationCount = serial % 4 == 0 ? 2 : 1;
            for (int r = 0; r < relationCount; ++r) {
                // A generated member's statuses follow serial across members, so a few customers
                // each still cover every status. Other brokers take them by their own customer
                // index.
                const QString status = r == 0 ? cycle.at((generated ? serial : i) % cycle.size()) : QStringLiteral("10");
                const QString buildingId = buildingIds.at((serial + r * 3) % buildingIds.size());
                QJsonArray history;
                const int startDay = 40 + m_random.bounded(30);
                int day = startDay;
                // A refused status ("-10", "-20") gets "10" and then itself two days later.
                // Otherwise the ladder is walked three days apart up to the status. For example,
                // "40" gives 10, 20, 30 and 40 at start, start − 3, start − 6 and start − 9. With
                // start at 40 to 69 days back, even "100" ends 19 or more days ago.
                if (status.startsWith(QLatin1Char('-'))) {
                    history.append(QJsonObject{{QStringLiteral("clientStatus"), QStringLiteral("10")},
                                               {QStringLiteral("remark"), remarkFor(QStringLiteral("10"))},
                                               {QStringLiteral("createTime"), daysAgo(day)}});
                    history.append(QJsonObject{{QStringLiteral("clientStatus"), status},
                                               {QStringLiteral("remark"), remarkFor(status)},
                                               {QStringLiteral("createTime"), daysAgo(day - 2)}});
                } else {
                    for (const QString &step : kLadder) {
                        history.append(QJsonObject{{QStringLiteral("clientStatus"), step},
                                                   {QStringLiteral("remark"), step == QLatin1String("10")
                                                                                  ? pick(QStringLiteral("remarks"))
                                                                                  : remarkFor(step)},
                                                   {QStringLiteral("createTime"), daysAgo(day)}});
                        day -= 3;
                        if (step == status)
                            break;
                    }
                }
                m_store.relations.append(QJsonObject{
                    {QStringLiteral("id"), m_store.nextId(m_store.relations, 6001)},
                    {QStringLiteral("clientId"), id}, {QStringLiteral("buildingId"), buildingId},
                    {QStringLiteral("clientStatus"), status},
                    {QStringLiteral("protectTime"), QStringLiteral("+%1").arg(m_random.bounded(-5, 60))},
                    {QStringLiteral("historys"), history},
                });
            }
        }
    }
}

// Per broker, each status key gets its count of commissions, which cycle over that broker's
// customers and use each one's first relation. Brokers without customers are skipped.
void SampleGenerator::makeCommissions()
{
    const QJsonObject perBroker = m_config.value(QStringLiteral("commissionsPerBroker")).toObject();
    for (auto it = perBroker.begin(); it != perBroker.end(); ++it) {
        const QString brokerId = it.key();
        const QList<QJsonObject *> customers = m_store.customersOf(brokerId);
        if (customers.isEmpty())
            continue;
        const QJsonObject statuses = it.value().toObject();
        int n = 0;
        for (auto s = statuses.begin(); s != statuses.end(); ++s) {
            for (int i = 0; i < s.value().toInt(); ++i, ++n) {
                const QJsonObject *c = customers.at(n % customers.size());
                const QList<QJsonObject *> rel = m_store.relationsOf(c->value(QStringLiteral("id")).toString());
                addCommission(brokerId, *c, rel.isEmpty() ? nullptr : rel.first(), s.key(), 30 + n * 2);
            }
        }
    }

    // Every deal of a generated member brings a commission, in the states
    // of the three commission tabs in turn.
    if (!m_config.value(QStringLiteral("commissionPerGeneratedSale")).toBool())
        return;
    // These states are handed out in turn across all generated members' sales, in broker, customer
    // and relation order.
    static const QStringList states = {QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("60"),
                                       QStringLiteral("100")};
    int n = 0;
    for (const QJsonObject &b : std::as_const(m_store.brokers)) {
        if (!b.value(QStringLiteral("generated")).toBool())
            continue;
        const QString brokerId = JsonFields::text(b, "id");
        for (const QJsonObject *c : m_store.customersOf(brokerId)) {
            for (const QJsonObject *rel : m_store.relationsOf(JsonFields::text(*c, "id"))) {
                // A sale is a relation whose status is in OrgFigures::soldStates(), the same set
                // the organisation figures use.
                if (OrgFigures::soldStates().contains(JsonFields::text(*rel, "clientStatus"))) {
                    addCommission(brokerId, *c, rel, states.at(n % states.size()), 20 + n % 40);
                    ++n;
                }
            }
        }
    }
}

// A null relation leaves the project name empty. Every status but "30" has an apply date 5 days
// after creation, and only "100" has a finance date, 12 days after.
void SampleGenerator::addCommission(const QString &brokerId, const QJsonObject &customer,
                                    const QJsonObject *relation, const QString &status, int createdDaysAgo)
{
    const QJsonObject *building =
        relation ? m_store.building(relation->value(QStringLiteral("buildingId")).toString()) : nullptr;
    const bool applied = status != QLatin1String("30");
    const bool paid = status == QLatin1String("100");
    m_store.commissions.append(QJsonObject{
        {QStringLiteral("id"), m_store.nextId(m_store.commissions, 7001)},
        {QStringLiteral("brokerId"), brokerId},
        {QStringLiteral("clientName"), customer.value(QStringLiteral("name"))},
        {QStringLiteral("buildingName"), building ? building->value(QStringLiteral("name")).toString() : QString()},
        {QStringLiteral("amount"), QString::number((1 + m_random.bounded(6)) * 1000)},
        {QStringLiteral("status"), status},
        {QStringLiteral("createDate"), daysAgo(createdDaysAgo)},
        {QStringLiteral("applyTime"), applied ? daysAgo(createdDaysAgo - 5) : QString()},
        {QStringLiteral("financeDate"), paid ? daysAgo(createdDaysAgo - 12) : QString()},
    });
}

// The six kinds cycle by row, with fixed amounts. Share rows ("9") name source 801. Rows start two
// days back, so none counts as today's for the sign-in and share checks.
void SampleGenerator::makePoints()
{
    static const QList<QPair<QString, int>> kinds = {
        {QStringLiteral("6"), 100}, {QStringLiteral("9"), 20}, {QStringLiteral("2"), 10},
        {QStringLiteral("4"), 300}, {QStringLiteral("3"), 200}, {QStringLiteral("5"), 50},
    };
    const QJsonObject perBroker = m_config.value(QStringLiteral("pointsPerBroker")).toObject();
    for (auto it = perBroker.begin(); it != perBroker.end(); ++it) {
        for (int i = 0; i < it.value().toInt(); ++i) {
            const auto &kind = kinds.at(i % kinds.size());
            m_store.points.append(QJsonObject{
                {QStringLiteral("id"), m_store.nextId(m_store.points, 9001)},
                {QStringLiteral("brokerId"), it.key()}, {QStringLiteral("integral"), kind.second},
                {QStringLiteral("sourceId"), kind.first == QLatin1String("9") ? QStringLiteral("801") : QString()},
                {QStringLiteral("sourceType"), kind.first},
                {QStringLiteral("createTime"), daysAgo(2 + i)},
            });
        }
    }
}

// The key "guest" gives type "2" and "org" gives type "3", both with an empty receiver. Any other
// key is a receiver id with type "1". Even-numbered messages carry a title and smsMsg "2".
void SampleGenerator::makeMessages()
{
    const QJsonObject per = m_config.value(QStringLiteral("messagesPerReceiver")).toObject();
    for (auto it = per.begin(); it != per.end(); ++it) {
        QString receiverId = it.key();
        QString type = QStringLiteral("1");
        if (receiverId == QLatin1String("guest")) {
            receiverId.clear();
            type = QStringLiteral("2");
        } else if (receiverId == QLatin1String("org")) {
            receiverId.clear();
            type = QStringLiteral("3");
        }
        for (int i = 0; i < it.value().toInt(); ++i) {
            const bool detail = i % 2 == 0;
            m_store.messages.append(QJsonObject{
                {QStringLiteral("id"), m_store.nextId(m_store.messages, 1101)},
                {QStringLiteral("receiverId"), receiverId}, {QStringLiteral("receiverType"), type},
                {QStringLiteral("smsMsg"), detail ? QStringLiteral("2") : QStringLiteral("1")},
                {QStringLiteral("title"), detail ? QStringLiteral("系统通知（%1）").arg(i + 1) : QString()},
                {QStringLiteral("content"), type == QLatin1String("2")
                                                ? QStringLiteral("新盘推荐：本周有%1个新楼盘开盘，注册经纪人即可推荐客户赚佣金。").arg(i % 5 + 1)
                                                : QStringLiteral("您有一条新的客户进度更新，请及时查看（第%1条）。").arg(i + 1)},
                {QStringLiteral("createTime"), daysAgo(3 + i)},
            });
        }
    }
}
