#pragma once
// The user alert engine: the one path between the alert views and the alert
// model. It forwards the views' commands to the model and takes every
// trigger record the model makes: the alert's text in the sliding message
// window, the sound of the alert's kind, and for alerts set to fire three
// times two repeats 3000 ms apart, the repeats due together in one text.
//
// Made by the first GetInstance (the alert views); until then the model's
// records are listed but not taken. Main thread only.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class TPriceAlertObj;
class TRV7PriceAlertModel;
class TTriggerRecord;

struct TAlertSounds
{
    QString Alert, Position, Risk, Price, PlaceOrder;
    // The file for an alert of this type: its kind's, else "AlertSound".
    QString For(int alertType, bool placeOrder) const;
};

class TRV7PriceAlertControl : public QObject
{
public:
    static constexpr int kRepeatInterval = 3000;
    // Reads one sound setting by key: the chosen scheme's, else
    // "DefaultSound"'s.
    using TSoundReader = std::function<QString(const QString &key)>;

    static TRV7PriceAlertControl *GetInstance();
    static void FreeInstance();
    // Makes this engine the one GetInstance gives (tests: an engine over a
    // model of their own); the one it replaces is freed.
    static void SetInstance(std::unique_ptr<TRV7PriceAlertControl> engine);

    explicit TRV7PriceAlertControl(TRV7PriceAlertModel *model, TSoundReader sounds = {});
    ~TRV7PriceAlertControl() override;

    bool AddAlert(const TPriceAlertObj *alert, QString &id);
    void ChangeAlert(const TPriceAlertObj &alert);
    void DeletAlert(const TPriceAlertObj &alert);
    void RunAlert(const TPriceAlertObj &alert);
    void RunAllAlert();
    void StopAlert(const TPriceAlertObj &alert);
    void StopAllAlert();
    void SaveDataToFile();
    // The model the commands go to; nullptr once it has gone.
    TRV7PriceAlertModel *Model() const { return m_model.data(); }

    void processTriggerAlert(TTriggerRecord *record);
    void TakeAlert(TTriggerRecord *record);
    void AlertTimer();
    void PopUpAlertMsg(const QString &text);
    void PlaySoundAlert(const TPriceAlertObj &alert, const TTriggerRecord &record);
    void UpdateSound();

    // "[Price Alert 7]" + CR LF and so on.
    static QString Header(const TPriceAlertObj &alert);
    const TAlertSounds &Sounds() const { return m_sounds; }
    int PendingCount() const { return int(m_pending.size()); }
    QTimer &RepeatTimer() { return m_timer; }
    // Plays a sound file (default: the installed sound player).
    std::function<void(const QString &file)> PlayFile;

private:
    QString PopupText(const TPriceAlertObj &alert, const TTriggerRecord &record) const;

    QPointer<TRV7PriceAlertModel> m_model;
    TSoundReader m_reader;
    TAlertSounds m_sounds;
    // Borrowed from the model, in the order they came.
    std::vector<TTriggerRecord *> m_pending;
    QTimer m_timer;
};
