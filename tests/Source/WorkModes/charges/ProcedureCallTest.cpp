// Calls of the broker database's stored procedures in each database's
// form: procedures answering through input/output parameters, and calls
// written "exec proc :@Name, ..." whose values are bound by position.
#include "Source/Core/Database/TSqlDialect.h"
#include "tests/support/TestDatabase.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using Param = TSqlDialect::ProcedureParameter;

// The true flag marks an output parameter. The order counts, because values are matched by
// position: the two inputs take indexes 0 and 1 of a value list, and the two outputs come back at
// 2 and 3.
const QList<Param> kCommission = {{"@account", QMetaType::QString, false},
                                  {"@operatorflag", QMetaType::QString, false},
                                  {"@CmsRate", QMetaType::Double, true},
                                  {"@MinCms", QMetaType::Double, true}};

} // namespace

// The whole text is compared, so spacing and quoting count too. Only SQL Server marks the outputs
// with OUTPUT. PostgreSQL passes INOUT parameters as ordinary arguments, and the casts give each
// placeholder a type even when a null is bound. SQLite has no stored procedures, hence the empty
// text.
TEST(ProcedureCall, OutputParametersInEachDialect)
{
    struct Case {
        TSqlDialect::Kind kind;
        const char *text;
    };
    const Case cases[] = {
        {TSqlDialect::SqlServer, "EXEC [sp_getCommission] ?, ?, ? OUTPUT, ? OUTPUT"},
        {TSqlDialect::PostgreSql, "SELECT * FROM \"sp_getCommission\"(CAST(? AS text), CAST(? AS text), "
                                  "CAST(? AS float8), CAST(? AS float8))"},
        {TSqlDialect::Sqlite, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TSqlDialect(c.kind).OutputProcedureCall("sp_getCommission", kCommission), c.text) << c.kind;
    // Inside brackets SQL Server reads "]]" as one "]", so sp]x stays a single identifier. An
    // empty parameter list adds nothing after the name.
    EXPECT_EQ(TSqlDialect(TSqlDialect::SqlServer).OutputProcedureCall("sp]x", {}), "EXEC [sp]]x]")
        << "the name stays one name";
}

// A name loses its colon but keeps its "@", and blanks around names and commas don't matter. The
// text must match to its end: a missing colon, a trailing comma or a second statement refuses the
// whole call instead of giving the names found so far.
TEST(ProcedureCall, NamedCallsGiveTheProcedureAndTheNamesInOrder)
{
    struct Case {
        const char *text;
        bool ok;
        const char *procedure;
        QStringList names;
    };
    const Case cases[] = {
        {"exec sp_GetTradeDate :@Str_Exchange_Code, :@Str_Market_Code, :@dt_StartDate, :@Int_Day, :@dt_EndDate, "
         ":@Str_Handle",
         true, "sp_GetTradeDate",
         {"@Str_Exchange_Code", "@Str_Market_Code", "@dt_StartDate", "@Int_Day", "@dt_EndDate", "@Str_Handle"}},
        {"  EXEC  sp_x  :@A ,:@B  ", true, "sp_x", {"@A", "@B"}},
        {"exec sp_none", true, "sp_none", {}},
        {"execsp_x :@A", false, "", {}},
        {"select * from t where a = :a", false, "", {}},
        {"exec sp_x :@A, @B", false, "", {}},
        {"exec sp_x :@A, :@B; drop table t", false, "", {}},
        {"exec sp_x :@A,", false, "", {}},
        {"exec :@A", false, "", {}},
        {"exec", false, "", {}},
    };
    for (const Case &c : cases) {
        // Made anew for each case, so names from an earlier parse can't satisfy a later one.
        TSqlDialect::NamedCall call;
        call.Procedure = "untouched";
        EXPECT_EQ(TSqlDialect::ParseNamedCall(c.text, call), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(call.Procedure, c.procedure) << c.text;
            EXPECT_EQ(call.Names, c.names) << c.text;
        } else {
            EXPECT_EQ(call.Procedure, "untouched") << c.text;
        }
    }
}

// On PostgreSQL the INOUT parameters come back as the function's row; the
// inputs stay as given, a null goes in as null.
TEST(ProcedureCall, PostgreSqlAnswersTheOutputParametersAsItsRow)
{
    testsupport::TestDatabase tdb;
    ASSERT_TRUE(tdb.Ok()) << tdb.Error().toStdString();
    // The answers follow from the inputs alone: 1.5 times the length of the first, and the length
    // of the second or -1 for null. The quotes keep the mixed-case name, which PostgreSQL would
    // otherwise fold to lower case.
    ASSERT_TRUE(tdb.Exec("CREATE FUNCTION \"sp_getCommission\"(a text, f text, INOUT r float8, INOUT m float8) "
                         "LANGUAGE sql AS $$ SELECT length($1) * 1.5::float8, coalesce(length($2), -1)::float8 $$"))
        << tdb.Error().toStdString();
    const TSqlDialect dialect = TSqlDialect::ForDatabase(tdb.Database());
    ASSERT_EQ(dialect.GetKind(), TSqlDialect::PostgreSql);

    // Only the inputs are given; the call extends the list to all four parameters. "ACC1" has 4
    // characters, so index 2 becomes 4 * 1.5 = 6.
    QVariantList values{QStringLiteral("ACC1"), QVariant()};
    QString error;
    ASSERT_TRUE(dialect.CallProcedure(tdb.Database(), "sp_getCommission", kCommission, values, &error))
        << error.toStdString();
    ASSERT_EQ(values.size(), 4);
    EXPECT_EQ(values.at(0).toString(), "ACC1");
    EXPECT_DOUBLE_EQ(values.at(2).toDouble(), 6);
    EXPECT_DOUBLE_EQ(values.at(3).toDouble(), -1) << "the operator flag went as null";

    // Set back to two inputs, since the previous call left four values in the list.
    values = {QStringLiteral("A"), QStringLiteral("IJ")};
    ASSERT_TRUE(dialect.CallProcedure(tdb.Database(), "sp_getCommission", kCommission, values, &error));
    EXPECT_DOUBLE_EQ(values.at(3).toDouble(), 2);

    // A value that would end the statement stays a value.
    values = {QStringLiteral("x'); drop table t; --"), QVariant()};
    ASSERT_TRUE(dialect.CallProcedure(tdb.Database(), "sp_getCommission", kCommission, values, &error));
    EXPECT_DOUBLE_EQ(values.at(2).toDouble(), 21 * 1.5);

    values = {QStringLiteral("A")};
    // Emptied first, so that a text found afterwards can only come from this call.
    error.clear();
    EXPECT_FALSE(dialect.CallProcedure(tdb.Database(), "sp_missing", kCommission, values, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(values, QVariantList{QStringLiteral("A")}) << "untouched on failure";
}
