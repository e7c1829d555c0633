/*
 * Answers the news routes from the data store: home banners, paged news lists by category or by
 * building, banners of a news type, the detail of one news item, and the texts of a share. Lists
 * are filtered first, then ordered newest first by the createTime text, each row built by row(),
 * and cut into pages by Paging::pathPage. Picture paths pass through r.absolute().
 */
#include "NewsHandlers.h"

#include "DataStore.h"
#include "JsonFields.h"
#include "Paging.h"
#include "RouteTable.h"

#include <QJsonArray>

namespace {

// Sorts a copy taken by value, so m_store.news keeps its own order; news with equal createTime
// keep their relative order.
QList<QJsonObject> newestFirst(QList<QJsonObject> list)
{
    JsonFields::sortDescending(list, "createTime");
    return list;
}

} // namespace

void NewsHandlers::registerRoutes(RouteTable &routes)
{
    // The home banners are a bare array that has no room for the invalid-account
    // flag (and the client never looks for it there).
    add(routes, "/rest/news/queryBanners", &NewsHandlers::queryBanners, RouteTable::AccountCheck::Skip);
    add(routes, "/rest/news/queryNews1/{page}", &NewsHandlers::queryNews);
    add(routes, "/rest/news/queryNewsBanner/{type}", &NewsHandlers::queryNewsBanner);
    add(routes, "/rest/news/queryBuildingNews/{page}", &NewsHandlers::queryBuildingNews);
    add(routes, "/rest/share/detail", &NewsHandlers::newsDetail);
    add(routes, "/rest/share/entrance", &NewsHandlers::shareEntrance);
}

QJsonObject NewsHandlers::row(const QJsonObject &n, const ApiRequest &r)
{
    // The three fields come out as text whatever their stored type; picsrc is added through
    // r.absolute().
    QJsonObject out = JsonFields::pick(n, {"id", "title", "createTime"});
    out.insert(QStringLiteral("picsrc"), r.absolute(JsonFields::text(n, "picsrc")));
    return out;
}

ApiReply NewsHandlers::queryBanners(const ApiRequest &r)
{
    // A bare array, not an envelope. A city without banners of its own gets
    // the general ones.
    const QString city = r.param(QStringLiteral("city")).trimmed();
    QJsonArray banners;
    // Two passes: the requested city, then the empty city, which also matches banners without a
    // city field. With city "X" and no banner for X, the second pass fills the list; once a pass
    // finds any banner the loop stops. An empty city parameter makes both passes look for the same
    // banners.
    for (const QString &wanted : {city, QString()}) {
        for (const QJsonObject &b : std::as_const(m_store.homeBanners)) {
            if (JsonFields::text(b, "city") == wanted)
                banners.append(QJsonObject{{QStringLiteral("picsrc"), r.absolute(JsonFields::text(b, "picsrc"))},
                                           {QStringLiteral("newsId"), JsonFields::text(b, "newsId")}});
        }
        if (!banners.isEmpty())
            break;
    }
    return ApiReply::bareJson(banners);
}

ApiReply NewsHandlers::queryNews(const ApiRequest &r)
{
    ApiReply refusal;
    const auto page = Paging::pathPageOf(r, 0, &refusal);
    if (!page)
        return refusal;
    // A comma list: "1,3" keeps news of category 1 or 3, empty parts are dropped, and no list
    // keeps every category. Categories are compared as text, so "03" does not match a stored 3.
    const QStringList categories = r.param(QStringLiteral("catagoryId")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QString hot = r.param(QStringLiteral("isHot")).trimmed();
    QJsonArray rows;
    for (const QJsonObject &n : newestFirst(m_store.news)) {
        if (!categories.isEmpty() && !categories.contains(JsonFields::text(n, "catagoryId")))
            continue;
        // When given, isHot must equal the stored value's text exactly.
        if (!hot.isEmpty() && JsonFields::text(n, "isHot") != hot)
            continue;
        rows.append(row(n, r));
    }
    // The news tab building its pages asks for this page, and hidden at
    // once, page 1 of its messages (see DataStore::messagesListed).
    if (page->page == 1 && categories == QStringList{QStringLiteral("3")})
        m_store.noteNewsTabLoad(r.param(QStringLiteral("checkAccount")));
    return ApiReply::ok(Paging::pathPage(rows, page->page, page->pageSize));
}

ApiReply NewsHandlers::queryBuildingNews(const ApiRequest &r)
{
    ApiReply refusal;
    const auto page = Paging::pathPageOf(r, 0, &refusal);
    if (!page)
        return refusal;
    const QString building = r.param(QStringLiteral("buildings")).trimmed();
    if (building.isEmpty())
        return ApiReply::missing(QStringLiteral("buildings"));
    if (!m_store.building(building))
        return ApiReply::refuse(QStringLiteral("楼盘不存在"));
    QJsonArray rows;
    for (const QJsonObject &n : newestFirst(m_store.news)) {
        // QJsonArray::contains compares JSON values, so only string entries equal to the id match;
        // a numeric entry does not.
        if (n.value(QStringLiteral("buildings")).toArray().contains(building))
            rows.append(row(n, r));
    }
    return ApiReply::ok(Paging::pathPage(rows, page->page, page->pageSize));
}

ApiReply NewsHandlers::queryNewsBanner(const ApiRequest &r)
{
    // The type comes from the path segment; only "1" and "2" are served, and the matching banners
    // go out unpaged.
    const QString type = r.arg(0);
    if (type != QLatin1String("1") && type != QLatin1String("2"))
        return ApiReply::refuse(QStringLiteral("横幅类型不正确"));
    QJsonArray banners;
    for (const QJsonObject &b : std::as_const(m_store.newsBanners)) {
        if (JsonFields::text(b, "type") == type)
            banners.append(QJsonObject{{QStringLiteral("bannerSrc"), r.absolute(JsonFields::text(b, "bannerSrc"))},
                                       {QStringLiteral("id"), JsonFields::text(b, "id")},
                                       {QStringLiteral("title"), JsonFields::text(b, "title")}});
    }
    return ApiReply::ok(banners);
}

ApiReply NewsHandlers::newsDetail(const ApiRequest &r)
{
    const QString id = r.param(QStringLiteral("id"));
    if (id.isEmpty())
        return ApiReply::missing(QStringLiteral("id"));
    const QJsonObject *n = m_store.newsItem(id);
    if (!n)
        return ApiReply::refuse(QStringLiteral("资讯不存在"));
    QJsonArray blocks;
    // The image block is added only when the news has a picsrc, but its URL is built from the id:
    // id 7 gives static/news/7_1.png.
    if (!JsonFields::text(*n, "picsrc").isEmpty())
        blocks.append(QJsonObject{{QStringLiteral("type"), 1},
                                  {QStringLiteral("value"), r.absolute(QStringLiteral("static/news/%1_1.png").arg(id))}});
    // Blocks come in a fixed order: the image (type 1) if any, the text (type 3), then the HTML
    // (type 2) with height 0.
    blocks.append(QJsonObject{{QStringLiteral("type"), 3}, {QStringLiteral("value"), JsonFields::text(*n, "text")}});
    blocks.append(QJsonObject{{QStringLiteral("type"), 2}, {QStringLiteral("value"), JsonFields::text(*n, "html")},
                              {QStringLiteral("height"), 0}});
    return ApiReply::ok(QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("title"), JsonFields::text(*n, "title")},
        {QStringLiteral("createTime"), JsonFields::text(*n, "createTime")},
        {QStringLiteral("picText"), blocks},
    });
}

ApiReply NewsHandlers::shareEntrance(const ApiRequest &r)
{
    const QString id = r.param(QStringLiteral("id"));
    const QString type = r.param(QStringLiteral("type"));
    // Without a type the answer is the app's own share texts; a missing appShare entry gives empty
    // texts.
    if (type.isEmpty()) {
        const QJsonObject app = m_store.texts.value(QStringLiteral("appShare")).toObject();
        return ApiReply::ok(QJsonObject{{QStringLiteral("title"), JsonFields::text(app, "title")},
                                        {QStringLiteral("content"), JsonFields::text(app, "content")},
                                        {QStringLiteral("picUrl"), r.absolute(JsonFields::text(app, "picUrl"))}});
    }
    if (type == QLatin1String("1")) {
        const QJsonObject *n = m_store.newsItem(id);
        if (!n)
            return ApiReply::refuse(QStringLiteral("分享内容不存在"));
        // A news item without a picsrc falls back to the app logo for its picture.
        return ApiReply::ok(QJsonObject{
            {QStringLiteral("title"), JsonFields::text(*n, "title")},
            {QStringLiteral("content"), JsonFields::text(*n, "text")},
            {QStringLiteral("picUrl"), r.absolute(JsonFields::text(*n, "picsrc").isEmpty() ? QStringLiteral("static/logo/app.png")
                                                                             : JsonFields::text(*n, "picsrc"))},
        });
    }
    if (type == QLatin1String("2")) {
        const QJsonObject *b = std::as_const(m_store).building(id);
        if (!b)
            return ApiReply::refuse(QStringLiteral("分享内容不存在"));
        const QString discount = JsonFields::text(*b, "discount");
        // The title joins the name with the discount, or with salePoint when the discount is
        // empty: name A, no discount and salePoint B give "A B". The picture path is built from
        // the id.
        return ApiReply::ok(QJsonObject{
            {QStringLiteral("title"), QStringLiteral("%1 %2").arg(JsonFields::text(*b, "name"), discount.isEmpty() ? JsonFields::text(*b, "salePoint") : discount)},
            {QStringLiteral("content"), QStringLiteral("推荐客户成交即得%1佣金，快来分享吧！").arg(JsonFields::text(*b, "ratio"))},
            {QStringLiteral("picUrl"), r.absolute(QStringLiteral("static/building/%1_share.png").arg(id))},
        });
    }
    // Any other non-empty type is refused.
    return ApiReply::refuse(QStringLiteral("分享类型不正确"));
}
