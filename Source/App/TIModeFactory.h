#pragma once
// The i-Mode factory: one user over the trading server.
#include "Source/App/TWorkModeFactory.h"

class TIModeFactory : public TWorkModeFactory
{
    Q_OBJECT
public:
    TIModeFactory(TConnectionSupervisor &links, const TMainFormSettings &settings);
    ~TIModeFactory() override;

    bool Build() override;

protected:
    void ReleaseModeModels() override;
};
