#pragma once
// The alerter's tests: one configuration per program (its colour scheme),
// the sound profiles in the custom-settings file, the session of "alice"
// (session id "S1") and her profile (own accounts "AC1" and "AC1B"), the
// order store installed, settings by key, a fixed clock, and recorders of
// everything the alerter shows and plays: completed windows, error
// windows, message boxes, sounds and flashes, written down in one list in
// the order they happened.
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Records/TexchOrder.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Orders/TAlerter.h"
#include "Source/Orders/TOrderDialogSeam.h"
#include "Source/Orders/TSoundAlert.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "platform/MessageSeam.h"
#include "platform/SoundSeam.h"
#include "tests/support/EventLoop.h"

#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

#include "tests/support/QtPrinters.h"

namespace alerttest {

using Settings = QHash<QString, QString>;

// "key=value;key=value".
inline Settings Parse(const char *text)
{
    Settings s;
    for (const QString &item : QString::fromLatin1(text).split(';', Qt::SkipEmptyParts))
        s.insert(item.section('=', 0, 0), item.section('=', 1));
    return s;
}

// The main file and the sound profiles of every alerter test program.
inline const char *MainFile()
{
    return "[CLIENT APP]\nConnectionMode=0\ncolor=Scheme1\n"
           "[Scheme1]\ncoOrdBkBuyRowBground=$00FFE0C0\ncoOrdBkSellRowBground=$00C0C0FF\n"
           "coAlerterBground=$0000FFFF\ncoAlerterFontColor=$00000080\ncoAlerterCapFontColor=$000000FF\n";
}
inline const char *SoundProfiles()
{
    return "[DefaultSound]\nCompOrderSound=sound\\comp.wav\nTradeArriveSound=sound\\trade.wav\n"
           "OtherCompOrderSound=sound\\other.wav\nCompOpenLongSound=sound\\default-long.wav\n"
           "[Style1]\nCompOpenLongSound=sound\\long.wav\nCompOpenShortSound=.\\sound\\short.wav\n"
           "CompCloseSound=sound\\close.wav\n";
}

// The login: session, profile, order store; the sound style "Style1".
struct Login {
    TRv7TestingSessionModel session;
    explicit Login(int mode = cmDBMode)
    {
        // The application profile installs its own work mode when it is
        // first made: made now, so that the mode set here stays.
        TRv7ApplicationProfile::GetInstance();
        SetRv7ConnectionModeSource([mode] { return mode; });
        session.LoginID = "alice";
        session.SessionID = "S1";
        session.Password = "pw1";
        session.OperatorCode = "I";
        TRv7BaseSessionModel::SetInstance(&session);
        TiUserProfile *profile = TiUserProfile::Create("alice", "");
        profile->SelfAccount = "AC1";
        profile->SecondAccount = "AC1B";
        profile->CustomSections.clear();
        TUserProfile::setInstance(profile);
        TUserConfigMgr::GetInstance()->StoreIniValue("Preference", "sound", "Style1");
    }
    ~Login()
    {
        TUserProfile::setInstance(nullptr);
        TRv7BaseSessionModel::SetInstance(nullptr);
        SetRv7ConnectionModeSource({});
    }
};

// Writes down windows, boxes, sounds and flashes in one transcript.
class Recorder : public TOrderDialogSeam
{
public:
    Recorder()
        : m_seam(this)
        , m_boxes([this](platform::MessageRequest &r) {
            seen << "box:" + r.text;
            return int(platform::mrOk);
        })
        , m_sounds([this](const QString &path) {
            seen << "sound:" + QFileInfo(path).fileName();
            return true;
        })
    {
        TSoundAlert::SetInstance(&player);
    }
    ~Recorder() override { TSoundAlert::SetInstance(nullptr); }

    void OrderCompletedWindow(const TOrderCompletedRequest &r) override
    {
        completed << r;
        seen << "completed:" + r.orderNo;
        if (onWindow)
            onWindow();
    }
    int OrderErrorWindow(const TOrderErrorRequest &r) override
    {
        errors << r;
        seen << "error:" + r.orderNo + ':' + r.text;
        if (onWindow)
            onWindow();
        return errorAnswer;
    }

    QStringList seen;
    QList<TOrderCompletedRequest> completed;
    QList<TOrderErrorRequest> errors;
    int errorAnswer = kOrderErrorNoChoice;
    // Runs inside each window while it is "open".
    std::function<void()> onWindow;
    TSoundAlert player;

private:
    TScopedOrderDialogSeam m_seam;
    platform::ScopedMessageResponder m_boxes;
    platform::ScopedSoundPlayer m_sounds;
};

// An alerter with its settings, clock and flash hook, the store installed,
// and the recorder.
struct World {
    Login login;
    TTOLVOrderList store;
    Settings settings;
    Recorder rec;
    std::unique_ptr<TAlerter> alerter;
    QTime now{10, 0, 20};

    explicit World(Settings s = {}, int mode = cmDBMode)
        : login(mode)
        , settings(std::move(s))
    {
        // The colour scheme of the main file.
        if (!settings.contains("color"))
            settings.insert("color", "Scheme1");
        TTOLVOrderBaseList::SetInstance(&store);
        TTOLVOrderList::setInstance(&store);
        Make();
    }
    ~World()
    {
        alerter.reset();
        TTOLVOrderList::setInstance(nullptr);
        TTOLVOrderBaseList::SetInstance(nullptr);
    }
    // (Re)makes the alerter from the settings.
    void Make()
    {
        alerter.reset();
        alerter = std::make_unique<TAlerter>([this](const QString &, const QString &key) { return settings.value(key); });
        alerter->Clock = [this] { return now; };
        alerter->FlashTaskBar = [this] { rec.seen << "flash"; };
    }
    // Hands one record to the alerter and lets the deferred windows open;
    // answers everything that happened.
    QStringList Send(TPublishedRecord *record, std::uint8_t kind)
    {
        rec.seen.clear();
        alerter->receiveMessage(record, kind);
        Settle();
        return rec.seen;
    }
    void Settle()
    {
        EXPECT_TRUE(testsupport::WaitUntil([&] { return alerter->PendingAlerts() == 0; }));
        testsupport::Pump(1);
    }
};

inline std::unique_ptr<TtolvOrder> Order(const QString &pairs)
{
    return TtolvOrder::CreateFromCommand("image|" + pairs);
}
inline std::unique_ptr<TexchOrder> ExchOrder(const QString &pairs)
{
    return TexchOrder::CreateFromCommand("image|" + pairs);
}
inline std::unique_ptr<TtolvTrade> Trade(const QString &pairs)
{
    return TtolvTrade::CreateFromCommand("image|" + pairs);
}

} // namespace alerttest
