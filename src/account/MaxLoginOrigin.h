#pragma once

#include <QString>

// The `fromWhere` values a screen sets on the sign-in screen before
// presenting it: the action to resume once the broker is signed in. Any
// other text (or none) means "open the mine tab".
namespace MaxLoginOrigin {
inline const QString MyMessage = QStringLiteral("loginFromMyMessage");
inline const QString EarnScore = QStringLiteral("loginFromEarnScore");
inline const QString LikeBuilding = QStringLiteral("loginFromLikeBuilding");
inline const QString Recommend = QStringLiteral("loginFromRecommend");
inline const QString Order = QStringLiteral("loginFromOrder");
inline const QString BuildHomeUserHelperPress = QStringLiteral("loginFromBuildHomeUserHelperPress");
} // namespace MaxLoginOrigin
