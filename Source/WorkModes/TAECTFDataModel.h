#pragma once
// Turnover of AE-Mode: the trades come from the trading server's query
// "LoadCTFAllData" (status, exchange destinations to keep, accounts to
// leave out), each reply row already a trade record; the last row closes
// the load.
#include "Source/WorkModes/TCTFDataModel.h"

#include <QPointer>

class orderITS;

class TAECTFDataModel : public TCTFDataModel
{
public:
    // The replies of the installed trading-server client (none: nothing is
    // asked).
    TAECTFDataModel();
    explicit TAECTFDataModel(orderITS *its);
    ~TAECTFDataModel() override;

    void LoadAllData(const QStringList &exchanges, const QStringList &accounts) override;
    void HandleQueryCTFAllData(std::unique_ptr<TtolvTrade> trade, bool last);

    // A reply's time as "hh:mm": an empty one is "00:00"; a text that is no
    // time stays as it came.
    static QString TimeText(const QString &text);

private:
    QPointer<orderITS> m_its;
};
