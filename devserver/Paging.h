#pragma once

#include "ApiReply.h"
#include "ApiRequest.h"

#include <QJsonArray>
#include <QJsonObject>

#include <functional>
#include <optional>

// The two paging conventions of the API.
//
// Path page: the page (from 1) is a path segment and the answer is
// {"resultList", "pageNo" = total pages, "totalSize", "curPageNo"}.
// Organisation page: "pageNo" and "pageSize" are query values and the
// answer's objValue is the slice itself.
class Paging
{
public:
    static constexpr int kDefaultPageSize = 10;
    static constexpr int kMaxPageSize = 100;

    static QJsonObject pathPage(const QJsonArray &rows, int page, int pageSize = kDefaultPageSize);
    static QJsonArray slice(const QJsonArray &rows, int page, int pageSize);
    // The same answers over `count` rows of which only those of the page
    // are made (`row(i)`, i from 0): a long list costs its page.
    using RowMaker = std::function<QJsonValue(qsizetype)>;
    static QJsonObject pathPage(qsizetype count, int page, int pageSize, const RowMaker &row);
    static QJsonArray slice(qsizetype count, int page, int pageSize, const RowMaker &row);

    struct Request
    {
        int page = 1;
        int pageSize = kDefaultPageSize;
    };
    // Reads "pageNo"/"pageSize" from the query; a refusal when they are not
    // numbers (an empty pageSize takes `defaultSize`).
    static std::optional<Request> orgPage(const ApiRequest &request, int defaultSize, ApiReply *refusal);
    // Reads the path page from placeholder `argIndex` and "pageSize".
    static std::optional<Request> pathPageOf(const ApiRequest &request, int argIndex, ApiReply *refusal);
};
