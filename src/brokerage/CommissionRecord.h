#pragma once

#include <QJsonObject>
#include <QString>

// The pages of the commission screen, by state.
enum MaxCommissionListViewType {
    MaxCommissionListViewTypeWaiting = 1,
    MaxCommissionListViewTypeInProgress = 2,
    MaxCommissionListViewTypeDone = 3,
};

// Commission states ("status" as decimal text).
enum MaxCommissionStatus {
    MaxCommissionStatusAwaitingConfirm = 10,
    MaxCommissionStatusAwaitingReview = 20,
    MaxCommissionStatusNotApplied = 30,
    MaxCommissionStatusApplied = 40,
    MaxCommissionStatusSentToFinance = 50,
    MaxCommissionStatusPaid = 60,
    MaxCommissionStatusConfirmed = 100,
};

// One commission row as the server sends it in every commission list, and
// the rules the rows and pages read it by. Values may come as texts or
// numbers; null or missing values read as the empty text.
class CommissionRecord
{
public:
    // The status filter a page asks by: "30", "40,50,60" or "100"
    // (MaxCommissionListStatus); empty for an unknown type.
    static QString listStatus(int viewType);

    // The text of a status ("%@" of the value); empty outside the table.
    static QString statusText(const QString &status);
    // What a row shows as its state: "成交成功" for a store account, the
    // status text otherwise.
    static QString shownStatus(const QJsonObject &row);

    // The two state lines of a row: the state and "(customer-project)",
    // or for the second broker kind "customer-project" and nothing.
    static QString typeLine(const QJsonObject &row);
    static QString nameLine(const QJsonObject &row);

    // "yyyy-MM-dd HH:mm:ss" shown as "yyyy-MM-dd"; other texts unchanged.
    static QString dateText(const QJsonObject &row, const QString &key);
    // "+" followed by the amount as sent.
    static QString amountText(const QJsonObject &row);
    // The commission's identifier: "brokerageId" for a store account,
    // "id" for every other.
    static QString identifier(const QJsonObject &row);

    // The amount in cents, read exactly from its text: leading blanks, an
    // optional sign, digits, and up to two decimals (a third rounds);
    // anything else reads as 0.
    static qint64 amountCents(const QJsonObject &row);
    static qint64 centsOf(const QString &text);
    // Cents as money text: "1500" for whole amounts, "1500.50" otherwise.
    static QString moneyText(qint64 cents);

    // Account kinds that change the rows: a store (type 2) uses the
    // organisation calls; the second broker kind (type 3) only lists.
    static bool isSubOrganization();
    static bool isListOnly();
};
