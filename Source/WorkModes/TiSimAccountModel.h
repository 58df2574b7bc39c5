#pragma once
// The simulated-account model of i-Mode and AE-Mode: the "ACCTSIM_" items
// travel through the trading-server client, whose channel
// "CID_ACCOUNTSIMUPDATE" brings their images.
#include "Source/WorkModes/TSimAccountModel.h"

#include <QPointer>

class orderITS;

class TiSimAccountModel : public TSimAccountModel
{
public:
    // The client is borrowed; without one nothing is subscribed.
    explicit TiSimAccountModel(orderITS *client);
    ~TiSimAccountModel() override;

    void SubscribeAcctInfo(const QString &prefix) override;
    void UnsubscribeAcctInfo(bool keepSelected) override;
    // data: the simulated TAccount to follow.
    void AccountChange(void *data, void *custom) override;
    // data: a TAttrObject, an "ACCTSIM_" image.
    void AccountSimUpdate(void *data, void *custom);

private:
    QPointer<orderITS> m_its;
};
