#pragma once
// The price link of i-Mode and AE-Mode: items and lists opened through the
// trading-server client ("DDS|open|", "DDS|list|"), which also replays them
// after a reconnect. The work-mode rules (TWorkModePriceLink) make one for
// every model that asks while a trading-server client is installed.
#include "Source/Core/Prices/TPriceLink.h"

#include <QPointer>

class orderITS;

class TITSPriceLink : public TPriceLink
{
public:
    explicit TITSPriceLink(orderITS *its);

    bool IsAlive() const override { return !m_its.isNull(); }
    TsubItem *SymbolOf(const QString &name) override;
    // The list's codes are its rows' attribute 0 (the row's key when empty).
    void WatchList(const QString &name, QObject *owner, CodesHandler handler) override;
    void UnwatchList(const QString &name, const QObject *owner) override;

    // Installs the factory of this link with the work-mode rules: a link
    // over the installed trading-server client, none while there is none.
    static void Install();
    static void Uninstall();

private:
    QPointer<orderITS> m_its;
};
