// Fuzz target: the DB-Mode risk model, reading the broker database's risk
// file ("Riskman_File") and its two stored procedures (the close-position
// parameter, "sp_GetClosePosDateAttributeValue", and the trading days,
// "sp_GetTradeDate"), whatever the database answers.
//
// Input, one part a line:
//   a product's price item: "symbol|exchange|last date|underlying";
//   the login's operator code;
//   up to 8 requests: "A" + "scope|key tag|key value|attribute" (a risk
//   attribute; "ClosePosDate" asks the procedure) or "D" + symbol (its
//   closing date: the parameter, then the trading days);
//   then the database's answers (FuzzDatabase.h), from the first line "=".
//
// Checks: every statement is the attribute query or one of the two calls,
// with every value bound; a request gives the same record every time (none
// for no symbol), and a record once read (found or not) is never asked of
// the database again; an attribute found holds the last row's value; a
// closing date found is a date.
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzDatabase.h"

#include "Source/Core/Database/TSqlDialect.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/WorkModes/TDBRiskManModel.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"

#include <QDate>
#include <QRegularExpression>

#include <cstdint>
#include <memory>

namespace {

// The login's session, for its operator code; made once, never freed.
TRv7TestingSessionModel *Session()
{
    static TRv7TestingSessionModel *session = [] {
        fuzz::StartDbMode();
        auto *made = new TRv7TestingSessionModel;
        TRv7BaseSessionModel::SetInstance(made);
        return made;
    }();
    return session;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TRv7TestingSessionModel *session = Session();
    const QByteArray input = fuzz::Bytes(data, size);
    const qsizetype split = input.startsWith('=') ? 0 : input.indexOf("\n=");
    const QList<QByteArray> lines = (split < 0 ? input : input.left(split)).split('\n');
    fuzz::DbScript &script = fuzz::DbScript::Instance();
    script.Load(split < 0 ? QByteArray() : input.mid(split + (split ? 1 : 0)));

    fuzz::DeferredDeletes deletes;
    TsubMgr prices(nullptr);
    const QStringList product = QString::fromUtf8(lines.value(0)).split(u'|');
    if (!product.value(0).isEmpty()) {
        TsubItem *item = prices.SymbolOfStatic(product.value(0));
        item->setValue(1, product.value(0));
        for (const auto &[tag, at] : {std::pair{20, 1}, std::pair{29, 2}, std::pair{141, 3}})
            if (!product.value(at).isEmpty())
                item->setValue(tag, product.value(at));
    }
    session->OperatorCode = QString::fromUtf8(lines.value(1));

    auto made = std::make_unique<TDBRiskManModel>();
    TDBRiskManModel *model = made.get();
    TRiskManModel::SetInstance(std::move(made));
    const TSqlDialect dialect(TSqlDialect::SqlServer);
    const QStringList known = {
        QString(model->AttributeQuery).replace(QRegularExpression(QStringLiteral(":[A-Za-z]+")), QStringLiteral("?")),
        dialect.ProcedureCall(QStringLiteral("sp_GetClosePosDateAttributeValue"), 6),
        dialect.ProcedureCall(QStringLiteral("sp_GetTradeDate"), 6)};

    for (qsizetype i = 2; i < lines.size() && i < 10; ++i) {
        const QByteArray &request = lines[i];
        if (request.isEmpty())
            continue;
        const QString text = QString::fromUtf8(request.mid(1));
        const qsizetype before = script.Statements.size();
        const size_t answer = script.Next;
        if (request.at(0) == 'A') {
            const QStringList parts = text.split(u'|');
            TRiskManRecord *record =
                model->GetRiskmanRecord(parts.value(0), parts.value(1), parts.value(2), parts.value(3));
            FUZZ_CHECK(record);
            // A plain attribute read by this request: a value found is the
            // last row's.
            if (record->AttrName != QLatin1String("ClosePosDate") && script.Statements.size() > before &&
                record->State == TRiskManRecordStatus::rmRecStatusTrue) {
                FUZZ_CHECK(answer < script.Answers.size());
                const fuzz::DbAnswer &a = script.Answers[answer];
                const int at = int(a.Columns.indexOf(QRegularExpression(QStringLiteral("(?i)^value$"))));
                FUZZ_CHECK(at >= 0 && !a.Rows.empty());
                const QVariant last = a.Rows.back().at(at);
                FUZZ_CHECK(record->Value == (last.isNull() ? QString() : last.toString()));
            }
            const bool read = record->State != TRiskManRecordStatus::rmRecStatusNull;
            const qsizetype after = script.Statements.size();
            FUZZ_CHECK(record == model->GetRiskmanRecord(parts.value(0), parts.value(1), parts.value(2),
                                                         parts.value(3)));
            FUZZ_CHECK(!read || script.Statements.size() == after);
        } else if (request.at(0) == 'D') {
            // No symbol, no record.
            TRiskManRecord *record = model->GetSymbolClosingDateTime(text);
            FUZZ_CHECK(record || text.isEmpty());
            if (record && record->State == TRiskManRecordStatus::rmRecStatusTrue)
                FUZZ_CHECK(QDate::fromString(record->Value, Qt::ISODate).isValid());
            if (record && record->State != TRiskManRecordStatus::rmRecStatusNull) {
                const qsizetype after = script.Statements.size();
                FUZZ_CHECK(model->GetSymbolClosingDateTime(text) == record);
                FUZZ_CHECK(script.Statements.size() == after);
            }
        }
        for (qsizetype s = before; s < script.Statements.size(); ++s)
            FUZZ_CHECK(known.contains(script.Statements[s]));
    }
    TRiskManModel::SetInstance(nullptr);
    return 0;
}
