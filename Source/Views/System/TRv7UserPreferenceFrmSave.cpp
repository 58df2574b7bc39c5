// Writing the preference dialog back: every value is compared with what the
// configuration holds now and written only when it differs (a few keys are
// written every time), then each kind of change is announced once.
#include "Source/Views/System/TRv7UserPreferenceFrm.h"

#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Views/Orders/TQuantityEdit.h"
#include "Source/Views/TRv7Desktop.h"
#include "Source/Views/System/TRv7ColorManager.h"
#include "platform/IniFile.h"
#include "ui_TRv7UserPreferenceFrm.h"

#include <tuple>

namespace {

const QString kPreference = QStringLiteral("Preference");
// The position in each of these three tables is the row of the matching combo box, so reordering a
// table or the combo alone would store the wrong code. Row 2 of the selection modes, for example,
// stores SELFORDER.
const char *const kSelectModes[] = {"Current", "First", "SELFORDER", "None"};
const char *const kSecondarySorts[] = {"S", "O", "R", "A"};
const char *const kSymbolLanguages[] = {"D", "E", "T", "S"};
// Indexed by the denominator combo's row. The user's file receives the number itself, while the
// session keeps the row.
const int kDenominators[] = {0, 32, 64, 128};
constexpr int kDefaultLockInterval = 15;

TUserConfigMgr *Cfg() { return TUserConfigMgr::GetInstance(); }
QString Pref(const char *key) { return Cfg()->GetStrValue(kPreference, QLatin1String(key)); }
bool PrefBool(const char *key) { return Cfg()->GetBooleanValue(kPreference, QLatin1String(key)); }
int PrefInt(const char *key) { return Cfg()->GetIntValue(kPreference, QLatin1String(key)); }
// The three overloads pick the stored type from the argument. A bare string literal as value would
// convert to bool rather than QString, so callers wrap text in QString or QStringLiteral.
void Store(const char *key, const QString &value) { Cfg()->StoreIniValue(kPreference, QLatin1String(key), value); }
void Store(const char *key, bool value) { Cfg()->StoreIniValue(kPreference, QLatin1String(key), value); }
void Store(const char *key, int value) { Cfg()->StoreIniValue(kPreference, QLatin1String(key), value); }

// The result tells the caller whether a write took place, which decides if the group's event is
// due. A key that already reads as the wanted value is not written.
bool StoreChanged(const char *key, bool value)
{
    if (PrefBool(key) == value)
        return false;
    Store(key, value);
    return true;
}

// Surrounding spaces are dropped first, so " 20 " gives 20. Text the parser refuses, such as
// "abc", gives the fallback.
int IntOr(const QString &text, int fallback)
{
    int value = 0;
    return platform::ParseDelphiInt(text.trimmed(), value) ? value : fallback;
}

// A combo with nothing selected reports -1, which falls back to the first entry, as does an index
// past the end. The count must match the table's length, because the pointer carries no size.
QString Pick(const char *const *list, int count, int index)
{
    return QLatin1String(list[index >= 0 && index < count ? index : 0]);
}

} // namespace

// Each group follows the same order: write its keys, then fire its event, so that a listener
// rereading the configuration finds the new values. Groups whose keys are merely stored, such as
// the layout switches, fire nothing.
void TRv7UserPreferenceFrm::SaveConfig()
{
    TUserConfigMgr *cfg = Cfg();
    cfg->StoreIniValue(kPreference, QStringLiteral("Font"), m_font);

    // SaveScheme must stay on the left of the &&: it does the writing, and with the operands
    // swapped an empty colour slot would leave the scheme unsaved.
    if (SaveScheme() && m_slots[esColorUpdate]) {
        // The shared colour manager is refreshed before this dialog and before the event, so later
        // steps come after its update. The instance may be null, in which case only this step is
        // skipped.
        if (TRv7ColorManager *colors = TRv7ColorManager::GetInstance())
            colors->UpdateColor();
        UpdateColor();
        Fire(esColorUpdate);
    }

    const QList<QRadioButton *> languages{ui->rbEnglish, ui->rbTraditional, ui->rbSimplified};
    // The code is the button's place in the list plus one: rbEnglish 1, rbTraditional 2,
    // rbSimplified 3. It stays 0 when none is checked.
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
    // StoreChanged stands before the ||. The other way round, a true flag would short-circuit the
    // call and the key would never be written. The same order is kept in the other savers.
    sound = StoreChanged("PlaceOrdSound", ui->cbPlaceOrderSound->isChecked()) || sound;
    sound = StoreChanged("CompOrdSound", ui->cbCompOrderSound->isChecked()) || sound;
    sound = StoreChanged("OtherCompOrdSound", ui->cbOtherCompOrdSound->isChecked()) || sound;
    if (sound)
        Fire(esSoundUpdate);

    Store("NeedFlashCell", ui->cbNeedFlashCell->isChecked());
    Fire(esFlashUpdate);

    if (SaveBoolKeys({{ui->cbTVShowName, "PLTVShowName", false},
                      {ui->cbTVBSBreakdown, "PLTVBSBreakDown", false},
                      {ui->cbTVDayTradeOnly, "PLTVDayTradeOnly", false},
                      {ui->cbCVShowName, "PLCVShowName", false},
                      {ui->cbCVBSBreakdown, "PLCVBSBreakDown", false}}))
        Fire(esPLCostUpdate);

    bool limits = false;
    // The fourth pair spells out its type because its edit is a different class. Left to
    // deduction, it would be a pair of another type and the list would not compile.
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
        // The comparison is on text, so "010" against a stored "10" counts as a change. For the
        // stock deviation, a shown 1,500 becomes "1500" first, so the separator alone does not
        // count.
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
    SaveMarket();
    if (SaveAccount())
        Fire(esAcctPreferenceUpdate);
    if (SaveDataFormat())
        Fire(esDataPrecisionUpdate);

    if (StoreChanged("CopyPriceDoubleClick", ui->cbCopyPricedbClickBox->isChecked()))
        Fire(esCopyPriceDoubleClickUpdate);

    Store("NotPopupAnnouncement", ui->cbPopopAnnounce->isChecked());
    Store("AutoCheckUpdate", ui->cbAutoCheckUpdate->isChecked());
    // The box says "show" while the key says "never show", so the value is inverted: a ticked box
    // stores false.
    Store("NeverShowUpdateAlert", !ui->cbShowUpdateAlert->isChecked());
    Store("AutoLockUI", ui->cbAutoLock->isChecked());
    // With the lock switched off the stored interval is left as it was.
    if (ui->cbAutoLock->isChecked()) {
        const int interval = IntOr(ui->eAutoLockInterval->text(), kDefaultLockInterval);
        // The parsed number is compared, not the typed text: " 20" against a stored "20" writes
        // nothing, while unparsable text is treated as 15.
        if (QString::number(interval) != Pref("AutoLockInterval"))
            Store("AutoLockInterval", interval);
    }

    // Unlike the layout keys below, a change here is also applied to the running desktop at once.
    if (StoreChanged("LockDocking", ui->cbLockDocking->isChecked()))
        TRv7Desktop::GetInstance()->SetLockDocking(ui->cbLockDocking->isChecked());
    SaveBoolKeys({{ui->cbAutoSaveLayout, "AutoSave", false},
                  {ui->cbRumTimeLayout, "RunTimeLayout", false},
                  {ui->chkAcctIndependent, "AcctIndependent", false},
                  {ui->cbClientLayout, "ClientLayout", false}});
    // Row 0 stores true; any other row, including no selection, stores false.
    StoreChanged("DockMode", ui->cbChangeMode->currentIndex() == 0);

    // One key carries both the switch and the choice: unticking the box replaces the stored choice
    // with an empty text.
    Store("DefaultDeCoding", ui->cbDefaultDeCoding->isChecked() ? ui->cmbDefaultDeCoding->currentText() : QString());

    // The screen lock reads the auto-lock settings just written.
    TRv7Desktop::GetInstance()->NotifyScreenLockSettings();
}

// Answers true when either the chosen scheme or one of its colours changed. The scheme's name goes
// into the preference section, the colours into the section named after the scheme.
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
    // The buttons are compared with the section of the scheme now selected, not the one stored
    // before. After a switch, only colours differing from that scheme's own values are written.
    for (const ColorKey &c : ColorKeys()) {
        const platform::TColor color = ButtonColor(c.button);
        if (Cfg()->GetIntValue(scheme, QLatin1String(c.key)) == int(color))
            continue;
        Cfg()->StoreIniValue(scheme, QLatin1String(c.key), color);
        changed = true;
    }
    // Pairs with BeginUpdate above. The loop leaves an entry only by continue, so this call is
    // reached on every normal path; a return added inside the loop would break the pairing.
    Cfg()->EndUpdate();
    return changed;
}

bool TRv7UserPreferenceFrm::SaveBoolKeys(const std::vector<BoolKey> &keys)
{
    bool changed = false;
    // The != inverts the box for negated keys: with cbUnSortByClick ticked, true != true stores
    // SortByClick as false. All keys are visited even after the first change.
    for (const BoolKey &k : keys)
        changed = StoreChanged(k.key, k.box->isChecked() != k.negated) || changed;
    return changed;
}

// If the box is off and the check key already was, nothing is written, even when the value beside
// it was edited. If the box is on and the value moves from "2" to "4", only the value key is
// written and the answer is true.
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
        // The reset is written without comparing, and the answer is true even if the value already
        // equalled it, because the switch itself changed.
        Store(checkKey, false);
        Store(valueKey, reset);
        changed = true;
    }
    return changed;
}

// Only the first two keys count towards the result. The five confirmation keys below are stored
// without affecting it, so changing just those fires no event.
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
    // Enhanced clearing implies plain clearing: with only cbEnhanceClearOrder ticked, both
    // ClearOrd and EnhanceClear are stored as true.
    bool changed = StoreChanged("ClearOrd", ui->cbClearOrder->isChecked() || ui->cbEnhanceClearOrder->isChecked());
    changed = StoreChanged("EnhanceClear", ui->cbEnhanceClearOrder->isChecked()) || changed;
    changed = StoreChanged("PromtOrderPlaced", ui->cbPromtOrder->isChecked()) || changed;
    // Row 2 stores "T", for example. Switching the box off puts "D" back.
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
    // The check key was already written with the list above, so only the sort code remains. Unlike
    // SaveSwitched, turning the box off keeps the stored code.
    if (ui->cbSecondarySort->isChecked()) {
        const QString sort = Pick(kSecondarySorts, 4, ui->cmbSecondarySort->currentIndex());
        if (sort.compare(Pref("OBSecondarySort"), Qt::CaseInsensitive) != 0) {
            Store("OBSecondarySort", sort);
            changed = true;
        }
    }
    return changed;
}

// Returns nothing because it fires its own event, and only for the colour style. The two keys
// written first are stored without an announcement.
void TRv7UserPreferenceFrm::SaveMarket()
{
    StoreChanged("CopyToLastEntry", ui->cbCopyToLastEntry->isChecked());
    StoreChanged("MktDblClickOpenPositionChecked", ui->cbOpenPosition->isChecked());
    int stored = PrefInt("MktDataColorStyle");
    // Any stored number other than 0 or 1 is treated as 0, so a stored 5 with row 0 selected is no
    // change.
    if (stored != 0 && stored != 1)
        stored = 0;
    bool changed = false;
    if (ui->cbColorStyle->isChecked()) {
        // Ticking the box is not a change by itself; the event depends on the selected style
        // differing from the stored one.
        StoreChanged("MktDataColorStyleChecked", true);
        if (ui->cmbMktColor->currentIndex() != stored) {
            Store("MktDataColorStyle", ui->cmbMktColor->currentIndex());
            changed = true;
        }
    } else if (PrefBool("MktDataColorStyleChecked")) {
        Store("MktDataColorStyleChecked", false);
        // The combo goes back to row 0 because the final write below takes its value from the
        // combo. Without this, the old style would be stored again over the 0.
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
    // Must be read before SaveBoolKeys, which overwrites the stored switch; afterwards the move
    // from off to on could no longer be seen.
    const bool riskOn = ui->cbAcctRiskAlert->isChecked() && !PrefBool("AccountRiskAlert");
    const bool changed = SaveBoolKeys({{ui->cbShowZeroQty, "DisplayZeroQty", false},
                                       {ui->cbAcctRiskAlert, "AccountRiskAlert", false},
                                       {ui->cbShowZeroTotalQtyRecord, "DisplayZeroTotalQty", false}});
    // Alerts are heard again only when the switch goes from off to on. Confirming with it already
    // on leaves the flag alone.
    if (riskOn)
        TRv7ApplicationProfile::GetInstance()->IgnoreAlerts = false;
    return changed;
}

bool TRv7UserPreferenceFrm::SaveDataFormat()
{
    bool changed = false;
    // The last column serves twice: it replaces text that does not parse while the box is on, and
    // it is the value restored when the box is turned off. With cbAmountPrecision ticked and "abc"
    // typed, "2" is stored.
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
    changed = SaveSwitched(ui->cbAvgPriceMode, "AvgPriceModeCheck", "AvgPriceMode",
                           QString::number(qMax(0, ui->cmbAvgPriceMode->currentIndex())), QStringLiteral("0"))
              || changed;

    // Bond settings go to the user's file only: they apply at the next login.
    const bool denominatorOn = ui->cbPriceDenominator->isChecked();
    // The bound turns no selection (-1) into 0 and keeps the index inside the four-entry table.
    const int denominatorIndex = qBound(0, ui->cmbPriceDenominator->currentIndex(), 3);
    // Written on every save and left out of the result, so a bond change alone fires no event. Row
    // 2 writes 64; with the box off -1 is written.
    Cfg()->WriteValueToIniFile(kPreference, QStringLiteral("BondPriceDenominator"),
                               QString::number(denominatorOn ? kDenominators[denominatorIndex] : -1));
    const bool styleOn = ui->cbBondPriceStyle->isChecked();
    const int styleIndex = ui->cmbBondPriceStyle->currentIndex() == 1 ? 1 : 0;
    Cfg()->WriteValueToIniFile(kPreference, QStringLiteral("DenominatorModeCheck"),
                               styleOn ? QStringLiteral("Y") : QStringLiteral("N"));
    // When the style is off the file holds 0 here and relies on the N in the check key, whereas
    // the session value below uses -1 for off.
    Cfg()->WriteValueToIniFile(kPreference, QStringLiteral("DenominatorModeValue"),
                               QString::number(styleOn ? styleIndex : 0));
    // These are static, so a later instance of the dialog sees the choices made in this session.
    // The row is kept here, 2 rather than 64.
    SessionBondDenominator = denominatorOn ? denominatorIndex : -1;
    SessionBondStyle = styleOn ? styleIndex : -1;

    changed = StoreChanged("ShowZeroDecimal", ui->cbShowZeroDecimal->isChecked()) || changed;
    return changed;
}
