/*
 * Cuts row lists into pages and reads the paging values of a request. The `slice` and `pathPage`
 * overloads over a `QJsonArray` forward to the `RowMaker` overloads, so rows are only built for
 * the requested page. `orgPage` and `pathPageOf` turn query or path text into a `Request`, or fill
 * `refusal` and return nullopt.
 */
#include "Paging.h"

#include <QtMath>

QJsonArray Paging::slice(const QJsonArray &rows, int page, int pageSize)
{
    return slice(rows.size(), page, pageSize, [&rows](qsizetype i) { return rows.at(i); });
}

QJsonArray Paging::slice(qsizetype count, int page, int pageSize, const RowMaker &row)
{
    QJsonArray out;
    // Pages count from 1: page 3 of size 10 starts at row 20 and takes rows 20–29, or fewer if
    // `count` ends sooner.
    const qsizetype from = qsizetype(page - 1) * pageSize;
    for (qsizetype i = from; i < count && i < from + pageSize; ++i)
        out.append(i < 0 ? QJsonValue(QJsonValue::Undefined) : row(i));
    return out;
}

QJsonObject Paging::pathPage(const QJsonArray &rows, int page, int pageSize)
{
    return pathPage(rows.size(), page, pageSize, [&rows](qsizetype i) { return rows.at(i); });
}

QJsonObject Paging::pathPage(qsizetype count, int page, int pageSize, const RowMaker &row)
{
    const int total = static_cast<int>(count);
    // Ceiling division: 25 rows at 10 per page give 3 pages; no rows give 0 pages rather than 1.
    const int pages = total == 0 ? 0 : (total + pageSize - 1) / pageSize;
    return QJsonObject{
        {QStringLiteral("resultList"), slice(count, page, pageSize, row)},
        {QStringLiteral("pageNo"), pages},
        {QStringLiteral("curPageNo"), page},
        {QStringLiteral("totalSize"), total},
    };
}

namespace {

// A blank text takes `fallback`. Text that is not a number, or is below 1, is rejected. Larger
// values are capped, so "500" becomes `kMaxPageSize`.
std::optional<int> sizeOf(const QString &text, int fallback)
{
    if (text.trimmed().isEmpty())
        return fallback;
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < 1)
        return std::nullopt;
    return qMin(n, Paging::kMaxPageSize);
}

} // namespace

std::optional<Paging::Request> Paging::orgPage(const ApiRequest &request, int defaultSize, ApiReply *refusal)
{
    const QString pageText = request.param(QStringLiteral("pageNo"));
    // A missing pageNo means page 1; any other text must pass `ApiRequest::pageNumber`.
    const auto page = pageText.trimmed().isEmpty() ? std::optional<int>(1) : ApiRequest::pageNumber(pageText);
    if (!page) {
        *refusal = ApiReply::refuse(QStringLiteral("页码格式不正确"));
        return std::nullopt;
    }
    const auto size = sizeOf(request.param(QStringLiteral("pageSize")), defaultSize);
    if (!size) {
        *refusal = ApiReply::refuse(QStringLiteral("每页条数格式不正确"));
        return std::nullopt;
    }
    return Request{*page, *size};
}

std::optional<Paging::Request> Paging::pathPageOf(const ApiRequest &request, int argIndex, ApiReply *refusal)
{
    // Unlike `orgPage`, the path page has no default, so an empty placeholder is refused.
    const auto page = ApiRequest::pageNumber(request.arg(argIndex));
    if (!page) {
        *refusal = ApiReply::refuse(QStringLiteral("页码格式不正确"));
        return std::nullopt;
    }
    const auto size = sizeOf(request.param(QStringLiteral("pageSize")), kDefaultPageSize);
    if (!size) {
        *refusal = ApiReply::refuse(QStringLiteral("每页条数格式不正确"));
        return std::nullopt;
    }
    return Request{*page, *size};
}
