#pragma once
// The check number a report request carries as "Password". The report
// server repeats the computation and answers only when its number matches,
// so this is the one place the client computes it.
//
// No derivation has been agreed with a real report server yet. Until one
// is, the number is a stand-in that the demo's report page repeats:
//
//   text   = user id text + day text, as UTF-8 bytes
//   day    = month and day of the start date as four digits "MMDD"
//            (2009-01-05 gives "0105"); the cash ranking report, which has
//            no dates, uses the fixed text "0000"
//   hash   = 64-bit FNV-1a of text (offset basis 0xcbf29ce484222325,
//            prime 0x100000001b3)
//   number = hash read as a signed 64-bit integer
//
// A real report server needs its own derivation here, given with test
// vectors by its owner.
#include <QDate>
#include <QString>
#include <QtGlobal>

// The four-digit day text of a start date ("MMDD").
QString ReportCheckDayText(const QDate &startDate);
// The fixed text the cash ranking report uses instead of a date.
inline constexpr const char *ReportRankingCheckText = "0000";

qint64 ReportCheckNumber(const QString &userId, const QString &dayText);
