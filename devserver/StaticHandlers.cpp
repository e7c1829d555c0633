/*
 * Serves the routes that are not API calls: pictures, taken from the store's uploads or drawn by
 * PictureFactory, and three HTML pages built from store records. Every page goes through page(),
 * which wraps a title and a body in one shared document and style sheet. Record fields are escaped
 * with esc() before they go into a body, and picture addresses are made absolute through the
 * request. All four routes skip the account check.
 */
#include "StaticHandlers.h"

#include "DataStore.h"
#include "JsonFields.h"
#include "RouteTable.h"

#include <QJsonObject>

#include <functional>

namespace {

// toHtmlEscaped() replaces &, <, > and the double quote, so a value reads as text both inside an
// element and inside a double-quoted attribute.
QString esc(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace

void StaticHandlers::registerRoutes(RouteTable &routes)
{
    const auto skip = RouteTable::AccountCheck::Skip;
    // picture() reads what this pattern captures through r.arg(0).
    add(routes, "/static/{*path}", &StaticHandlers::picture, skip);
    add(routes, "/sharePage/shareHouse.html", &StaticHandlers::shareHouse, skip);
    add(routes, "/sharePage/sharePage.html", &StaticHandlers::shareNews, skip);
    // appPage is bound here with std::bind_front instead of through add(), and it also skips the
    // account check.
    routes.add(QStringLiteral("/dapp/index2.jsp"), std::bind_front(&StaticHandlers::appPage, this), skip);
}

ApiReply StaticHandlers::picture(const ApiRequest &r)
{
    const QString path = r.arg(0);
    // A path with ".." anywhere in it, such as "a/../b", gets 404 before the store or the factory
    // is asked.
    if (path.contains(QLatin1String("..")))
        return ApiReply::refuse(QStringLiteral("图片不存在")).withStatus(404);
    // Uploads are kept under keys that start with "static/", so "building/7.png" is looked up as
    // "static/building/7.png".
    const QString stored = QStringLiteral("static/") + path;
    if (m_store.hasUpload(stored)) {
        const QByteArray bytes = m_store.upload(stored);
        // Only the first two bytes decide the type: FF D8 gives image/jpeg, and anything else, an
        // empty upload included, is sent as image/png.
        const QByteArray mime = bytes.startsWith("\xFF\xD8") ? QByteArrayLiteral("image/jpeg")
                                                               : QByteArrayLiteral("image/png");
        return ApiReply::content(bytes, mime);
    }
    // With no upload under that name the factory draws the picture; an empty result means it knows
    // no such path and is answered with 404.
    const QByteArray png = m_pictures.png(path);
    if (png.isEmpty())
        return ApiReply::refuse(QStringLiteral("图片不存在")).withStatus(404);
    return ApiReply::content(png, QByteArrayLiteral("image/png"));
}

// The title is escaped here, but the body goes in as given, so each caller escapes its own fields.
// status is 200 unless a not-found page passes 404.
ApiReply StaticHandlers::page(const QString &title, const QString &body, int status)
{
    const QString html = QStringLiteral(
                             "<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
                             "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">"
                             "<title>%1</title><style>body{font-family:sans-serif;margin:0;padding:16px;"
                             "color:#333}img{max-width:100%;border-radius:6px}h1{font-size:20px}"
                             ".hint{color:#888;font-size:13px}.price{color:#f25a25;font-size:18px}</style>"
                             "</head><body>%2</body></html>")
                             .arg(esc(title), body);
    return ApiReply::content(html.toUtf8(), QByteArrayLiteral("text/html; charset=utf-8"), status);
}

ApiReply StaticHandlers::shareHouse(const ApiRequest &r)
{
    // std::as_const makes building() be called on a const view of the store, so this lookup only
    // reads it.
    const QJsonObject *b = std::as_const(m_store).building(r.param(QStringLiteral("id")));
    if (!b)
        return page(QStringLiteral("楼盘不存在"), QStringLiteral("<h1>楼盘不存在</h1>"), 404);
    // With no "price", the suite price range is shown as a total in 万; otherwise the price per
    // square metre is shown. For example, price "" and pricePerSuiteScope "300-500" give "总价
    // 300-500万".
    const QString price = JsonFields::text(*b, "price").isEmpty() ? QStringLiteral("总价 %1万").arg(esc(JsonFields::text(*b, "pricePerSuiteScope")))
                                                   : QStringLiteral("均价 %1/㎡").arg(esc(JsonFields::text(*b, "price")));
    // The banner address comes from the building's id, so id "7" gives
    // "static/building/7_banner1.png", made absolute by the request. price is already escaped, so
    // it goes in as it is.
    const QString body =
        QStringLiteral("<img src=\"%1\" alt=\"\"><h1>%2</h1><p class=\"price\">%3</p><p>%4</p><p>%5</p>"
                       "<p>地址：%6</p><p>售楼热线：%7</p><p class=\"hint\">下载经纪人应用，推荐客户赚佣金。</p>")
            .arg(esc(r.absolute(QStringLiteral("static/building/%1_banner1.png").arg(JsonFields::text(*b, "id")))),
                 esc(JsonFields::text(*b, "name")), price, esc(JsonFields::text(*b, "salePoint")), esc(JsonFields::text(*b, "discount")), esc(JsonFields::text(*b, "address")),
                 esc(JsonFields::text(*b, "hotline")));
    return page(JsonFields::text(*b, "name"), body);
}

ApiReply StaticHandlers::shareNews(const ApiRequest &r)
{
    const QJsonObject *n = m_store.newsItem(r.param(QStringLiteral("id")));
    if (!n)
        return page(QStringLiteral("资讯不存在"), QStringLiteral("<h1>资讯不存在</h1>"), 404);
    QString body = QStringLiteral("<h1>%1</h1><p class=\"hint\">%2</p>").arg(esc(JsonFields::text(*n, "title")), esc(JsonFields::text(*n, "createTime")));
    // The picture is shown only when the item has a non-empty "picsrc", and its address is made
    // absolute the same way.
    if (!JsonFields::text(*n, "picsrc").isEmpty())
        body += QStringLiteral("<img src=\"%1\" alt=\"\">").arg(esc(r.absolute(JsonFields::text(*n, "picsrc"))));
    // The HTML block of the sample data is trusted markup; the text is not.
    body += QStringLiteral("<p>%1</p>%2").arg(esc(JsonFields::text(*n, "text")), JsonFields::text(*n, "html"));
    return page(JsonFields::text(*n, "title"), body);
}

// The request is used only to make the logo address absolute.
ApiReply StaticHandlers::appPage(const ApiRequest &r)
{
    return page(QStringLiteral("经纪人应用下载"),
                QStringLiteral("<img src=\"%1\" alt=\"\"><h1>经纪人应用</h1><p>推荐客户买房，轻松赚取佣金。</p>"
                               "<p class=\"hint\">开发服务器示例页面</p>")
                    .arg(esc(r.absolute(QStringLiteral("static/logo/app.png")))));
}
