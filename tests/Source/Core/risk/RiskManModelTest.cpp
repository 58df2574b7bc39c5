// The risk model: how server items update the attributes asked for, the
// approval limits read from them, and the closing dates that a closing
// position parameter sends back to be fetched again.
#include "Source/Core/Accounts/TRiskManModel.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PriceFeed.h"
#include "tolvlib/TsubItem.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using Status = TRiskManRecordStatus;

// A variant that fetches closing dates by counting the requests, as a work
// mode would ask its server.
class FetchingModel : public TUserRiskManModel
{
public:
    // Calls the base method by its qualified name to make or find the record, then counts. An
    // empty symbol gives null from the base and is not counted. Tests that call
    // TRiskManModel::GetSymbolClosingDateTime directly go past this counter.
    TRiskManRecord *GetSymbolClosingDateTime(const QString &symbol) override
    {
        TRiskManRecord *r = TRiskManModel::GetSymbolClosingDateTime(symbol);
        if (r)
            ++Fetched[symbol];
        return r;
    }
    std::map<QString, int> Fetched;
};

// A copy of what the callback was shown. The values are copied because a record that nobody
// requested is announced without being kept in the model.
struct Announced {
    QString key;
    Status state;
    QString value;
};

// Each test gets a fresh model with one listener that collects the announcements in order. The
// fixture owns the model; the instance is cleared afterwards for the tests that install one.
class RiskModel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model = TRiskManModel::Create<FetchingModel>();
        // The record arrives as an untyped pointer, so the cast has to name the type the model
        // announces.
        model->RegisterAttributeCallBack(this, [this](void *data, void *) {
            const auto *r = static_cast<const TRiskManRecord *>(data);
            announced.push_back({r->Key, r->State, r->Value});
        });
    }
    void TearDown() override { TRiskManModel::SetInstance(nullptr); }

    // An attribute item as the risk feed delivers it.
    static std::unique_ptr<TsubItem> Item(const QString &scope, const QString &tag, const QString &value,
                                          const QString &name, const QString &attrValue, const QString &state)
    {
        // The arguments are not in the order of the line: name goes to id 0, value to 9, tag to
        // 11, scope to 20, attrValue to 25 and state to 187. The record's key is built from scope,
        // tag, value and name, while attrValue becomes its Value.
        auto item = std::make_unique<TsubItem>();
        item->processCommand(("image|RISK|0|" + name + "|9|" + value + "|11|" + tag + "|20|" + scope + "|25|" +
                              attrValue + "|187|" + state + "|")
                                 .toUtf8());
        // Set by hand because the model looks at the item's state before its content: an item with
        // -2 is ignored.
        item->State = 1;
        return item;
    }

    std::unique_ptr<FetchingModel> model;
    std::vector<Announced> announced;
};

// Two things are kept apart: an update is announced whether or not someone asked for the
// attribute, but it is stored only in a record that already exists. The state text "1" gives true,
// "0" false, and an empty or unknown text null; the value is taken over in each of these cases.
TEST_F(RiskModel, AnUpdateTakesStateAndValueOnlyForRequestedAttributes)
{
    struct Case {
        const char *state;
        bool requested;
        Status expected;
    };
    const Case cases[] = {
        {"1", true, Status::rmRecStatusTrue},  {"0", true, Status::rmRecStatusFalse},
        {"", true, Status::rmRecStatusNull},   {"x", true, Status::rmRecStatusNull},
        {"1", false, Status::rmRecStatusTrue}, {"0", false, Status::rmRecStatusFalse},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.state) + (c.requested ? " requested" : " not requested"));
        // Without this a record requested by an earlier case would still be there for the cases
        // that are not requested.
        model->ClearAllRiskmanRecord();
        announced.clear();
        // Asking for the record is what creates it, and an existing record is what makes the
        // attribute a requested one.
        if (c.requested)
            model->GetRiskmanRecord("ORD", "13", "u1", "APPRLMTUP");
        model->HandleAttributeUpdate(Item("ORD", "13", "u1", "APPRLMTUP", "2500", c.state).get());

        // An ASSERT, so that the test stops here instead of reading announced[0] from an empty
        // list.
        ASSERT_EQ(announced.size(), 1u);
        EXPECT_EQ(announced[0].key, TRiskManRecord::MakeKey("ORD", "13", "u1", "APPRLMTUP"));
        EXPECT_EQ(announced[0].state, c.expected);
        EXPECT_EQ(announced[0].value, "2500");
        // FindRecord looks without creating. GetRiskmanRecord would make the record and so hide
        // that it was missing.
        const TRiskManRecord *held = model->FindRecord(TRiskManRecord::MakeKey("ORD", "13", "u1", "APPRLMTUP"));
        if (c.requested) {
            ASSERT_NE(held, nullptr);
            EXPECT_EQ(held->State, c.expected);
            EXPECT_EQ(held->Value, "2500");
        } else {
            EXPECT_EQ(held, nullptr) << "nobody asked for it";
            EXPECT_EQ(model->Records().Count(), 0);
        }
    }
}

// The same item is handed over twice, with nothing changed but its state, so the state alone
// decides. With -2 it is neither announced nor logged; with 1 it is both.
TEST_F(RiskModel, ItemsReportingAnErrorAreIgnoredAndUpdatesAreLogged)
{
    testsupport::LogCapture log;
    auto item = Item("ORD", "13", "u1", "APPRLMTUP", "1", "1");
    item->State = -2;
    model->HandleAttributeUpdate(item.get());
    EXPECT_TRUE(announced.empty());
    EXPECT_FALSE(log.Contains("DDS>|"));

    item->State = 1;
    model->HandleAttributeUpdate(item.get());
    EXPECT_EQ(announced.size(), 1u);
    ASSERT_EQ(log.Count("DDS>|"), 1);
    // The logged ids stand in text order, not in the order of the line: 0, 11, 187, 20, 25, 9.
    EXPECT_TRUE(log.Matching("DDS>|").at(0).contains("|0|APPRLMTUP|11|13|187|1|20|ORD|25|1|9|u1|"));
}

// A record is identified by scope, tag, value and name together, so u1 and u2 have records of
// their own, and asking again returns the same pointer.
TEST_F(RiskModel, RecordsAreMadeOnceAndCleared)
{
    TRiskManRecord *a = model->GetRiskmanRecord("ORD", "13", "u1", "APPRLMTDW");
    EXPECT_EQ(a->State, Status::rmRecStatusNull);
    EXPECT_TRUE(a->Value.isEmpty());
    // The parts are joined with the character of code 1, which keeps them apart in the key.
    EXPECT_EQ(a->Key, QString("ORD") + QChar(1) + "13" + QChar(1) + "u1" + QChar(1) + "APPRLMTDW");
    EXPECT_EQ(model->GetRiskmanRecord("ORD", "13", "u1", "APPRLMTDW"), a);
    model->GetRiskmanRecord("ORD", "13", "u2", "APPRLMTDW");
    model->ClearRiskmanRecord("ORD", "13", "u1", "APPRLMTDW");
    // Clearing a record that does not exist does nothing, so just the one of u2 is left.
    model->ClearRiskmanRecord("ORD", "13", "nobody", "APPRLMTDW");
    EXPECT_EQ(model->Records().Count(), 1);
    model->ClearAllRiskmanRecord();
    EXPECT_EQ(model->Records().Count(), 0);
}

// A limit counts only if its record is in the true state and its value is a finite number;
// otherwise the answer is -1. A loaded "0" is a real limit of 0 and must not be confused with that
// -1.
TEST_F(RiskModel, ApprovalBoundsReadOnlyLoadedNumbers)
{
    struct Case {
        const char *name;
        bool present;
        Status state;
        const char *value;
        double expected;
    };
    const Case cases[] = {
        {"loaded number", true, Status::rmRecStatusTrue, "1500.5", 1500.5},
        {"loaded zero", true, Status::rmRecStatusTrue, "0", 0},
        {"loaded text", true, Status::rmRecStatusTrue, "abc", -1},
        {"loaded empty", true, Status::rmRecStatusTrue, "", -1},
        {"loaded infinity", true, Status::rmRecStatusTrue, "inf", -1},
        {"not loaded with value", true, Status::rmRecStatusNull, "500", -1},
        {"false with value", true, Status::rmRecStatusFalse, "500", -1},
        {"missing", false, Status::rmRecStatusNull, "", -1},
    };
    // The cases run twice: first with no model installed, where the model reads its own records,
    // and then with one installed, where an empty second model is asked and has to answer from the
    // installed one.
    for (const bool installed : {false, true}) {
        TUserRiskManModel *reader = model.get();
        std::unique_ptr<FetchingModel> keep;
        if (installed) {
            // Read through the installed model, not the one asked.
            TRiskManModel::SetInstance(std::move(model));
            keep = std::make_unique<FetchingModel>();
            reader = keep.get();
        }
        // The records are written here, to the model the reader is expected to use. In the second
        // round that is not the reader itself.
        TRiskManModel *store = installed ? TRiskManModel::GetInstance() : reader;
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (installed ? " (installed)" : ""));
            store->ClearAllRiskmanRecord();
            // Both attributes get the same state and value, so one expected number serves for the
            // upper and the lower bound.
            for (const char *attr : {"APPRLMTUP", "APPRLMTDW"}) {
                if (!c.present)
                    continue;
                TRiskManRecord *r = store->GetRiskmanRecord("ORD", "13", "dealer", attr);
                r->State = c.state;
                r->Value = c.value;
            }
            EXPECT_DOUBLE_EQ(reader->GetApprovalLimitUpperBound("dealer"), c.expected);
            EXPECT_DOUBLE_EQ(reader->GetApprovalLimitLowerBound("dealer"), c.expected);
        }
        if (installed) {
            // The earlier move left the fixture's pointer empty, so it takes over the second
            // model. Clearing the instance then drops the installed one.
            model.reset(static_cast<FetchingModel *>(keep.release()));
            TRiskManModel::SetInstance(nullptr);
        }
    }
}

// The calls are qualified to test the base method itself, without the counting override. An empty
// symbol must return null before a record is made, or the model would fill up with a key that
// belongs to no symbol.
TEST_F(RiskModel, ClosingDateOfASymbol)
{
    EXPECT_EQ(model->TRiskManModel::GetSymbolClosingDateTime(""), nullptr);
    EXPECT_EQ(model->Records().Count(), 0) << "an empty symbol makes nothing";
    TRiskManRecord *r = model->TRiskManModel::GetSymbolClosingDateTime("HSIZ6");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Key, TRiskManRecord::MakeKey("ORD", "141", "HSIZ6", "ClosingDate"));
    EXPECT_EQ(r->AttrName, "ClosingDate");
    EXPECT_EQ(model->TRiskManModel::GetSymbolClosingDateTime("HSIZ6"), r);
}

// A "ClosePosDate" item with tag 0 is handled differently from other attributes: if the symbol has
// a parameter record, that record is updated, the symbol's closing date is set back to null and
// announced, and then it is asked for again.
TEST_F(RiskModel, SymbolParameterResetsAndRefetchesThatSymbolsClosingDates)
{
    TRiskManRecord *closing = model->GetSymbolClosingDateTime("HSIZ6");
    closing->State = Status::rmRecStatusTrue;
    closing->Value = "20261230";
    model->GetSymbolClosingDateTime("MHIZ6")->State = Status::rmRecStatusTrue;
    // The two requests above went through the override and were counted, so the count starts again
    // from nothing.
    model->Fetched.clear();

    // Without a parameter record of the symbol nothing happens.
    model->HandleAttributeUpdate(Item("ORD", "0", "HSIZ6", "ClosePosDate", "20261229", "1").get());
    // Here even the announcement is missing, whereas an ordinary attribute is announced without a
    // record.
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(closing->State, Status::rmRecStatusTrue);

    // Creating this record is the one change between the update that did nothing and those that
    // follow.
    TRiskManRecord *param = model->GetRiskmanRecord("ORD", "0", "HSIZ6", "ClosePosDate");
    struct Case {
        const char *state;
        Status expected;
    };
    // Both states must reset the closing date and fetch it once. The closing date is put back to
    // true in each round, as otherwise the second would start from the null left by the first.
    for (const Case &c : {Case{"1", Status::rmRecStatusTrue}, Case{"0", Status::rmRecStatusNull}}) {
        SCOPED_TRACE(c.state);
        announced.clear();
        model->Fetched.clear();
        closing->State = Status::rmRecStatusTrue;
        model->HandleAttributeUpdate(Item("ORD", "0", "HSIZ6", "ClosePosDate", "20261229", c.state).get());
        EXPECT_EQ(param->Value, "20261229");
        EXPECT_EQ(param->State, c.expected) << "\"0\" means not loaded here, not false";
        EXPECT_EQ(closing->State, Status::rmRecStatusNull);
        EXPECT_EQ(model->Fetched["HSIZ6"], 1);
        EXPECT_EQ(model->Fetched.count("MHIZ6"), 0u);
        // The single announcement is for the closing date; the parameter itself is not announced.
        ASSERT_EQ(announced.size(), 1u);
        EXPECT_EQ(announced[0].key, closing->Key);
    }
    // The other symbol had a closing date in the true state too, and keeps it.
    EXPECT_EQ(model->FindRecord(TRiskManRecord::MakeKey("ORD", "141", "MHIZ6", "ClosingDate"))->State,
              Status::rmRecStatusTrue);
}

// The parameter record exists, so it can't be its absence that stops the update: the tag 13 does.
// The closing dates are refetched for the tags 0 and 141 in these tests.
TEST_F(RiskModel, OtherKeyTagsOfAClosingParameterDoNothing)
{
    model->GetSymbolClosingDateTime("HSIZ6")->State = Status::rmRecStatusTrue;
    model->GetRiskmanRecord("ORD", "13", "HSIZ6", "ClosePosDate");
    model->Fetched.clear();
    model->HandleAttributeUpdate(Item("ORD", "13", "HSIZ6", "ClosePosDate", "20261229", "1").get());
    EXPECT_TRUE(announced.empty());
    EXPECT_TRUE(model->Fetched.empty());
}

// The market of each symbol comes from its static price data.
class RiskModelMarkets : public testsupport::PriceFeed
{
protected:
    void StaticMarket(const QString &symbol, const QString &market)
    {
        // The item is taken before the server sends, and the wait ends once its id 141 holds the
        // market. The line travels through a connection, so without the wait the model could be
        // asked before the market is known.
        TsubItem *item = mgr->SymbolOfStatic(symbol);
        server.Send(("image|" + symbol + "_STATICIMAGE|141|" + market + "|").toUtf8());
        ASSERT_TRUE(testsupport::WaitUntil([&] { return item->getValue(141) == market; })) << symbol.toStdString();
    }
};

// The item names a market, HKFE, instead of a symbol. The model has to find the symbols of that
// market through their static data and refetch those that also have a parameter record, which
// leaves HSIZ6 and MHIZ6 of the four.
TEST_F(RiskModelMarkets, MarketParameterRefetchesClosingDatesOfItsSymbolsWithAParameter)
{
    StaticMarket("HSIZ6", "HKFE");
    StaticMarket("MHIZ6", "HKFE");
    StaticMarket("HSIF7", "HKFE");
    StaticMarket("0005", "SEHK");
    auto model = TRiskManModel::Create<FetchingModel>();
    std::vector<QString> announced;
    model->RegisterAttributeCallBack(this, [&](void *data, void *) {
        announced.push_back(static_cast<const TRiskManRecord *>(data)->KeyValue);
    });
    // All four closing dates start as true, so that a reset to null shows which symbols were
    // touched.
    for (const char *symbol : {"HSIZ6", "MHIZ6", "HSIF7", "0005"})
        model->GetSymbolClosingDateTime(symbol)->State = TRiskManRecordStatus::rmRecStatusTrue;
    // Per-symbol parameters exist for two HKFE symbols and the SEHK one.
    for (const char *symbol : {"HSIZ6", "MHIZ6", "0005"})
        model->GetRiskmanRecord("ORD", "0", symbol, "ClosePosDate")->State = TRiskManRecordStatus::rmRecStatusTrue;
    model->Fetched.clear();

    // A market parameter differs from a symbol's in two ids: 11 holds 141 instead of 0, and 9
    // holds the market.
    auto item = std::make_unique<TsubItem>();
    item->processCommand("image|RISK|0|ClosePosDate|9|HKFE|11|141|20|ORD|25|20261228|187|1|");
    item->State = 1;
    model->HandleAttributeUpdate(item.get());

    // The comparison also fixes the order and that each symbol is announced once.
    EXPECT_EQ(announced, (std::vector<QString>{"HSIZ6", "MHIZ6"}));
    EXPECT_EQ(model->Fetched, (std::map<QString, int>{{"HSIZ6", 1}, {"MHIZ6", 1}}));
    for (const char *symbol : {"HSIZ6", "MHIZ6"}) {
        EXPECT_EQ(model->FindRecord(TRiskManRecord::MakeKey("ORD", "141", symbol, "ClosingDate"))->State,
                  TRiskManRecordStatus::rmRecStatusNull);
        // The symbols' own parameters are reset as well. The state "1" belongs to the market's
        // item and is not copied to them.
        EXPECT_EQ(model->FindRecord(TRiskManRecord::MakeKey("ORD", "0", symbol, "ClosePosDate"))->State,
                  TRiskManRecordStatus::rmRecStatusNull);
    }
    // Each of these two misses one condition: HSIF7 is in the market but has no parameter, 0005
    // has a parameter but another market.
    for (const char *symbol : {"HSIF7", "0005"})
        EXPECT_EQ(model->FindRecord(TRiskManRecord::MakeKey("ORD", "141", symbol, "ClosingDate"))->State,
                  TRiskManRecordStatus::rmRecStatusTrue);
}

} // namespace
