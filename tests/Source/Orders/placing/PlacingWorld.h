#pragma once
// The new-order tests' world, over the order action tests' control (the
// session of "alice", a recorder of what is sent): a price feed whose items
// the test fills (no server answers it), the user's preferences set for one
// test and put back after it, and one recorder of every box the user would
// see (message boxes, the order confirmation box and the control's order
// prompt) that answers from a queue.
#include "Source/Core/Accounts/TPortfolioClass.h"
#include "Source/Core/Accounts/TPortfolioList.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Orders/TOrderActionControl.h"
#include "tests/Source/Orders/actions/ActionWorld.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvServiceClient.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <utility>

namespace placingtest {

using actiontest::Settings;

// The application profile installs its own work mode when it is first
// made: made before any test, so that the mode each test sets stays.
class ProfileFirst : public ::testing::Environment
{
public:
    void SetUp() override { TRv7ApplicationProfile::GetInstance(); }
};
inline ::testing::Environment *const kProfileFirst = ::testing::AddGlobalTestEnvironment(new ProfileFirst);

// Every test begins from these: no question, no limit, no template, so that
// a case turns on only what it tests.
inline Settings QuietPreferences()
{
    return {{"ConfirmationPlaceOrd", "n"}, {"ConfirmationClosePosition", "n"}, {"MaxLotSize", "0"},
            {"WarningLotSize", "0"},       {"StockMaxLotSize", "0"},          {"StockWarningLotSize", "0"},
            {"LotSizePrice_Warning", ""},  {"WarningPrice", ""},              {"StockWarningPrice", ""},
            {"DefaultOrdFixPrice", "n"},   {"OrderBookAutoFocus", "n"},       {"PlaceOrdSound", "n"},
            {"closePositionMode", "0"}};
}

// Preference values for one test; the earlier values come back after it.
class ScopedPreferences
{
public:
    explicit ScopedPreferences(const Settings &values)
    {
        TUserConfigMgr *config = TUserConfigMgr::GetInstance();
        for (auto it = values.begin(); it != values.end(); ++it) {
            m_saved << std::make_pair(it.key(), config->GetStrValue(QStringLiteral("Preference"), it.key()));
            Put(it.key(), it.value());
        }
    }
    ~ScopedPreferences()
    {
        for (const auto &[key, value] : m_saved)
            Put(key, value);
    }
    ScopedPreferences(const ScopedPreferences &) = delete;
    ScopedPreferences &operator=(const ScopedPreferences &) = delete;

private:
    // What only the installation sets (the trading-password switch) goes
    // into memory; the rest is stored as the user would.
    static void Put(const QString &key, const QString &value)
    {
        TUserConfigMgr *config = TUserConfigMgr::GetInstance();
        if (TUserConfigMgr::IsDeploymentOnly(QStringLiteral("Preference"), key))
            config->GetSections(QStringLiteral("Preference"))->SetValues(key, value);
        else
            config->StoreIniValue(QStringLiteral("Preference"), key, value);
    }
    QList<std::pair<QString, QString>> m_saved;
};

// A price feed that never connects: the test writes the items' values and
// states itself. It is the manager created last, which the control reads.
struct Market {
    tolvServiceClient client{nullptr, QStringLiteral("127.0.0.1"), 1, false};
    TsubMgr manager{&client};

    TsubItem *Item(const QString &symbol, std::initializer_list<std::pair<int, const char *>> values, int state = 1)
    {
        TsubItem *item = manager.symbolOf(symbol);
        for (const auto &[attr, value] : values)
            item->setValue(attr, QString::fromUtf8(value));
        item->State = state;
        return item;
    }
    // The ladder "LAD1": ticks of 0.01 to 10, 0.02 to 20, 0.05 to 100,
    // 0.1 to 200. The stock's nominal price stands on its grid.
    void Ladder() { Item(QStringLiteral("LAD1"), {{73, "10,0.01,20,0.02,100,0.05,200,0.1"}}); }
    // A stock on "SEHK" with its ladder, a future on "HKFE" with its level
    // fields, and a stock on a market of neither list.
    void Standard()
    {
        Ladder();
        Item(QStringLiteral("00005"),
             {{1, "45.45"}, {2, "45.50"}, {3, "45.40"}, {20, "SEHK"}, {22, "1"}, {73, "LAD1"}});
        Item(QStringLiteral("HSIZ6"), {{1, "20000"},
                                       {2, "20001"},
                                       {3, "20000"},
                                       {20, "HKFE"},
                                       {22, "2"},
                                       {141, "HSI"},
                                       {81, "19999"},
                                       {82, "19998"},
                                       {91, "20002"},
                                       {92, "20003"}});
        Item(QStringLiteral("XYZ"), {{1, "9.9"}, {2, "10.1"}, {3, "10"}, {20, "NYSE"}, {22, "1"}, {82, "9.7"},
                                     {92, "10.3"}});
    }
};

// What the user was shown, in order, through any of the three boxes, and
// the answers given (a queue; OK once it is empty).
struct Boxes {
    QStringList shown;
    QList<int> kinds; // the order prompt's kind; -1 for the other boxes
    QList<int> answers;

    int Next()
    {
        return answers.isEmpty() ? int(platform::mrOk) : answers.takeFirst();
    }

    explicit Boxes(TOrderActionControl &control)
        : m_responder([this](platform::MessageRequest &request) {
            shown << request.text;
            kinds << -1;
            return Next();
        })
        , m_seam(this)
    {
        control.OnOrderMsgDlg.Set(this, [this](const QString &text, platform::MsgDlgType, int, int kind, bool) {
            shown << text;
            kinds << kind;
            return Next();
        });
    }

private:
    class Seam : public TOrderDialogSeam
    {
    public:
        explicit Seam(Boxes *boxes) : m_boxes(boxes), m_scope(this) {}
        int WarningBox(TWarningBoxRequest &request) override
        {
            m_boxes->shown << request.text;
            m_boxes->kinds << -1;
            m_lastMode = request.mode;
            return m_boxes->Next();
        }
        int m_lastMode = 0;

    private:
        Boxes *m_boxes;
        TScopedOrderDialogSeam m_scope;
    };

    platform::ScopedMessageResponder m_responder;
    Seam m_seam;
};

// A portfolio list with one account's positions, installed for one test.
struct Positions {
    explicit Positions(const QString &account, std::initializer_list<std::pair<const char *, int>> quantities)
    {
        auto list = std::make_unique<TPortfolioList>();
        list->CreatePortfolioByAcct(account);
        TPortfolioClass *portfolio = list->getPortfolio(account);
        for (const auto &[symbol, quantity] : quantities) {
            auto position = std::make_unique<TPositionDataClass>();
            position->Symbol = QString::fromUtf8(symbol);
            position->Account = account;
            (quantity >= 0 ? position->LongQty : position->ShortQty) = std::abs(quantity);
            portfolio->AddPosData(std::move(position));
        }
        TPortfolioList::SetInstance(std::move(list));
    }
    ~Positions() { TPortfolioList::SetInstance(nullptr); }
};

inline std::unique_ptr<TtolvOrder> NewOrder(const QString &symbol, const QString &exchange, int side, int quantity,
                                            double price, const QString &account = QStringLiteral("AC1"))
{
    auto o = std::make_unique<TtolvOrder>();
    o->Symbol = symbol;
    o->Exch = exchange;
    o->Side = side;
    o->Quantity = quantity;
    o->Price = price;
    o->Account = account;
    return o;
}

// The orders the control sent, read back from their lines.
inline QList<std::shared_ptr<TtolvOrder>> SentOrders(const actiontest::Control &c)
{
    QList<std::shared_ptr<TtolvOrder>> out;
    for (const actiontest::Sent &s : c.sent)
        out << std::shared_ptr<TtolvOrder>(TtolvOrder::CreateFromCommand(s.line));
    return out;
}

} // namespace placingtest
