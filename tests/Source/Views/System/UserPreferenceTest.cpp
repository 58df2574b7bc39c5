// The preference dialog: what Confirm writes and announces, the checks on
// leaving a field, the confirmation boxes by entitlement, export names,
// import with its announcements, and the pages as pictures.
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Records/TCustomRecord.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Orders/TSoundAlert.h"
#include "Source/Views/Orders/TQuantityEdit.h"
#include "Source/Views/TFormChild.h"
#include "Source/Views/TRv7Desktop.h"
#include "Source/Views/System/TRv7LotSizePriceWarningFr.h"
#include "Source/Views/System/TRv7UserPreferenceFrm.h"
#include "platform/ColorSeam.h"
#include "platform/FileNameSeam.h"
#include "platform/IniFile.h"
#include "platform/MessageSeam.h"
#include "platform/ResourceModule.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/support/EventLoop.h"
#include "ui_TRv7UserPreferenceFrm.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The map, message bar and host values stand for the installation's settings, which a user's file
// must not replace. The database section is there for the support export, which must leave part of
// it out.
const auto *g_world = ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld(
    "[CLIENT APP]\nColor=DayStyleColor\nSymbolmapDLL=map.dll\nMessageBarUrl_EN=https://deploy\n"
    "[ColorSchemaName]\nColorSchema=DayStyleColor,BlackStyleColor\n"
    "[TOLV_ITS]\nhost=deploy.host\n"
    "[TOLV_DATABASE]\nDSN_name=risk\nDSN_password=s3cret\nCIPHER=0A1B2C3D\n"));

const QString kPreference = QStringLiteral("Preference");
TUserConfigMgr *Config() { return TUserConfigMgr::GetInstance(); }

// The order matters: the first 18 entries, down to CID_FLASHUPDATE, are the channels an import
// fires, in that order, and the import test cuts them out by position. A new channel belongs after
// them unless an import fires it too.
const QStringList kChannels = {
    "CID_COLORUPDATE",      "CID_PLCOSTUPDATE",      "CID_QTYSIZEUPDATE",       TRv7EventMgr::CopyPriceChannel,
    "CID_SOUNDUPDATE",      "CID_CLOSEPOSMODEL",     "CID_ORDERENTRYPREF",      "CID_MESSAGEPOPUPPREF",
    "CID_OBCOMMPREF",       "CID_OBCHILDORDPREF",    "CID_OBAUTOFILTERPREF",    "CID_SPECIALBROKERID",
    "MKTQTYGRPBTN",         "CID_ACCTPREFERENCE",    "CID_SHOWCASHCLIENTINMCW", "CID_MMSHOWALLMCRECORD",
    "CID_DATAPRECISION",    "CID_FLASHUPDATE",       "CID_LANGUPDATE",          "CID_MKTDATACOLORSTYLECHANGE",
    "CID_ACCTINFOSTYLE",    "CID_LMEPOSPRFUPDATE",   "CID_OTHERSETTINGUPDATE",
};

// Every channel the dialog can fire, in the order fired.
struct Heard {
    // The callbacks hold `this`, and the destructor removes them under the same pointer, so a
    // Heard must stay where it was made. Only channels fired during its life are recorded, which
    // is why the tests create it just before the click they check.
    Heard()
    {
        for (const QString &c : kChannels)
            TRv7EventMgr::GetInstance()->RegisterChannelizedCallback(
                c, [this, c](void *, void *) { fired << c; }, this);
    }
    ~Heard()
    {
        for (const QString &c : kChannels)
            TRv7EventMgr::GetInstance()->RemoveChannelizedCallback(c, this);
    }
    QStringList fired;
};

// Answers each message box with OK, so none waits for a user, and keeps its text. The responder is
// declared after seen and so destroyed before it; its lambda writes there until then.
struct Messages {
    QStringList seen;
    platform::ScopedMessageResponder responder{[this](platform::MessageRequest &r) {
        seen << r.text;
        return int(platform::mrOk);
    }};
};

// A session that only holds entitlements: nothing here logs in.
class EntitledSession : public TRv7BaseSessionModel
{
protected:
    int DoLogin(const QString &, const QString &, std::uint8_t, const QString &, const QString &) override { return 0; }
    int DoReLogin(const QString &, const QString &, std::uint8_t, const QString &, const QString &) override { return 0; }
    int DoChangePassword(const QString &, const QString &, std::uint8_t, const QString &) override { return 0; }
    int DoChangeCashPassword(const QString &, const QString &, std::uint8_t, const QString &, const QString &) override
    {
        return 0;
    }
    int DoVerify(const QString &) override { return 0; }
    int DoLogout(const QString &) override { return 0; }
};

// The entitlements the session grants, and the work mode.
class World
{
public:
    // Grants the five entitlements except those in missing. Names are compared whole and in the
    // case written here, so leaving out "ORDCancel" still grants "ORDCancelAll"; the table's own
    // keys are in upper case.
    explicit World(QStringList missing = {}, int mode = TRv7ApplicationProfile::DBMode)
    {
        for (const char *e : {"ORDChange", "ORDCancel", "ORDCancelAll", "ORDClosePosition", "OEBank"})
            if (!missing.contains(QLatin1String(e)))
                session.EntitlementTable().Add(QString::fromLatin1(e).toUpper(), std::make_unique<TCustomRecord>(e));
        TRv7BaseSessionModel::SetInstance(&session);
        saved = TRv7ApplicationProfile::GetInstance()->ConnectionMode;
        TRv7ApplicationProfile::GetInstance()->ConnectionMode = short(mode);
    }
    ~World()
    {
        // The instance points at this object's session, so it is cleared first. It becomes null
        // rather than going back to an earlier session, so two Worlds must not overlap.
        TRv7BaseSessionModel::SetInstance(nullptr);
        TRv7ApplicationProfile::GetInstance()->ConnectionMode = saved;
    }
    EntitledSession session;
    short saved = 0;
};

// Returns a clone that outlives its prototype. The dialog reads the settings, entitlements and
// mode when it opens, so these must be in place before the call.
std::unique_ptr<TRv7UserPreferenceFrm> Open()
{
    TRv7UserPreferenceFrm prototype;
    return std::unique_ptr<TRv7UserPreferenceFrm>(static_cast<TRv7UserPreferenceFrm *>(prototype.Clone()));
}

// The user's file starts empty, so it shows exactly what a save wrote.
void ClearUserFile() { QFile::remove(Config()->GlobalProfileFileName()); }

// Lists what the user's file holds: keys of the Preference section by name alone, others as
// "Section/key". The result is sorted, so an expected list has to go through Sorted first.
QStringList WrittenKeys()
{
    platform::IniFile user(Config()->GlobalProfileFileName());
    QStringList keys;
    for (const QString &section : user.ReadSections())
        for (const QString &key : user.ReadSection(section))
            keys << (section == kPreference ? key : section + "/" + key);
    keys.sort();
    return keys;
}

// A fatal gtest check needs a void function, and when it fails it leaves only Set; the calling
// test goes on.
void Set(const char *key, const char *value) { ASSERT_TRUE(Config()->StoreIniValue(kPreference, key, value)); }

QStringList Sorted(QStringList l)
{
    l.sort();
    return l;
}

// Confirm writes these even when nothing was changed. Other keys reach the file only through a
// change.
const QStringList kAlwaysWritten = {
    "Font", "NeedFlashCell", "NotPopupAnnouncement", "AutoCheckUpdate", "NeverShowUpdateAlert", "AutoLockUI",
    "DefaultDeCoding", "ConfirmationChangeOrd", "ConfirmationCancelOrd", "ConfirmationCancelAllOrd",
    "ConfirmationClosePosition", "ConfirmationSettlementOrd", "BondPriceDenominator", "DenominatorModeCheck",
    "DenominatorModeValue",
};

} // namespace

TEST(UserPreference, ConfirmWithoutChangeWritesTheAlwaysWrittenKeysAndAnnouncesOnlyTheFlash)
{
    World world;
    // The checkbox is the reverse of the key: "N" shows as ticked.
    Set("SortByClick", "N");
    Set("Color", "DayStyleColor");
    ASSERT_TRUE(Config()->StoreIniValue("DayStyleColor", "coUpColor", "clBtnFace"));
    auto w = Open();
    EXPECT_TRUE(w->Form()->cbUnSortByClick->isChecked());
    EXPECT_EQ(TRv7UserPreferenceFrm::ButtonColor(w->Form()->bUpColor), platform::TColor(0)) << "a colour name shows black";
    // Done after opening, so that only the click on Confirm can fill the file. The settings
    // themselves stay in memory, which is why Config() still answers below.
    ClearUserFile();
    Heard heard;
    int locks = 0;
    // The hook writes to a local variable, so an empty hook replaces it right after the click.
    TRv7Desktop::GetInstance()->SetScreenLockSettingsHook([&] { ++locks; });
    w->Form()->btnConfirm->click();
    TRv7Desktop::GetInstance()->SetScreenLockSettingsHook({});
    EXPECT_EQ(WrittenKeys(), Sorted(kAlwaysWritten));
    EXPECT_EQ(heard.fired, QStringList{"CID_FLASHUPDATE"});
    EXPECT_EQ(locks, 1) << "the screen lock hears of every save";
    // The button could only show black for the colour name. As no colour was picked, the name must
    // survive the save and not be replaced by that black.
    EXPECT_EQ(Config()->GetStrValue("DayStyleColor", "coUpColor"), "clBtnFace");
}

TEST(UserPreference, CancelWritesNothing)
{
    World world;
    auto w = Open();
    ClearUserFile();
    Heard heard;
    w->Form()->cbNeedFlashCell->toggle();
    w->Form()->cbColorSchema->setCurrentIndex(1);
    w->Form()->btnCancel->click();
    // The file was removed beforehand, so even an empty save would show up as a new file.
    EXPECT_FALSE(QFileInfo::exists(Config()->GlobalProfileFileName()));
    EXPECT_TRUE(heard.fired.isEmpty());
}

TEST(UserPreference, OneChangeWritesItsKeysAndAnnouncesItsChannel)
{
    using Form = Ui::TRv7UserPreferenceFrm;
    // The stored values are set before the dialog opens, act then works on the open form, and
    // expected and channels are checked after Confirm.
    struct Case {
        const char *name;
        std::vector<std::pair<const char *, const char *>> stored;
        std::function<void(Form &)> act;
        std::vector<std::pair<const char *, const char *>> expected; // Preference keys after the save
        QStringList channels; // besides the flash
    };
    // Some rows save something other than what was typed. A lock interval of " x " becomes 15
    // while locking is on, but with locking off the stored 5 is kept. The double-click mode "copy"
    // is recognised on opening and saved as "C", which counts as a change although nothing was
    // touched. The update alert box is the reverse of its key: unticking it stores "Y".
    const std::vector<Case> cases = {
        {"another scheme", {{"Color", "DayStyleColor"}},
         [](Form &f) { f.cbColorSchema->setCurrentIndex(f.cbColorSchema->findText("BlackStyleColor")); },
         {{"Color", "BlackStyleColor"}}, {"CID_COLORUPDATE"}},
        {"clear after send out", {{"ClearOrd", "Y"}, {"EnhanceClear", "N"}},
         [](Form &f) {
             ASSERT_TRUE(f.cbClearOrder->isChecked());
             f.cbEnhanceClearOrder->setChecked(true);
             // Ticking one box unticks the other on the form, yet ClearOrd is still saved as "Y".
             EXPECT_FALSE(f.cbClearOrder->isChecked());
         },
         {{"ClearOrd", "Y"}, {"EnhanceClear", "Y"}}, {"CID_ORDERENTRYPREF"}},
        {"amount precision off", {{"AmountPrecisionCheck", "Y"}, {"AmountPrecision", "4"}},
         [](Form &f) {
             // With the box off, neither the 7 typed here nor the stored 4 is kept: the saved
             // value is 2.
             f.eAmountPrecision->setText("7");
             f.cbAmountPrecision->setChecked(false);
         },
         {{"AmountPrecisionCheck", "N"}, {"AmountPrecision", "2"}}, {"CID_DATAPRECISION"}},
        {"lock interval not a number", {{"AutoLockUI", "Y"}, {"AutoLockInterval", "5"}},
         [](Form &f) { f.eAutoLockInterval->setText(" x "); }, {{"AutoLockInterval", "15"}}, {}},
        {"lock interval kept while off", {{"AutoLockUI", "N"}, {"AutoLockInterval", "5"}},
         [](Form &f) { f.eAutoLockInterval->setText("x"); }, {{"AutoLockInterval", "5"}}, {}},
        {"double click copy", {{"OrdBookDoubleClickChecked", "Y"}, {"OrdBookDoubleClick", "copy"}},
         [](Form &f) { EXPECT_EQ(f.cmbDoubleClickMode->currentIndex(), 2); }, {{"OrdBookDoubleClick", "C"}},
         {"CID_OBCOMMPREF"}},
        {"language", {{"Language", "1"}}, [](Form &f) { f.rbSimplified->setChecked(true); }, {{"Language", "3"}},
         {"CID_LANGUPDATE"}},
        {"china style", {{"MktDataColorStyleChecked", "N"}, {"MktDataColorStyle", "0"}},
         [](Form &f) {
             // Two keys change here but their channel is fired once.
             f.cbColorStyle->setChecked(true);
             f.cmbMktColor->setCurrentIndex(1);
         },
         {{"MktDataColorStyleChecked", "Y"}, {"MktDataColorStyle", "1"}}, {"CID_MKTDATACOLORSTYLECHANGE"}},
        {"max lot size", {{"MaxLotSize", "10"}}, [](Form &f) { f.editMax->setText("12"); }, {{"MaxLotSize", "12"}},
         {"CID_QTYSIZEUPDATE"}},
        {"stock deviation", {{"StockWarningPrice", "3"}},
         [](Form &f) {
             EXPECT_EQ(f.editStockPrice->LotSize(), 1);
             EXPECT_EQ(f.editStockPrice->text(), "3");
             // The thousands separator is for display only; the saved value is "1200".
             f.editStockPrice->SetValue(1200);
             EXPECT_EQ(f.editStockPrice->text(), "1,200");
         },
         {{"StockWarningPrice", "1200"}}, {"CID_QTYSIZEUPDATE"}},
        {"stock deviation left unset", {{"StockWarningPrice", ""}},
         [](Form &f) { EXPECT_EQ(f.editStockPrice->text(), ""); }, {{"StockWarningPrice", ""}}, {}},
        {"sound switch", {{"PlaceOrdSound", "Y"}}, [](Form &f) { f.cbPlaceOrderSound->setChecked(false); },
         {{"PlaceOrdSound", "N"}}, {"CID_SOUNDUPDATE"}},
        {"place confirmation", {{"ConfirmationPlaceOrd", "Y"}}, [](Form &f) { f.cbplaceConfbox->setChecked(false); },
         {{"ConfirmationPlaceOrd", "N"}}, {"CID_MESSAGEPOPUPPREF"}},
        {"risk alert", {{"AccountRiskAlert", "N"}}, [](Form &f) { f.cbAcctRiskAlert->setChecked(true); },
         {{"AccountRiskAlert", "Y"}}, {"CID_ACCTPREFERENCE"}},
        {"copy price", {{"CopyPriceDoubleClick", "N"}}, [](Form &f) { f.cbCopyPricedbClickBox->setChecked(true); },
         {{"CopyPriceDoubleClick", "Y"}}, {TRv7EventMgr::CopyPriceChannel}},
        {"show update alert", {{"NeverShowUpdateAlert", "N"}}, [](Form &f) { f.cbShowUpdateAlert->setChecked(false); },
         {{"NeverShowUpdateAlert", "Y"}}, {}},
    };
    World world;
    for (const Case &c : cases) {
        // The configuration is shared by all cases, so values saved by one are still there in the
        // next. Each case therefore stores the starting values it depends on.
        for (const auto &[key, value] : c.stored)
            Set(key, value);
        auto w = Open();
        ClearUserFile();
        c.act(*w->Form());
        // Created after act, so anything announced while the form was being changed would not be
        // counted.
        Heard heard;
        w->Form()->btnConfirm->click();
        for (const auto &[key, value] : c.expected)
            EXPECT_EQ(Config()->GetStrValue(kPreference, key), value) << c.name << " " << key;
        QStringList expected = c.channels;
        expected.prepend("CID_FLASHUPDATE");
        // Sorting drops the order but not the number, so a channel fired twice still fails.
        EXPECT_EQ(Sorted(heard.fired), Sorted(expected)) << c.name;
    }
    // Later tests use the same configuration and expect the day scheme and the first language.
    Set("Color", "DayStyleColor");
    Set("Language", "1");
}

TEST(UserPreference, LockDockingAppliesAtOnceAndBondChoicesWaitForTheNextLogin)
{
    World world;
    Set("LockDocking", "N");
    // The stored setting and the desktop both start unlocked, so the lock found afterwards can
    // only come from Confirm.
    TRv7Desktop::GetInstance()->SetLockDocking(false);
    auto w = Open();
    w->Form()->cbLockDocking->setChecked(true);
    w->Form()->cbBondPriceStyle->setChecked(true);
    w->Form()->cmbBondPriceStyle->setCurrentIndex(1);
    w->Form()->btnConfirm->click();
    EXPECT_TRUE(TRv7Desktop::GetInstance()->LockDocking());
    EXPECT_EQ(Config()->GetStrValue(kPreference, "LockDocking"), "Y");
    // The two bond keys are read from the file itself, since the choice is stored for the next
    // login.
    platform::IniFile user(Config()->GlobalProfileFileName());
    EXPECT_EQ(user.ReadString(kPreference, "DenominatorModeCheck"), "Y");
    EXPECT_EQ(user.ReadString(kPreference, "DenominatorModeValue"), "1");
    EXPECT_EQ(TRv7UserPreferenceFrm::SessionBondStyle, 1);
    auto again = Open();
    EXPECT_TRUE(again->Form()->cbBondPriceStyle->isChecked()) << "the session shows the new choice";
    EXPECT_EQ(again->Form()->cmbBondPriceStyle->currentIndex(), 1);
    // The bond price style and the price denominator exclude each other: while the first is ticked
    // the second cannot be used.
    EXPECT_FALSE(again->Form()->cbPriceDenominator->isEnabled());
    // SessionBondStyle is static and outlives both forms, so the box is unticked and confirmed
    // once more before the test ends.
    again->Form()->cbBondPriceStyle->setChecked(false);
    again->Form()->btnConfirm->click();
    TRv7Desktop::GetInstance()->SetLockDocking(false);
    Set("LockDocking", "N");
}

TEST(UserPreference, ColourButtonsPickThroughTheColourBox)
{
    World world;
    Set("Color", "DayStyleColor");
    auto w = Open();
    // Stands in for the colour box: returning true means a colour was chosen. The value 0x00123456
    // is saved as "$00123456" in the section of the scheme being edited.
    platform::ScopedColorResponder pick([](platform::ColorRequest &r) {
        r.color = 0x00123456;
        return true;
    });
    w->Form()->cbtnBidColor->click();
    Heard heard;
    w->Form()->btnConfirm->click();
    EXPECT_EQ(Config()->GetStrValue("DayStyleColor", "coBuyColorBground"), "$00123456");
    EXPECT_EQ(heard.fired.count("CID_COLORUPDATE"), 1);
}

TEST(UserPreference, FieldChecksOnLeaving)
{
    World world;
    auto w = Open();
    auto &f = *w->Form();
    struct Case {
        QLineEdit *edit;
        const char *text;
        const char *message; // nullptr: accepted
        const char *after;
    };
    // A bad lot size is reset to 0, while a bad price or lock interval keeps its text for the user
    // to correct. An accepted value is left as typed: " 12 " passes with its spaces.
    const std::vector<Case> cases = {
        {f.editWarning, "x", "Invalid Integer, Reset to 0!", "0"},
        {f.editMax, " 12 ", nullptr, " 12 "},
        {f.editPrice, "abc", "Invalid checking price abc!", "abc"},
        {f.editPrice, "-1", "Deviation price should not be negative!", "-1"},
        {f.editPrice, "2.5", nullptr, "2.5"},
        {f.eAutoLockInterval, "x", "Invalid lock interval [x], should be integer!", "x"},
        {f.eAutoLockInterval, "0", "Invalid lock interval [0], should be positive integer!", "0"},
        {f.eAutoLockInterval, "10", nullptr, "10"},
    };
    for (const Case &c : cases) {
        Messages messages;
        c.edit->setText(c.text);
        // The exit checks are called directly, so no focus has to move. Price and lock interval
        // have a check of their own; the remaining fields share LotSizeExit, which is told which
        // field it is.
        const bool ok = c.edit == f.editPrice ? w->editPriceExit()
                        : c.edit == f.eAutoLockInterval ? w->eAutoLockIntervalExit()
                                                        : w->LotSizeExit(c.edit);
        EXPECT_EQ(ok, c.message == nullptr) << c.text;
        EXPECT_EQ(messages.seen, c.message ? QStringList{c.message} : QStringList()) << c.text;
        EXPECT_EQ(c.edit->text(), c.after) << c.text;
        if (c.message) {
            // After a refusal the whole text is selected, so the next key typed replaces it. This
            // holds for a reset field too, where the selected text is "0".
            EXPECT_EQ(c.edit->selectedText(), c.edit->text());
        }
    }
}

TEST(UserPreference, ConfirmationBoxesFollowTheEntitlements)
{
    // Both forms outlive the World they were opened in. What they show was settled on opening, so
    // they can be compared once the sessions are gone.
    std::unique_ptr<TRv7UserPreferenceFrm> all, noCancel;
    {
        World world;
        all = Open();
    }
    {
        World world({"ORDCancel"});
        noCancel = Open();
    }
    const auto &a = *all->Form(), &n = *noCancel->Form();
    EXPECT_FALSE(a.cbCancelConfBox->isHidden());
    EXPECT_TRUE(n.cbCancelConfBox->isHidden());
    EXPECT_FALSE(n.cbCancelConfBox->isEnabled());
    // The change box stands above the hidden cancel box and stays. The boxes below it close the
    // gap by moving up 22, and the frame shrinks by 23, from 182 to 159.
    EXPECT_EQ(n.cbChangeConfBox->y(), a.cbChangeConfBox->y());
    EXPECT_EQ(n.cbCancelAllConfBox->y(), a.cbCancelAllConfBox->y() - 22);
    EXPECT_EQ(n.cbClosePosConfBox->y(), a.cbClosePosConfBox->y() - 22);
    EXPECT_EQ(n.cbSettleOrdConfBox->y(), a.cbSettleOrdConfBox->y() - 22);
    EXPECT_EQ(a.gbConfirmSetting->height(), 182);
    EXPECT_EQ(n.gbConfirmSetting->height(), 182 - 23);

    World world({}, TRv7ApplicationProfile::IMode);
    auto i = Open();
    EXPECT_TRUE(i->Form()->cbCompPopupBox->isHidden()) << "complete popups are for DB and AE modes";
    EXPECT_TRUE(i->Form()->gbCompOrderSound->isHidden());
    EXPECT_EQ(i->Form()->gbSound->height(), 200);
    EXPECT_FALSE(i->Form()->cbPopopAnnounce->isHidden());
    // This form was opened in DB mode and still shows it, though IMode is set by now.
    EXPECT_TRUE(all->Form()->cbPopopAnnounce->isHidden()) << "DB mode shows no risk disclosure choice";
}

TEST(UserPreference, ActivePageIndexSelectsAPage)
{
    World world;
    auto w = Open();
    w->SetupParam({"ActivePageIndex=3"});
    EXPECT_EQ(w->pcSetting()->currentIndex(), 3);
    // A new form starts on page 0, and a value that is not a number leaves it there.
    auto v = Open();
    v->SetupParam({"ActivePageIndex=x"});
    EXPECT_EQ(v->pcSetting()->currentIndex(), 0);
}

namespace {
// Records the file name in place of playing it, so the order of sounds can be checked without any
// audio.
class Player : public TSoundAlert
{
public:
    void PlayAlert(const QString &fileName) override { played << fileName; }
    QStringList played;
};
} // namespace

TEST(UserPreference, SoundStylesFallBackToTheDefaultSounds)
{
    World world;
    {
        // The block closes the file, so its content is on disk before the dialog opens. It is
        // looked for in the current directory and removed again at the end, or later tests would
        // find these styles.
        QFile profile(QDir::current().filePath("tolvProfile.ini"));
        ASSERT_TRUE(profile.open(QIODevice::WriteOnly));
        profile.write("[DefaultSound]\nCompOrderSound=sound\\done.wav\nOrderSentSound=sound\\sent.wav\n"
                      "PriceAlertSound=sound\\price.wav\n[Loud]\nOrderSentSound=sound\\loud-sent.wav\n"
                      "CompOpenLongSound=sound\\long.wav\n");
    }
    Set("sound", "DefaultSound");
    Player player;
    TSoundAlert::SetInstance(&player);
    auto w = Open();
    EXPECT_EQ(w->SoundFile(TRv7UserPreferenceFrm::seOrderSent), "sound\\sent.wav");
    // DefaultSound has no entry for an opened long position, so the general sound for completed
    // orders is used.
    EXPECT_EQ(w->SoundFile(TRv7UserPreferenceFrm::seCompOpenLong), "sound\\done.wav");
    w->Form()->cbSoundStyle->addItem("Loud");
    w->Form()->cbSoundStyle->setCurrentText("Loud");
    // Loud has its own sounds for a sent order and an opened long position. The price alert is
    // missing there and comes from DefaultSound. The close sound is in neither section, so it ends
    // at CompOrderSound, done.wav.
    w->Form()->btnPlaceOrderSound->click();
    w->Form()->BtnPriceAlertSound->click();
    w->Form()->btnOpenLongSound->click();
    w->Form()->btnCloseSound->click();
    EXPECT_EQ(player.played, (QStringList{"sound\\loud-sent.wav", "sound\\price.wav", "sound\\long.wav",
                                          "sound\\done.wav"}));
    // The player is a local object known through a bare pointer, so the instance is cleared before
    // it goes.
    TSoundAlert::SetInstance(nullptr);
    QFile::remove(QDir::current().filePath("tolvProfile.ini"));
}

TEST(UserPreference, ExportRefusesTheSystemsOwnFileNames)
{
    World world;
    QTemporaryDir dir;
    Set("Color", "DayStyleColor");
    auto w = Open();
    QStringList offered;
    // The first two names are refused whatever the folder and whatever the case of the letters;
    // only the third is accepted.
    QStringList answers = {dir.filePath("other/tolvprofile.INI"), dir.filePath("GlobalProfile.ini"),
                           dir.filePath("prefs.ini")};
    platform::ScopedFileNameResponder files([&](platform::FileNameRequest &r) {
        EXPECT_TRUE(r.save);
        EXPECT_EQ(r.defaultExt, "ini");
        EXPECT_EQ(r.filter, "Ini Files(*.ini)|*.ini");
        offered << r.fileName;
        // With no answers left the box counts as cancelled, so a dialog that kept asking would
        // still come to an end.
        if (answers.isEmpty())
            return false;
        r.fileName = answers.takeFirst();
        return true;
    });
    Messages messages;
    w->Form()->btnExportPreference->click();
    EXPECT_EQ(offered.value(0), "PreferenceSettigns");
    // Each refusal opens the box again: two refused names and one accepted make three requests.
    EXPECT_EQ(offered.size(), 3);
    EXPECT_EQ(messages.seen,
              (QStringList{"Can Not save a file name as tolvprofile.INI, tolvprofile.INI is a system reserved file.",
                           "Can Not save a file name as GlobalProfile.ini, GlobalProfile.ini is a system reserved file."}));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("other/tolvprofile.INI")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("GlobalProfile.ini")));
    QFile copy(dir.filePath("prefs.ini")), user(Config()->GlobalProfileFileName());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly) && user.open(QIODevice::ReadOnly));
    // The preference export is an exact copy of the user's file, byte for byte.
    EXPECT_EQ(copy.readAll(), user.readAll());

    offered.clear();
    // The responder holds a reference to answers, so refilling the list is enough for the second
    // export.
    answers = {dir.filePath("support.ini")};
    w->Form()->btnExportAllIniFile->click();
    EXPECT_EQ(offered.value(0), "SupportSettings");
    QFile all(dir.filePath("support.ini"));
    ASSERT_TRUE(all.open(QIODevice::ReadOnly));
    const QByteArray text = all.readAll();
    // The section itself is exported with its harmless key; the loop below checks that the
    // withheld entries are missing by name as well as by value.
    EXPECT_TRUE(text.contains("DSN_name=risk"));
    for (const char *secret : {"DSN_password", "s3cret", "CIPHER", "0A1B2C3D"})
        EXPECT_FALSE(text.contains(secret)) << secret;
}

TEST(UserPreference, ThePerUserFileCannotChangeDeploymentKeysAlsoThroughImport)
{
    World world;
    QTemporaryDir dir;
    // Of these keys only Color may be changed by a user. The same bytes are tried in two ways: as
    // the user's own file, read by a new manager, and as a file imported through the dialog.
    const QByteArray shared = "[Preference]\r\nSymbolmapDLL=evil.dll\r\nMessageBarUrl_EN=https://evil\r\n"
                              "Color=BlackStyleColor\r\n[TOLV_ITS]\r\nhost=evil.host\r\n";
    const auto onlyColour = [](const TUserConfigMgr &cfg) {
        EXPECT_EQ(cfg.GetStrValue(kPreference, "SymbolmapDLL"), "map.dll");
        EXPECT_EQ(cfg.GetStrValue(kPreference, "MessageBarUrl_EN"), "https://deploy");
        EXPECT_EQ(cfg.GetStrValue("TOLV_ITS", "host"), "deploy.host");
        EXPECT_EQ(cfg.GetStrValue(kPreference, "Color"), "BlackStyleColor");
    };
    {
        QFile user(Config()->GlobalProfileFileName());
        ASSERT_TRUE(user.open(QIODevice::WriteOnly));
        user.write(shared);
    }
    {
        TUserConfigMgr loaded(Config()->GetUserDocumentPath());
        onlyColour(loaded);
    }
    // Puts the colour back and removes the file, so the black scheme found after the import can
    // only have come from the import.
    Set("Color", "DayStyleColor");
    ClearUserFile();

    QFile file(dir.filePath("shared.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(shared);
    // Closed before the import reads it; the object is kept for its file name.
    file.close();
    auto w = Open();
    platform::ScopedFileNameResponder files([&](platform::FileNameRequest &r) {
        EXPECT_FALSE(r.save);
        r.fileName = file.fileName();
        return true;
    });
    Messages messages;
    Heard heard;
    w->Form()->btnImportPreference->click();
    onlyColour(*Config());
    // The refused keys are reported together in one message, not one box each.
    ASSERT_EQ(messages.seen.size(), 1);
    EXPECT_TRUE(messages.seen[0].contains("[Preference] SymbolmapDLL"));
    EXPECT_TRUE(messages.seen[0].contains("[TOLV_ITS] host"));
    EXPECT_EQ(w->WorkingScheme(), "BlackStyleColor") << "the dialog shows the imported values";
    // Unlike in the tests of Confirm, the order is checked as well, so the list is not sorted.
    QStringList recover = kChannels.mid(0, 18);
    EXPECT_EQ(heard.fired, recover) << "every recovery slot, in table order";
    Set("Color", "DayStyleColor");
}

TEST(UserPreference, TheTradingPasswordForcesTheConfirmationsOn)
{
    World world;
    // Only the installation sets the switch: the test puts it in memory.
    TKeyStringList *pref = Config()->GetSections(kPreference);
    pref->SetValues("EnableTradingPwd", "Y");
    // Both are stored as "N", so a tick on the form and the "Y" after Confirm can only come from
    // the trading password switch.
    Set("ConfirmationPlaceOrd", "N");
    Set("ConfirmationCancelOrd", "N");
    auto w = Open();
    const auto &f = *w->Form();
    for (QCheckBox *box : {f.cbplaceConfbox, f.cbChangeConfBox, f.cbCancelConfBox, f.cbCancelAllConfBox,
                           f.cbClosePosConfBox, f.cbSettleOrdConfBox}) {
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
    }
    // The popup for completed orders is not one of the confirmations, so it stays free to change.
    EXPECT_TRUE(f.cbCompPopupBox->isEnabled());
    w->Form()->btnConfirm->click();
    EXPECT_EQ(Config()->GetStrValue(kPreference, "ConfirmationPlaceOrd"), "Y");
    EXPECT_EQ(Config()->GetStrValue(kPreference, "ConfirmationCancelOrd"), "Y");
    // The switch lives in the shared configuration and would force the boxes in later tests too.
    pref->SetValues("EnableTradingPwd", "N");
}

TEST(UserPreference, AStoredSchemeOutsideTheListIsAppendedAndSelected)
{
    World world;
    Set("Color", "MyScheme");
    auto w = Open();
    const QComboBox *schemes = w->Form()->cbColorSchema;
    // Two schemes come from the configuration and the stored one is added as the third, so it has
    // index 2.
    ASSERT_EQ(schemes->count(), 3);
    EXPECT_EQ(schemes->itemText(2), "MyScheme");
    EXPECT_EQ(schemes->currentIndex(), 2);
    EXPECT_EQ(w->WorkingScheme(), "MyScheme");
    Set("Color", "DayStyleColor");
}

TEST(UserPreference, TheEllipsisOpensTheLotSizeEditorModally)
{
    World world;
    auto w = Open();
    QString seen;
    int tries = 0;
    // Closes the editor once it is up; gives up after a bounded wait.
    std::function<void()> closeIt = [&] {
        auto *window = qobject_cast<TFormChild *>(QApplication::activeModalWidget());
        if (window) {
            seen = window->View() ? QString::fromLatin1(window->View()->metaObject()->className()) : QString();
            // Rejecting the window ends the modal loop and lets click() return.
            window->reject();
        } else if (++tries < 200) {
            QTimer::singleShot(10, closeIt);
        }
    };
    // Must be set before the click, as nothing after it runs until the editor is closed.
    QTimer::singleShot(0, closeIt);
    w->Form()->btnMoreSetting->click();
    EXPECT_EQ(seen, "TRv7LotSizePriceWarningFr");
}

class PreferenceTest : public ::testing::Test
{
};
class PreferenceScreens : public PreferenceTest
{
};

TEST_F(PreferenceScreens, EveryPage)
{
    World world;
    auto w = Open();
    w->resize(460, 587);
    w->show();
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    for (int page = 0; page < w->pcSetting()->count(); ++page) {
        w->pcSetting()->setCurrentIndex(page);
        // Lets the events of the page change run, so that the picture shows the new page.
        testsupport::Pump(30);
        EXPECT_TRUE(w->grab().save(dir + QStringLiteral("/preference-page%1.png").arg(page)));
    }
}

TEST_F(PreferenceScreens, ChineseOrderEntries)
{
    // scripts/screens keeps its run's texts above any module loaded later,
    // so this switch shows only outside it; its pages in each language are
    // the run's own pictures.
    if (qEnvironmentVariableIsSet("ZORVAL_SCREENS_LANGUAGE"))
        GTEST_SKIP() << "the screens run holds its own language";
    World world;
    auto w = Open();
    w->resize(460, 587);
    w->show();
    // The texts are loaded while the dialog is already open, so it has to change its captions in
    // place.
    platform::TResourceModule texts(QStringLiteral("rv7"));
    ASSERT_NE(texts.Load(3076), nullptr);
    w->pcSetting()->setCurrentIndex(1);
    testsupport::Pump(30);
    EXPECT_EQ(w->pcSetting()->tabText(1), QString::fromUtf8("落盤"));
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_TRUE(w->grab().save(dir + QStringLiteral("/preference-chinese.png")));
}
