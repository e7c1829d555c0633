#pragma once

#include <QString>

// A customer's progress with one project, as the server's "clientStatus"
// key text.
enum MaxClientStatus {
    MaxClientStatusRecommendVerifying = 10,
    MaxClientStatusBookable = 20,
    MaxClientStatusBookedUnverified = 30,
    MaxClientStatusBooked = 40,
    MaxClientStatusVisited = 50,
    MaxClientStatusVisitReviewed = 60,
    MaxClientStatusDealDone = 70,
    MaxClientStatusDealReviewed = 100,
    MaxClientStatusRecommendFailed = -10,
};

// The texts shown for a status key.
class ClientStatusText
{
public:
    // The table text of the exact key ("" for a key outside the table).
    static QString tableText(const QString &key);
    // What a screen shows: a key whose integer reading is negative shows
    // "推荐失败" for -10 and "已过期" otherwise; any other key its table text.
    static QString displayText(const QString &key);
};
