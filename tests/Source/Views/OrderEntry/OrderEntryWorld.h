#pragma once
// The order entry tests' world, over the new-order tests' one: the session
// of "alice" in a work mode, the accounts AC1 (user bob) and AC2, a price
// feed whose items the test fills (HSIZ6 a future on HKFE, 00005 a stock),
// quiet preferences, the order action control installed, and every box the
// user would see recorded (answered OK). A window is a clone of the
// registered prototype; what it hands to the order actions can be recorded
// instead of sent.
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Views/System/TRv7ColorManager.h"
#include "Source/Views/Account/TAccountEdit.h"
#include "Source/Views/Account/TSymbolHistoryEdit.h"
#include "Source/Views/Orders/TPriceEntryEdit.h"
#include "Source/Views/Orders/TQuantityEdit.h"
#include "Source/Views/Orders/TRv7QTXEntryFrm.h"
#include "tests/Source/Orders/placing/PlacingWorld.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>

#include <memory>

namespace orderentrytest {

using namespace placingtest;

inline Settings Merged(Settings extra)
{
    Settings all = QuietPreferences();
    for (auto it = extra.begin(); it != extra.end(); ++it)
        all.insert(it.key(), it.value());
    return all;
}

// What a window handed to the order actions, copied before it is freed.
struct Handed {
    QString account, symbol, exch, source;
    int side = -1, quantity = 0, flags = 0, openClose = 0;
    double price = 0;
    QString popupId, identifyId, original, closeMode;
};

struct World {
    Market market;
    ScopedPreferences preferences;
    actiontest::Control c;
    Boxes boxes{c.control};
    QList<Handed> handed;
    bool accept = true;

    explicit World(int mode = cmAEMode, Settings extra = {})
        : preferences(Merged(std::move(extra)))
        , c(mode)
    {
        market.Standard();
        TOrderActionControl::SetInstance(&c.control);
        TGlobalSelection::GetInstance()->setValue(10, QString());
    }
    ~World() { TOrderActionControl::SetInstance(nullptr); }
    World(const World &) = delete;
    World &operator=(const World &) = delete;

    // A window as the registry makes one.
    std::unique_ptr<TRv7QTXEntryFrm> Open()
    {
        TRv7QTXEntryFrm prototype;
        return std::unique_ptr<TRv7QTXEntryFrm>(static_cast<TRv7QTXEntryFrm *>(prototype.Clone()));
    }
    // The same, with its single orders recorded and answered `accept`.
    std::unique_ptr<TRv7QTXEntryFrm> OpenRecorded()
    {
        auto frame = Open();
        frame->FOnSubmitOrder = [this](QObject *, TtolvOrder *o) {
            handed << Handed{o->Account,
                             o->Symbol,
                             o->Exch,
                             o->OrderSource,
                             o->Side,
                             int(o->Quantity),
                             o->OrderFlags,
                             o->OpenClose,
                             double(o->Price),
                             o->OptionValue("PopupID"),
                             o->OptionValue("IdentifyID"),
                             o->OptionValue("Original"),
                             o->OptionValue("CloseMode")};
            return accept;
        };
        return frame;
    }
    void Entitle(const QStringList &rights)
    {
        for (const QString &right : rights)
            c.login.session.EntitlementTable().Add(right.toUpper(), std::make_unique<TCustomRecord>(right));
    }
};

template <class T>
T *Child(QWidget &frame, const char *name)
{
    return frame.findChild<T *>(QString::fromLatin1(name));
}

// Account, symbol (left as typed), quantity and side (0 buy, 1 sell, -1
// none) as the user enters them.
inline void Fill(TRv7QTXEntryFrm &frame, const QString &account, const QString &symbol, int quantity, int side)
{
    frame.edtAcct->setText(account);
    frame.edtAcctExit();
    frame.SymbolEdit->SetSymbolText(symbol);
    frame.SymbolEditExit();
    frame.edtQty->SetValue(quantity);
    auto *buy = Child<QRadioButton>(frame, "rbBuy");
    auto *sell = Child<QRadioButton>(frame, "rbSell");
    if (side == 0)
        buy->setChecked(true);
    else if (side == 1)
        sell->setChecked(true);
    else {
        for (QRadioButton *b : {buy, sell}) {
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
        frame.FSide = -1;
    }
}

// The scheme's entry and price colours, as a deployment's profile gives them.
inline void SetScheme()
{
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString scheme = config->GetStrValue(QStringLiteral("Preference"), QStringLiteral("Color"));
    const char *values[][2] = {
        {"coEntryInactiveBground", "$00FFFFFF"}, {"coEntryActiveBground", "$00E0FFFF"},
        {"coBuyColorBground", "$00A00000"},      {"coBuyColorFground", "$00FFFFFF"},
        {"coSellColorBground", "$000000B0"},     {"coSellColorFground", "$00FFFFFF"},
        {"coFormInactive", "clBtnFace"},
    };
    for (const auto &[key, value] : values)
        config->StoreIniValue(scheme, QString::fromLatin1(key), QString::fromLatin1(value));
    TRv7ColorManager::GetInstance()->UpdateColor();
}

} // namespace orderentrytest
