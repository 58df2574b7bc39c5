// Fuzz target: the DB-Mode readers of the order database's small tables,
// the reject reasons ("Reject_Reason") and the trade warning ranges
// ("tradewarn"), over rows of any values in an in-memory database.
//
// Input: one choice byte (bit 0: a value of a warning row that reads as a
// number is stored as one, else every value is text; bit 1: the warning
// table has only its price columns), then one row a line: "R" a reason
// (MsgType|C_Reason|E_Reason), "W" a warning range
// (Price_From|Price_To|Amount_From|Amount_To); a value "~" is null, a
// missing one too.
//
// Checks, besides surviving any rows: every reason row lands in exactly one
// list, sorted by its trimmed type, its texts trimmed and the Chinese and
// English lists in step; every warning row gives one range, the checks over
// them answering without a fault.
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzConfig.h"

#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Database/TDatabaseLink.h"
#include "Source/Orders/TRejectReason.h"
#include "Source/Orders/TTradeWarnTable.h"
#include "tolvlib/tolvLog.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <cstdint>

namespace {

const QString kConnection = QStringLiteral("fuzz_tolvdata");

void Quiet(const QString &, tolvLogLevel) {}

// The order database as an in-memory one.
class MemoryLink : public TDatabaseLink
{
public:
    QSqlDatabase GetDatabase(const QString &) override { return QSqlDatabase::database(kConnection, false); }
};

void Setup()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    fuzz::EnsureApp();
    fuzz::UseConfiguration("[CLIENT APP]\nConnectionMode=D\n");
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
    db.setDatabaseName(QStringLiteral(":memory:"));
    FUZZ_CHECK(db.open());
    static MemoryLink link;
    TDatabaseLink::SetInstance(&link);
    tolvLogSetSink(&Quiet);
}

QVariant Value(const QList<QByteArray> &fields, int at, bool numbers)
{
    if (at >= fields.size() || fields[at] == "~")
        return QVariant(QMetaType::fromType<QString>());
    const QString text = QString::fromUtf8(fields[at]);
    bool isNumber = false;
    const double number = text.toDouble(&isNumber);
    return numbers && isNumber ? QVariant(number) : QVariant(text);
}

void Fill(const QString &table, const QStringList &columns, const QList<QList<QByteArray>> &rows, bool numbers)
{
    QSqlQuery q(QSqlDatabase::database(kConnection, false));
    FUZZ_CHECK(q.exec(QStringLiteral("drop table if exists ") + table));
    FUZZ_CHECK(q.exec(QStringLiteral("create table %1 (%2)").arg(table, columns.join(u','))));
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    FUZZ_CHECK(q.prepare(QStringLiteral("insert into %1 values (%2)").arg(table, marks.join(u','))));
    for (const QList<QByteArray> &row : rows) {
        for (int i = 0; i < columns.size(); ++i)
            q.bindValue(i, Value(row, i, numbers));
        FUZZ_CHECK(q.exec());
    }
}

bool Trimmed(const QStringList &list)
{
    for (const QString &s : list)
        if (s != s.trimmed())
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Setup();
    const uint8_t choice = fuzz::TakeByte(data, size);
    QList<QList<QByteArray>> reasons, warnings;
    for (const QByteArray &line : fuzz::Bytes(data, size).split('\n')) {
        if (line.isEmpty() || reasons.size() + warnings.size() >= 200)
            continue;
        if (line.at(0) == 'R')
            reasons << line.mid(1).split('|');
        else if (line.at(0) == 'W')
            warnings << line.mid(1).split('|');
    }
    Fill(QStringLiteral("Reject_Reason"), {"MsgType", "C_Reason", "E_Reason"}, reasons, false);
    const QStringList warnColumns = (choice & 2) ? QStringList{"Price_From", "Price_To"}
                                                 : QStringList{"Price_From", "Price_To", "Amount_From", "Amount_To"};
    Fill(QStringLiteral("tradewarn"), warnColumns, warnings, choice & 1);

    const TRejectReason read;
    FUZZ_CHECK(read.RejectReasonChi.size() == read.RejectReasonEng.size());
    FUZZ_CHECK(read.PendApprovalReasonChi.size() == read.PendApprovalReasonEng.size());
    FUZZ_CHECK(read.ApprovalReasonChi.size() == read.ApprovalReasonEng.size());
    qsizetype approvals = 0, pending = 0;
    for (const QList<QByteArray> &row : reasons) {
        const QString kind = Value(row, 0, false).toString().trimmed();
        approvals += kind == QLatin1String("APPROVAL");
        pending += kind == QLatin1String("PEND_APPROVAL");
    }
    FUZZ_CHECK(read.ApprovalReasonChi.size() == approvals);
    FUZZ_CHECK(read.PendApprovalReasonChi.size() == pending);
    FUZZ_CHECK(read.RejectReasonChi.size() == reasons.size() - approvals - pending);
    for (const QStringList *list : {&read.RejectReasonChi, &read.RejectReasonEng, &read.PendApprovalReasonChi,
                                    &read.PendApprovalReasonEng, &read.ApprovalReasonChi, &read.ApprovalReasonEng})
        FUZZ_CHECK(Trimmed(*list));

    const TDBTradeWarnTable ranges;
    FUZZ_CHECK(ranges.Ranges().size() == size_t(warnings.size()));
    for (const int quantity : {0, 1, -1000, 2147483647})
        for (const long double price : {0.0L, 0.001L, 99.5L, -5.0L, 1e12L})
            ranges.InsideWarnRange(quantity, price);
    return 0;
}
