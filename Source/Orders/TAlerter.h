#pragma once
// The alerter turns order events into what the user sees and hears: a
// window when one of the user's orders is completed, sounds for completed
// orders and trades, a flash of the task-bar button on trades, and boxes or
// the error window for rejected orders, order errors and sub-order errors.
//
// Everything arrives through receiveMessage (record, kind): the main window
// registers it on the order store (kind 0) and the manual-trade channel
// (kind 3), on the alert control (kind 1, errors) and its MFTS error channel
// (kind 2). The record's class, the kind and the alert mask pick the route.
// The i-Mode and AE-Mode alerters derive from this class and reach its
// settings, sound files, tables and helpers.
//
// Boxes never open inside the event: a modal box there would run an event
// loop inside the store's notification and hold every later update. The
// alerter decides and de-duplicates at the event, copies what the box will
// show, and opens its boxes and windows after the notification has
// returned, one after the other in arrival order, while the store goes on
// merging. When more boxes wait than a user can answer one by one (a burst
// of rejects), they open as one box that lists the first of them and
// counts the rest. Sounds and the flash never wait and happen at the event.
// While the screen is locked (TScreenLockGate) the boxes and windows wait
// for the unlock: they show orders, and a modal one would come over the
// unlock dialog and take its input.
//
// Main thread only; the alerter lives for the session.
#include "Source/Orders/TAlertWindowRequests.h"
#include "Source/Orders/TOrderActionSettings.h"
#include "Source/Orders/TOrderStoreChange.h"
#include "platform/MessageSeam.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTime>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class TFormatter;
class TOrderActionControl;
class TPublishedRecord;
class TTOLVOrderBaseList;
class TexchOrder;
class TtolvOrder;
class TtolvTrade;

// The settings the alerter reads when it is made ("CLIENT APP" unless
// "Preference" is named). The short-sell, submit-anyway, approve, confirm
// and odd-lot switches are kept for the order actions; the alerter itself
// does not test them.
struct TAlerterSettings
{
    // "CompPopup" ("Preference"); read again on "CID_MESSAGEPOPUPPREF".
    bool CompPopup = false;
    // "orderErrorAlert", "exchErrorAlert": on unless they start with N.
    bool OrderErrorAlert = true;
    bool ExchErrorAlert = true;
    // "TradeSoundMode": 0 own trades, 1 trades of orders the user last
    // handled, 2 either.
    int TradeSoundMode = 0;
    bool ShortSellSkip = false;
    // Forced off in the Marvo edition ("positionView").
    bool SubmitAnyway = false;
    bool NeedShowApproveDialog = true;
    bool NeedShowConfirmDialog = true;
    bool SkipSubErrBySessionID = false;
    // Order alerts of inactive orders (status 5) too.
    bool NeedShowINACAlertBox = true;
    // Seconds; 0 is no limit.
    int PopupTime = 0;
    int CompSoundTime = 0;
    bool SubmitAsOddlotDefaultCancel = false;
    bool TradeFlash = false;

    static TAlerterSettings Read(const TOrderSettingReader &reader);
};

class TAlerter : public QObject
{
public:
    // The alert mask: one bit per kind of event.
    enum TAlertMaskBit : std::uint8_t {
        amOrder = 1,          // order, kind 0: dispatchOrder
        amOrderError = 2,     // order, kind 1: dispatcherrorOrder
        amExchOrder = 4,      // sub-order, kind other than 1
        amExchOrderError = 8, // sub-order, kind 1
        amTrade = 16,         // trade: dispatchTrade
        amMFTSError = 32,     // order, kind 2 (error of the MFTS service)
        amAll = 63,
    };
    // The kinds, named by where the main window registers receiveMessage.
    enum TAlertKind : std::uint8_t { akOrderStore = 0, akAlertControl = 1, akMFTSError = 2, akManualTrade = 3 };

    // Reads its settings through the reader (default: the application
    // profile's "CLIENT APP" and the user's "Preference"), its sound files
    // from the user profile, and listens on the event bus for changes of
    // either.
    explicit TAlerter(TOrderSettingReader reader = {}, QObject *parent = nullptr);
    ~TAlerter() override;
    TAlerter(const TAlerter &) = delete;
    TAlerter &operator=(const TAlerter &) = delete;

    // --- events
    // The single entry point: data is an order, sub-order or trade of the
    // store or the alert control, kind its source.
    virtual void receiveMessage(TPublishedRecord *data, std::uint8_t kind);
    // A change of the order store (kind akOrderStore); a removal alerts nothing.
    void receiveChange(const TOrderStoreChange &change);
    virtual void dispatchOrder(TtolvOrder *order);
    virtual void dispatcherrorOrder(TtolvOrder *order);
    virtual void dispatchTrade(TtolvTrade *trade);
    // A "sendmessage" line of the trading server: its attribute 160 in an
    // information box.
    virtual void ProcessSettlement(const QString &line);
    // The order action control calls it before it sends; nothing to do.
    void activateErrorHandle() {}
    // A server's general error: its box opens after the running handler,
    // in turn with the alerter's other boxes.
    void ShowErrorBox(const QString &text);

    // --- settings
    const TAlerterSettings &Settings() const { return m_settings; }
    void updatePopUp();
    void updateSound();
    // The event kinds that alert (TAlertMaskBit); all at first.
    std::uint8_t AlertMask = amAll;
    // The user whose MFTS errors are shown; this class never sets it, the
    // alerter of a work mode that needs the alert does. Unset: none shown.
    void SetMFTSUser(const QString &user) { m_mftsUser = user; }
    const QString &MFTSUser() const { return m_mftsUser; }

    // --- the order action control: its submitted-order list (numbers
    // awaiting a change or cancel reply, which count as the user's in the
    // sub-order tests and leave the list when their order is completed or
    // cancelled) and its error reply, which carries out the user's choice
    // in the error window. Borrowed: detach (nullptr) before the control
    // goes.
    void AttachOrderActions(TOrderActionControl *control) { m_actions = control; }

    // --- the windows and texts
    // Shown once per order number for the session.
    void PopUpOrderCompletedInfoBox(TtolvOrder *order);
    void PopupOrderErrorMsg(TtolvOrder *order);
    // For each price the order's completed trades were done at (sorted by
    // the price's text): the formatted price + " @ " + the quantity + CR LF.
    void getTradeMsg(const TtolvOrder *order, QString &text) const;
    QString getTradeMsg(const TtolvOrder *order) const;
    // "hh:mm:ss" (read from the end of the trimmed text) in seconds; 0 for
    // an empty text, a part that is not a number counts 0.
    static int getSecond(const QString &text);
    // The order's error text: the reject code's text when its codes (39,
    // 464) have one, else the order's own text.
    static QString OrderErrorText(const TtolvOrder &order);

    // Boxes and windows waiting to open.
    int PendingAlerts() const { return int(m_pending.size()); }
    // More boxes than this waiting open as one box; it lists at most
    // MergedListed of them.
    static constexpr int MergeAbove = 3;
    static constexpr int MergedListed = 10;

    // Where the time of day comes from (tests).
    std::function<QTime()> Clock = [] { return QTime::currentTime(); };
    // Flashes the main window's task-bar button (tests watch it).
    std::function<void()> FlashTaskBar;

protected:
    // --- for the work-mode alerters
    struct SoundFiles
    {
        QString CompOrder, TradeArrive, OtherCompOrder, CompOpenLong, CompOpenShort, CompClose;
    };
    const SoundFiles &Sounds() const { return m_sounds; }
    // "CompOrdSound" and "OtherCompOrdSound" ("Preference").
    bool CompOrdSound = false;
    bool OtherCompOrdSound = false;

    // The completed-order window of one of the user's orders: with
    // "CompPopup" on, for a completed order whose execution time lies
    // within "PopupTime" seconds of now (any time when 0). The caller
    // decides whose order it is.
    void CompletedPopUpInTime(TtolvOrder *order);
    // True when the text was not yet alerted for that number (and now is).
    bool FirstAlertOf(const QString &number, const QString &text);
    // True the first time an order is seen completed: a filled order is
    // reported again (its trades, a remark), and its sound plays once.
    bool FirstCompletionOf(const QString &number);
    // The text last alerted per order or sub-order number.
    const QHash<QString, QString> &ShownTexts() const { return m_shownTexts; }
    // Plays the file through the installed sound player.
    static void PlaySound(const QString &file);
    // Opens box after the running notification, after the boxes before it.
    // A box with a summary (its text in one line or a few) may be merged
    // with others that wait (type: the most severe of them is the merged
    // box's); one without (a window that does not wait) never is.
    void Defer(std::function<void()> box, const QString &summary = QString(),
               platform::MsgDlgType type = platform::MsgDlgType::Error);
    // A "Preference" switch read now.
    bool PreferenceOn(const char *key) const;
    // The login's ids.
    static QString LoginId();
    static QString SessionId();
    static QString OwnUserId();
    // Seconds of the order's execution time of day; nullopt when it is
    // empty or does not read as a time.
    static std::optional<int> ExecutionSeconds(const TtolvOrder &order);
    bool InSubmittedList(const QString &orderNo) const;

private:
    void ExchOrderAlert(TexchOrder *exchOrder);
    void ExchOrderErrorAlert(TexchOrder *exchOrder);
    void MFTSErrorAlert(TtolvOrder *order);
    bool OwnsExchOrder(const TexchOrder &exchOrder) const;
    void CompletedSound(const TtolvOrder &order, bool own, int localSeconds, const QString &local);
    void ShowPending();
    static TTOLVOrderBaseList *Store();

    TOrderSettingReader m_reader;
    TAlerterSettings m_settings;
    SoundFiles m_sounds;
    std::unique_ptr<TFormatter> m_formatter;
    QHash<QString, QString> m_shownTexts;
    QSet<QString> m_shownPopups;
    QSet<QString> m_completedSounds;
    QString m_mftsUser;
    TOrderActionControl *m_actions = nullptr;
    struct Pending {
        std::function<void()> open;
        QString summary;
        platform::MsgDlgType type;
    };
    // Opens one box for every mergeable one waiting; false when there are
    // too few to merge.
    bool ShowMerged();
    std::deque<Pending> m_pending;
    bool m_showing = false;
    bool m_posted = false;
    // The boxes wait for the screen lock's unlock.
    bool m_waitsForUnlock = false;
};
