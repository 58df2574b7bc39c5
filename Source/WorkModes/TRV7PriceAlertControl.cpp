/*
 * Carries alert commands from the views to the model and turns the model's trigger records into
 * popups and sounds. The model calls processTriggerAlert through OnTrigger; the record is shown at
 * once, and if firings are left it waits in a pending list that a timer works off, with all popups
 * of one tick joined in one text. The records belong to the model and are only borrowed, so the
 * list is dropped unread once the model has gone. Constructor and destructor bind and unbind the
 * callback, which makes the order of replacing one engine by another matter.
 */
#include "Source/WorkModes/TRV7PriceAlertControl.h"

#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Events/TScreenLockGate.h"
#include "Source/Core/Text/TResourceText.h"
#include "Source/Orders/TSoundAlert.h"
#include "Source/WorkModes/TAlertMessageWindow.h"
#include "Source/WorkModes/TPriceAlertObj.h"
#include "Source/WorkModes/TRV7PriceAlertModel.h"
#include "tolvlib/tolvLog.h"

#include <algorithm>
#include <memory>

namespace {

constexpr const char *kTexts = "TRV7PriceAlertControl";
constexpr TResourceText kPriceAlert{kTexts, "Price Alert"};
constexpr TResourceText kRiskAlert{kTexts, "Risk Alert"};
constexpr TResourceText kPositionAlert{kTexts, "Position|Order Alert"};
const QString kSoundChannel = QStringLiteral("CID_SOUNDUPDATE");
const QString kCRLF = QStringLiteral("\r\n");

// Holds the one engine; made on first use, so it does not depend on the order in which other
// statics are set up.
std::unique_ptr<TRV7PriceAlertControl> &Slot()
{
    static std::unique_ptr<TRV7PriceAlertControl> engine;
    return engine;
}

// An action may belong to this set and to the one of PlaysSound: atPopupNSound does, so one firing
// then gives both the text and the sound.
bool Pops(std::uint8_t action)
{
    return action == TPriceAlertObj::atPopUpMsg || action == TPriceAlertObj::atPopupNSound;
}

bool PlaysSound(std::uint8_t action)
{
    return action == TPriceAlertObj::atSound || action == TPriceAlertObj::atPopupNSound;
}

} // namespace

QString TAlertSounds::For(int alertType, bool placeOrder) const
{
    QString chosen;
    switch (alertType) {
    case TPriceAlertObj::tyPrice: chosen = Price; break;
    case TPriceAlertObj::tyRisk: chosen = Risk; break;
    case TPriceAlertObj::tyPosition: chosen = placeOrder ? PlaceOrder : Position; break;
    default: break;
    }
    // An empty setting falls back straight to the general sound: an order alert without its own
    // file does not try Position first. The result is still empty when no general sound is set.
    return chosen.isEmpty() ? Alert : chosen;
}

TRV7PriceAlertControl *TRV7PriceAlertControl::GetInstance()
{
    // Asking for the model's instance also makes the model if there is none yet.
    if (!Slot())
        Slot() = std::make_unique<TRV7PriceAlertControl>(TRV7PriceAlertModel::GetInstance());
    return Slot().get();
}

void TRV7PriceAlertControl::FreeInstance()
{
    Slot().reset();
}

void TRV7PriceAlertControl::SetInstance(std::unique_ptr<TRV7PriceAlertControl> engine)
{
    // The engine going unbinds its model's trigger callback, which may be
    // the new engine's model too: bind it again once the old one is gone.
    Slot().reset();
    Slot() = std::move(engine);
    // The raw pointer in the callback holds because the engine's destructor clears OnTrigger. With
    // a null engine nothing is bound, and the next GetInstance makes a default one.
    if (TRV7PriceAlertControl *now = Slot().get(); now && now->m_model)
        now->m_model->OnTrigger = [now](TTriggerRecord *record) { now->processTriggerAlert(record); };
}

TRV7PriceAlertControl::TRV7PriceAlertControl(TRV7PriceAlertModel *model, TSoundReader sounds)
    : m_model(model), m_reader(std::move(sounds))
{
    if (!m_reader)
        m_reader = [](const QString &key) {
            // The profile is looked for at each read, so an engine made before the user's profile
            // is installed finds the sounds at a later UpdateSound.
            return TUserProfile::IsInstalled() ? TUserProfile::GetInstance()->getCustomSound(key) : QString();
        };
    PlayFile = [](const QString &file) {
        if (TSoundAlert *player = TSoundAlert::GetInstance())
            player->PlayAlert(file);
    };
    // Must follow the default for m_reader above, since calling an empty std::function throws. The
    // channel reports later changes; the first values have to be fetched here.
    UpdateSound();
    TRv7EventMgr::GetInstance()->RegisterChannelizedCallback(
        kSoundChannel, [this](void *, void *) { UpdateSound(); }, this, this);
    if (m_model)
        m_model->OnTrigger = [this](TTriggerRecord *record) { processTriggerAlert(record); };
    // The timer is set up but not started: it runs only while records are pending.
    m_timer.setInterval(kRepeatInterval);
    connect(&m_timer, &QTimer::timeout, this, &TRV7PriceAlertControl::AlertTimer);
}

TRV7PriceAlertControl::~TRV7PriceAlertControl()
{
    TRv7EventMgr::GetInstance()->RemoveChannelizedCallback(kSoundChannel, this);
    // The callback holds this engine's address and would be called on a dead object otherwise.
    // m_model is null by itself if the model went first.
    if (m_model)
        m_model->OnTrigger = nullptr;
}

// --- the views' commands

bool TRV7PriceAlertControl::AddAlert(const TPriceAlertObj *alert, QString &id)
{
    // With no model the answer is false and id is left as it was. The other commands then do
    // nothing.
    return m_model && m_model->HandleAddAlert(alert, id);
}

void TRV7PriceAlertControl::ChangeAlert(const TPriceAlertObj &alert)
{
    if (m_model)
        m_model->HandleChgAlert(alert);
}

void TRV7PriceAlertControl::DeletAlert(const TPriceAlertObj &alert)
{
    if (m_model)
        m_model->HandleDeleteAlert(alert);
}

void TRV7PriceAlertControl::RunAlert(const TPriceAlertObj &alert)
{
    if (m_model)
        m_model->HandleRunAlert(alert);
}

void TRV7PriceAlertControl::RunAllAlert()
{
    if (m_model)
        m_model->HandleRunAllAlert();
}

void TRV7PriceAlertControl::StopAlert(const TPriceAlertObj &alert)
{
    if (m_model)
        m_model->HandleStopAlert(alert);
}

void TRV7PriceAlertControl::StopAllAlert()
{
    if (m_model)
        m_model->HandleStopAllAlert();
}

void TRV7PriceAlertControl::SaveDataToFile()
{
    if (m_model)
        m_model->SaveDataToFile();
}

// --- taking records

QString TRV7PriceAlertControl::Header(const TPriceAlertObj &alert)
{
    // An alert of another type keeps an empty kind, so number 7 would read "[ 7]".
    QString kind;
    switch (alert.Type) {
    case TPriceAlertObj::tyPrice: kind = kPriceAlert.Fetch(); break;
    case TPriceAlertObj::tyRisk: kind = kRiskAlert.Fetch(); break;
    case TPriceAlertObj::tyPosition: kind = kPositionAlert.Fetch(); break;
    default: break;
    }
    return u'[' + kind + u' ' + alert.Id + u']' + kCRLF;
}

QString TRV7PriceAlertControl::PopupText(const TPriceAlertObj &alert, const TTriggerRecord &record) const
{
    QString text = Header(alert) + record.Text;
    if (!alert.Remark.isEmpty())
        text += kCRLF + alert.Remark;
    return text;
}

void TRV7PriceAlertControl::TakeAlert(TTriggerRecord *record)
{
    // The record carries only the id. A listener that ran before this may have deleted the alert,
    // and then nothing is shown or played.
    const TPriceAlertObj *alert = m_model ? m_model->GetRecordByID(record->AlertId) : nullptr;
    if (!alert)
        return;
    if (Pops(alert->Action))
        PopUpAlertMsg(PopupText(*alert, *record));
    if (PlaysSound(alert->Action))
        PlaySoundAlert(*alert, *record);
}

void TRV7PriceAlertControl::processTriggerAlert(TTriggerRecord *record)
{
    if (!record)
        return;
    TakeAlert(record);
    // A count of 3 drops to 2 here and the record waits for two ticks; a count of 1 drops to 0 and
    // is done. Order records come with 0 and so are taken once. The search keeps a record from
    // standing in the list twice and being counted down twice per tick.
    if (--record->RepeatCount > 0 && std::find(m_pending.begin(), m_pending.end(), record) == m_pending.end())
        m_pending.push_back(record);
    // A running timer is not restarted, so a record that joins between ticks has its first repeat
    // in less than the full interval.
    if (!m_pending.empty() && !m_timer.isActive())
        m_timer.start();
}

void TRV7PriceAlertControl::AlertTimer()
{
    if (!m_model) {
        // The records went with the model.
        m_pending.clear();
        m_timer.stop();
        return;
    }
    QString combined;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        TTriggerRecord *record = *it;
        if (record->RepeatCount > 0) {
            // The count goes down even when the alert has been deleted meanwhile, so its record
            // still leaves the list.
            --record->RepeatCount;
            if (const TPriceAlertObj *alert = m_model->GetRecordByID(record->AlertId)) {
                if (Pops(alert->Action))
                    combined += PopupText(*alert, *record) + kCRLF + kCRLF;
                // Texts are gathered for one window, but sounds are played for each record in
                // turn.
                if (PlaysSound(alert->Action))
                    PlaySoundAlert(*alert, *record);
            }
        }
        if (record->RepeatCount <= 0)
            it = m_pending.erase(it);
        else
            ++it;
    }
    if (!combined.isEmpty()) {
        // A repeat takes the place of the text showing; under the screen
        // lock it joins the texts that wait for the unlock instead.
        TAlertMessageWindow *window = TScreenLockGate::MustWait() ? nullptr : TAlertMessageWindow::Existing();
        if (window && window->IsShowing()) {
            window->ResetTime();
            window->HideWindow();
        }
        PopUpAlertMsg(combined);
    }
    if (m_pending.empty())
        m_timer.stop();
}

void TRV7PriceAlertControl::PopUpAlertMsg(const QString &text)
{
    tolvLogMsg(QStringLiteral("Popup message,Alert trigger:%1").arg(text), tolvLogInfo);
    // Shown under the screen lock, the window would be hidden at once and
    // its seconds run out unseen: the text waits for the unlock, behind
    // whatever came before it.
    if (TScreenLockGate::MustWait()) {
        tolvLogMsg(QStringLiteral("Message waits for the unlock"), tolvLogInfo);
        // The text is captured by value because it is shown long after this call has returned.
        TScreenLockGate::Keep(this, [text] { TAlertMessageWindow::Show(text); });
        return;
    }
    TAlertMessageWindow::Show(text);
}

void TRV7PriceAlertControl::PlaySoundAlert(const TPriceAlertObj &alert, const TTriggerRecord &record)
{
    const QString file = m_sounds.For(alert.Type, record.IsPlaceOrder);
    tolvLogMsg(QStringLiteral("Play sound,Alert trigger:%1").arg(alert.Id), tolvLogInfo);
    // PlayFile can be replaced from outside, even by an empty function, hence the second test.
    if (!file.isEmpty() && PlayFile)
        PlayFile(file);
}

void TRV7PriceAlertControl::UpdateSound()
{
    // All five are read again on each change. An empty answer is kept as such and makes For use
    // the general sound.
    m_sounds.Alert = m_reader(QStringLiteral("AlertSound"));
    m_sounds.Position = m_reader(QStringLiteral("PositionAlertSound"));
    m_sounds.Risk = m_reader(QStringLiteral("RiskAlertSound"));
    m_sounds.Price = m_reader(QStringLiteral("PriceAlertSound"));
    m_sounds.PlaceOrder = m_reader(QStringLiteral("PlaceOrderAlertSound"));
}
