#pragma once
// The DB-Mode factory: direct queries and stored procedures against the
// broker database, with live data from the data-distribution servers.
#include "Source/App/TWorkModeFactory.h"

class TtolvTrade;

class TDBModeFactory : public TWorkModeFactory
{
    Q_OBJECT
public:
    TDBModeFactory(TConnectionSupervisor &links, const TMainFormSettings &settings);
    ~TDBModeFactory() override;

    bool Build() override;

    // "CLIENT APP" "PVAcctInfoMode" as the factory read it.
    int PVAcctInfoMode() const { return m_pvAcctInfoMode; }
    bool AccountInfoHandlerRegistered() const { return m_accountInfoRegistered; }
    // Looks at trades of the selected account and at account selections.
    // A trade of the store (nullptr: the selected account changed).
    void HandleLoadAccountInfo4CBTL(const TtolvTrade *trade);

protected:
    void ReleaseModeModels() override;

private:
    void LoadAccountInfo4CBTL(const QString &account);

    int m_pvAcctInfoMode = 0;
    bool m_accountInfoRegistered = false;
};
