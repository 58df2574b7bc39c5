#pragma once
// Turnover of DB-Mode: the trades of status 3 from "tradefeed_file" of the
// broker database ("tolvdata"), read on the calling thread.
//
// The status and every exchange destination and account of the filters are
// bound, one placeholder per item. A statement that fails is logged at
// error level; the model is still calculated and announced (without the
// trades), so that no view waits, and the caller never sees a database
// error.
#include "Source/WorkModes/TCTFDataModel.h"

#include <QString>

class TDBCTFDataModel : public TCTFDataModel
{
public:
    TDBCTFDataModel();
    ~TDBCTFDataModel() override;

    void LoadAllData(const QStringList &exchanges, const QStringList &accounts) override;

    // The statement for the filters (empty lists: no filter), with "?" for
    // the status, then each account, then each exchange destination.
    static QString Statement(qsizetype exchangeCount, qsizetype accountCount);

    // The database alias of the broker database.
    QString DatabaseAlias = QStringLiteral("tolvdata");
};
