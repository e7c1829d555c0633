#include "NewsHandlers.h"

#include "DataStore.h"
#include "Paging.h"
#include "RouteTable.h"

#include <QJsonArray>

#include <algorithm>
#include <functional>

namespace {

const QString kApi = QStringLiteral("/broker");

QString s(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toVariant().toString();
}

QList<QJsonObject> newestFirst(QList<QJsonObject> list)
{
    std::stable_sort(list.begin(), list.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return s(a, "createTime") > s(b, "createTime");
    });
    return list;
}

} // namespace

NewsHandlers::NewsHandlers(DataStore &store)
    : m_store(store)
{
}

void NewsHandlers::registerRoutes(RouteTable &routes)
{
    using std::bind_front;
    routes.add(kApi + "/rest/news/queryBanners", bind_front(&NewsHandlers::queryBanners, this));
    routes.add(kApi + "/rest/news/queryNews1/{page}", bind_front(&NewsHandlers::queryNews, this));
    routes.add(kApi + "/rest/news/queryNewsBanner/{type}", bind_front(&NewsHandlers::queryNewsBanner, this));
    routes.add(kApi + "/rest/news/queryBuildingNews/{page}", bind_front(&NewsHandlers::queryBuildingNews, this));
    routes.add(kApi + "/rest/share/detail", bind_front(&NewsHandlers::newsDetail, this));
    routes.add(kApi + "/rest/share/entrance", bind_front(&NewsHandlers::shareEntrance, this));
}

QJsonObject NewsHandlers::row(const QJsonObject &n, const ApiRequest &r)
{
    return QJsonObject{
        {QStringLiteral("id"), s(n, "id")},
        {QStringLiteral("title"), s(n, "title")},
        {QStringLiteral("picsrc"), r.absolute(s(n, "picsrc"))},
        {QStringLiteral("createTime"), s(n, "createTime")},
    };
}

ApiReply NewsHandlers::queryBanners(const ApiRequest &r)
{
    // A bare array, not an envelope. A city without banners of its own gets
    // the general ones.
    const QString city = r.param(QStringLiteral("city")).trimmed();
    QJsonArray banners;
    for (const QString &wanted : {city, QString()}) {
        for (const QJsonObject &b : std::as_const(m_store.homeBanners)) {
            if (s(b, "city") == wanted)
                banners.append(QJsonObject{{QStringLiteral("picsrc"), r.absolute(s(b, "picsrc"))},
                                           {QStringLiteral("newsId"), s(b, "newsId")}});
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
    const QStringList categories = r.param(QStringLiteral("catagoryId")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QString hot = r.param(QStringLiteral("isHot")).trimmed();
    QJsonArray rows;
    for (const QJsonObject &n : newestFirst(m_store.news)) {
        if (!categories.isEmpty() && !categories.contains(s(n, "catagoryId")))
            continue;
        if (!hot.isEmpty() && s(n, "isHot") != hot)
            continue;
        rows.append(row(n, r));
    }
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
        if (n.value(QStringLiteral("buildings")).toArray().contains(building))
            rows.append(row(n, r));
    }
    return ApiReply::ok(Paging::pathPage(rows, page->page, page->pageSize));
}

ApiReply NewsHandlers::queryNewsBanner(const ApiRequest &r)
{
    const QString type = r.arg(0);
    if (type != QLatin1String("1") && type != QLatin1String("2"))
        return ApiReply::refuse(QStringLiteral("横幅类型不正确"));
    QJsonArray banners;
    for (const QJsonObject &b : std::as_const(m_store.newsBanners)) {
        if (s(b, "type") == type)
            banners.append(QJsonObject{{QStringLiteral("bannerSrc"), r.absolute(s(b, "bannerSrc"))},
                                       {QStringLiteral("id"), s(b, "id")},
                                       {QStringLiteral("title"), s(b, "title")}});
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
    if (!s(*n, "picsrc").isEmpty())
        blocks.append(QJsonObject{{QStringLiteral("type"), 1},
                                  {QStringLiteral("value"), r.absolute(QStringLiteral("static/news/%1_1.png").arg(id))}});
    blocks.append(QJsonObject{{QStringLiteral("type"), 3}, {QStringLiteral("value"), s(*n, "text")}});
    blocks.append(QJsonObject{{QStringLiteral("type"), 2}, {QStringLiteral("value"), s(*n, "html")},
                              {QStringLiteral("height"), 0}});
    return ApiReply::ok(QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("title"), s(*n, "title")},
        {QStringLiteral("createTime"), s(*n, "createTime")},
        {QStringLiteral("picText"), blocks},
    });
}

ApiReply NewsHandlers::shareEntrance(const ApiRequest &r)
{
    const QString id = r.param(QStringLiteral("id"));
    const QString type = r.param(QStringLiteral("type"));
    if (type.isEmpty()) {
        const QJsonObject app = m_store.texts.value(QStringLiteral("appShare")).toObject();
        return ApiReply::ok(QJsonObject{{QStringLiteral("title"), s(app, "title")},
                                        {QStringLiteral("content"), s(app, "content")},
                                        {QStringLiteral("picUrl"), r.absolute(s(app, "picUrl"))}});
    }
    if (type == QLatin1String("1")) {
        const QJsonObject *n = m_store.newsItem(id);
        if (!n)
            return ApiReply::refuse(QStringLiteral("分享内容不存在"));
        return ApiReply::ok(QJsonObject{
            {QStringLiteral("title"), s(*n, "title")},
            {QStringLiteral("content"), s(*n, "text")},
            {QStringLiteral("picUrl"), r.absolute(s(*n, "picsrc").isEmpty() ? QStringLiteral("static/logo/app.png")
                                                                             : s(*n, "picsrc"))},
        });
    }
    if (type == QLatin1String("2")) {
        const QJsonObject *b = m_store.building(id);
        if (!b)
            return ApiReply::refuse(QStringLiteral("分享内容不存在"));
        const QString discount = s(*b, "discount");
        return ApiReply::ok(QJsonObject{
            {QStringLiteral("title"), QStringLiteral("%1 %2").arg(s(*b, "name"), discount.isEmpty() ? s(*b, "salePoint") : discount)},
            {QStringLiteral("content"), QStringLiteral("推荐客户成交即得%1佣金，快来分享吧！").arg(s(*b, "ratio"))},
            {QStringLiteral("picUrl"), r.absolute(QStringLiteral("static/building/%1_share.png").arg(id))},
        });
    }
    return ApiReply::refuse(QStringLiteral("分享类型不正确"));
}
