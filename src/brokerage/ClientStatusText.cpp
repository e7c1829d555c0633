/*
 * Maps status key texts to the Chinese labels shown for them. The table is looked up by exact key,
 * and the display rule reads the key's leading integer first.
 */
#include "brokerage/ClientStatusText.h"

#include "shell/JsonReader.h"

#include <QHash>

QString ClientStatusText::tableText(const QString &key)
{
    static const QHash<QString, QString> table = {
        {QStringLiteral("10"), QStringLiteral("推荐验证中")},
        {QStringLiteral("20"), QStringLiteral("可预约")},
        {QStringLiteral("30"), QStringLiteral("已预约未验证")},
        {QStringLiteral("40"), QStringLiteral("已预约")},
        {QStringLiteral("50"), QStringLiteral("已看房")},
        {QStringLiteral("60"), QStringLiteral("看房已复核")},
        {QStringLiteral("70"), QStringLiteral("已成交")},
        {QStringLiteral("100"), QStringLiteral("成交复核")},
        {QStringLiteral("-10"), QStringLiteral("推荐失败")},
        {QStringLiteral("－1"), QStringLiteral("保护期失败")},
        {QStringLiteral("-20"), QStringLiteral("可预约")},
        {QStringLiteral("-30"), QStringLiteral("已预约")},
        {QStringLiteral("-40"), QStringLiteral("已预约未验证")},
        {QStringLiteral("-50"), QStringLiteral("已看房")},
        {QStringLiteral("- 60"), QStringLiteral("看房已复核")},
    };
    // The match is on the exact text, so keys such as "010" or "10 " give the empty text.
    return table.value(key, QStringLiteral(""));
}

QString ClientStatusText::displayText(const QString &key)
{
    const qint64 value = JsonReader::leadingInteger(key);
    // Negative readings never reach the table: "-10" gives "推荐失败" and "-30" gives "已过期", while
    // "70" falls through to its table entry.
    if (value < 0)
        return value == MaxClientStatusRecommendFailed ? QStringLiteral("推荐失败") : QStringLiteral("已过期");
    return tableText(key);
}
