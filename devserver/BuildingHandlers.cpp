/*
 * Serves the project endpoints from the in-memory store: filtered and paged project lists, a
 * project's detail with its picture items, house-type pictures, follow toggles and a city's
 * districts. listItem and items turn a stored project into reply objects whose picture addresses
 * are made absolute against the request's origin, and the detail and follow lists reuse both.
 * Follow state goes through the store's isFollowing and setFollowing. addCollect with sourceType
 * "1" flips a customer's isVip flag instead, and isCollect reads either kind back. An id that is
 * missing or not found gives a refusal rather than data.
 */
#include "BuildingHandlers.h"

#include "DataStore.h"
#include "JsonFields.h"
#include "Paging.h"

namespace {

// Wraps an address in the object clients read under "attach"; a relative address becomes absolute,
// and an empty one stays empty.
QJsonObject attach(const ApiRequest &r, const QString &relative)
{
    return QJsonObject{{QStringLiteral("uname"), r.absolute(relative)}};
}

} // namespace

// Placeholders in braces reach the handler as r.arg(0), r.arg(1) in pattern order.
void BuildingHandlers::registerRoutes(RouteTable &routes)
{
    add(routes, "/rest/building/queryBuilding/{page}", &BuildingHandlers::queryBuilding);
    add(routes, "/rest/building/queryBuildingInfo", &BuildingHandlers::queryBuildingInfo);
    add(routes, "/rest/building/queryBuildingHouseType", &BuildingHandlers::queryBuildingHouseType);
    add(routes, "/rest/building/addCollect", &BuildingHandlers::addCollect);
    add(routes, "/rest/building/queryBuildingCollect", &BuildingHandlers::queryBuildingCollect);
    add(routes, "/rest/building/isCollect", &BuildingHandlers::isCollect);
    add(routes, "/sys/getDistricts/{city}", &BuildingHandlers::getDistricts);
}

QJsonObject BuildingHandlers::listItem(const QJsonObject &b, const ApiRequest &r)
{
    QJsonObject item;
    // Each listed key is copied as text, so a number 12 becomes "12"; a null or absent field
    // becomes JSON null instead of being dropped.
    for (const char *key : {"id", "name", "area", "city", "salePoint", "discount", "price", "pricePerSuiteScope",
                            "buildingTypeName", "buildingType", "isRecommand"}) {
        const QJsonValue v = b.value(QLatin1String(key));
        item.insert(QLatin1String(key), v.isNull() || v.isUndefined() ? QJsonValue() : QJsonValue(v.toVariant().toString()));
    }
    // A project without picsrc gets an empty string here, because absolute returns an empty
    // address unchanged.
    item.insert(QStringLiteral("picsrc"), r.absolute(JsonFields::text(b, "picsrc")));
    return item;
}

QJsonArray BuildingHandlers::items(const QJsonObject &b, const ApiRequest &r)
{
    const QString id = JsonFields::text(b, "id");
    QJsonArray list;
    // Items come in a fixed order: scene, two banners, one entry per house type, kinds "4" to "8",
    // then the thumbnail. For id "7" the scene is "static/building/7_scene.png".
    auto add = [&](const char *kind, const QString &picture) {
        list.append(QJsonObject{{QStringLiteral("sourceType"), QLatin1String(kind)},
                                {QStringLiteral("attach"), attach(r, picture)}});
    };
    add("1", QStringLiteral("static/building/%1_scene.png").arg(id));
    add("2", QStringLiteral("static/building/%1_banner1.png").arg(id));
    add("2", QStringLiteral("static/building/%1_banner2.png").arg(id));
    const QJsonArray houseTypes = b.value(QStringLiteral("houseTypes")).toArray();
    for (const QJsonValue &v : houseTypes) {
        const QJsonObject h = v.toObject();
        // House-type pictures are named after the project id and house type:
        // "static/house/7_A.png" for type "A".
        list.append(QJsonObject{
            {QStringLiteral("sourceType"), QStringLiteral("3")},
            {QStringLiteral("id"), JsonFields::text(h, "id")},
            {QStringLiteral("houseType"), JsonFields::text(h, "houseType")},
            {QStringLiteral("houseTypeArea"), JsonFields::text(h, "houseTypeArea")},
            {QStringLiteral("houseTypeDesc"), JsonFields::text(h, "houseTypeDesc")},
            {QStringLiteral("attach"), attach(r, QStringLiteral("static/house/%1_%2.png").arg(id, JsonFields::text(h, "houseType")))},
        });
    }
    add("4", QStringLiteral("static/building/%1_sample.png").arg(id));
    add("5", QStringLiteral("static/building/%1_background.png").arg(id));
    add("6", QStringLiteral("static/building/%1_traffic.png").arg(id));
    add("7", QStringLiteral("static/building/%1_intro.png").arg(id));
    add("8", QStringLiteral("static/map/%1.png").arg(id));
    // Kind "9" is added only when picsrc is set; attach leaves an absolute picsrc as it is.
    if (!JsonFields::text(b, "picsrc").isEmpty())
        add("9", JsonFields::text(b, "picsrc"));
    return list;
}

ApiReply BuildingHandlers::queryBuilding(const ApiRequest &r)
{
    ApiReply refusal;
    // The page comes from the path placeholder; when it is not a page number, refusal already
    // holds the reply.
    const auto page = Paging::pathPageOf(r, 0, &refusal);
    if (!page)
        return refusal;
    // An empty filter is ignored; every non-empty filter must match for a project to be listed.
    const QString city = r.param(QStringLiteral("city")).trimmed();
    const QString area = r.param(QStringLiteral("area")).trimmed();
    const QString name = r.param(QStringLiteral("name")).trimmed();
    const QString recommended = r.param(QStringLiteral("isRecommand")).trimmed();
    const QString hot = r.param(QStringLiteral("isHot")).trimmed();
    QJsonArray rows;
    for (const QJsonObject &b : std::as_const(m_store.buildings)) {
        if (!city.isEmpty() && JsonFields::text(b, "city") != city)
            continue;
        // area matches either the districtId or the area text, exactly.
        if (!area.isEmpty() && JsonFields::text(b, "districtId") != area && JsonFields::text(b, "area") != area)
            continue;
        // name is a substring search that ignores case on the project name but not on area or
        // address; "garden" matches the name "Sun Garden".
        if (!name.isEmpty() && !JsonFields::text(b, "name").contains(name, Qt::CaseInsensitive)
            && !JsonFields::text(b, "area").contains(name) && !JsonFields::text(b, "address").contains(name))
            continue;
        if (!recommended.isEmpty() && JsonFields::text(b, "isRecommand") != recommended)
            continue;
        if (!hot.isEmpty() && JsonFields::text(b, "isHot") != hot)
            continue;
        rows.append(listItem(b, r));
    }
    // The whole filtered list is built first; pathPage then cuts the requested page at the default
    // size.
    return ApiReply::ok(Paging::pathPage(rows, page->page, Paging::kDefaultPageSize));
}

ApiReply BuildingHandlers::queryBuildingInfo(const ApiRequest &r)
{
    const QString id = r.param(QStringLiteral("id"));
    if (id.isEmpty())
        return ApiReply::missing(QStringLiteral("id"));
    // std::as_const makes the store const, so the const overload of building is called.
    const QJsonObject *b = std::as_const(m_store).building(id);
    if (!b)
        return ApiReply::refuse(QStringLiteral("楼盘不存在"));
    QJsonObject detail = listItem(*b, r);
    // These detail fields are added on top of the list-item fields, each read through
    // JsonFields::text.
    for (const char *key : {"ratio", "recommendedNum", "bespeakNum", "discountEndTime", "saleStartAt",
                            "characteristic", "fitmentLevelName", "buildingArea", "propertyRightsName",
                            "greeningRate", "propertyCompany", "deliveryTime", "address", "trafficCfg", "hotline",
                            "addressX", "addressY"})
        detail.insert(QLatin1String(key), JsonFields::text(*b, key));
    detail.insert(QStringLiteral("items"), items(*b, r));
    // isCollect is included only when operatorId is given, as 1 or 0.
    const QString operatorId = r.param(QStringLiteral("operatorId"));
    if (!operatorId.isEmpty())
        detail.insert(QStringLiteral("isCollect"), m_store.isFollowing(operatorId, id) ? 1 : 0);
    return ApiReply::ok(detail);
}

ApiReply BuildingHandlers::queryBuildingHouseType(const ApiRequest &r)
{
    const QString itemId = r.param(QStringLiteral("itemId"));
    if (itemId.isEmpty())
        return ApiReply::missing(QStringLiteral("itemId"));
    // Every project and every one of its house types is scanned; the first house type whose id
    // matches answers.
    for (const QJsonObject &b : std::as_const(m_store.buildings)) {
        const QJsonArray houseTypes = b.value(QStringLiteral("houseTypes")).toArray();
        for (const QJsonValue &v : houseTypes) {
            const QJsonObject h = v.toObject();
            if (JsonFields::text(h, "id") != itemId)
                continue;
            // For stem "7_A" the elements are the plan and 3d pictures, then a third entry with a
            // null attach and the house type's text in attachId.
            const QString stem = JsonFields::text(b, "id") + QLatin1Char('_') + JsonFields::text(h, "houseType");
            const QJsonArray elements{
                QJsonObject{{QStringLiteral("attach"), attach(r, QStringLiteral("static/house/%1_plan.png").arg(stem))},
                            {QStringLiteral("housePicType"), QStringLiteral("1")},
                            {QStringLiteral("attachId"), QString()}},
                QJsonObject{{QStringLiteral("attach"), attach(r, QStringLiteral("static/house/%1_3d.png").arg(stem))},
                            {QStringLiteral("housePicType"), QStringLiteral("2")},
                            {QStringLiteral("attachId"), QString()}},
                QJsonObject{{QStringLiteral("attach"), QJsonValue()},
                            {QStringLiteral("housePicType"), QStringLiteral("3")},
                            {QStringLiteral("attachId"), JsonFields::text(h, "text")}},
            };
            return ApiReply::ok(elements);
        }
    }
    return ApiReply::refuse(QStringLiteral("户型不存在"));
}

ApiReply BuildingHandlers::addCollect(const ApiRequest &r)
{
    const QString brokerId = r.param(QStringLiteral("brokerId"));
    const QString relationId = r.param(QStringLiteral("relationId"));
    const QString sourceType = r.param(QStringLiteral("sourceType"));
    // The broker is checked first, so an unknown broker is refused even when relationId is
    // missing.
    if (!m_store.broker(brokerId))
        return ApiReply::refuse(QStringLiteral("请先登录"));
    if (relationId.isEmpty())
        return ApiReply::missing(QStringLiteral("relationId"));
    if (sourceType == QLatin1String("1")) {
        QJsonObject *c = m_store.customer(relationId);
        if (!c || JsonFields::text(*c, "brokerId") != brokerId)
            return ApiReply::refuse(QStringLiteral("客户不存在"));
        // Toggle: isVip "0" becomes "1", any other value (absent included) becomes "0", and the
        // reply message depends on which way it went.
        const bool important = JsonFields::text(*c, "isVip") == QLatin1String("0");
        c->insert(QStringLiteral("isVip"), important ? QStringLiteral("1") : QStringLiteral("0"));
        return ApiReply::ok(QJsonValue::Null, important ? QStringLiteral("已取消重要客户") : QStringLiteral("已标为重要客户"));
    }
    // Any sourceType other than "0" or "1", empty included, is refused.
    if (sourceType != QLatin1String("0"))
        return ApiReply::refuse(QStringLiteral("关注类型不正确"));
    if (!m_store.building(relationId))
        return ApiReply::refuse(QStringLiteral("楼盘不存在"));
    // Each call flips the follow, so two calls restore the first state.
    const bool following = m_store.isFollowing(brokerId, relationId);
    m_store.setFollowing(brokerId, relationId, !following);
    return ApiReply::ok(QJsonValue::Null, following ? QStringLiteral("已取消关注") : QStringLiteral("关注成功"));
}

ApiReply BuildingHandlers::queryBuildingCollect(const ApiRequest &r)
{
    const QString brokerId = r.param(QStringLiteral("brokerId"));
    if (!m_store.broker(brokerId))
        return ApiReply::refuse(QStringLiteral("请先登录"));
    QJsonArray rows;
    // A followed id whose project is no longer in the store is skipped without a refusal.
    for (const QString &id : m_store.followedBuildings(brokerId)) {
        const QJsonObject *b = std::as_const(m_store).building(id);
        if (!b)
            continue;
        QJsonObject row = listItem(*b, r);
        QJsonArray kinds;
        // Only banner ("2") and thumbnail ("9") items are kept for the follow list.
        for (const QJsonValue &item : items(*b, r)) {
            const QString kind = item.toObject().value(QStringLiteral("sourceType")).toString();
            if (kind == QLatin1String("2") || kind == QLatin1String("9"))
                kinds.append(item);
        }
        row.insert(QStringLiteral("items"), kinds);
        rows.append(row);
    }
    return ApiReply::ok(rows);
}

ApiReply BuildingHandlers::isCollect(const ApiRequest &r)
{
    const QString brokerId = r.param(QStringLiteral("brokerId"));
    const QString relationId = r.param(QStringLiteral("relationId"));
    if (relationId.isEmpty())
        return ApiReply::missing(QStringLiteral("relationId"));
    // No broker check here. A project id is tried before a customer id, so an id found in both
    // reads as a project, and an unknown broker reads as not following.
    if (m_store.building(relationId))
        return ApiReply::ok(m_store.isFollowing(brokerId, relationId) ? 1 : 0);
    if (const QJsonObject *c = std::as_const(m_store).customer(relationId)) {
        if (JsonFields::text(*c, "brokerId") != brokerId)
            return ApiReply::refuse(QStringLiteral("客户不存在"));
        // The customer branch answers with a JSON boolean, true when isVip is "0"; the project
        // branch answers 1 or 0.
        return ApiReply::ok(JsonFields::text(*c, "isVip") == QLatin1String("0"));
    }
    return ApiReply::refuse(QStringLiteral("关注对象不存在"));
}

ApiReply BuildingHandlers::getDistricts(const ApiRequest &r)
{
    // The city name is the path placeholder, trimmed.
    const QString name = r.arg(0).trimmed();
    // The client asks with an empty city after a form was cleared.
    if (name.isEmpty())
        return ApiReply::ok(QJsonArray());
    const QJsonObject *city = m_store.city(name);
    if (!city)
        return ApiReply::refuse(QStringLiteral("暂未开通该城市"));
    // The stored districts array is returned as it is; a city without that key gives an empty
    // array.
    return ApiReply::ok(city->value(QStringLiteral("districts")).toArray());
}
