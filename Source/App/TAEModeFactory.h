#pragma once
// The AE-Mode factory: several users and accounts under one login over the
// trading server. Its models are built over the members the login may act
// for, so the main window runs it when the trading server has sent the
// member list; it dials the two feeds first and ends with InitialOthers.
#include "Source/App/TWorkModeFactory.h"

#include <memory>

class TRv7QTXAccountModel;

class TAEModeFactory : public TWorkModeFactory
{
    Q_OBJECT
public:
    TAEModeFactory(TConnectionSupervisor &links, const TMainFormSettings &settings);
    ~TAEModeFactory() override;

    bool Build() override;

protected:
    void ReleaseModeModels() override;

private:
    std::unique_ptr<TRv7QTXAccountModel> m_qtxAccounts;
    bool m_fundMonInstalled = false;
};
