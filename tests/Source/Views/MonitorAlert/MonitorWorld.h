/*
 * Owns the accounts, profiles, positions and price items a test sets up, and hands out lookups
 * over them. The builder methods fill the maps and return a reference to the new object, so a test
 * can go on changing its fields. Sources() wraps the maps in lookup functions that answer with a
 * raw pointer, or null when nothing is stored under the key. The lookups read the maps at the time
 * of each call, so entries added after Sources() are found too.
 */
#pragma once
// What the monitor cells and alert levels read, held by the test: accounts,
// member profiles, positions and price items, offered through the same
// source functions the monitors are given.
#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TPortfolioClass.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Views/Account/TMonitorCells.h"
#include "tolvlib/TAttrObject.h"

#include <QHash>
#include <QString>

#include <map>
#include <memory>

namespace monitortest {

struct MonitorWorld {
    std::map<QString, std::unique_ptr<TAccount>> accounts;
    std::map<QString, std::unique_ptr<TUserProfile>> profiles;
    std::map<QString, std::unique_ptr<TPositionDataClass>> positions; // account + "/" + symbol
    std::map<QString, std::unique_ptr<TAttrObject>> items;
    // Copied by value in Sources(), unlike the maps: a change made afterwards does not reach
    // sources already handed out.
    int language = 1;

    // Values by attribute id, as the account model stores them.
    TAccount &Account(const QString &id, const QString &user, int type, const QHash<int, double> &values = {})
    {
        // Using an id a second time destroys the earlier account and builds a fresh one, so
        // references and pointers to the old one must not be kept.
        auto &a = accounts[id];
        a = std::make_unique<TAccount>();
        a->AcctId = id;
        a->UserId = user;
        a->AcctType = type;
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            Set(*a, it.key(), it.value());
        return *a;
    }
    // Translates an attribute id to its field, for example 1503 to Amount19. An id without a case
    // fails the test but does not stop it, so a new attribute needs its own case here.
    static void Set(TAccount &a, int attr, double v)
    {
        switch (attr) {
        case 155: a.Amount2 = v; break;
        case 185: a.Amount1 = v; break;
        case 446: a.Amount10 = v; break;
        case 604: a.Amount6 = v; break;
        case 606: a.Amount7 = v; break;
        case 607: a.Amount9 = v; break;
        case 700: a.Amount700 = v; break;
        case 894: a.Amount15 = v; break;
        case 895: a.Amount16 = v; break;
        case 1502: a.Amount18 = v; break;
        case 1503: a.Amount19 = v; break;
        case 3310: a.Amount17 = v; break;
        case 3320: a.Amount21 = v; break;
        case 3321: a.Amount22 = v; break;
        default: ADD_FAILURE() << "no field for " << attr;
        }
    }
    TUserProfile &Member(const QString &user, const QString &trading, const QString &hedge,
                         const QString &name = QString())
    {
        auto &p = profiles[user];
        p = std::make_unique<TiUserProfile>(user, QString());
        p->MemberId = user;
        p->FullName = name;
        p->MemberTradingAccount = trading;
        p->MemberHedgeAccount = hedge;
        return *p;
    }
    TPositionDataClass &Position(const QString &account, const QString &symbol, int longQty, int shortQty,
                                 double avgLong = 0, double avgShort = 0)
    {
        // The same joined key is built again in the Position lookup of Sources(); change both
        // together or no position will be found.
        auto &p = positions[account + "/" + symbol];
        p = std::make_unique<TPositionDataClass>();
        p->Account = account;
        p->Symbol = symbol;
        p->LongQty = longQty;
        p->ShortQty = shortQty;
        p->PosValue1 = avgLong;
        p->PosValue2 = avgShort;
        return *p;
    }
    TAttrObject &Item(const QString &symbol, const QHash<int, QString> &values)
    {
        auto &item = items[symbol];
        item = std::make_unique<TAttrObject>();
        // Values go in as text under their attribute ids, in the arbitrary order of the hash.
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            item->setValue(it.key(), it.value());
        return *item;
    }

    MonitorCells::TMonitorSources Sources() const
    {
        MonitorCells::TMonitorSources s;
        // Each lookup captures this world by address, so the world must outlive the sources and
        // must not be moved while they are in use.
        s.Profile = [this](const QString &id) -> const TUserProfile * {
            const auto it = profiles.find(id);
            return it == profiles.end() ? nullptr : it->second.get();
        };
        s.Account = [this](const QString &id) -> const TAccount * {
            const auto it = accounts.find(id);
            return it == accounts.end() ? nullptr : it->second.get();
        };
        s.Position = [this](const QString &account, const QString &symbol) -> const TPositionDataClass * {
            const auto it = positions.find(account + "/" + symbol);
            return it == positions.end() ? nullptr : it->second.get();
        };
        s.Item = [this](const QString &symbol) -> const TAttrObject * {
            const auto it = items.find(symbol);
            return it == items.end() ? nullptr : it->second.get();
        };
        s.Language = language;
        return s;
    }
};

} // namespace monitortest
