/*
 * Turns raw commission JSON rows into what the pages show and send: the status filter for each
 * tab, status captions, the type and name lines, dates, amounts and the row identifier. Much of
 * this depends on the broker type read from MobileData. Amounts are parsed into whole cents and
 * printed back from cents, so sums of decimal amounts stay exact.
 */
#include "brokerage/CommissionRecord.h"

#include "shell/JsonReader.h"
#include "shell/MaxCommonHelper.h"
#include "shell/MobileData.h"

#include <QHash>

#include <algorithm>

// Status filter for each tab: waiting asks for status 30, in progress for 40, 50 and 60, and done
// for 100. An unknown type gives an empty filter.
QString CommissionRecord::listStatus(int viewType)
{
    switch (viewType) {
    case MaxCommissionListViewTypeWaiting:
        return QStringLiteral("30");
    case MaxCommissionListViewTypeInProgress:
        return QStringLiteral("40,50,60");
    case MaxCommissionListViewTypeDone:
        return QStringLiteral("100");
    default:
        return QString();
    }
}

// Codes missing from the table give an empty caption through QHash::value.
QString CommissionRecord::statusText(const QString &status)
{
    static const QHash<QString, QString> texts = {
        {QStringLiteral("10"), QStringLiteral("佣金待确认")},
        {QStringLiteral("20"), QStringLiteral("佣金待复核")},
        {QStringLiteral("30"), QStringLiteral("经纪人未申请")},
        {QStringLiteral("40"), QStringLiteral("经纪人已申请")},
        {QStringLiteral("50"), QStringLiteral("已向财务申请")},
        {QStringLiteral("60"), QStringLiteral("佣金已发放")},
        {QStringLiteral("100"), QStringLiteral("经纪人已确认")},
    };
    return texts.value(status);
}

QString CommissionRecord::shownStatus(const QJsonObject &row)
{
    // Sub-organization rows all show the same fixed caption, whatever their status field holds.
    if (isSubOrganization())
        return QStringLiteral("成交成功");
    return statusText(JsonReader::text(row, QStringLiteral("status")));
}

QString CommissionRecord::typeLine(const QJsonObject &row)
{
    // List-only accounts put the customer–project pair in the type line and, in nameLine, leave
    // the name line empty. Other accounts show the status here and the pair in parentheses below.
    if (isListOnly())
        return QStringLiteral("%1-%2").arg(JsonReader::text(row, QStringLiteral("clientName")),
                                           JsonReader::text(row, QStringLiteral("buildingName")));
    return shownStatus(row);
}

QString CommissionRecord::nameLine(const QJsonObject &row)
{
    if (isListOnly())
        return QString();
    return QStringLiteral("(%1-%2)").arg(JsonReader::text(row, QStringLiteral("clientName")),
                                         JsonReader::text(row, QStringLiteral("buildingName")));
}

QString CommissionRecord::dateText(const QJsonObject &row, const QString &key)
{
    return MaxCommonHelper::convertDateTimeToDate(JsonReader::text(row, key));
}

QString CommissionRecord::amountText(const QJsonObject &row)
{
    return QStringLiteral("+") + JsonReader::text(row, QStringLiteral("amount"));
}

QString CommissionRecord::identifier(const QJsonObject &row)
{
    // The key field depends on the account kind. This same value keys the page's rows and is sent
    // with apply and confirm.
    return JsonReader::text(row, isSubOrganization() ? QStringLiteral("brokerageId") : QStringLiteral("id"));
}

qint64 CommissionRecord::amountCents(const QJsonObject &row)
{
    return centsOf(JsonReader::text(row, QStringLiteral("amount")));
}

// Skips leading spaces and one sign; text without a digit at that point gives 0. Up to three
// fraction digits are read, and the third rounds the cents half up, while anything after them is
// ignored. Example: "-12.345" gives 1200 + 30 + 4 + 1 = 1235, returned as −1235.
qint64 CommissionRecord::centsOf(const QString &text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    auto isDigit = [&](int at) { return at < n && text.at(at) >= QLatin1Char('0') && text.at(at) <= QLatin1Char('9'); };
    if (!isDigit(i))
        return 0;
    qint64 whole = 0;
    // Amounts beyond ten thousand billion are not money this client shows.
    constexpr qint64 kLimit = Q_INT64_C(10000000000000);
    for (; isDigit(i); ++i)
        whole = std::min(kLimit, whole * 10 + (text.at(i).unicode() - '0'));
    qint64 cents = whole * 100;
    if (i < n && text.at(i) == QLatin1Char('.')) {
        ++i;
        int digits[3] = {0, 0, 0};
        for (int d = 0; d < 3 && isDigit(i); ++d, ++i)
            digits[d] = text.at(i).unicode() - '0';
        cents += digits[0] * 10 + digits[1] + (digits[2] >= 5 ? 1 : 0);
    }
    return negative ? -cents : cents;
}

// The whole part is always printed; the fraction appears only when it is not zero, and then with
// two digits. Examples: 1255 gives "12.55", 1250 gives "12.50", 1200 gives "12", and −5 gives
// "-0.05".
QString CommissionRecord::moneyText(qint64 cents)
{
    const bool negative = cents < 0;
    const qint64 magnitude = negative ? -cents : cents;
    QString text = QString::number(magnitude / 100);
    if (magnitude % 100 != 0)
        text += QStringLiteral(".%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    return negative ? QStringLiteral("-") + text : text;
}

bool CommissionRecord::isSubOrganization()
{
    // Broker type 2 is the store account with the organization layout and paging; type 3 is the
    // list-only kind.
    return MobileData::sharedInstance().brokerTypeValue() == 2;
}

bool CommissionRecord::isListOnly()
{
    return MobileData::sharedInstance().brokerTypeValue() == 3;
}
