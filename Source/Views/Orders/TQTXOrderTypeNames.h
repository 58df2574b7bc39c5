#pragma once

#include <QString>

// The order type names the order entry window's type box offers and its
// fill and linked-order code compare against, and the notice its owner
// sends once it shows.
namespace qtxentry {

inline const QString kFormShown = QStringLiteral("CID_FORMSHOWN");
inline const QString kMarket = QStringLiteral("Market Order");
inline const QString kLimit = QStringLiteral("Limit Order");
inline const QString kStopClose = QStringLiteral("Stop Close");
inline const QString kTrailStop = QStringLiteral("Trail Stop");
inline const QString kTrailClose = QStringLiteral("Trail Close");
inline const QString kCloseReverse = QStringLiteral("Close Reverse");
inline const QString kAdjust = QStringLiteral("Adjust Position");
inline const QString kTrace = QStringLiteral("Trace");

} // namespace qtxentry
