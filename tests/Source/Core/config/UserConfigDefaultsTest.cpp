// The built-in defaults: what a program with no files at all starts with,
// the values that depend on the work mode, and the derived ones.
#include "ConfigFolders.h"

#include "Source/Core/Config/TWorkStationInfo.h"

using configtest::Read;
using configtest::Write;

namespace {

// Checks what a manager holds before or beside the files' values. A test writes its files first
// and then calls Make(), because the layers are read and the defaults filled in while the manager
// is built; a later Write would not reach it. SetUp gives a test a fresh root, but within a loop a
// file stays until it is overwritten, so the loops rewrite the files they vary before they build
// the next manager.
class UserConfigDefaults : public configtest::ConfigFolders
{
protected:
    // Turns the whole memory into ini text in the manager's own order, so that a single comparison
    // catches a missing, extra, misplaced or altered line. A section without lines still shows its
    // header, as ParvellBondDenominator does at the end of the expected text.
    static QString Dump(const TUserConfigMgr &cfg)
    {
        QString out;
        for (const QString &name : cfg.SectionNames()) {
            out += QStringLiteral("[") + name + QStringLiteral("]\n");
            for (const QString &line : cfg.FindSection(name)->Lines())
                out += line + u'\n';
        }
        return out;
    }
};

// Every section and line, in the order the defaults enter them, on an
// English (United States) system with no file of any layer.
const char kGoldenDefaults[] = R"([Preference]
DockMode=y
ConfirmationPlaceOrd=y
ConfirmationChangeOrd=y
ConfirmationCancelOrd=y
ConfirmationParentCancelOrd=y
CompPopup=n
ConfirmPopupLeft=200
ConfirmPopupTop=200
ConfirmationCancelAllOrd=y
ConfirmationClosePosition=y
ConfirmationInacOrd=y
ConfirmationActOrd=y
ConfirmationInacAllOrd=y
ConfirmationActAllOrd=y
ConfirmationWorkOrdPri=N
ConfirmationSettlementOrd=y
FAKFOKWarning=Y
BulkCancelWarning=Y
PromtOrderPlaced=Y
CompTradeSound=y
RejOrdSound=y
PlaceOrdSound=y
InacOrdSound=y
CompOrdSound=y
CompManTradeSound=y
OtherCompOrdSound=N
WarningLotSize=5
MaxLotSize=10
StockWarningLotSize=10000000
StockMaxLotSize=50000000
PLTVShowName=y
PLTVBSBreakDown=y
PLTVDayTradeOnly=y
PLCVShowName=y
PLCVBSBreakDown=y
CopyPriceVelmora=n
OrdEntrySelectAll=n
SortByClick=y
closePositionMode=0
AutoSave=y
AcctIndependent=N
AlwayOnTop=N
AccountRiskAlert=Y
OrderEntryFocus=0
QtyThousandPeriod=n
PriceSelectLength=0
PriceSmartCalOn=n
SymbolNameLanguage=D
ClearOrd=y
EnhanceClear=n
BSShortcutNoSubmitClick=n
EnableDefaultAccount=n
CopyPriceFocus=Q
NOSUBMITCLICK=n
GTDDateAmountLimit=30
DefaultOrdFixPrice=n
BBOPLType=D
EntryFontSize=M
WorkOrderQtyOut=1
PerSizeChecked=y
EditQtyGrpBtnInOEChecked=n
OrdBookMultiSort=n
ShowChildByParent=n
ChildOrderMoreInfo=y
ChildOrderBGColor=y
AddChildMode=n
OBSelectionMode=Current
OBSortRealTime=n
OrdBookVelmora=E
ShowOthersOrder=n
AutoFilterByAcct=n
AutoFilterBySymbol=n
OrderBookAutoFocus=n
CopyPriceStyle=D
DisplayZeroQty=y
NegativePosWarn=y
MarginCallWarn=n
ZebraColorMode=0
MCW_ShowCashClient=y
LMEPosDblClickStyle=0
InsuffMarginCallWMode=0
InsuffMarginCallWValue=1.2
DisplayZeroTotalQty=N
defaultprecision=6
QuotedPricePrecision=-1
AvgPriceMode=0
QtyPrecision=0
AmountPrecision=2
ShowZeroDecimal=n
BondPriceDenominator=-1
DenominatorModeCheck=N
DenominatorModeValue=0
Color=DayStyleColor
FontStyle=DefaultFont
sound=DefaultSound
Language=1
[DayStyleColor]
SBColor=$00FFFFFF
DataColor=$00000000
OTColor=$00C0FFFF
OEColor=$00C0FFFF
FEColor=$00C0FFFF
GEColor=$00C0FFFF
FTEColor=$00C0FFFF
GLBEColor=$00C0FFFF
BackColor=clBtnFace
TitleFontColor=$00000000
TitleBackColor=clBtnFace
IDataColor=$00000000
ButtonBackColor=clBtnFace
ButtonFontColor=$00000000
LabelFontColor=$00000000
GridBackColor=clWindow
NormalInputBackColor=clWindow
SplitterColor=clLime
coEqualColor=$00000000
coBorderColor=$00FBCEB6
coArrowColor=$0085614D
coVertLineColor=$00C0C0C0
coHorzLineColor=$00C0C0C0
coActiveCaptionColor=$00D78543
coInactiveCaptionColor=$00E9A881
coSystemButtonColor=$00FFFFFF
coTabColor=$00EFF3F7
coActiveTabColor=$00D8E9EC
coStatusBarColor=clBtnFace
coStatusBarFontColor=clBlack
coMonthStrikeBGColor=$00FFC8B8
coActiveSheetBorderColor=clBtnFace
coCheckTickColor=$0010B420
coCheckBackColor=$00FFFFFF
coActiveCaptionFontColor=$00000000
coInactiveCaptionFontColor=$00000000
coChartAixsColor=$00000000
coChartScaleColor=$00808080
coChartLineColor=$00BB7F4B
coSimulationColor=$000000FF
coConnectedBGColor=$00008000
coDisConnectedBGColor=$000000FF
coMonitorLv1BGColor=$00FF8000
coMonitorLv2BGColor=$00008000
coMonitorLv3BGColor=$000000FF
[DefaultFont]
TitleFont="Fixedsys",0,12
Font="Lucida Console",0,10
LabelFont="MS Sans Serif",0,9
ButtonFont="MS Sans Serif",0,8
CaptionFont="Times New Roman",0,8
[AMSPrcBtnCaption]
Btn1=10K
Btn2=20K
Btn3=50K
Btn4=100K
Btn5=150K
Btn6=200K
Btn7=1M
Btn8=2M
Btn9=3M
Btn10=5M
[OEBtnCaption]
Btn1=1
Btn2=3
Btn3=5
Btn4=10
Btn5=20
Btn6=30
Btn7=50
Btn8=100
Btn9=200
Btn10=300
[ParvellBondDenominator]
)";

// Nothing is written here, and the fixture's server has no file to download, so whatever the
// manager holds was entered by the defaults. Language=1 in the expected text depends on the
// English locale that SetUp sets.
TEST_F(UserConfigDefaults, WithNoFilesMemoryHoldsExactlyTheDefaults)
{
    const auto cfg = Make();
    // Order counts as much as content: a new default must go into the expected text at the very
    // place where the code enters it, or the comparison fails.
    EXPECT_EQ(Dump(*cfg).toStdString(), kGoldenDefaults);
    EXPECT_FALSE(cfg->IsNetworkMode);
    EXPECT_FALSE(cfg->IsEnableAutoFilterByAcct);
    EXPECT_FALSE(cfg->IsEnableAutoFilterBySymbol);
    EXPECT_EQ(cfg->BaseCurrency, "CNY");
    EXPECT_EQ(cfg->NetworkType, "D");
    // Names of the server sections used when no file chooses others. They are not unique:
    // DDSSection and ORDDDSSection both start as TOLV_SVR, and UpdateSection starts empty.
    struct Group {
        QString actual;
        const char *expected;
    } groups[] = {
        {cfg->SSMSection, "TOLV_SSM"},
        {cfg->ITSSection, "TOLV_ITS"},
        {cfg->DDSSection, "TOLV_SVR"},
        {cfg->DepthDDSSection, "TOLV_SVROD2"},
        {cfg->PRCDDSSection, "TOLV_SVRPRC"},
        {cfg->ACCTDDSSection, "TOLV_SVRACCT"},
        {cfg->STOCKDDSSection, "TOLV_SVR_STOCK"},
        {cfg->FUTUREDDSSection, "TOLV_SVR_FUTURE"},
        {cfg->VSTOCKDDSSection, "TOLV_SVR_VENDER_STOCK"},
        {cfg->VFUTUREDDSSection, "TOLV_SVR_VENDER_FUTURE"},
        {cfg->ORDSection, "TOLV_ORD"},
        {cfg->ORDDDSSection, "TOLV_SVR"},
        {cfg->SIMSection, "TOLV_SPANENG"},
        {cfg->RiskManSection, "TOLV_RISKMAN"},
        {cfg->SecuritySection, "TOLV_SVRSECURITY"},
        {cfg->BOAPISection, "TOLV_BOAPI"},
        {cfg->MarginCallSection, "TOLV_MARGINCALL"},
        {cfg->UpdateSection, ""},
    };
    for (const Group &g : groups)
        EXPECT_EQ(g.actual, g.expected);
    // Starting up must not create the user's file. Defaults saved there would count as the user's
    // own choices at the next start and win over the main file's values.
    EXPECT_FALSE(QFileInfo::exists(UserFile()));
}

TEST_F(UserConfigDefaults, SomeDefaultsDependOnTheWorkMode)
{
    // The first character decides, in either case: iMode and ae count as network modes, while " i"
    // begins with a blank and does not. An empty or unknown mode is treated like D.
    struct Case {
        const char *mode;
        bool network;
    } cases[] = {
        {"i", true}, {"I", true}, {"iMode", true}, {"A", true}, {"ae", true},
        {"D", false}, {"d", false}, {"", false}, {"X", false}, {" i", false},
    };
    // These defaults are y outside network mode and n inside it. CopyPriceVelmora runs the other
    // way round, so it is checked apart from the list.
    const char *dbYes[] = {"PLTVShowName", "PLTVBSBreakDown", "PLTVDayTradeOnly", "PLCVShowName",
                           "PLCVBSBreakDown", "ClearOrd"};
    for (const Case &c : cases) {
        // The quotes keep the leading blank of " i", which the ini rules would otherwise trim,
        // turning that case into a plain i. The key is written under CLIENT APP, which the main
        // file's reading turns into Preference.
        Write(MainFile(), QByteArray("[CLIENT APP]\nConnectionMode=\"") + c.mode + "\"\n");
        const auto cfg = Make();
        EXPECT_EQ(cfg->IsNetworkMode, c.network) << c.mode;
        for (const char *key : dbYes)
            EXPECT_EQ(cfg->GetStrValue("Preference", key), c.network ? "n" : "y") << c.mode << " " << key;
        EXPECT_EQ(cfg->GetStrValue("Preference", "CopyPriceVelmora"), c.network ? "y" : "n") << c.mode;
    }
    // A value of the user's stays whatever the mode.
    Write(MainFile(), "[CLIENT APP]\nConnectionMode=i\nPLTVShowName=y\n");
    EXPECT_EQ(Make()->GetStrValue("Preference", "PLTVShowName"), "y");
}

// Two steps meet here: the deployment's settings decide which filters are enabled, and then the
// user's values are fitted to that. A filter that is not enabled ends as n whatever the user
// wrote; an enabled one becomes y unless the user has a value.
TEST_F(UserConfigDefaults, AutoFiltersFollowWhatTheDeploymentAllows)
{
    // AutoFilterOrder 1 enables the account filter, 2 the symbol filter and 3 both;
    // showAccountOrder=Yes enables the account filter by itself. With 2 and a user's
    // AutoFilterByAcct=y, the account filter is not enabled, so the y becomes n, while the symbol
    // filter has no user value and becomes y.
    struct Case {
        const char *autoFilterOrder; // nullptr: absent
        const char *showAccountOrder;
        const char *userByAcct;
        const char *userBySymbol;
        const char *byAcct;
        const char *bySymbol;
        bool enableAcct, enableSymbol;
    } cases[] = {
        {nullptr, nullptr, nullptr, nullptr, "n", "n", false, false},
        {"1", nullptr, nullptr, nullptr, "y", "n", true, false},
        {"2", nullptr, nullptr, nullptr, "n", "y", false, true},
        {"3", nullptr, nullptr, nullptr, "y", "y", true, true},
        {"2", nullptr, "y", nullptr, "n", "y", false, true}, // a user's "y" is overridden
        {"3", nullptr, "n", "n", "n", "n", true, true},      // a user's "n" stays
        {nullptr, "Yes", nullptr, nullptr, "y", "n", true, false},
        {"x", "no", "y", "y", "n", "n", false, false},
    };
    for (const Case &c : cases) {
        // A null pointer in the table leaves the line out altogether. Writing an empty value
        // instead would test something else, since an empty value in the user's file deletes the
        // key.
        QByteArray main = "[CLIENT APP]\n", user = "[Preference]\n";
        if (c.autoFilterOrder)
            main += QByteArray("AutoFilterOrder=") + c.autoFilterOrder + "\n";
        if (c.showAccountOrder)
            main += QByteArray("showAccountOrder=") + c.showAccountOrder + "\n";
        if (c.userByAcct)
            user += QByteArray("AutoFilterByAcct=") + c.userByAcct + "\n";
        if (c.userBySymbol)
            user += QByteArray("AutoFilterBySymbol=") + c.userBySymbol + "\n";
        // Both files are rewritten in each round, even when they hold just a section header, so
        // that no key of the round before is carried over.
        Write(MainFile(), main);
        Write(UserFile(), user);
        const auto cfg = Make();
        const std::string label = (main + user).toStdString();
        EXPECT_EQ(cfg->GetStrValue("Preference", "AutoFilterByAcct"), c.byAcct) << label;
        EXPECT_EQ(cfg->GetStrValue("Preference", "AutoFilterBySymbol"), c.bySymbol) << label;
        EXPECT_EQ(cfg->IsEnableAutoFilterByAcct, c.enableAcct) << label;
        EXPECT_EQ(cfg->IsEnableAutoFilterBySymbol, c.enableSymbol) << label;
    }
}

TEST_F(UserConfigDefaults, ColourSchemesAndFontSetsAreFilledByName)
{
    // Night is the scheme in use and is listed again among the schemes; Soft Day, Extra and Small
    // have no section in the file and must be made from their names. The list also holds a quoted
    // name with a blank in it and an empty item.
    Write(MainFile(), "[CLIENT APP]\nColor=Night\nFontStyle=Large\n"
                      "[Night]\ncoBuyColorFground=clRed\nDataColor=$00112233\nBackColor=clBlack\n"
                      "[ColorSchemaName]\nColorSchema=Night,\"Soft Day\",,Extra\n"
                      "[FontSchema]\nFonts=Large,Small\n[Large]\nFont=\"Arial\",1,14\n");
    const auto cfg = Make();
    // coUpColor is not in the file: its value comes from the coBuyColorFground line of the same
    // section.
    EXPECT_EQ(cfg->GetStrValue("Night", "coUpColor"), "clRed");
    EXPECT_EQ(cfg->GetColorValue("Night", "coUpColor"), platform::clRed);
    EXPECT_EQ(cfg->GetStrValue("Night", "coDownColor"), "");
    // GetStrValue gives an empty text for a missing key and for an empty value alike, so the index
    // is needed to show that no coDownColor line was entered.
    EXPECT_EQ(cfg->GetSections("Night")->IndexOfName("coDownColor"), -1) << "no source, no value";
    // coEqualColor follows the DataColor of its own scheme: Night's $00112233 is carried over,
    // while the schemes without a DataColor line end with $00000000.
    EXPECT_EQ(cfg->GetStrValue("Night", "coEqualColor"), "$00112233");
    EXPECT_EQ(cfg->GetStrValue("Night", "BackColor"), "clBlack") << "a value is never replaced";
    EXPECT_EQ(cfg->GetStrValue("Night", "SplitterColor"), "clLime");
    for (const char *scheme : {"Soft Day", "Extra"}) {
        EXPECT_EQ(cfg->GetStrValue(scheme, "coMonitorLv3BGColor"), "$000000FF") << scheme;
        EXPECT_EQ(cfg->GetStrValue(scheme, "coEqualColor"), "$00000000") << scheme;
    }
    // DayStyleColor is the scheme of a start without files. Once Color names another scheme, it
    // must not appear beside the named ones.
    EXPECT_EQ(cfg->FindSection("DayStyleColor"), nullptr) << "only the named schemes";
    EXPECT_EQ(cfg->FindSection(""), nullptr);
    // Sets are filled key by key: Large keeps its own Font and gains the missing TitleFont, and
    // Small, which the file only names, receives the built-in fonts.
    EXPECT_EQ(cfg->GetStrValue("Large", "Font"), "\"Arial\",1,14");
    EXPECT_EQ(cfg->GetStrValue("Large", "TitleFont"), "\"Fixedsys\",0,12");
    EXPECT_EQ(cfg->GetStrValue("Small", "CaptionFont"), "\"Times New Roman\",0,8");
    EXPECT_EQ(cfg->FindSection("DefaultFont"), nullptr);
}

TEST_F(UserConfigDefaults, TheLanguageComesFromTheSystemLocaleOnlyWhenUnset)
{
    // The whole id counts, not just its language part: 2052 is 0x0804 and 4100 is 0x1004, with the
    // same low byte, yet the first gives 3 and the second 1. Ids without a rule of their own give
    // 1.
    struct Case {
        int lcid;
        const char *language;
    } cases[] = {
        {2052, "3"}, {1028, "2"}, {3076, "2"}, {1033, "1"}, {2057, "1"}, {1041, "1"}, {4100, "1"},
    };
    for (const Case &c : cases) {
        // The locale must be set before Make(), since the language is worked out during
        // construction.
        platform::SetSystemDefaultLCID(c.lcid);
        const auto cfg = Make();
        EXPECT_EQ(cfg->GetStrValue("Preference", "Language"), c.language) << c.lcid;
        // The workstation object is made when the language has to be worked out, and the manager
        // owns it; GetInstance hands out that same object.
        ASSERT_NE(cfg->WorkStation, nullptr);
        EXPECT_EQ(TWorkStationInfo::GetInstance(), cfg->WorkStation.get());
    }
    // The last manager of the loop is gone by now. The instance pointer must be cleared with it,
    // or it would point at a destroyed object.
    EXPECT_EQ(TWorkStationInfo::GetInstance(), nullptr) << "taken back out with its manager";

    // This locale alone would give 3. The file's 2 must win, and the null WorkStation shows that
    // the object was not even made.
    platform::SetSystemDefaultLCID(2052);
    Write(MainFile(), "[CLIENT APP]\nLanguage=2\n");
    const auto cfg = Make();
    EXPECT_EQ(cfg->GetStrValue("Preference", "Language"), "2");
    EXPECT_EQ(cfg->WorkStation, nullptr);
}

TEST_F(UserConfigDefaults, BaseCurrencyComesFromTheDeployment)
{
    Write(MainFile(), "[CLIENT APP]\nBaseCurrency=HKD\n");
    const auto cfg = Make();
    EXPECT_EQ(cfg->BaseCurrency, "HKD");
    cfg->BaseCurrency = "USD";
    // Assigning the defaults reads BaseCurrency from the configuration again, so a value set on
    // the member alone is lost: USD goes back to HKD.
    cfg->AssignDefaultSecValue();
    EXPECT_EQ(cfg->BaseCurrency, "HKD");
}

// Unlike Make(), which builds a separate manager at each call, GetInstance builds one at the first
// call and returns it from then on. Its content therefore depends on the folders in force at that
// first call, here the fixture's empty ones.
TEST_F(UserConfigDefaults, TheProcessInstanceIsMadeOnce)
{
    TUserConfigMgr *first = TUserConfigMgr::GetInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TUserConfigMgr::GetInstance(), first);
    EXPECT_EQ(first->GetStrValue("Preference", "DockMode"), "y");
}

} // namespace
