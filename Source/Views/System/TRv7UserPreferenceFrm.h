#pragma once
// The user's settings dialog (Tools, "User Preference"): eight pages of
// preferences read from the user configuration, written back on Confirm
// (only what changed, plus the few keys written every time), and announced
// to the rest of the client on the application event bus, one channel per
// kind of change. It also exports the user's file or all settings, imports
// a settings file (which applies at once) and opens the lot-size warning
// editor.
//
// The registered prototype loads nothing; each opening clones an instance
// that loads everything once. Cancel writes nothing.
//
// Main thread only.
#include "Source/Views/TFrameRv7Base.h"
#include "platform/Colors.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace Ui {
class TRv7UserPreferenceFrm;
}
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

class TRv7UserPreferenceFrm : public TFrameRv7Base
{
    Q_OBJECT
public:
    // The event slots, in the order a recovery fires them.
    enum TEventSlot {
        esColorUpdate,
        esPLCostUpdate,
        esQtySizeUpdate,
        esCopyPriceDoubleClickUpdate,
        esSoundUpdate,
        esClosePosModelUpdate,
        esOrderEntryPrefUpdate,
        esMessagePopupPrefUpdate,
        esOBCommPrefUpdate,
        esOBChildOrdPreUpdate,
        esOBAutoFilterUpdate,
        esCopyPriceStyleUpdate,
        esSpecialBrokerIDUpdate,
        esMktQtyGrpBtnUpdate,
        esAcctPreferenceUpdate,
        esShowCashClienInMCWUpdate,
        esShowAllMCRecordInMMUpdate,
        esDataPrecisionUpdate,
        esFlashUpdate,
        // Not fired by a recovery.
        esLangUpdate,
        esMktDataColorStyleUpdate,
        esAcctInfoStyleUpdate,
        esLMEPosPrfUpdate,
        esOtherSettingUpdate,
        esSlotCount
    };
    using TEventHandler = std::function<void(void *)>;

    // The 15 sound events, in the order of their keys.
    enum TSoundEvent {
        seCompOrder,
        seInacOrder,
        seRejOrder,
        seTradeArrive,
        seManTradeArrive,
        seOrderSent,
        seNewRequest,
        seOtherCompOrder,
        sePositionAlert,
        seRiskAlert,
        sePriceAlert,
        sePlaceOrderAlert,
        seCompOpenLong,
        seCompOpenShort,
        seCompClose,
        seSoundCount
    };
    static const char *SoundKey(int event);

    explicit TRv7UserPreferenceFrm(QWidget *owner = nullptr);
    ~TRv7UserPreferenceFrm() override;

    TBorderIcons GetBorderIcons() const override { return 0; }
    QString GetFrameName() const override { return QStringLiteral("User Preference"); }
    std::uint8_t GetFrameCategory() const override { return 9; }
    int GetFrameGroupIndex() const override { return 0; }
    int GetFrameMenuItemIndex() const override { return 0; }
    QString GetMenuCaption() const override { return tr("User Preference"); }
    QString GetTitleCaption() const override { return tr("User Preference"); }
    bool GetIsDialog() const override { return true; }
    QRect GetDefaultSize() const override { return {0, 0, 460, 587}; }
    QString GetRequireEntitlement() const override { return QString(); }
    bool GetIsVisible() const override { return true; }
    bool GetIsSizable() const override { return false; }
    TFormPosition GetParentFormPosition() const override { return TFormPosition::MainFormCenter; }
    TFrameRv7Base *Clone() override;
    void SetupParam(const QStringList &params) override;

    void LoadConfig();
    void SaveConfig();
    void ReCoverSettings();
    void initialWarningSettingPage();
    void InitialSoundpath();
    void UpdateColor();

    // A slot that holds nothing is skipped (Clone fills them all).
    void SetEventSlot(TEventSlot slot, TEventHandler handler);
    const TEventHandler &EventSlot(TEventSlot slot) const { return m_slots[slot]; }

    // --- Form events.
    void btnConfirmClick();
    void btnCancelClick();
    void btnExportPreferenceClick();
    void btnExportAllIniFileClick();
    void btnImportPreferenceClick();
    void btnMoreSettingClick();
    void cbColorSchemaChange();
    void cbSoundStyleChange();
    void ExecutePlaySoundAction(QAbstractButton *button);
    void ColorButtonClick(QPushButton *button);
    // The edit checks on leaving a field; false when the text was refused
    // (its message shown, the text selected for retyping).
    bool LotSizeExit(QLineEdit *edit);
    bool editPriceExit();
    bool eAutoLockIntervalExit();

    // Display text of a scheme's section name and back.
    static QString SchemeDisplayText(const QString &section);
    static QString SchemeSectionName(const QString &display);

    // The scheme whose colours the buttons show.
    const QString &WorkingScheme() const { return m_workingScheme; }
    // The file of a sound event.
    const QString &SoundFile(int event) const { return m_soundFiles[event]; }
    // The colour a colour button shows.
    static platform::TColor ButtonColor(const QPushButton *button);
    static void SetButtonColor(QPushButton *button, platform::TColor color);

    // The session's bond choices: -2 not read yet, -1 off, else the index.
    static int SessionBondStyle;
    static int SessionBondDenominator;

    Ui::TRv7UserPreferenceFrm *Form() const { return ui.get(); }
    QTabWidget *pcSetting() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    struct ColorKey {
        QPushButton *button;
        const char *key;
    };
    struct BoolKey {
        QCheckBox *box;
        const char *key;
        bool negated;
    };
    std::vector<ColorKey> ColorKeys() const;
    void LoadColorButtons();
    void LoadMessagePopup();
    void LoadOrderEntries();
    void LoadOrderBook();
    void LoadMarket();
    void LoadAccount();
    void LoadDataFormat();
    void LayoutByWorkMode();
    void WireForm();

    // Savers answer whether anything that counts as a change was written.
    bool SaveScheme();
    bool SaveBoolKeys(const std::vector<BoolKey> &keys);
    bool SaveMessagePopup();
    bool SaveOrderEntries();
    bool SaveOrderBook();
    void SaveMarket();
    bool SaveAccount();
    bool SaveDataFormat();
    // A switch with its value: while on, the check key is written and the
    // value when it differs (compared without regard to case); turned off
    // from on, the check is written off and the value reset.
    bool SaveSwitched(QCheckBox *box, const char *checkKey, const char *valueKey, const QString &value,
                      const QString &reset);
    void Fire(TEventSlot slot);
    void Export(const QString &offeredName, bool all);
    void Refuse(QLineEdit *edit, const QString &message, bool error = false);
    void MoveBelow(QWidget *hidden, QGroupBox *group);

    std::unique_ptr<Ui::TRv7UserPreferenceFrm> ui;
    QString m_workingScheme;
    QFont m_font;
    std::array<QString, seSoundCount> m_soundFiles;
    bool m_plCostOffered = false;
    QString m_plKind = QStringLiteral("TodayPL");
    // Shown confirmation boxes, in page order.
    std::vector<std::pair<QString, QCheckBox *>> m_warnList;
    std::array<TEventHandler, esSlotCount> m_slots;
};
