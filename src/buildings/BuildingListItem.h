#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// Reading one building list item: an entry of a building list answer, or of
// the followed projects (the home's strip, the city list, the search and the
// followed list all show these). Values may be texts or numbers; absent and
// null read as the empty text.
class BuildingListItem
{
public:
    // Attachment kind of a followed project's thumbnail in "items".
    static constexpr int kThumbnailSourceType = 9;

    // The type tags in order, at most three: "buildingTypeName" alone when
    // it is not empty, otherwise the non-empty parts of "buildingType"
    // split at "、".
    static QStringList typeTags(const QJsonObject &item);
    // "price" followed by "/㎡" when it is not empty, otherwise
    // "pricePerSuiteScope" followed by "万"; `spaced` puts a blank before
    // the unit (the list rows do, the home's cards do not).
    static QString priceText(const QJsonObject &item, bool spaced);
    // The caption the price goes with: "均价" (average price) when "price"
    // is not empty, otherwise "总价" (the total price range).
    static QString priceCaption(const QJsonObject &item);
    // "[area]".
    static QString areaText(const QJsonObject &item);
    // "isRecommand" is the text "0".
    static bool isRecommended(const QJsonObject &item);
    // The thumbnail of a followed project: "uname" of the "attach" of the
    // last entry of "items" whose "sourceType" reads as 9; empty when none.
    static QString followedThumbnail(const QJsonObject &item);
    // The item's "id" as text (it may come as a number).
    static QString id(const QJsonObject &item);
};
