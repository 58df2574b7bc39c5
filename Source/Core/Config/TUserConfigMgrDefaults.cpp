// The built-in defaults of the configuration: every preference the program
// relies on gets a value when the files leave it empty. Defaults live in
// memory only, so the user's file keeps just what the user changed.
#include "Source/Core/Config/TUserConfigMgr.h"

#include "platform/CommaText.h"
#include "platform/IniFile.h"

#include <iterator>

namespace {

const QString kPreference = QStringLiteral("Preference");

// Order matters only where one default derives from another; the tables keep
// the order in which the keys are filled.
const char *const kPreferenceFirst[][2] = {
    {"DockMode", "y"}, {"ConfirmationPlaceOrd", "y"}, {"ConfirmationChangeOrd", "y"},
    {"ConfirmationCancelOrd", "y"}, {"ConfirmationParentCancelOrd", "y"}, {"CompPopup", "n"},
    {"ConfirmPopupLeft", "200"}, {"ConfirmPopupTop", "200"}, {"ConfirmationCancelAllOrd", "y"},
    {"ConfirmationClosePosition", "y"}, {"ConfirmationInacOrd", "y"}, {"ConfirmationActOrd", "y"},
    {"ConfirmationInacAllOrd", "y"}, {"ConfirmationActAllOrd", "y"}, {"ConfirmationWorkOrdPri", "N"},
    {"ConfirmationSettlementOrd", "y"}, {"FAKFOKWarning", "Y"}, {"BulkCancelWarning", "Y"},
    {"PromtOrderPlaced", "Y"}, {"CompTradeSound", "y"}, {"RejOrdSound", "y"}, {"PlaceOrdSound", "y"},
    {"InacOrdSound", "y"}, {"CompOrdSound", "y"}, {"CompManTradeSound", "y"}, {"OtherCompOrdSound", "N"},
    {"WarningLotSize", "5"}, {"MaxLotSize", "10"}, {"StockWarningLotSize", "10000000"},
    {"StockMaxLotSize", "50000000"},
};

// Key, DB-Mode value, network-mode (i-Mode and AE-Mode) value.
struct ModeDefault {
    // Looked up in the Preference section, and filled there only while its value is empty.
    const char *key;
    const char *dbMode;
    const char *networkMode;
};
// These stay apart from the fixed tables because their value depends on IsNetworkMode, which
// AssignDefaultSecValue works out first.
const ModeDefault kModeDefaults[] = {
    {"PLTVShowName", "y", "n"}, {"PLTVBSBreakDown", "y", "n"}, {"PLTVDayTradeOnly", "y", "n"},
    {"PLCVShowName", "y", "n"}, {"PLCVBSBreakDown", "y", "n"}, {"CopyPriceVelmora", "n", "y"},
};
// Filled on its own between the second and third tables, by the same rule as the rows above.
const ModeDefault kClearOrd = {"ClearOrd", "y", "n"};

const char *const kPreferenceSecond[][2] = {
    {"OrdEntrySelectAll", "n"}, {"SortByClick", "y"}, {"closePositionMode", "0"}, {"AutoSave", "y"},
    {"AcctIndependent", "N"}, {"AlwayOnTop", "N"}, {"AccountRiskAlert", "Y"}, {"OrderEntryFocus", "0"},
    {"QtyThousandPeriod", "n"}, {"PriceSelectLength", "0"}, {"PriceSmartCalOn", "n"},
    {"SymbolNameLanguage", "D"},
};

const char *const kPreferenceThird[][2] = {
    {"EnhanceClear", "n"}, {"BSShortcutNoSubmitClick", "n"}, {"EnableDefaultAccount", "n"},
    {"CopyPriceFocus", "Q"}, {"NOSUBMITCLICK", "n"}, {"GTDDateAmountLimit", "30"}, {"DefaultOrdFixPrice", "n"},
    {"BBOPLType", "D"}, {"EntryFontSize", "M"}, {"WorkOrderQtyOut", "1"}, {"PerSizeChecked", "y"},
    {"EditQtyGrpBtnInOEChecked", "n"}, {"OrdBookMultiSort", "n"}, {"ShowChildByParent", "n"},
    {"ChildOrderMoreInfo", "y"}, {"ChildOrderBGColor", "y"}, {"AddChildMode", "n"},
    {"OBSelectionMode", "Current"}, {"OBSortRealTime", "n"}, {"OrdBookVelmora", "E"}, {"ShowOthersOrder", "n"},
};

const char *const kPreferenceFourth[][2] = {
    {"OrderBookAutoFocus", "n"}, {"CopyPriceStyle", "D"}, {"DisplayZeroQty", "y"}, {"NegativePosWarn", "y"},
    {"MarginCallWarn", "n"}, {"ZebraColorMode", "0"}, {"MCW_ShowCashClient", "y"}, {"LMEPosDblClickStyle", "0"},
    {"InsuffMarginCallWMode", "0"}, {"InsuffMarginCallWValue", "1.2"}, {"DisplayZeroTotalQty", "N"},
    {"defaultprecision", "6"}, {"QuotedPricePrecision", "-1"}, {"AvgPriceMode", "0"}, {"QtyPrecision", "0"},
    {"AmountPrecision", "2"}, {"ShowZeroDecimal", "n"}, {"BondPriceDenominator", "-1"},
    {"DenominatorModeCheck", "N"}, {"DenominatorModeValue", "0"},
};

// DataColor has to stay in this table: coEqualColor copies it in the next step, so a scheme that
// sets neither ends up with $00000000 for both.
const char *const kSchemeFirst[][2] = {
    {"SBColor", "$00FFFFFF"}, {"DataColor", "$00000000"}, {"OTColor", "$00C0FFFF"}, {"OEColor", "$00C0FFFF"},
    {"FEColor", "$00C0FFFF"}, {"GEColor", "$00C0FFFF"}, {"FTEColor", "$00C0FFFF"}, {"GLBEColor", "$00C0FFFF"},
    {"BackColor", "clBtnFace"}, {"TitleFontColor", "$00000000"}, {"TitleBackColor", "clBtnFace"},
    {"IDataColor", "$00000000"}, {"ButtonBackColor", "clBtnFace"}, {"ButtonFontColor", "$00000000"},
    {"LabelFontColor", "$00000000"}, {"GridBackColor", "clWindow"}, {"NormalInputBackColor", "clWindow"},
    {"SplitterColor", "clLime"},
};

// A scheme's own value of another key, taken after the keys above.
const char *const kSchemeDerived[][2] = {
    {"coUpColor", "coBuyColorFground"},
    {"coDownColor", "coSellColorFground"},
    {"coEqualColor", "DataColor"},
};

// No row here feeds another key, so these can be filled last and in any order.
const char *const kSchemeSecond[][2] = {
    {"coBorderColor", "$00FBCEB6"}, {"coArrowColor", "$0085614D"}, {"coVertLineColor", "$00C0C0C0"},
    {"coHorzLineColor", "$00C0C0C0"}, {"coActiveCaptionColor", "$00D78543"},
    {"coInactiveCaptionColor", "$00E9A881"}, {"coSystemButtonColor", "$00FFFFFF"}, {"coTabColor", "$00EFF3F7"},
    {"coActiveTabColor", "$00D8E9EC"}, {"coStatusBarColor", "clBtnFace"}, {"coStatusBarFontColor", "clBlack"},
    {"coMonthStrikeBGColor", "$00FFC8B8"}, {"coActiveSheetBorderColor", "clBtnFace"},
    {"coCheckTickColor", "$0010B420"}, {"coCheckBackColor", "$00FFFFFF"},
    {"coActiveCaptionFontColor", "$00000000"}, {"coInactiveCaptionFontColor", "$00000000"},
    {"coChartAixsColor", "$00000000"}, {"coChartScaleColor", "$00808080"}, {"coChartLineColor", "$00BB7F4B"},
    {"coSimulationColor", "$000000FF"}, {"coConnectedBGColor", "$00008000"},
    {"coDisConnectedBGColor", "$000000FF"}, {"coMonitorLv1BGColor", "$00FF8000"},
    {"coMonitorLv2BGColor", "$00008000"}, {"coMonitorLv3BGColor", "$000000FF"},
};

// Quoted family name, style bits, size in points.
const char *const kFontSet[][2] = {
    {"TitleFont", "\"Fixedsys\",0,12"},       {"Font", "\"Lucida Console\",0,10"},
    {"LabelFont", "\"MS Sans Serif\",0,9"},   {"ButtonFont", "\"MS Sans Serif\",0,8"},
    {"CaptionFont", "\"Times New Roman\",0,8"},
};

const char *const kAmountButtons[][2] = {
    {"Btn1", "10K"}, {"Btn2", "20K"}, {"Btn3", "50K"}, {"Btn4", "100K"}, {"Btn5", "150K"},
    {"Btn6", "200K"}, {"Btn7", "1M"}, {"Btn8", "2M"}, {"Btn9", "3M"}, {"Btn10", "5M"},
};

const char *const kQuantityButtons[][2] = {
    {"Btn1", "1"}, {"Btn2", "3"}, {"Btn3", "5"}, {"Btn4", "10"}, {"Btn5", "20"},
    {"Btn6", "30"}, {"Btn7", "50"}, {"Btn8", "100"}, {"Btn9", "200"}, {"Btn10", "300"},
};

// Emptiness is the whole test, so a key that is present but has no text gets the default too, and
// a user cannot keep such a preference blank. A value that is already there is left alone, which
// makes it harmless to fill the same section twice.
void FillEmpty(TKeyStringList *section, const QString &key, const QString &value)
{
    if (section->Values(key).isEmpty())
        section->SetValues(key, value);
}

// Looks at the first character alone: "y" and "Yes" count, while empty text or a leading space
// does not.
bool StartsWithY(const QString &text)
{
    return !text.isEmpty() && (text[0] == u'Y' || text[0] == u'y');
}

// Every non-empty name of a comma list.
QStringList NamesOf(const QString &commaText)
{
    QStringList names;
    // Blank entries are dropped because the callers use each name as the name of a section to
    // fill.
    for (const QString &name : platform::FromCommaText(commaText))
        if (!name.trimmed().isEmpty())
            names << name;
    return names;
}

} // namespace

// The table arrives as a bare pointer, so count must be its true number of rows; the callers take
// it from std::size. If a key stood in a table twice, the first row would win, since the second
// would find the value filled.
void TUserConfigMgr::FillDefaults(TKeyStringList *section, const char *const (*defaults)[2], size_t count)
{
    for (size_t i = 0; i < count; ++i)
        FillEmpty(section, QLatin1String(defaults[i][0]), QLatin1String(defaults[i][1]));
}

// Works in three steps whose order matters: the plain defaults, then the keys that copy another
// key of the same scheme, then the remaining defaults. A scheme that sets DataColor to $00112233
// but no coEqualColor gets $00112233 for coEqualColor as well.
void TUserConfigMgr::FillColorScheme(const QString &name)
{
    TKeyStringList *scheme = GetSections(name);
    FillDefaults(scheme, kSchemeFirst, std::size(kSchemeFirst));
    // The source key is read from the scheme at this moment, so a value filled by the step above
    // counts just like one from the file. A target the scheme already sets is kept.
    for (const auto &derived : kSchemeDerived)
        FillEmpty(scheme, QLatin1String(derived[0]), scheme->Values(QLatin1String(derived[1])));
    FillDefaults(scheme, kSchemeSecond, std::size(kSchemeSecond));
}

void TUserConfigMgr::FillFontSet(const QString &name)
{
    FillDefaults(GetSections(name), kFontSet, std::size(kFontSet));
}

// Call this once the files are loaded, because what counts as missing is judged by the values
// present now. Inside, each choice is settled before it is used: the work mode before the mode
// defaults, the two filter flags before their keys, and the Color and FontStyle names before the
// sections they point to. Filled preferences survive a second call, but the server group names and
// NetworkType are set again without a test, so calling it after login would undo the chosen
// server's groups.
void TUserConfigMgr::AssignDefaultSecValue()
{
    TKeyStringList *pref = GetSections(kPreference);
    FillDefaults(pref, kPreferenceFirst, std::size(kPreferenceFirst));

    // The work mode: "I" i-Mode, "A" AE-Mode, anything else DB-Mode.
    const QString mode = pref->Values(QStringLiteral("ConnectionMode"));
    // The first letter decides, in either case, so "i-Mode" gives I. The empty check keeps mode[0]
    // in range, and the null character used instead matches neither letter, which means DB-Mode.
    const QChar modeLetter = mode.isEmpty() ? QChar() : mode[0].toUpper();
    IsNetworkMode = modeLetter == u'I' || modeLetter == u'A';
    // Reads IsNetworkMode when it is called, so the flag must be set by then. With PLTVShowName
    // empty, i-Mode and AE-Mode store "n" and DB-Mode stores "y".
    const auto modeDefault = [&](const ModeDefault &d) {
        FillEmpty(pref, QLatin1String(d.key), QLatin1String(IsNetworkMode ? d.networkMode : d.dbMode));
    };
    for (const ModeDefault &d : kModeDefaults)
        modeDefault(d);

    FillDefaults(pref, kPreferenceSecond, std::size(kPreferenceSecond));
    modeDefault(kClearOrd);
    FillDefaults(pref, kPreferenceThird, std::size(kPreferenceThird));

    // Order-book auto filters: the deployment's "AutoFilterOrder" (1 by
    // account, 2 by symbol, 3 both) decides what a user may switch on.
    int autoFilter = 0;
    // Text that is missing or not a number switches off the numeric rule altogether, whatever
    // autoFilter holds.
    const bool hasAutoFilter = platform::ParseDelphiInt(pref->Values(QStringLiteral("AutoFilterOrder")), autoFilter);
    // The account filter can be allowed in two ways, the symbol filter by the number alone.
    // AutoFilterOrder 2 together with showAccountOrder "y" therefore enables both.
    IsEnableAutoFilterByAcct = (hasAutoFilter && (autoFilter == 1 || autoFilter == 3))
                               || StartsWithY(pref->Values(QStringLiteral("showAccountOrder")));
    IsEnableAutoFilterBySymbol = hasAutoFilter && (autoFilter == 2 || autoFilter == 3);
    const auto autoFilterKey = [&](const QString &key, bool enabled) {
        // Unlike FillEmpty, this also overwrites a stored value when the filter is not allowed: a
        // user's "y" becomes "n". When it is allowed, a stored "n" stays and an empty value
        // becomes "y".
        if (pref->Values(key).isEmpty() || !enabled)
            pref->SetValues(key, enabled ? QStringLiteral("y") : QStringLiteral("n"));
    };
    autoFilterKey(QStringLiteral("AutoFilterByAcct"), IsEnableAutoFilterByAcct);
    autoFilterKey(QStringLiteral("AutoFilterBySymbol"), IsEnableAutoFilterBySymbol);

    FillDefaults(pref, kPreferenceFourth, std::size(kPreferenceFourth));

    // Colour schemes: the current one and every one the deployment lists.
    FillEmpty(pref, QStringLiteral("Color"), QStringLiteral("DayStyleColor"));
    // The current scheme is filled even if the deployment's list leaves it out. If the list names
    // it too, the second pass finds its defaults in place.
    FillColorScheme(pref->Values(QStringLiteral("Color")));
    // The list is optional: without the section, the current scheme is the one that gets filled.
    if (const TKeyStringList *schemes = Section(QStringLiteral("ColorSchemaName")))
        for (const QString &name : NamesOf(schemes->Values(QStringLiteral("ColorSchema"))))
            FillColorScheme(name);

    // Font sets likewise.
    FillEmpty(pref, QStringLiteral("FontStyle"), QStringLiteral("DefaultFont"));
    // FontStyle has just been given a value if it had none, so there is a section name to fill
    // here.
    FillFontSet(pref->Values(QStringLiteral("FontStyle")));
    if (const TKeyStringList *sets = Section(QStringLiteral("FontSchema")))
        for (const QString &name : NamesOf(sets->Values(QStringLiteral("Fonts"))))
            FillFontSet(name);

    FillEmpty(pref, QStringLiteral("sound"), QStringLiteral("DefaultSound"));

    // A new installation starts in the language of the system's locale.
    if (pref->Values(QStringLiteral("Language")).isEmpty()) {
        // The assignment below destroys the previous object, so its pointer is withdrawn first and
        // GetInstance cannot return a freed one. The comparison leaves an instance installed by
        // someone else alone until the new one replaces it.
        if (WorkStation && TWorkStationInfo::GetInstance() == WorkStation.get())
            TWorkStationInfo::SetInstance(nullptr);
        WorkStation = std::make_unique<TWorkStationInfo>();
        TWorkStationInfo::SetInstance(WorkStation.get());
        const int system = WorkStation->GetLanguage();
        // The locale numbering differs from the one stored in the preference. Locale 2052 gives 2
        // and is stored as 3; 1028 and 3076 give 3 and 4 and are both stored as 2; the English
        // locales and unknown ones give 1 or 0 and are stored as 1.
        const int language = system == 2 ? 3 : (system == 3 || system == 4) ? 2 : 1;
        pref->SetValues(QStringLiteral("Language"), QString::number(language));
    }

    FillDefaults(GetSections(QStringLiteral("AMSPrcBtnCaption")), kAmountButtons, std::size(kAmountButtons));
    FillDefaults(GetSections(QStringLiteral("OEBtnCaption")), kQuantityButtons, std::size(kQuantityButtons));

    // Server groups; the login window replaces them with the chosen server's.
    SSMSection = QStringLiteral("TOLV_SSM");
    ITSSection = QStringLiteral("TOLV_ITS");
    DDSSection = QStringLiteral("TOLV_SVR");
    DepthDDSSection = QStringLiteral("TOLV_SVROD2");
    PRCDDSSection = QStringLiteral("TOLV_SVRPRC");
    ACCTDDSSection = QStringLiteral("TOLV_SVRACCT");
    STOCKDDSSection = QStringLiteral("TOLV_SVR_STOCK");
    FUTUREDDSSection = QStringLiteral("TOLV_SVR_FUTURE");
    VSTOCKDDSSection = QStringLiteral("TOLV_SVR_VENDER_STOCK");
    VFUTUREDDSSection = QStringLiteral("TOLV_SVR_VENDER_FUTURE");
    ORDSection = QStringLiteral("TOLV_ORD");
    // The same group name as DDSSection, so both use one group until they are replaced.
    ORDDDSSection = QStringLiteral("TOLV_SVR");
    SIMSection = QStringLiteral("TOLV_SPANENG");
    RiskManSection = QStringLiteral("TOLV_RISKMAN");
    SecuritySection = QStringLiteral("TOLV_SVRSECURITY");
    BOAPISection = QStringLiteral("TOLV_BOAPI");
    MarginCallSection = QStringLiteral("TOLV_MARGINCALL");

    const QString baseCurrency = pref->Values(QStringLiteral("BaseCurrency"));
    // The fallback goes into the member alone; the BaseCurrency preference itself stays empty.
    BaseCurrency = baseCurrency.isEmpty() ? QStringLiteral("CNY") : baseCurrency;
    NetworkType = QStringLiteral("D");
}
