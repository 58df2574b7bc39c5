/*
 * Lets the user view, change, export and import the stored preferences of the application. Clone
 * builds a ready form: it loads the configuration into the controls, binds the event slots and
 * adapts the layout to entitlements and connection mode. Edits stay in the controls until the
 * confirm button runs SaveConfig, which writes them to the shared TUserConfigMgr and fires a slot
 * for the kinds of change that other views listen for. An import goes the other way: the
 * configuration is replaced first, then the form is reloaded and the slots are fired without
 * comparing. The bond choices are held in statics shared by the instances, because they outlive
 * one opening of the form.
 */
#include "Source/Views/System/TRv7UserPreferenceFrm.h"

#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Orders/TSoundAlert.h"
#include "Source/Views/TFormChild.h"
#include "Source/Views/Orders/TQuantityEdit.h"
#include "Source/Views/TRv7Desktop.h"
#include "Source/Views/System/TRv7ColorManager.h"
#include "Source/Views/System/TRv7DetailSpecialColor.h"
#include "Source/Views/System/TRv7LotSizePriceWarningFr.h"
#include "platform/ColorSeam.h"
#include "platform/CommaText.h"
#include "platform/FileNameSeam.h"
#include "platform/IniFile.h"
#include "platform/NumberParse.h"
#include "tickpanes/RV7Dialogs.h"
#include "ui_TRv7UserPreferenceFrm.h"

#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <tuple>

// -2 means not read yet in this process, -1 means switched off, 0 or 1 is the chosen entry of the
// bond style list. LoadDataFormat fills it once and SaveDataFormat replaces it.
int TRv7UserPreferenceFrm::SessionBondStyle = -2;
// Uses the same -2 and -1 as the style above; 0 to 3 is a position in kDenominators, so 2 stands
// for a denominator of 64.
int TRv7UserPreferenceFrm::SessionBondDenominator = -2;

namespace {

const QString kRv7UserPreferenceFrmPreference = QStringLiteral("Preference");
const QString kRv7UserPreferenceFrmClientApp = QStringLiteral("CLIENT APP");
const QString kDefaultSound = QStringLiteral("DefaultSound");
// Indexed by the sound event number, so the order here must follow that enum. A new event needs
// its key at the matching place, or sounds are read under the wrong name.
const char *const kSoundKeys[] = {
    "CompOrderSound",     "InacOrderSound", "RejOrderSound",        "TradeArriveSound", "ManTradeArriveSound",
    "OrderSentSound",     "NewRequestSound", "OtherCompOrderSound", "PositionAlertSound", "RiskAlertSound",
    "PriceAlertSound",    "PlaceOrderAlertSound", "CompOpenLongSound", "CompOpenShortSound", "CompCloseSound",
};
// In this list and the two below, a position is also the index in the matching combo box. IndexOf
// turns stored text into an index and Pick turns it back, so reordering a list without its combo
// box changes what a choice means.
const char *const kSelectModes[] = {"Current", "First", "SELFORDER", "None"};
const char *const kSecondarySorts[] = {"S", "O", "R", "A"};
const char *const kSymbolLanguages[] = {"D", "E", "T", "S"};
// File names that Export refuses as a target, compared without regard to case.
const char *const kReservedFiles[] = {"TOLV.ini", "TOLVProfile.ini", "GlobalProfile.ini"};
constexpr int kConfirmStep = 22;
// Height of the confirmation group when seven rows are shown. initialWarningSettingPage takes
// kConfirmShrink off for each row that is missing, so five rows give 182 - 2 * 23 = 136.
constexpr int kConfirmGroupHeight = 182;
constexpr int kConfirmShrink = 23;

TUserConfigMgr *Cfg() { return TUserConfigMgr::GetInstance(); }
QString Pref(const char *key) { return Cfg()->GetStrValue(kRv7UserPreferenceFrmPreference, QLatin1String(key)); }
bool PrefBool(const char *key) { return Cfg()->GetBooleanValue(kRv7UserPreferenceFrmPreference, QLatin1String(key)); }
int PrefInt(const char *key) { return Cfg()->GetIntValue(kRv7UserPreferenceFrmPreference, QLatin1String(key)); }
// Empty text is neither yes here nor no in StartsNo. The choice between the two helpers therefore
// sets the default for a missing setting: off when tested with StartsYes, on when tested with
// !StartsNo.
bool StartsYes(const QString &v) { return !v.isEmpty() && (v[0] == u'Y' || v[0] == u'y'); }
bool StartsNo(const QString &v) { return !v.isEmpty() && (v[0] == u'N' || v[0] == u'n'); }

bool ParseInt(const QString &text, int &out) { return platform::ParseDelphiInt(text.trimmed(), out); }

// Position of the value in the list, ignoring case: "o" in kSecondarySorts gives 1. Unknown or
// empty text gives 0, so the first entry of a list doubles as its default.
int IndexOf(const char *const *list, int count, const QString &value)
{
    for (int i = 0; i < count; ++i)
        if (value.compare(QLatin1String(list[i]), Qt::CaseInsensitive) == 0)
            return i;
    return 0;
}

// The sound settings of the user profile: the profile's own reader once a
// user is logged in, else the same custom-settings file directly.
QString ProfileSetting(const QString &section, const QString &key)
{
    if (TUserProfile::IsInstalled())
        return TUserProfile::GetInstance()->getSetting(section, key);
    return platform::IniFile(TUserProfile::GetProfilePath(QStringLiteral("tolvProfile.ini"))).ReadString(section, key);
}

// Looks in the chosen sound style first and in the default style when that has no entry for the
// key. An empty "sound" preference counts as the default style from the start. The result may
// still be empty when neither section names a file.
QString CustomSound(const QString &key)
{
    const QString style = Pref("sound").isEmpty() ? kDefaultSound : Pref("sound");
    const QString own = ProfileSetting(style, key);
    return own.isEmpty() ? ProfileSetting(kDefaultSound, key) : own;
}

// Without a session nothing is entitled, so the rows that depend on it stay hidden.
bool Entitled(const char *name)
{
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    return session && session->CheckEntitlement(QLatin1String(name));
}

int WorkMode() { return TRv7ApplicationProfile::GetInstance()->ConnectionMode; }

// Positions match the entries of the denominator combo box. LoadDataFormat maps stored numbers
// back by hand, so a new value has to be added there as well.
const int kDenominators[] = {0, 32, 64, 128};
constexpr int kDefaultLockInterval = 15;

// Text must be passed as a QString. A plain character pointer converts to bool by a standard
// conversion and would pick the overload below, storing a flag in place of the text.
void Store(const char *key, const QString &value) { Cfg()->StoreIniValue(kRv7UserPreferenceFrmPreference, QLatin1String(key), value); }
void Store(const char *key, bool value) { Cfg()->StoreIniValue(kRv7UserPreferenceFrmPreference, QLatin1String(key), value); }
void Store(const char *key, int value) { Cfg()->StoreIniValue(kRv7UserPreferenceFrmPreference, QLatin1String(key), value); }

// Writes only on a difference and tells whether it wrote. Callers that collect several results put
// this call to the left of ||, because on the right it would be skipped as soon as an earlier
// value had changed.
bool StoreChanged(const char *key, bool value)
{
    if (PrefBool(key) == value)
        return false;
    Store(key, value);
    return true;
}

int IntOr(const QString &text, int fallback)
{
    int value = 0;
    return platform::ParseDelphiInt(text.trimmed(), value) ? value : fallback;
}

// Reverse of IndexOf. An index outside the list, such as the -1 of a combo box with no selection,
// gives the first entry.
QString Pick(const char *const *list, int count, int index)
{
    return QLatin1String(list[index >= 0 && index < count ? index : 0]);
}

} // namespace

// A number outside the enum gives an empty string rather than a null pointer, so the result can be
// used as text without a check.
const char *TRv7UserPreferenceFrm::SoundKey(int event)
{
    return event >= 0 && event < seSoundCount ? kSoundKeys[event] : "";
}

// Only builds and wires the form. The stored values come with LoadConfig, which has to run after
// WireForm so that the connected handlers react while the controls are filled.
TRv7UserPreferenceFrm::TRv7UserPreferenceFrm(QWidget *owner)
    : TFrameRv7Base(owner), ui(std::make_unique<Ui::TRv7UserPreferenceFrm>())
{
    ui->setupUi(this);
    ui->editStockPrice->SetLotSize(1);
    ui->editStockPrice->FocusColorEnabled = false;
    WireForm();
    UpdateColor();
}

// Defined here because deleting the generated form needs its complete type, which the ui header
// included above provides.
TRv7UserPreferenceFrm::~TRv7UserPreferenceFrm() = default;

QTabWidget *TRv7UserPreferenceFrm::pcSetting() const { return ui->pcSetting; }

void TRv7UserPreferenceFrm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The form's texts only: the lists filled from the settings keep
        // their items and choices.
        const int mode = ui->cbChangeMode->currentIndex(), pl = ui->cmbPL->currentIndex();
        // Rewrites the texts set up in the designer, including combo box items, so the two lists
        // that the code fills itself get their translated texts again below and their earlier
        // selection back.
        ui->retranslateUi(this);
        ui->cbChangeMode->setItemText(0, tr("Docking Mode"));
        ui->cbChangeMode->setItemText(1, tr("MDI Mode"));
        ui->cbChangeMode->setCurrentIndex(mode);
        ui->cmbPL->setItemText(0, tr("Today P&L"));
        // When P&L Cost is not offered the list has a single entry; Qt ignores a text set for an
        // index without an item.
        ui->cmbPL->setItemText(1, tr("P&L Cost"));
        ui->cmbPL->setCurrentIndex(pl);
    }
    TFrameRv7Base::changeEvent(event);
}

void TRv7UserPreferenceFrm::WireForm()
{
    connect(ui->btnConfirm, &QPushButton::clicked, this, [this] { btnConfirmClick(); });
    connect(ui->btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    connect(ui->btnExportPreference, &QPushButton::clicked, this, [this] { btnExportPreferenceClick(); });
    connect(ui->btnExportAllIniFile, &QPushButton::clicked, this, [this] { btnExportAllIniFileClick(); });
    connect(ui->btnImportPreference, &QPushButton::clicked, this, [this] { btnImportPreferenceClick(); });
    connect(ui->btnMoreSetting, &QPushButton::clicked, this, [this] { btnMoreSettingClick(); });
    connect(ui->cbColorSchema, &QComboBox::currentIndexChanged, this, [this] { cbColorSchemaChange(); });
    connect(ui->cbSoundStyle, &QComboBox::currentIndexChanged, this, [this] { cbSoundStyleChange(); });
    // The buttons share one handler that finds the sound through the table in
    // ExecutePlaySoundAction. A new button must be entered in both lists, otherwise its click
    // plays nothing.
    for (QToolButton *play : {ui->btnPlaceOrderSound, ui->btnCompOrderSound, ui->btnOtherCompOrdSound,
                              ui->BtnPositionAlertSound, ui->BtnRiskAlertSound, ui->BtnPriceAlertSound,
                              ui->BtnPlaceOrderAlertSound, ui->btnOpenLongSound, ui->btnOpenShortSound,
                              ui->btnCloseSound})
        connect(play, &QToolButton::clicked, this, [this, play] { ExecutePlaySoundAction(play); });
    // The button pointer is copied into the lambda because c refers to an element of a temporary
    // list that is gone after the loop.
    for (const ColorKey &c : ColorKeys())
        connect(c.button, &QPushButton::clicked, this, [this, b = c.button] { ColorButtonClick(b); });

    // Each switch enables what it governs.
    const std::pair<QCheckBox *, QWidget *> governs[] = {
        {ui->cbAmountPrecision, ui->eAmountPrecision},
        {ui->cbQtyprecision, ui->eQtyPrecision},
        {ui->cbDefaultPrecision, ui->eDefaultprecision},
        {ui->cbDefQuotedPrcPrecision, ui->edtDefQuotedPrcPrecision},
        {ui->cbAvgPriceMode, ui->cmbAvgPriceMode},
        {ui->cbSymbolNamelang, ui->cmbSymbolNameLan},
        {ui->cbSelectMode, ui->cmbSelectMode},
        {ui->cbSecondarySort, ui->cmbSecondarySort},
        {ui->cbVelmoraMode, ui->cmbDoubleClickMode},
        {ui->cbColorStyle, ui->cmbMktColor},
        {ui->cbAutoLock, ui->eAutoLockInterval},
        {ui->cbDefaultDeCoding, ui->cmbDefaultDeCoding},
    };
    // The first setEnabled is needed because toggled is emitted only on a change: a box that keeps
    // its designer state would otherwise leave its field in a state that does not match.
    for (const auto &[box, governed] : governs) {
        governed->setEnabled(box->isChecked());
        connect(box, &QCheckBox::toggled, governed, &QWidget::setEnabled);
    }
    // Pairs that exclude each other.
    const std::pair<QCheckBox *, QCheckBox *> exclusive[] = {
        {ui->cbClearOrder, ui->cbEnhanceClearOrder},
        {ui->cbShowZeroQty, ui->cbShowZeroTotalQtyRecord},
    };
    // Acts only on ticking, so both boxes may be off but the user cannot have both on. Unticking
    // the partner emits toggled(false), which does nothing here, so the two handlers cannot call
    // each other endlessly.
    for (const auto &pair : exclusive) {
        QCheckBox *a = pair.first;
        QCheckBox *b = pair.second;
        connect(a, &QCheckBox::toggled, b, [b](bool on) { if (on) b->setChecked(false); });
        connect(b, &QCheckBox::toggled, a, [a](bool on) { if (on) a->setChecked(false); });
    }
    // Switches which group of boxes is visible and leaves their values alone; SaveConfig stores
    // both groups whichever is on view. An index of -1, as sent when LoadConfig clears the list,
    // counts as today's P&L. Refilling the list sends index 0, so the visibility is brought up to
    // date by loading as well.
    connect(ui->cmbPL, &QComboBox::currentIndexChanged, this, [this](int index) {
        const bool today = index <= 0;
        m_plKind = today ? QStringLiteral("TodayPL") : QStringLiteral("PLCost");
        for (QWidget *w : {ui->cbTVShowName, ui->cbTVBSBreakdown, ui->cbTVDayTradeOnly})
            w->setVisible(today);
        for (QWidget *w : {ui->cbCVShowName, ui->cbCVBSBreakdown})
            w->setVisible(!today);
    });
    // A full bond description fixes the denominator.
    connect(ui->cmbBondPriceStyle, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Entry 1 counts only while the style switch is on. The denominator list additionally
        // needs its own switch ticked.
        const bool free = !(ui->cbBondPriceStyle->isChecked() && index == 1);
        ui->cbPriceDenominator->setEnabled(free);
        ui->cmbPriceDenominator->setEnabled(free && ui->cbPriceDenominator->isChecked());
    });
    connect(ui->cbPriceDenominator, &QCheckBox::toggled, ui->cmbPriceDenominator, &QWidget::setEnabled);
    connect(ui->cbBondPriceStyle, &QCheckBox::toggled, ui->cmbBondPriceStyle, &QWidget::setEnabled);

    // The check runs when the field is left or Enter is pressed, not with each key, so a number
    // may be incomplete while it is being typed.
    for (QLineEdit *edit : {ui->editWarning, ui->editMax, ui->editStockWarning, ui->editStockMax})
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { LotSizeExit(edit); });
    connect(ui->editPrice, &QLineEdit::editingFinished, this, [this] { editPriceExit(); });
    connect(ui->eAutoLockInterval, &QLineEdit::editingFinished, this, [this] { eAutoLockIntervalExit(); });

    // What the form hides whatever the settings say.
    ui->gbStockQtySetting->hide();
    ui->gbStockQtySetting->setEnabled(false);
    // Hidden controls still take part in loading and saving: cbVelmoraMode, for instance, is
    // filled by LoadOrderBook and read by SaveOrderBook. The casts give the braced list one
    // element type, which a mix of widget classes could not deduce.
    for (QWidget *w : {static_cast<QWidget *>(ui->cbPriceDenominator), static_cast<QWidget *>(ui->cmbPriceDenominator),
                       static_cast<QWidget *>(ui->cbBondPriceStyle), static_cast<QWidget *>(ui->cmbBondPriceStyle),
                       static_cast<QWidget *>(ui->lblBondNote), static_cast<QWidget *>(ui->gbPLCost),
                       static_cast<QWidget *>(ui->cbVelmoraMode), static_cast<QWidget *>(ui->cmbDoubleClickMode)})
        w->hide();
}

// The single table of colour buttons and their keys in a scheme's section. Wiring, loading and
// saving all walk it, so a new colour needs an entry here and no further code.
std::vector<TRv7UserPreferenceFrm::ColorKey> TRv7UserPreferenceFrm::ColorKeys() const
{
    return {
        {ui->cbtnDataColor, "DataColor"},
        {ui->cbtnHLColor, "coSelectedBground"},
        {ui->cbtnHLFColor, "coSelectedFground"},
        {ui->cbtnHLCFColor, "coActiveCaptionFontColor"},
        {ui->cbtnPBColor, "coAlerterBground"},
        {ui->cbtnSBColor, "SBColor"},
        {ui->cbtnBidColor, "coBuyColorBground"},
        {ui->cbtnAskColor, "coSellColorBground"},
        {ui->cbtnBidFontColor, "coBuyColorFground"},
        {ui->cbtnAskFontColor, "coSellColorFground"},
        {ui->bUpColor, "coUpColor"},
        {ui->bDownColor, "coDownColor"},
        {ui->bEqualColor, "coEqualColor"},
    };
}

// The colour is kept as a property of the button, not read back from its icon. A button that was
// not given a colour reads as 0.
platform::TColor TRv7UserPreferenceFrm::ButtonColor(const QPushButton *button)
{
    return platform::TColor(button->property("schemeColor").toLongLong());
}

// The property is the value that SaveScheme stores; the icon is just a picture of it. Both must be
// set together, so colour changes should go through here.
void TRv7UserPreferenceFrm::SetButtonColor(QPushButton *button, platform::TColor color)
{
    button->setProperty("schemeColor", qlonglong(color));
    QPixmap swatch(button->iconSize());
    swatch.fill(platform::ToQColor(color));
    // The painter is a temporary that ends with this statement, so the pixmap is finished before
    // it becomes an icon. The rectangle is one pixel smaller because drawRect puts its right and
    // bottom lines one pixel further out: on a 16 by 16 swatch they land on pixel 15.
    QPainter(&swatch).drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    button->setIcon(QIcon(swatch));
}

// ---------------------------------------------------------------- opening

TFrameRv7Base *TRv7UserPreferenceFrm::Clone()
{
    // Copies nothing from this frame: the new one reads its values from the configuration, so
    // unsaved edits here do not carry over. It is created without an owner, which leaves it to the
    // caller.
    auto *frame = new TRv7UserPreferenceFrm;
    frame->LoadConfig();
    frame->initialWarningSettingPage();
    TRv7EventMgr *bus = TRv7EventMgr::GetInstance();
    // Turns a dispatch method of the event manager into a handler that can be stored in a slot.
    // The manager is captured by pointer and has to outlive the frame's use of its slots.
    const auto bind = [bus](void (TRv7EventMgr::*method)(void *)) {
        return TEventHandler([bus, method](void *data) { (bus->*method)(data); });
    };
    // Positional: each entry serves the TEventSlot with the same number. An entry added or moved
    // here without the same change in the enum would announce the wrong kind of change.
    frame->m_slots = {
        bind(&TRv7EventMgr::DispatchColorUpdate),
        bind(&TRv7EventMgr::DispatchPLCostUpdate),
        bind(&TRv7EventMgr::DispatchQtySizeUpdate),
        bind(&TRv7EventMgr::DispatchCopyPriceVelmoraUpdate),
        bind(&TRv7EventMgr::DispatchSoundUpdate),
        bind(&TRv7EventMgr::DispatchClosePosModelUpdate),
        bind(&TRv7EventMgr::DispatchOrderEntryPrefUpdate),
        bind(&TRv7EventMgr::DispatchMessagePopupPrefUpdate),
        bind(&TRv7EventMgr::DispatchOBCommPrefUpdate),
        bind(&TRv7EventMgr::DispatchOBChildOrdPreUpdate),
        bind(&TRv7EventMgr::DispatchOBAutoFilterUpdate),
        bind(&TRv7EventMgr::HandleCopyPriceStyleUpdate),
        bind(&TRv7EventMgr::DispatchSpecialBrokerIDUpdate),
        bind(&TRv7EventMgr::DispatchMktQtyGrpBtnUpdate),
        bind(&TRv7EventMgr::DispatchAcctPreferenceUpdate),
        bind(&TRv7EventMgr::DispatchShowCashClienInMCWUpdate),
        bind(&TRv7EventMgr::DispatchShowAllMCRecordInMMUpdate),
        bind(&TRv7EventMgr::DispatchDataPrecisionUpdate),
        bind(&TRv7EventMgr::DispatchFlashUpdate),
        bind(&TRv7EventMgr::DispatchlangUpdate),
        bind(&TRv7EventMgr::DispatchMktDataColorStyleUpdate),
        bind(&TRv7EventMgr::DispatchAcctInfoStyleUpdate),
        bind(&TRv7EventMgr::DispathLMEPosPrfUpdate),
        bind(&TRv7EventMgr::DispatchOtherSettingUpdate),
    };
    frame->ui->rgLanguage->hide();
    // Has to follow initialWarningSettingPage, since the fixed height it gives the sound group in
    // IMode replaces the reduced one set there.
    frame->LayoutByWorkMode();
    frame->InitialSoundpath();
    frame->ui->pcSetting->setCurrentIndex(0);
    return frame;
}

// Takes "name=value" entries and acts on ActivePageIndex, in any case: "ActivePageIndex=2" opens
// the third page. Other names, entries without an equals sign, text that is no integer and page
// numbers out of range are passed over. With several usable entries the last one wins.
void TRv7UserPreferenceFrm::SetupParam(const QStringList &params)
{
    for (const QString &p : params) {
        const qsizetype eq = p.indexOf(u'=');
        if (eq < 0 || p.left(eq).trimmed().compare(QLatin1String("ActivePageIndex"), Qt::CaseInsensitive) != 0)
            continue;
        int page = 0;
        if (ParseInt(p.mid(eq + 1), page) && page >= 0 && page < ui->pcSetting->count())
            ui->pcSetting->setCurrentIndex(page);
    }
}

// Replaces the handler of one slot. An empty handler silences it; for the scheme and market colour
// slots SaveConfig and SaveMarket also skip the extra work tied to the announcement.
void TRv7UserPreferenceFrm::SetEventSlot(TEventSlot slot, TEventHandler handler)
{
    m_slots[slot] = std::move(handler);
}

// A slot without a handler is passed over. Handlers get a null data pointer, so listeners have to
// read the new values from the configuration.
void TRv7UserPreferenceFrm::Fire(TEventSlot slot)
{
    if (m_slots[slot])
        m_slots[slot](nullptr);
}

void TRv7UserPreferenceFrm::UpdateColor()
{
    // The stock price edit keeps the look of the quantity edits whatever the scheme.
    TQuantityEdit *edit = ui->editStockPrice;
    edit->SetBorderColor(platform::RGB(182, 206, 251));
    edit->SetArrowColor(platform::RGB(77, 97, 133));
    edit->SetButtonColor(platform::clWindow);
    edit->SetColor(platform::clWindow);
    edit->SetFontColor(platform::clWindowText);
    edit->update();
}

// ---------------------------------------------------------------- loading

QString TRv7UserPreferenceFrm::SchemeDisplayText(const QString &section)
{
    // The names are spelled out because lupdate collects texts for translation from literals
    // inside tr. Schemes with other names are shown under their section name.
    if (section == QLatin1String("RedStyleColor"))
        return tr("RedStyleColor");
    if (section == QLatin1String("DayStyleColor"))
        return tr("DayStyleColor");
    if (section == QLatin1String("BlackStyleColor"))
        return tr("BlackStyleColor");
    return section;
}

// Goes back from the shown text to the section name by comparing it with the display text of the
// three built-in schemes. Text that matches none is taken to be the section name itself.
QString TRv7UserPreferenceFrm::SchemeSectionName(const QString &display)
{
    for (const char *name : {"RedStyleColor", "DayStyleColor", "BlackStyleColor"})
        if (display == SchemeDisplayText(QLatin1String(name)))
            return QLatin1String(name);
    return display;
}

// Can run again on a form already filled, as after an import: lists are cleared before filling,
// and layout changes are guarded so that they happen once.
void TRv7UserPreferenceFrm::LoadConfig()
{
    TUserConfigMgr *cfg = Cfg();
    {
        // Without the blocker, clearing and filling the list would run cbColorSchemaChange for
        // passing selections and reload the colour buttons each time.
        const QSignalBlocker quiet(ui->cbColorSchema);
        QStringList schemes = platform::FromCommaText(cfg->GetStrValue(QStringLiteral("ColorSchemaName"), QStringLiteral("ColorSchema")));
        const QString current = Pref("Color");
        // A scheme in use but absent from the list of names is added, so that the current choice
        // can be selected and a confirm does not switch to another scheme.
        if (!schemes.contains(current))
            schemes << current;
        ui->cbColorSchema->clear();
        for (const QString &s : schemes)
            ui->cbColorSchema->addItem(SchemeDisplayText(s));
        ui->cbColorSchema->setCurrentIndex(ui->cbColorSchema->findText(SchemeDisplayText(current)));
        // Must be set before LoadColorButtons below, which reads its section from this member.
        m_workingScheme = current;
    }
    {
        // Keeps cbSoundStyleChange from reading the sound files for passing selections;
        // InitialSoundpath fills them after loading.
        const QSignalBlocker quiet(ui->cbSoundStyle);
        QStringList styles = platform::FromCommaText(cfg->GetStrValue(QStringLiteral("SoundStyleName"), QStringLiteral("SoundStyle")));
        const QString current = Pref("sound");
        if (!styles.contains(current))
            styles << current;
        ui->cbSoundStyle->clear();
        ui->cbSoundStyle->addItems(styles);
        ui->cbSoundStyle->setCurrentIndex(styles.indexOf(current));
    }
    m_font = cfg->GetFontValue(kRv7UserPreferenceFrmPreference, QStringLiteral("Font"));
    LoadColorButtons();

    // Stored from 1: English 1, Traditional 2, Simplified 3. A stored 0 becomes -1 and matches no
    // button.
    const int language = PrefInt("Language") - 1;
    const QList<QRadioButton *> languages{ui->rbEnglish, ui->rbTraditional, ui->rbSimplified};
    for (int i = 0; i < languages.size(); ++i)
        languages[i]->setChecked(i == language);
    ui->cbPlaceOrderSound->setChecked(PrefBool("PlaceOrdSound"));
    ui->cbCompOrderSound->setChecked(PrefBool("CompOrdSound"));
    ui->cbOtherCompOrdSound->setChecked(PrefBool("OtherCompOrdSound"));
    ui->cbNeedFlashCell->setChecked(PrefBool("NeedFlashCell"));

    // Offered unless the setting begins with N, so a missing setting offers it.
    m_plCostOffered = !StartsNo(cfg->GetStrValue(kRv7UserPreferenceFrmClientApp, QStringLiteral("ShowPNLCost")));
    ui->cmbPL->clear();
    ui->cmbPL->addItem(tr("Today P&L"));
    if (m_plCostOffered)
        ui->cmbPL->addItem(tr("P&L Cost"));
    ui->cmbPL->setCurrentIndex(0);
    ui->cbTVShowName->setChecked(PrefBool("PLTVShowName"));
    ui->cbTVBSBreakdown->setChecked(PrefBool("PLTVBSBreakDown"));
    ui->cbTVDayTradeOnly->setChecked(PrefBool("PLTVDayTradeOnly"));
    ui->cbCVShowName->setChecked(PrefBool("PLCVShowName"));
    ui->cbCVBSBreakdown->setChecked(PrefBool("PLCVBSBreakDown"));

    LoadMessagePopup();
    LoadOrderEntries();
    LoadOrderBook();
    LoadMarket();
    LoadAccount();
    LoadDataFormat();

    ui->cbChangeMode->clear();
    ui->cbChangeMode->addItems({tr("Docking Mode"), tr("MDI Mode")});
    ui->cbChangeMode->setCurrentIndex(PrefBool("DockMode") ? 0 : 1);
    ui->cbCopyPricedbClickBox->setChecked(PrefBool("CopyPriceDoubleClick"));
    ui->cbPopopAnnounce->setChecked(PrefBool("NotPopupAnnouncement"));
    ui->cbAutoCheckUpdate->setChecked(PrefBool("AutoCheckUpdate"));
    // The key is stored the other way round from what the box says; SaveConfig negates it again.
    ui->cbShowUpdateAlert->setChecked(!PrefBool("NeverShowUpdateAlert"));
    ui->cbLockDocking->setChecked(PrefBool("LockDocking"));
    ui->cbAutoLock->setChecked(PrefBool("AutoLockUI"));
    ui->cbAutoSaveLayout->setChecked(PrefBool("AutoSave"));
    ui->cbRumTimeLayout->setChecked(PrefBool("RunTimeLayout"));
    ui->chkAcctIndependent->setChecked(PrefBool("AcctIndependent"));
    ui->cbClientLayout->setChecked(PrefBool("ClientLayout"));
    ui->eAutoLockInterval->setText(Pref("AutoLockInterval"));
    ui->eAutoLockInterval->setEnabled(ui->cbAutoLock->isChecked());

    if (StartsYes(cfg->GetStrValue(kRv7UserPreferenceFrmClientApp, QStringLiteral("SupportMultiLang")))) {
        ui->cbDefaultDeCoding->show();
        ui->cmbDefaultDeCoding->show();
        const QString decoding = cfg->GetStrValue(kRv7UserPreferenceFrmClientApp, QStringLiteral("DefaultDeCoding"));
        // The comparison ignores case. Any other stored text leaves the switch and the list as
        // they are.
        if (decoding.compare(QLatin1String("GBK"), Qt::CaseInsensitive) == 0) {
            ui->cbDefaultDeCoding->setChecked(true);
            ui->cmbDefaultDeCoding->setCurrentIndex(0);
        } else if (decoding.compare(QLatin1String("BIG5"), Qt::CaseInsensitive) == 0) {
            ui->cbDefaultDeCoding->setChecked(true);
            ui->cmbDefaultDeCoding->setCurrentIndex(1);
        }
    } else if (ui->cbDefaultDeCoding->isVisibleTo(this) || !ui->cbDefaultDeCoding->isHidden()) {
        // The row is taken out and the gap closed: the box below moves into its place and the
        // group shrinks by the same distance, so boxes at 98 and 120 give 22. The distance is read
        // before anything moves. Once the row is hidden the condition above fails, so a second
        // load does not shrink the group again.
        const int height = ui->cbPopopAnnounce->y() - ui->cbDefaultDeCoding->y();
        ui->cbDefaultDeCoding->hide();
        ui->cmbDefaultDeCoding->hide();
        ui->cbPopopAnnounce->move(ui->cbPopopAnnounce->x(), ui->cbDefaultDeCoding->y());
        ui->gbOthers->resize(ui->gbOthers->width(), ui->gbOthers->height() - height);
    }
}

// Reads the scheme selected in the form, which need not be the one stored as "Color". Every button
// is overwritten, so colour edits not yet confirmed are dropped when another scheme is selected.
void TRv7UserPreferenceFrm::LoadColorButtons()
{
    for (const ColorKey &c : ColorKeys())
        SetButtonColor(c.button, platform::TColor(Cfg()->GetIntValue(m_workingScheme, QLatin1String(c.key))));
}

void TRv7UserPreferenceFrm::LoadMessagePopup()
{
    const std::pair<QCheckBox *, const char *> forced[] = {
        {ui->cbplaceConfbox, "ConfirmationPlaceOrd"},      {ui->cbChangeConfBox, "ConfirmationChangeOrd"},
        {ui->cbCancelConfBox, "ConfirmationCancelOrd"},    {ui->cbCancelAllConfBox, "ConfirmationCancelAllOrd"},
        {ui->cbClosePosConfBox, "ConfirmationClosePosition"}, {ui->cbSettleOrdConfBox, "ConfirmationSettlementOrd"},
    };
    // With a trading password in force the order confirmations are shown ticked and locked,
    // whatever is stored. CompPopup stays outside this rule.
    const bool tradingPwd = StartsYes(Cfg()->GetStrValue(kRv7UserPreferenceFrmClientApp, QStringLiteral("EnableTradingPwd")));
    for (const auto &[box, key] : forced) {
        box->setChecked(tradingPwd || PrefBool(key));
        box->setEnabled(!tradingPwd);
    }
    ui->cbCompPopupBox->setChecked(PrefBool("CompPopup"));
}

void TRv7UserPreferenceFrm::LoadOrderEntries()
{
    ui->editWarning->setText(QString::number(PrefInt("WarningLotSize")));
    ui->editMax->setText(QString::number(PrefInt("MaxLotSize")));
    ui->editStockWarning->setText(QString::number(PrefInt("StockWarningLotSize")));
    ui->editStockMax->setText(QString::number(PrefInt("StockMaxLotSize")));
    // A price nobody set stays empty rather than become "0", so that an
    // unchanged dialog writes nothing.
    const auto price = [](const char *key) {
        const QString stored = Pref(key);
        return stored.isEmpty() ? QString() : QString::number(platform::ParseDouble(stored, 0.0), 'g', 15);
    };
    ui->editPrice->setText(price("WarningPrice"));
    // A count of ticks: whole, and blank while nobody set it.
    const QString stockPrice = Pref("StockWarningPrice").trimmed();
    // Values are clamped before the cast, because converting a double outside the range of int is
    // undefined: -3 becomes 0. The cast then cuts off a fraction, so 2.7 becomes 2.
    if (stockPrice.isEmpty())
        ui->editStockPrice->clear();
    else
        ui->editStockPrice->SetValue(int(std::clamp(platform::ParseDouble(stockPrice, 0.0), 0.0, 2147483647.0)));
    // Two keys hold three states: ClearOrd alone is the plain mode, ClearOrd with EnhanceClear the
    // enhanced one, and without ClearOrd both boxes stay off. So at most one box gets ticked, as
    // the exclusive pair requires.
    const bool clear = PrefBool("ClearOrd"), enhance = PrefBool("EnhanceClear");
    ui->cbClearOrder->setChecked(clear && !enhance);
    ui->cbEnhanceClearOrder->setChecked(clear && enhance);
    ui->cbSymbolNamelang->setChecked(PrefBool("SymbolNameLanguageChecked"));
    ui->cmbSymbolNameLan->setCurrentIndex(IndexOf(kSymbolLanguages, 4, Pref("SymbolNameLanguage")));
    ui->cmbSymbolNameLan->setEnabled(ui->cbSymbolNamelang->isChecked());
    ui->cbPromtOrder->setChecked(PrefBool("PromtOrderPlaced"));
}

void TRv7UserPreferenceFrm::LoadOrderBook()
{
    ui->cbRealTimeSort->setChecked(PrefBool("OBSortRealTime"));
    // The box says the opposite of the key: a stored yes for SortByClick leaves it unticked.
    ui->cbUnSortByClick->setChecked(!PrefBool("SortByClick"));
    ui->cbMultiSort->setChecked(PrefBool("OrdBookMultiSort"));
    ui->cbAddChildMode->setChecked(PrefBool("AddChildMode"));
    ui->cbShowOthersOrder->setChecked(PrefBool("ShowOthersOrder"));
    ui->cbAutoFocus->setChecked(PrefBool("OrderBookAutoFocus"));
    ui->cbSelectMode->setChecked(PrefBool("OBSelectionModeChecked"));
    ui->cmbSelectMode->setCurrentIndex(IndexOf(kSelectModes, 4, Pref("OBSelectionMode")));
    ui->cbVelmoraMode->setChecked(PrefBool("OrdBookDoubleClickChecked"));
    const QString dbl = Pref("OrdBookDoubleClick");
    // Only the first letter counts, in either case: P selects entry 1, C entry 2, and anything
    // else, empty text included, entry 0.
    const QChar first = dbl.isEmpty() ? QChar() : dbl[0].toUpper();
    ui->cmbDoubleClickMode->setCurrentIndex(first == u'P' ? 1 : first == u'C' ? 2 : 0);
    ui->cbSecondarySort->setChecked(PrefBool("OBSecondarySortChecked"));
    ui->cmbSecondarySort->setCurrentIndex(IndexOf(kSecondarySorts, 4, Pref("OBSecondarySort")));
    for (const auto &[box, combo] : {std::pair{ui->cbSelectMode, ui->cmbSelectMode},
                                     std::pair{ui->cbVelmoraMode, ui->cmbDoubleClickMode},
                                     std::pair{ui->cbSecondarySort, ui->cmbSecondarySort}})
        combo->setEnabled(box->isChecked());
}

void TRv7UserPreferenceFrm::LoadMarket()
{
    ui->cbCopyToLastEntry->setChecked(PrefBool("CopyToLastEntry"));
    ui->cbOpenPosition->setChecked(PrefBool("MktDblClickOpenPositionChecked"));
    ui->cbColorStyle->setChecked(PrefBool("MktDataColorStyleChecked"));
    // Any stored number but 1 is treated as 0; SaveMarket applies the same rule before it
    // compares.
    ui->cmbMktColor->setCurrentIndex(PrefInt("MktDataColorStyle") == 1 ? 1 : 0);
    ui->cmbMktColor->setEnabled(ui->cbColorStyle->isChecked());
    // Never shown: making it moves the older single-broker colours into the
    // two broker lists.
    TRv7DetailSpecialColor converter;
    converter.setGeometry(16, 50, 350, 99);
}

void TRv7UserPreferenceFrm::LoadAccount()
{
    // Runs once, since the box is hidden afterwards. The step is measured before the other two
    // boxes move up by it; measuring after the first move would give a wrong distance.
    if (!ui->cbShowZeroQty->isHidden()) {
        const int step = ui->cbAcctRiskAlert->y() - ui->cbShowZeroQty->y();
        ui->cbShowZeroQty->hide();
        ui->cbAcctRiskAlert->move(ui->cbAcctRiskAlert->x(), ui->cbAcctRiskAlert->y() - step);
        ui->cbShowZeroTotalQtyRecord->move(ui->cbShowZeroTotalQtyRecord->x(), ui->cbShowZeroTotalQtyRecord->y() - step);
        ui->gbAccount->resize(ui->gbAccount->width(), ui->gbAccount->height() - 20);
    }
    // The two boxes exclude each other through their toggled signals, so loading the second as
    // ticked would untick the first. Blocking the signals lets both show what is stored.
    const QSignalBlocker a(ui->cbShowZeroQty), b(ui->cbShowZeroTotalQtyRecord);
    ui->cbShowZeroQty->setChecked(PrefBool("DisplayZeroQty"));
    ui->cbAcctRiskAlert->setChecked(PrefBool("AccountRiskAlert"));
    ui->cbShowZeroTotalQtyRecord->setChecked(PrefBool("DisplayZeroTotalQty"));
}

void TRv7UserPreferenceFrm::LoadDataFormat()
{
    const std::tuple<QCheckBox *, QLineEdit *, const char *, const char *> precisions[] = {
        {ui->cbAmountPrecision, ui->eAmountPrecision, "AmountPrecisionCheck", "AmountPrecision"},
        {ui->cbQtyprecision, ui->eQtyPrecision, "QtyPrecisionCheck", "QtyPrecision"},
        {ui->cbDefaultPrecision, ui->eDefaultprecision, "defaultprecisionCheck", "defaultprecision"},
        {ui->cbDefQuotedPrcPrecision, ui->edtDefQuotedPrcPrecision, "QtdPrcPrecisionCheck", "QuotedPricePrecision"},
    };
    // The number is loaded even while its switch is off, so the greyed field still shows what the
    // configuration holds.
    for (const auto &[box, edit, check, key] : precisions) {
        box->setChecked(PrefBool(check));
        edit->setText(QString::number(PrefInt(key)));
        edit->setEnabled(box->isChecked());
    }
    ui->cbAvgPriceMode->setChecked(PrefBool("AvgPriceModeCheck"));
    const int mode = PrefInt("AvgPriceMode");
    // The list is addressed from 0 to 3; a stored number outside that range selects the first
    // entry.
    ui->cmbAvgPriceMode->setCurrentIndex(mode >= 0 && mode <= 3 ? mode : 0);
    ui->cmbAvgPriceMode->setEnabled(ui->cbAvgPriceMode->isChecked());
    ui->cbShowZeroDecimal->setChecked(PrefBool("ShowZeroDecimal"));

    // Bond choices apply from the next login: the session keeps showing
    // what was chosen, not what the file now holds.
    if (SessionBondStyle == -2) {
        const bool on = PrefBool("DenominatorModeCheck");
        // Switched off gives -1. Switched on gives 1 for a stored 1 and 0 for any other number.
        SessionBondStyle = on ? (PrefInt("DenominatorModeValue") == 1 ? 1 : 0) : -1;
    }
    if (SessionBondDenominator == -2) {
        const int stored = PrefInt("BondPriceDenominator");
        // Reverse of kDenominators: 32 gives 1, 64 gives 2, 128 gives 3, and -1 stays as switched
        // off. Any other number, such as 50, selects entry 0.
        SessionBondDenominator = stored == -1 ? -1 : stored == 32 ? 1 : stored == 64 ? 2 : stored == 128 ? 3 : 0;
    }
    ui->cbBondPriceStyle->setChecked(SessionBondStyle >= 0);
    // qMax turns the -1 of a switched-off choice into entry 0, so the list still shows an entry
    // while it is disabled.
    ui->cmbBondPriceStyle->setCurrentIndex(qMax(0, SessionBondStyle));
    ui->cmbBondPriceStyle->setEnabled(SessionBondStyle >= 0);
    ui->cbPriceDenominator->setChecked(SessionBondDenominator >= 0);
    ui->cmbPriceDenominator->setCurrentIndex(qMax(0, SessionBondDenominator));
    // Setting the boxes above has run the handlers from WireForm, which also enable or disable
    // these controls. The final state is therefore set here, after them.
    const bool free = SessionBondStyle != 1;
    ui->cbPriceDenominator->setEnabled(free);
    ui->cmbPriceDenominator->setEnabled(free && SessionBondDenominator >= 0);
}

// Shows the confirmation boxes the user can make use of and stacks them without gaps. Must run
// after LoadMessagePopup, as both set the enabled state of the same boxes and the entitlement has
// to be counted in.
void TRv7UserPreferenceFrm::initialWarningSettingPage()
{
    const int mode = WorkMode();
    const bool tradingPwd = StartsYes(Cfg()->GetStrValue(kRv7UserPreferenceFrmClientApp, QStringLiteral("EnableTradingPwd")));
    // The row order is the order on screen. The completed-order popup depends on the connection
    // mode, the others on an entitlement of the session.
    const std::tuple<QCheckBox *, const char *, bool> rows[] = {
        {ui->cbCompPopupBox, "CompPopup", mode == TRv7ApplicationProfile::DBMode || mode == TRv7ApplicationProfile::AEMode},
        {ui->cbChangeConfBox, "ConfirmationChangeOrd", Entitled("ORDChange")},
        {ui->cbCancelConfBox, "ConfirmationCancelOrd", Entitled("ORDCancel")},
        {ui->cbCancelAllConfBox, "ConfirmationCancelAllOrd", Entitled("ORDCancelAll")},
        {ui->cbClosePosConfBox, "ConfirmationClosePosition", Entitled("ORDClosePosition")},
        {ui->cbSettleOrdConfBox, "ConfirmationSettlementOrd", Entitled("OEBank")},
    };
    m_warnList.clear();
    m_warnList.push_back({QStringLiteral("ConfirmationPlaceOrd"), ui->cbplaceConfbox});
    QCheckBox *previous = ui->cbplaceConfbox;
    for (const auto &[box, key, shown] : rows) {
        box->setVisible(shown);
        // The trading password locks the confirmations but not the completed-order popup, which
        // LoadMessagePopup does not force on either.
        box->setEnabled(shown && (box == ui->cbCompPopupBox || !tradingPwd));
        if (!shown)
            continue;
        // Placed below the last box shown, not the last in the table. With the first box at 20, a
        // hidden popup row and an entitled change row, the change box lands at 42 and the next one
        // shown at 64. Positions are absolute, so running this again changes nothing.
        box->move(box->x(), previous->y() + kConfirmStep);
        m_warnList.push_back({QLatin1String(key), box});
        previous = box;
    }
    const int n = int(m_warnList.size());
    // n includes the place-order box, which is always listed, so it runs from 1 to 7 and the full
    // height applies at 7.
    ui->gbConfirmSetting->resize(ui->gbConfirmSetting->width(), kConfirmGroupHeight - (7 - n) * kConfirmShrink);

    // The test for hidden keeps a later run, as after an import, from taking another 20 off the
    // group.
    if (mode == TRv7ApplicationProfile::IMode && !ui->cbOtherCompOrdSound->isHidden()) {
        ui->cbOtherCompOrdSound->hide();
        ui->btnOtherCompOrdSound->hide();
        ui->gbSound->resize(ui->gbSound->width(), ui->gbSound->height() - 20);
    }
}

// Hides one widget and moves the direct children of the group that lie below it up by its height
// plus 2: a height of 17 moves them by 19. Children that are not widgets are skipped, and the
// group keeps its size. Calling it twice for the same widget would move the rest twice.
void TRv7UserPreferenceFrm::MoveBelow(QWidget *hidden, QGroupBox *group)
{
    const int top = hidden->y();
    const int step = hidden->height() + 2;
    hidden->hide();
    for (QObject *child : group->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (w && w != hidden && w->y() > top)
            w->move(w->x(), w->y() - step);
    }
}

void TRv7UserPreferenceFrm::LayoutByWorkMode()
{
    const int mode = WorkMode();
    // The test for hidden makes this a one-time step, as MoveBelow has no guard of its own.
    if (mode == TRv7ApplicationProfile::DBMode && !ui->cbPopopAnnounce->isHidden())
        MoveBelow(ui->cbPopopAnnounce, ui->gbOthers);
    if (mode == TRv7ApplicationProfile::IMode) {
        ui->cbOtherCompOrdSound->hide();
        ui->btnOtherCompOrdSound->hide();
        ui->gbCompOrderSound->hide();
        ui->gbSound->resize(ui->gbSound->width(), 200);
    }
}

void TRv7UserPreferenceFrm::InitialSoundpath()
{
    const QString style = Pref("sound");
    // Fills the general events first, because the second loop may borrow the completed-order file
    // found here.
    for (int e = 0; e < seCompOpenLong; ++e)
        m_soundFiles[e] = CustomSound(QLatin1String(kSoundKeys[e]));
    // The sounds for opening long, opening short and closing are refinements of the
    // completed-order sound. When the style has no entry of its own they take that file and do not
    // look in the default style for their own key.
    for (int e = seCompOpenLong; e < seSoundCount; ++e)
        m_soundFiles[e] = ProfileSetting(style, QLatin1String(kSoundKeys[e])).isEmpty()
                              ? m_soundFiles[seCompOrder]
                              : CustomSound(QLatin1String(kSoundKeys[e]));
}

// ---------------------------------------------------------------- form events

void TRv7UserPreferenceFrm::cbColorSchemaChange()
{
    const QString section = SchemeSectionName(ui->cbColorSchema->currentText());
    // Returning early keeps colour edits that are not yet confirmed when the selection still means
    // the same scheme.
    if (section == m_workingScheme)
        return;
    m_workingScheme = section;
    LoadColorButtons();
}

// Applies the same fallbacks as InitialSoundpath, but to the style selected in the form instead of
// the stored one. The files change for the play buttons at once; the choice itself is stored on
// confirm.
void TRv7UserPreferenceFrm::cbSoundStyleChange()
{
    const QString style = ui->cbSoundStyle->currentText().trimmed();
    for (int e = 0; e < seCompOpenLong; ++e) {
        const QString own = ProfileSetting(style, QLatin1String(kSoundKeys[e]));
        m_soundFiles[e] = own.isEmpty() ? ProfileSetting(kDefaultSound, QLatin1String(kSoundKeys[e])) : own;
    }
    for (int e = seCompOpenLong; e < seSoundCount; ++e) {
        const QString own = ProfileSetting(style, QLatin1String(kSoundKeys[e]));
        m_soundFiles[e] = own.isEmpty() ? m_soundFiles[seCompOrder] : own;
    }
}

// Plays the file held in m_soundFiles, so the user hears the style selected in the form even
// before confirming it. A button missing from the table, or no player, means silence.
void TRv7UserPreferenceFrm::ExecutePlaySoundAction(QAbstractButton *button)
{
    const std::pair<QAbstractButton *, TSoundEvent> files[] = {
        {ui->btnPlaceOrderSound, seOrderSent},          {ui->btnCompOrderSound, seCompOrder},
        {ui->btnOtherCompOrdSound, seOtherCompOrder},   {ui->BtnPositionAlertSound, sePositionAlert},
        {ui->BtnRiskAlertSound, seRiskAlert},           {ui->BtnPriceAlertSound, sePriceAlert},
        {ui->BtnPlaceOrderAlertSound, sePlaceOrderAlert}, {ui->btnOpenLongSound, seCompOpenLong},
        {ui->btnOpenShortSound, seCompOpenShort},       {ui->btnCloseSound, seCompClose},
    };
    TSoundAlert *player = TSoundAlert::GetInstance();
    for (const auto &[b, event] : files)
        if (b == button && player)
            player->PlayAlert(m_soundFiles[event]);
}

// The request works both ways: it carries the current colour in and the chosen one out. A
// cancelled dialog leaves the button as it was, and an accepted one changes just the button until
// SaveScheme runs.
void TRv7UserPreferenceFrm::ColorButtonClick(QPushButton *button)
{
    platform::ColorRequest request;
    request.color = ButtonColor(button);
    request.caption = button->text();
    request.parent = this;
    if (platform::ShowColorRequest(request))
        SetButtonColor(button, request.color);
}

// Returns to the field after the message with its text selected, so that typing replaces the
// refused value.
void TRv7UserPreferenceFrm::Refuse(QLineEdit *edit, const QString &message, bool error)
{
    RV7MessageDlg(message, error ? TMsgDlgType::Error : TMsgDlgType::Warning, platform::mbOK, 0);
    edit->setFocus();
    edit->selectAll();
}

// The field is reset to 0 before the message appears, so it holds a readable number whatever the
// user does next.
bool TRv7UserPreferenceFrm::LotSizeExit(QLineEdit *edit)
{
    int value = 0;
    if (ParseInt(edit->text(), value))
        return true;
    edit->setText(QStringLiteral("0"));
    Refuse(edit, tr("Invalid Integer, Reset to 0!"));
    return false;
}

bool TRv7UserPreferenceFrm::editPriceExit()
{
    const QString text = ui->editPrice->text().trimmed();
    // An empty price is valid and means that none is set, in line with LoadOrderEntries, which
    // shows an unset price as blank. Zero is accepted too; negative numbers are refused.
    if (text.isEmpty())
        return true;
    double value = 0;
    if (!platform::TryParseDouble(QStringView(text), value)) {
        Refuse(ui->editPrice, tr("Invalid checking price %s!").replace(QLatin1String("%s"), ui->editPrice->text()));
        return false;
    }
    if (value < 0) {
        Refuse(ui->editPrice, tr("Deviation price should not be negative!"));
        return false;
    }
    return true;
}

// Requires a whole number of at least 1. Unlike LotSizeExit it leaves the refused text in the
// field, so the user can correct it.
bool TRv7UserPreferenceFrm::eAutoLockIntervalExit()
{
    const QString text = ui->eAutoLockInterval->text();
    int value = 0;
    if (!ParseInt(text, value)) {
        Refuse(ui->eAutoLockInterval, tr("Invalid lock interval [%s], should be integer!").replace(QLatin1String("%s"), text), true);
        return false;
    }
    if (value < 1) {
        Refuse(ui->eAutoLockInterval,
               tr("Invalid lock interval [%s], should be positive integer!").replace(QLatin1String("%s"), text), true);
        return false;
    }
    return true;
}

void TRv7UserPreferenceFrm::btnConfirmClick()
{
    // Saving comes before closing, since the values are read from the controls. In a TFormChild
    // the modal result ends the dialog; any other parent, or none, makes the frame close itself.
    SaveConfig();
    if (auto *host = qobject_cast<TFormChild *>(parentWidget()))
        host->SetModalResult(platform::mrOk);
    else
        Close();
}

void TRv7UserPreferenceFrm::btnCancelClick()
{
    // Nothing has to be undone: edits live in the controls and members of this frame until
    // SaveConfig runs.
    if (auto *host = qobject_cast<TFormChild *>(parentWidget()))
        host->SetModalResult(platform::mrCancel);
    else
        Close();
}

// Asks for a file until the user picks one that is not reserved or cancels. all selects the export
// of every ini setting instead of the preferences alone.
void TRv7UserPreferenceFrm::Export(const QString &offeredName, bool all)
{
    QString offered = offeredName;
    for (;;) {
        platform::FileNameRequest request;
        request.save = true;
        request.fileName = offered;
        request.defaultExt = QStringLiteral("ini");
        request.filter = QStringLiteral("Ini Files(*.ini)|*.ini");
        request.overwritePrompt = true;
        request.parent = this;
        if (!platform::ShowFileNameRequest(request))
            return;
        // The folder is left out of the comparison, so a reserved name such as tolv.ini is refused
        // wherever it would be saved.
        const QString name = QFileInfo(request.fileName).fileName();
        bool reserved = false;
        for (const char *r : kReservedFiles)
            reserved = reserved || name.compare(QLatin1String(r), Qt::CaseInsensitive) == 0;
        if (reserved) {
            RV7MessageDlg(tr("Can Not save a file name as %s, %s is a system reserved file.")
                              .replace(QLatin1String("%s"), name),
                          TMsgDlgType::Warning, platform::mbOK, 0);
            // The dialog opens again with the refused path, so the user can change the name
            // without finding the folder again.
            offered = request.fileName;
            continue;
        }
        if (all)
            Cfg()->ExportAllIniSettings(request.fileName);
        else
            Cfg()->ExportPreference(request.fileName);
        return;
    }
}

void TRv7UserPreferenceFrm::btnExportPreferenceClick() { Export(QStringLiteral("PreferenceSettigns"), false); }

void TRv7UserPreferenceFrm::btnExportAllIniFileClick() { Export(QStringLiteral("SupportSettings"), true); }

void TRv7UserPreferenceFrm::btnImportPreferenceClick()
{
    platform::FileNameRequest request;
    request.defaultExt = QStringLiteral("ini");
    request.filter = QStringLiteral("Ini Files(*.ini)|*.ini");
    request.fileMustExist = true;
    request.parent = this;
    // The chosen path is tested once more as a regular file, so a folder or a file that has
    // vanished ends the import quietly.
    if (!platform::ShowFileNameRequest(request) || !QFileInfo(request.fileName).isFile())
        return;
    // The form is reloaded only after a successful import; on failure the controls keep the user's
    // edits.
    if (Cfg()->ImportPreference(request.fileName))
        ReCoverSettings();
}

void TRv7UserPreferenceFrm::btnMoreSettingClick()
{
    TFormChild window(TRv7Desktop::GetInstance()->MainForm(), false, new TRv7LotSizePriceWarningFr);
    window.ShowDefault();
}

// After an import the configuration already holds the new values, so there is nothing to compare
// them with. The controls are refreshed first, then the listeners are told.
void TRv7UserPreferenceFrm::ReCoverSettings()
{
    LoadConfig();
    initialWarningSettingPage();
    InitialSoundpath();
    // Walks the enum from the first slot to the flash slot. A kind of change placed between the
    // two is announced after an import too, one placed after esFlashUpdate is not.
    for (int slot = esColorUpdate; slot <= esFlashUpdate; ++slot)
        Fire(TEventSlot(slot));
}

// ---------------------------------------------------------------- saving
// Every value is compared with what the configuration holds now and written
// only when it differs (a few keys are written every time), then each kind
// of change is announced once.

void TRv7UserPreferenceFrm::SaveConfig()
{
    TUserConfigMgr *cfg = Cfg();
    cfg->StoreIniValue(kRv7UserPreferenceFrmPreference, QStringLiteral("Font"), m_font);

    // SaveScheme stands on the left so that it stores the scheme even when the slot has no
    // handler. The colour manager is updated before the event goes out, because listeners may take
    // their colours from it.
    if (SaveScheme() && m_slots[esColorUpdate]) {
        if (TRv7ColorManager *colors = TRv7ColorManager::GetInstance())
            colors->UpdateColor();
        UpdateColor();
        Fire(esColorUpdate);
    }

    const QList<QRadioButton *> languages{ui->rbEnglish, ui->rbTraditional, ui->rbSimplified};
    // Stays 0 when no button is ticked, the same number that LoadConfig shows as no choice.
    int language = 0;
    for (int i = 0; i < languages.size(); ++i)
        if (languages[i]->isChecked())
            language = i + 1;
    if (language != PrefInt("Language")) {
        Store("Language", language);
        Fire(esLangUpdate);
    }

    bool sound = false;
    const QString style = ui->cbSoundStyle->currentText().trimmed();
    if (style != Pref("sound")) {
        Store("sound", style);
        sound = true;
    }
    // The call stands before || sound so that it runs even when an earlier setting has changed.
    // The three switches and the style share one announcement.
    sound = StoreChanged("PlaceOrdSound", ui->cbPlaceOrderSound->isChecked()) || sound;
    sound = StoreChanged("CompOrdSound", ui->cbCompOrderSound->isChecked()) || sound;
    sound = StoreChanged("OtherCompOrdSound", ui->cbOtherCompOrdSound->isChecked()) || sound;
    if (sound)
        Fire(esSoundUpdate);

    // Stored and announced on every confirm, without a comparison.
    Store("NeedFlashCell", ui->cbNeedFlashCell->isChecked());
    Fire(esFlashUpdate);

    if (SaveBoolKeys({{ui->cbTVShowName, "PLTVShowName", false},
                      {ui->cbTVBSBreakdown, "PLTVBSBreakDown", false},
                      {ui->cbTVDayTradeOnly, "PLTVDayTradeOnly", false},
                      {ui->cbCVShowName, "PLCVShowName", false},
                      {ui->cbCVBSBreakdown, "PLCVBSBreakDown", false}}))
        Fire(esPLCostUpdate);

    bool limits = false;
    // One pair is typed in full because the stock price field is a derived class; the braced list
    // needs the same pair type throughout.
    for (const auto &[key, edit] : {std::pair{"WarningLotSize", ui->editWarning}, std::pair{"MaxLotSize", ui->editMax},
                                    std::pair{"WarningPrice", ui->editPrice},
                                    std::pair<const char *, QLineEdit *>{"StockWarningPrice", ui->editStockPrice},
                                    std::pair{"StockWarningLotSize", ui->editStockWarning},
                                    std::pair{"StockMaxLotSize", ui->editStockMax}}) {
        // The stock deviation is a quantity edit showing "#,##0": it is
        // stored as its plain integer, as the order checks read it.
        const QString text = edit != ui->editStockPrice || edit->text().trimmed().isEmpty()
                                 ? edit->text()
                                 : QString::number(ui->editStockPrice->GetValue());
        // The comparison is by text, not by number: 010 against a stored 10 counts as a change.
        if (text == Pref(key))
            continue;
        Store(key, text);
        limits = true;
    }
    if (limits)
        Fire(esQtySizeUpdate);

    if (SaveMessagePopup())
        Fire(esMessagePopupPrefUpdate);
    if (SaveOrderEntries())
        Fire(esOrderEntryPrefUpdate);
    if (SaveOrderBook())
        Fire(esOBCommPrefUpdate);
    // Returns nothing because it fires its own event, under a condition of its own.
    SaveMarket();
    if (SaveAccount())
        Fire(esAcctPreferenceUpdate);
    if (SaveDataFormat())
        Fire(esDataPrecisionUpdate);

    if (StoreChanged("CopyPriceDoubleClick", ui->cbCopyPricedbClickBox->isChecked()))
        Fire(esCopyPriceDoubleClickUpdate);

    Store("NotPopupAnnouncement", ui->cbPopopAnnounce->isChecked());
    Store("AutoCheckUpdate", ui->cbAutoCheckUpdate->isChecked());
    Store("NeverShowUpdateAlert", !ui->cbShowUpdateAlert->isChecked());
    Store("AutoLockUI", ui->cbAutoLock->isChecked());
    // The interval is stored only while the lock is on, so switching it off keeps the last one.
    // Text that is no integer is stored as 15, the default.
    if (ui->cbAutoLock->isChecked()) {
        const int interval = IntOr(ui->eAutoLockInterval->text(), kDefaultLockInterval);
        if (QString::number(interval) != Pref("AutoLockInterval"))
            Store("AutoLockInterval", interval);
    }

    // The desktop is told only when the setting has changed, and after it is stored.
    if (StoreChanged("LockDocking", ui->cbLockDocking->isChecked()))
        TRv7Desktop::GetInstance()->SetLockDocking(ui->cbLockDocking->isChecked());
    // The result is dropped on purpose of the flow: these layout switches have no event slot to
    // fire.
    SaveBoolKeys({{ui->cbAutoSaveLayout, "AutoSave", false},
                  {ui->cbRumTimeLayout, "RunTimeLayout", false},
                  {ui->chkAcctIndependent, "AcctIndependent", false},
                  {ui->cbClientLayout, "ClientLayout", false}});
    StoreChanged("DockMode", ui->cbChangeMode->currentIndex() == 0);

    Store("DefaultDeCoding", ui->cbDefaultDeCoding->isChecked() ? ui->cmbDefaultDeCoding->currentText() : QString());

    // The screen lock reads the auto-lock settings just written.
    TRv7Desktop::GetInstance()->NotifyScreenLockSettings();
}

bool TRv7UserPreferenceFrm::SaveScheme()
{
    bool changed = false;
    const QString scheme = SchemeSectionName(ui->cbColorSchema->currentText());
    if (scheme != Pref("Color")) {
        Store("Color", scheme);
        changed = true;
    }
    // The scheme's colours reach the file in one write.
    Cfg()->BeginUpdate();
    // The colours go into the section of the scheme selected in the form. LoadColorButtons has
    // filled the buttons from that same section, so an untouched button finds no difference and
    // writes nothing.
    for (const ColorKey &c : ColorKeys()) {
        const platform::TColor color = ButtonColor(c.button);
        if (Cfg()->GetIntValue(scheme, QLatin1String(c.key)) == int(color))
            continue;
        Cfg()->StoreIniValue(scheme, QLatin1String(c.key), color);
        changed = true;
    }
    // Closes the BeginUpdate above; the two must stay paired, so the loop between them must not
    // return early.
    Cfg()->EndUpdate();
    return changed;
}

bool TRv7UserPreferenceFrm::SaveBoolKeys(const std::vector<BoolKey> &keys)
{
    bool changed = false;
    // Comparing with negated flips the value where the box says the opposite of its key:
    // cbUnSortByClick ticked stores SortByClick as false. The call precedes || changed so that no
    // key is skipped.
    for (const BoolKey &k : keys)
        changed = StoreChanged(k.key, k.box->isChecked() != k.negated) || changed;
    return changed;
}

// Saves a switch together with the value it governs. While it is on, the value is stored if it
// differs, ignoring case. Turning it off puts the value back to reset; if it was off already,
// nothing is written. Amount precision with 3 entered stores "3", and unticking it later stores
// "2".
bool TRv7UserPreferenceFrm::SaveSwitched(QCheckBox *box, const char *checkKey, const char *valueKey,
                                         const QString &value, const QString &reset)
{
    bool changed = false;
    if (box->isChecked()) {
        changed = StoreChanged(checkKey, true);
        if (value.compare(Pref(valueKey), Qt::CaseInsensitive) != 0) {
            Store(valueKey, value);
            changed = true;
        }
    } else if (PrefBool(checkKey)) {
        Store(checkKey, false);
        Store(valueKey, reset);
        changed = true;
    }
    return changed;
}

bool TRv7UserPreferenceFrm::SaveMessagePopup()
{
    const bool changed = SaveBoolKeys({{ui->cbplaceConfbox, "ConfirmationPlaceOrd", false},
                                       {ui->cbCompPopupBox, "CompPopup", false}});
    // Written every time so that the user's file always states them.
    Store("ConfirmationChangeOrd", ui->cbChangeConfBox->isChecked());
    Store("ConfirmationCancelOrd", ui->cbCancelConfBox->isChecked());
    Store("ConfirmationCancelAllOrd", ui->cbCancelAllConfBox->isChecked());
    Store("ConfirmationClosePosition", ui->cbClosePosConfBox->isChecked());
    Store("ConfirmationSettlementOrd", ui->cbSettleOrdConfBox->isChecked());
    return changed;
}

bool TRv7UserPreferenceFrm::SaveOrderEntries()
{
    // Reverse of LoadOrderEntries: the plain box stores yes and no for ClearOrd and EnhanceClear,
    // the enhanced box stores yes for both, and neither box stores no for both.
    bool changed = StoreChanged("ClearOrd", ui->cbClearOrder->isChecked() || ui->cbEnhanceClearOrder->isChecked());
    changed = StoreChanged("EnhanceClear", ui->cbEnhanceClearOrder->isChecked()) || changed;
    changed = StoreChanged("PromtOrderPlaced", ui->cbPromtOrder->isChecked()) || changed;
    changed = SaveSwitched(ui->cbSymbolNamelang, "SymbolNameLanguageChecked", "SymbolNameLanguage",
                           Pick(kSymbolLanguages, 4, ui->cmbSymbolNameLan->currentIndex()), QStringLiteral("D"))
              || changed;
    return changed;
}

bool TRv7UserPreferenceFrm::SaveOrderBook()
{
    bool changed = SaveBoolKeys({{ui->cbRealTimeSort, "OBSortRealTime", false},
                                 {ui->cbUnSortByClick, "SortByClick", true},
                                 {ui->cbMultiSort, "OrdBookMultiSort", false},
                                 {ui->cbAddChildMode, "AddChildMode", false},
                                 {ui->cbShowOthersOrder, "ShowOthersOrder", false},
                                 {ui->cbAutoFocus, "OrderBookAutoFocus", false},
                                 {ui->cbSecondarySort, "OBSecondarySortChecked", false}});
    const int dbl = ui->cmbDoubleClickMode->currentIndex();
    changed = SaveSwitched(ui->cbVelmoraMode, "OrdBookDoubleClickChecked", "OrdBookDoubleClick",
                           dbl == 1 ? QStringLiteral("P") : dbl == 2 ? QStringLiteral("C") : QString(),
                           QStringLiteral("E"))
              || changed;
    changed = SaveSwitched(ui->cbSelectMode, "OBSelectionModeChecked", "OBSelectionMode",
                           Pick(kSelectModes, 4, ui->cmbSelectMode->currentIndex()), QStringLiteral("Current"))
              || changed;
    // The switch itself is saved with the boxes above. Unlike SaveSwitched, turning it off leaves
    // the stored sort order in place, so it is back when the switch is ticked again.
    if (ui->cbSecondarySort->isChecked()) {
        const QString sort = Pick(kSecondarySorts, 4, ui->cmbSecondarySort->currentIndex());
        if (sort.compare(Pref("OBSecondarySort"), Qt::CaseInsensitive) != 0) {
            Store("OBSecondarySort", sort);
            changed = true;
        }
    }
    return changed;
}

void TRv7UserPreferenceFrm::SaveMarket()
{
    StoreChanged("CopyToLastEntry", ui->cbCopyToLastEntry->isChecked());
    StoreChanged("MktDblClickOpenPositionChecked", ui->cbOpenPosition->isChecked());
    int stored = PrefInt("MktDataColorStyle");
    // Brings the stored number into the same two values that LoadMarket shows, so the comparison
    // below sees what the user saw.
    if (stored != 0 && stored != 1)
        stored = 0;
    // Set when the style number changes, not when only the switch does. Ticking the switch with
    // the list left at the stored style is saved without an announcement.
    bool changed = false;
    if (ui->cbColorStyle->isChecked()) {
        StoreChanged("MktDataColorStyleChecked", true);
        if (ui->cmbMktColor->currentIndex() != stored) {
            Store("MktDataColorStyle", ui->cmbMktColor->currentIndex());
            changed = true;
        }
    } else if (PrefBool("MktDataColorStyleChecked")) {
        Store("MktDataColorStyleChecked", false);
        // Switched off means style 0, so the list is put back too; the announcement below takes
        // the number from it.
        ui->cmbMktColor->setCurrentIndex(0);
        if (stored == 1) {
            Store("MktDataColorStyle", 0);
            changed = true;
        }
    }
    if (changed && m_slots[esMktDataColorStyleUpdate]) {
        Store("MktDataColorStyle", ui->cmbMktColor->currentIndex());
        Fire(esMktDataColorStyleUpdate);
    }
}

bool TRv7UserPreferenceFrm::SaveAccount()
{
    // Must be read before SaveBoolKeys overwrites the stored value. It is true only when this
    // confirm turns the risk alert on, and then alerts that were being ignored are let through
    // again.
    const bool riskOn = ui->cbAcctRiskAlert->isChecked() && !PrefBool("AccountRiskAlert");
    const bool changed = SaveBoolKeys({{ui->cbShowZeroQty, "DisplayZeroQty", false},
                                       {ui->cbAcctRiskAlert, "AccountRiskAlert", false},
                                       {ui->cbShowZeroTotalQtyRecord, "DisplayZeroTotalQty", false}});
    if (riskOn)
        TRv7ApplicationProfile::GetInstance()->IgnoreAlerts = false;
    return changed;
}

bool TRv7UserPreferenceFrm::SaveDataFormat()
{
    bool changed = false;
    // The last column serves twice: it is stored when the text is no integer and when the switch
    // is turned off. For amounts that is 2, for quoted prices -1.
    const std::tuple<QCheckBox *, QLineEdit *, const char *, const char *, int> precisions[] = {
        {ui->cbAmountPrecision, ui->eAmountPrecision, "AmountPrecisionCheck", "AmountPrecision", 2},
        {ui->cbQtyprecision, ui->eQtyPrecision, "QtyPrecisionCheck", "QtyPrecision", 0},
        {ui->cbDefaultPrecision, ui->eDefaultprecision, "defaultprecisionCheck", "defaultprecision", 6},
        {ui->cbDefQuotedPrcPrecision, ui->edtDefQuotedPrcPrecision, "QtdPrcPrecisionCheck", "QuotedPricePrecision", -1},
    };
    for (const auto &[box, edit, check, key, fallback] : precisions)
        changed = SaveSwitched(box, check, key, QString::number(IntOr(edit->text(), fallback)),
                               QString::number(fallback))
                  || changed;
    // qMax guards against the -1 of a list without a selection, which is stored as mode 0.
    changed = SaveSwitched(ui->cbAvgPriceMode, "AvgPriceModeCheck", "AvgPriceMode",
                           QString::number(qMax(0, ui->cmbAvgPriceMode->currentIndex())), QStringLiteral("0"))
              || changed;

    // Bond settings go to the user's file only: they apply at the next login.
    const bool denominatorOn = ui->cbPriceDenominator->isChecked();
    const int denominatorIndex = qBound(0, ui->cmbPriceDenominator->currentIndex(), 3);
    // Stores the denominator itself, not its position: entry 2 is written as 64, and a
    // switched-off choice as -1. This value and the two below do not count towards the result, so
    // they announce nothing.
    Cfg()->WriteValueToIniFile(kRv7UserPreferenceFrmPreference, QStringLiteral("BondPriceDenominator"),
                               QString::number(denominatorOn ? kDenominators[denominatorIndex] : -1));
    const bool styleOn = ui->cbBondPriceStyle->isChecked();
    const int styleIndex = ui->cmbBondPriceStyle->currentIndex() == 1 ? 1 : 0;
    Cfg()->WriteValueToIniFile(kRv7UserPreferenceFrmPreference, QStringLiteral("DenominatorModeCheck"),
                               styleOn ? QStringLiteral("Y") : QStringLiteral("N"));
    Cfg()->WriteValueToIniFile(kRv7UserPreferenceFrmPreference, QStringLiteral("DenominatorModeValue"),
                               QString::number(styleOn ? styleIndex : 0));
    // Keeps the choice for the rest of the session, so that opening the form again shows what was
    // just confirmed.
    SessionBondDenominator = denominatorOn ? denominatorIndex : -1;
    SessionBondStyle = styleOn ? styleIndex : -1;

    changed = StoreChanged("ShowZeroDecimal", ui->cbShowZeroDecimal->isChecked()) || changed;
    return changed;
}
