/*
 * Builds a position monitor inside one process without any server, for tests that need exact
 * figures. A test first writes settings, accounts, price items and positions and then calls
 * Open(), which clones the prototype and prints the account at once. Later changes to the data
 * fire nothing by themselves, so the test must refresh the monitor, fire a change or open a new
 * one. The row helpers read the frame opened last, so they need an Open() before them. Singletons
 * installed in SetUp() are taken away in TearDown(), after the frame that uses them.
 */
#pragma once
// The position monitor over an AE-Mode account model, a portfolio list of
// the test's own and a price manager without a server: the test writes the
// positions and the price items' values itself. Settings go into the
// process configuration and are cleared again.
#include "tests/Source/Views/Account/AccountListSite.h"

#include "Source/Core/Accounts/TPortfolioList.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Core/Prices/TCurrencyProcessor.h"
#include "Source/Views/Account/TRv7PositionMonFrm.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"

#include <QList>
#include <QPair>

#include <gtest/gtest.h>

#include <memory>

namespace positionmontest {

class PositionMonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The account model is a member and only its address is lent, whereas the other two are
        // handed over as unique pointers.
        TAccountModel::SetInstance(&accounts);
        TPortfolioList::SetInstance(std::make_unique<TPortfolioList>(&selection));
        TCurrencyProcessor::SetInstance(std::make_unique<TCurrencyProcessor>());
    }
    void TearDown() override
    {
        // The monitor goes before the singletons it works with.
        frame.reset();
        for (const auto &[section, key] : std::as_const(m_set))
            TUserConfigMgr::GetInstance()->StoreIniValue(section, key, "");
        TRv7ApplicationProfile::GetInstance()->CustomView = false;
        TCurrencyProcessor::SetInstance(nullptr);
        TPortfolioList::SetInstance(nullptr);
        TAccountModel::SetInstance(nullptr);
    }

    // Remembers the key so that TearDown() can clear it. A value written straight to the
    // configuration manager or the profile is not covered by this.
    void Set(const QString &section, const QString &key, const QString &value)
    {
        TUserConfigMgr::GetInstance()->StoreIniValue(section, key, value);
        m_set.append({section, key});
    }
    // Deployment settings are stored into "Preference", which "CLIENT APP" reads.
    void App(const QString &key, const QString &value) { Set("Preference", key, value); }
    void Pref(const QString &key, const QString &value) { Set("Preference", key, value); }

    TAccount *AddAccount(const QString &id, const QString &name = QStringLiteral("CHAN TAI MAN"))
    {
        auto a = std::make_unique<TAccount>();
        a->AcctId = id;
        a->UserId = "bob";
        a->DisplayAcctName = name;
        accounts.AddNewAccount(std::move(a));
        // The pointer moved from above is empty by now, so the account is looked up in the model
        // again.
        return accounts.GetAccountInfo(id);
    }
    TPortfolioClass *Portfolio(const QString &account)
    {
        TPortfolioList *list = TPortfolioList::GetInstance();
        // Created only when missing, so repeated calls give the same portfolio. The account itself
        // need not exist.
        if (!list->getPortfolio(account))
            list->CreatePortfolioByAcct(account);
        return list->getPortfolio(account);
    }
    // Tests fill this by position, so the order of the fields matters: {1, 0, 3, 0, 4, 0, 10.0, 0}
    // is 1 initially long, 3 long now, 4 opened long, at an average of 10.
    struct Pos {
        int initialLong = 0, initialShort = 0, longQty = 0, shortQty = 0, openedLong = 0, openedShort = 0;
        double avgLong = 0, avgShort = 0;
    };
    TPositionDataClass *AddPosition(const QString &account, const QString &symbol, const Pos &v)
    {
        TPortfolioClass *p = Portfolio(account);
        // A symbol already held is updated, not added twice. All eight figures are overwritten,
        // and those left out of the braces become 0.
        TPositionDataClass *position = p->getPosData(symbol);
        if (!position) {
            auto made = std::make_unique<TPositionDataClass>();
            made->setSymbol(symbol);
            made->Account = account;
            position = p->AddPosData(std::move(made));
        }
        position->PosInt1 = v.initialLong;
        position->PosInt2 = v.initialShort;
        position->LongQty = v.longQty;
        position->ShortQty = v.shortQty;
        position->PosInt3 = v.openedLong;
        position->PosInt4 = v.openedShort;
        position->PosValue1 = v.avgLong;
        position->PosValue2 = v.avgShort;
        return position;
    }
    // A price item with data ("20|HKFE|23|HKD|..."); State 1 as a live item.
    TsubItem *Price(const QString &symbol, const QByteArray &pairs)
    {
        TsubItem *item = prices.symbolOf(symbol);
        item->processCommand("image|" + symbol.toUtf8() + "|" + pairs);
        item->State = 1;
        return item;
    }

    TRv7PositionMonFrm &Open(const QString &account = QStringLiteral("ACC1"))
    {
        // The new clone is made before the previous frame is destroyed, and references to the
        // previous frame are dead afterwards.
        frame.reset(static_cast<TRv7PositionMonFrm *>(prototype.Clone()));
        frame->SetAccount(account);
        return *frame;
    }
    // The keys of the shown rows, in order.
    QStringList Keys() const
    {
        QStringList keys;
        for (int i = 0; i < frame->DataRowCount(); ++i)
            keys << frame->RowKey(i);
        return keys;
    }
    QString Cell(const QString &key, const QString &keyword) const
    {
        for (int i = 0; i < frame->DataRowCount(); ++i)
            if (frame->RowKey(i) == key)
                return frame->CellText(i, keyword);
        return QStringLiteral("<no row>");
    }

    // Members are destroyed from the bottom up, so the frame goes before its prototype, and both
    // go before the price manager and the models.
    accountlisttest::Login login{{"bob"}};
    TGlobalSelection selection;
    TAEAccountModel accounts;
    TsubMgr prices{nullptr};
    TRv7PositionMonFrm prototype;
    std::unique_ptr<TRv7PositionMonFrm> frame;

private:
    QList<QPair<QString, QString>> m_set;
};

} // namespace positionmontest
