/*
 * Turns the region and server picked at login into the section names and addresses kept in the
 * user configuration. FillRegionServer must run first: it reads the regions and their servers from
 * the ini file, restores the remembered choice and decides whether old settings mode applies. The
 * change handlers then move RegionIndex and ServerIndex, and StoreLoginConfig resolves those two
 * into configuration values. Names stay untranslated in RegionNames and RegionServers, while the
 * boxes hold display texts at the same positions, so an index is valid for both. On a first start,
 * pings to the servers make the choice instead of the user.
 */
#include "Source/Links/TRegionServerSelection.h"

#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Links/ICMPThread.h"
#include "platform/IniFile.h"
#include "platform/Locations.h"
#include "tickpanes/TPropertySetting.h"
#include "tolvlib/tolvIniFile.h"
#include "tolvlib/tolvLog.h"

#include <QFileInfo>
#include <QRandomGenerator>

namespace {

const QString kZonedex = QStringLiteral("Zonedex");
const QString kOldSettingsLine = QStringLiteral("------------------------------------");

QString Trimmed(const platform::IniFile &ini, const QString &section, const QString &key)
{
    return ini.ReadString(section, key).trimmed();
}

// Maps a language number to the locale handed to the language library, for example 2 to 3076. The
// result 0 means there is none, and callers then leave the library's language as it is.
int LocaleOf(int language)
{
    switch (language) {
    case 1:
        return 2057;
    case 2:
        return 3076;
    case 3:
        return 2052;
    default:
        return 0;
    }
}

} // namespace

TRegionServerSelection::TRegionServerSelection(QObject *parent)
    : QObject(parent)
{
}

// The ping threads run on; their queued results die with this object.
TRegionServerSelection::~TRegionServerSelection() = default;

void TRegionServerSelection::InitRegionLanguageModule()
{
    // Both pointers lead into the library, so they are cleared before it is unloaded. If loading
    // then fails they stay null, and DisplayText falls back to the plain names.
    ChangeLanguageProc = nullptr;
    GetStringProc = nullptr;
    LanguageLibrary.Unload();
    const QString configured =
        TUserConfigMgr::GetInstance()->GetStrValue(QStringLiteral("CLIENT APP"), QStringLiteral("ZonedexResource"))
            .trimmed();
    // Only the file name counts: the library is looked for in the program's
    // folder and nowhere else.
    const QString name = configured.isEmpty() ? QStringLiteral("Zonedex.dll") : configured;
    QString error;
    if (!LanguageLibrary.Load(name, &error)) {
        if (!error.isEmpty())
            tolvLogMsg(QStringLiteral("Cannot load language library ") + name + QStringLiteral(": ") + error,
                       tolvLogWarning);
        return;
    }
    ChangeLanguageProc = LanguageLibrary.ResolveAs<ChangeLanguageFn>("ChangeLanguage");
    GetStringProc = LanguageLibrary.ResolveAs<GetStringFn>("GetString");
}

// Looks the name up in the language library by its upper-case form. Without a library, or when the
// lookup yields nothing, the name itself is returned, so a missing translation never blanks a box
// entry.
QString TRegionServerSelection::DisplayText(const QString &name) const
{
    if (!GetStringProc)
        return name;
    const QByteArray key = name.toUpper().toUtf8();
    char output[512] = {};
    const int length = GetStringProc(output, int(sizeof output), key.constData());
    // A library that writes no terminator or claims more than it may is
    // read only as far as the buffer goes.
    output[sizeof output - 1] = '\0';
    // The returned length only tells success from failure; the text is measured in the buffer
    // itself. A claimed length of 600 still reads at most the 511 bytes before the terminator.
    const QString text = length > 0 ? QString::fromUtf8(output, int(qstrnlen(output, sizeof output))) : QString();
    return text.isEmpty() ? name : text;
}

QStringList TRegionServerSelection::DisplayTexts(const QStringList &names) const
{
    QStringList texts;
    texts.reserve(names.size());
    for (const QString &name : names)
        texts << DisplayText(name);
    return texts;
}

// A CurrentLangID from 1 to 3 wins over the stored preference; with other values the preference is
// returned unchecked, and LocaleOf maps an unknown one to 0.
int TRegionServerSelection::CurrentLanguage() const
{
    if (CurrentLangID >= 1 && CurrentLangID <= 3)
        return CurrentLangID;
    return TUserConfigMgr::GetInstance()->GetIntValue(QStringLiteral("Preference"), QStringLiteral("Language"));
}

// Switches the library first and then rebuilds both boxes from the untranslated names, so the
// texts change while the selection stays. With locale 0 the texts are still rebuilt, in whatever
// language the library has.
void TRegionServerSelection::LoadZonedexRes(int locale)
{
    if (ChangeLanguageProc && locale != 0)
        ChangeLanguageProc(locale);
    // In old settings mode the boxes show fixed placeholder texts, which must not be replaced by
    // translated names.
    if (OldSettingsMode() || RegionNames.isEmpty())
        return;
    RegionBox.Items = DisplayTexts(RegionNames);
    RegionBox.ItemIndex = RegionIndex;
    ServerBox.Items = DisplayTexts(ServersOf(RegionIndex));
    ServerBox.ItemIndex = ServerIndex;
    emit BoxesChanged();
}

void TRegionServerSelection::ChangeRegionLanguage(int language)
{
    LoadZonedexRes(LocaleOf(language));
}

// Refreshes the server box only; the region box keeps its present texts. LoadZonedexRes does both.
void TRegionServerSelection::UpdateServerListLanguage()
{
    if (ChangeLanguageProc) {
        if (const int locale = LocaleOf(CurrentLanguage()))
            ChangeLanguageProc(locale);
    }
    if (OldSettingsMode())
        return;
    ServerBox.Items = DisplayTexts(ServersOf(RegionIndex));
    ServerBox.ItemIndex = ServerIndex;
    emit BoxesChanged();
}

// Takes what follows the first equals sign and splits it at commas, dropping blanks: "East=S1,
// S2,,S3" gives S1, S2 and S3. A line without an equals sign, or an index such as -1, gives an
// empty list.
QStringList TRegionServerSelection::ServersOf(int regionIndex) const
{
    if (regionIndex < 0 || regionIndex >= RegionServers.size())
        return {};
    const QString &line = RegionServers.at(regionIndex);
    const int eq = line.indexOf(u'=');
    const QString servers = eq < 0 ? QString() : line.mid(eq + 1);
    QStringList names;
    for (const QString &part : servers.split(u','))
        if (const QString name = part.trimmed(); !name.isEmpty())
            names << name;
    return names;
}

// The upper bound is exclusive, so a count of 3 gives 0, 1 or 2. An empty list gives 0, which
// FillServerBox turns into -1.
int TRegionServerSelection::getRandomIndex(int count)
{
    return count <= 0 ? 0 : int(QRandomGenerator::global()->bounded(count));
}

// Reloads the lists, decides the mode and restores the remembered selection. It can be called
// again, since lists and boxes are emptied first.
void TRegionServerSelection::FillRegionServer()
{
    auto ini = tolvIniFile();
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    RegionNames.clear();
    for (const QString &name : ini->ReadSection(kZonedex))
        RegionNames << name.trimmed();
    RegionServers.clear();
    RegionBox = TChoiceBox();
    ServerBox = TChoiceBox();

    if (RegionNames.isEmpty()) {
        NetworkTestVisible = false;
        const int mode = Rv7ConnectionMode();
        if (mode == cmIMode || mode == cmAEMode) {
            RegionBox = {{kOldSettingsLine}, 0, false};
            ServerBox = {{kOldSettingsLine}, 0, false};
        } else {
            RegionBox = {{QStringLiteral("Local")}, 0, true};
            ServerBox = {{QStringLiteral("Default")}, 0, true};
        }
        // The boxes show a placeholder at index 0, but no real region stands behind it; with -1
        // ServersOf returns nothing.
        RegionIndex = -1;
        ServerIndex = -1;
        // From here on the change handlers and the translation of the boxes return early, until a
        // later call finds regions again.
        SetOldSettingsMode(true);
        tolvLogMsg("Velmora works with old settings!!!", tolvLogInfo);
        emit BoxesChanged();
        return;
    }

    SetOldSettingsMode(false);
    NetworkTestVisible = Rv7ConnectionMode() == cmIMode || Rv7ConnectionMode() == cmAEMode;
    // ServersOf looks a region's line up by its position in RegionNames, so both lists must keep
    // the order of the same ini section.
    RegionServers = ini->ReadSectionValues(kZonedex);
    // A remembered value may be a name or, as older windows stored it, the
    // text the box showed.
    const QStringList regionTexts = DisplayTexts(RegionNames);
    const QString region = config->GetStrValue(QStringLiteral("LoginSetting"), QStringLiteral("Region")).trimmed();
    // The plain name is tried first, then the display text; a region that matches neither, or none
    // remembered, selects the first one.
    RegionIndex = region.isEmpty() ? -1 : int(RegionNames.indexOf(region));
    if (RegionIndex < 0 && !region.isEmpty())
        RegionIndex = int(regionTexts.indexOf(region));
    if (RegionIndex < 0)
        RegionIndex = 0;
    RegionBox.Items = regionTexts;
    RegionBox.ItemIndex = RegionIndex;

    const QStringList servers = ServersOf(RegionIndex);
    const QString server = config->GetStrValue(QStringLiteral("LoginSetting"), QStringLiteral("Server")).trimmed();
    int index = -1;
    // With no server remembered the choice is random, which spreads new users over the region's
    // servers. A remembered server that is no longer listed gives the first one instead.
    if (server.isEmpty()) {
        index = getRandomIndex(int(servers.size()));
    } else {
        index = int(servers.indexOf(server));
        if (index < 0)
            index = int(DisplayTexts(servers).indexOf(server));
        if (index < 0)
            index = 0;
    }
    FillServerBox(index);
    emit BoxesChanged();
}

// Works on the region in RegionIndex, so that must be set before the call. An index outside the
// list becomes -1, no selection. Callers emit BoxesChanged themselves.
void TRegionServerSelection::FillServerBox(int serverIndex)
{
    const QStringList servers = ServersOf(RegionIndex);
    ServerBox.Items = DisplayTexts(servers);
    ServerIndex = (serverIndex >= 0 && serverIndex < servers.size()) ? serverIndex : -1;
    ServerBox.ItemIndex = ServerIndex;
}

bool TRegionServerSelection::OldSettingsMode() const
{
    return TRv7ApplicationProfile::GetInstance()->OldSettingsMode;
}

void TRegionServerSelection::SetOldSettingsMode(bool on)
{
    TRv7ApplicationProfile::GetInstance()->OldSettingsMode = on;
}

// A server index means nothing in another region's list, so a new region also gets a newly drawn
// server. An index out of range clears both selections.
void TRegionServerSelection::cbRegionChange(int index)
{
    if (OldSettingsMode())
        return;
    RegionIndex = (index >= 0 && index < RegionNames.size()) ? index : -1;
    RegionBox.ItemIndex = RegionIndex;
    FillServerBox(getRandomIndex(int(ServersOf(RegionIndex).size())));
    // Brings the library to the current language and translates the server texts again. It emits
    // BoxesChanged too, so listeners hear the signal twice for one region change.
    UpdateServerListLanguage();
    emit BoxesChanged();
}

void TRegionServerSelection::cbServerChange(int index)
{
    if (OldSettingsMode())
        return;
    ServerIndex = (index >= 0 && index < ServerBox.Items.size()) ? index : -1;
    ServerBox.ItemIndex = ServerIndex;
    emit BoxesChanged();
}

// Expects display texts as the boxes show them, not the names from the ini file. The region must
// go first, because changing it refills the server box and draws a random server, which the second
// step then replaces. If the server text is not found, the drawn one stays.
void TRegionServerSelection::serverChange(const QString &region, const QString &server)
{
    if (OldSettingsMode())
        return;
    const int regionAt = int(RegionBox.Items.indexOf(region));
    if (regionAt >= 0)
        cbRegionChange(regionAt);
    const int serverAt = int(ServerBox.Items.indexOf(server));
    if (serverAt >= 0)
        cbServerChange(serverAt);
}

// Builds one record per server of each region, reading the test settings from the ini section that
// bears the server's name.
void TRegionServerSelection::initPingInfo(TPingInfoList &list) const
{
    list.Clear();
    auto ini = tolvIniFile();
    for (int r = 0; r < RegionNames.size(); ++r) {
        const QString &region = RegionNames.at(r);
        for (const QString &server : ServersOf(r)) {
            auto info = std::make_unique<TPingInfo>();
            info->Key = region + u',' + server;
            info->Region = DisplayText(region);
            info->Server = DisplayText(server);
            info->Host = Trimmed(*ini, server, QStringLiteral("NetworkTestIP"));
            info->TimeOut = Trimmed(*ini, server, QStringLiteral("TestTimeout"));
            int count = 0;
            // Fewer than one echo would leave the row waiting for ever.
            info->PingCount =
                platform::ParseDelphiInt(Trimmed(*ini, server, QStringLiteral("TestTimes")), count) && count > 0
                    ? count
                    : 1;
            // The server's section holds only the name of another section, and the port is read
            // from that one. Without such a name Port stays 0.
            const QString session = Trimmed(*ini, server, QStringLiteral("TOLV_SSM"));
            if (!session.isEmpty())
                info->Port = ini->ReadInteger(session, QStringLiteral("port"), 0);
            // Copied out beforehand, because function arguments have no fixed order of evaluation
            // and info could be moved from before its key is read.
            const QString key = info->Key;
            list.Add(key, std::move(info));
        }
    }
}

void TRegionServerSelection::TranslatePingInfo(TPingInfoList &list) const
{
    for (int i = 0; i < list.Count(); ++i) {
        TPingInfo *info = list.GetByIndex(i);
        // Server names never hold a comma (they are separated by commas);
        // a region name may.
        const int comma = int(info->Key.lastIndexOf(u','));
        if (comma < 0)
            continue;
        info->Region = DisplayText(info->Key.left(comma));
        info->Server = DisplayText(info->Key.mid(comma + 1));
    }
}

// Clears the measured results for a new run but keeps the addresses, ports and echo settings. The
// display texts are renewed too, as the language may have changed since.
void TRegionServerSelection::ResetPingInfo(TPingInfoList &list) const
{
    for (int i = 0; i < list.Count(); ++i) {
        TPingInfo *info = list.GetByIndex(i);
        info->Average = -1;
        info->Replies = 0;
        info->Total = 0;
    }
    TranslatePingInfo(list);
}

void TRegionServerSelection::StartFirstRunChoice()
{
    initPingInfo(FirstRunPings);
    PingReplies = 0;
    PingThreads.clear();
    for (int i = 0; i < FirstRunPings.Count(); ++i) {
        const TPingInfo *info = FirstRunPings.GetByIndex(i);
        // A server without an address will never answer, so it is counted as done at once;
        // otherwise PingReplies could not reach the record count and no choice would be made.
        if (info->Host.isEmpty()) {
            ++PingReplies;
            continue;
        }
        PingThreads << ICMPThread::Start(
            info->Host, info->TimeOut, info->Key, 1, this,
            [this](const QString &key, int result) { UpdateServer(key, result); }, info->Port);
    }
}

// Collects one result per server and chooses only when the last has come in. A negative average
// marks a server that gave no time.
void TRegionServerSelection::UpdateServer(const QString &key, int result)
{
    TPingInfo *answered = FirstRunPings.GetItem(key);
    // A key of no record (a stale thread) counts for nothing.
    if (!answered)
        return;
    ++PingReplies;
    answered->Average = result;
    if (PingReplies != FirstRunPings.Count())
        return;
    // Starts from the record that answered last. With averages -1, 40 and 25 and the first one
    // answering last, best moves from -1 to 40 and then to 25. The comparison is strict, so on a
    // tie the record already held stays.
    TPingInfo *best = answered;
    for (int i = 0; i < FirstRunPings.Count(); ++i) {
        TPingInfo *r = FirstRunPings.GetByIndex(i);
        if (best->Average < 0)
            best = r;
        if (r->Average >= 0 && r->Average < best->Average)
            best = r;
    }
    // The records carry display texts, which is what serverChange looks for in the boxes.
    serverChange(best->Region, best->Server);
}

// Writes the selection into the user configuration in two stages: first the values of the chosen
// server, or fixed section names in old settings mode, then fallbacks for what is still empty.
void TRegionServerSelection::StoreLoginConfig()
{
    auto ini = tolvIniFile();
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const int language = config->GetIntValue(QStringLiteral("Preference"), QStringLiteral("Language"));
    const QString brokerKey = language == 2   ? QStringLiteral("BrokerURL_ZHH")
                              : language == 3 ? QStringLiteral("BrokerURL_CHS")
                                              : QStringLiteral("BrokerURL");
    const QString svr = QStringLiteral("TOLV_SVR");

    if (!OldSettingsMode()) {
        const QString region =
            (RegionIndex >= 0 && RegionIndex < RegionNames.size()) ? RegionNames.at(RegionIndex).trimmed() : QString();
        const QStringList servers = ServersOf(RegionIndex);
        // Without a valid server index the region's own name serves as the section to read from.
        const QString server =
            (ServerIndex >= 0 && ServerIndex < servers.size()) ? servers.at(ServerIndex) : region;

        if (GetStringProc) {
            QString caption = DisplayText(region);
            const QString serverText = DisplayText(server);
            // Joins only the parts that have text, so an empty region or server leaves no stray
            // comma in the caption.
            if (!serverText.isEmpty())
                caption = caption.isEmpty() ? serverText : caption + u',' + serverText;
            config->ServerCaption = caption;
        }

        auto value = [&](const char *key) { return Trimmed(*ini, server, QString::fromLatin1(key)); };
        // A service without an entry of its own uses the server's general one: if TOLV_SVRPRC is
        // empty, the value of TOLV_SVR is taken.
        auto valueOr = [&](const char *key, const char *fallback) {
            const QString v = value(key);
            return v.isEmpty() ? value(fallback) : v;
        };
        config->DDSSection = value("TOLV_SVR");
        config->DepthDDSSection = value("TOLV_SVROD2");
        config->PRCDDSSection = valueOr("TOLV_SVRPRC", "TOLV_SVR");
        config->ORDDDSSection = value("TOLV_SVR");
        config->ACCTDDSSection = valueOr("TOLV_SVRACCT", "TOLV_SVR");
        config->STOCKDDSSection = valueOr("TOLV_SVR_STOCK", "TOLV_SVR");
        config->FUTUREDDSSection = valueOr("TOLV_SVR_FUTURE", "TOLV_SVR");
        config->VSTOCKDDSSection = valueOr("TOLV_SVR_VENDER_STOCK", "TOLV_SVR");
        config->VFUTUREDDSSection = valueOr("TOLV_SVR_VENDER_FUTURE", "TOLV_SVR");
        config->ITSSection = value("TOLV_ITS");
        config->SSMSection = value("TOLV_SSM");
        config->ORDSection = value("TOLV_ORD");
        config->SIMSection = value("TOLV_SPANENG");
        config->RiskManSection = value("TOLV_RISKMAN");
        config->SecuritySection = value("TOLV_SVRSECURITY");
        config->PlotvaneUrl = value("PlotvaneUrl");
        // The address for the user's language comes first, then the general one of the same
        // server; the user configuration is asked further down only if both are empty.
        config->BrokerURL = Trimmed(*ini, server, brokerKey);
        if (config->BrokerURL.isEmpty())
            config->BrokerURL = value("BrokerURL");
        config->BODDataURL = value("BODDataURL");
        config->UpdateSection = value("TOLV_UPDATE");
        config->ReportURL = value("ReportURL");
        config->ABCCashInOutURL = value("ABCCashInOutURL");
        config->ABCSignURL = value("ABCSignURL");
        config->ABCUnSignURL = value("ABCUnSignURL");
    } else {
        // Here the section names are fixed instead of being read from a server's section. An
        // optional section is used if the ini file has it, else TOLV_SVR takes its place.
        auto sectionOr = [&](const char *name) {
            const QString section = QString::fromLatin1(name);
            return ini->SectionExists(section) ? section : svr;
        };
        config->DDSSection = svr;
        config->DepthDDSSection = sectionOr("TOLV_SVROD2");
        config->ORDDDSSection = svr;
        config->PRCDDSSection = sectionOr("TOLV_SVRPRC");
        config->ACCTDDSSection = sectionOr("TOLV_SVRACCT");
        config->STOCKDDSSection = sectionOr("TOLV_SVR_STOCK");
        config->FUTUREDDSSection = sectionOr("TOLV_SVR_FUTURE");
        config->VSTOCKDDSSection = sectionOr("TOLV_SVR_VENDER_STOCK");
        config->VFUTUREDDSSection = sectionOr("TOLV_SVR_VENDER_FUTURE");
        config->ITSSection = QStringLiteral("TOLV_ITS");
        config->SSMSection = QStringLiteral("TOLV_SSM");
        config->ORDSection = QStringLiteral("TOLV_ORD");
        config->RiskManSection = QStringLiteral("TOLV_RISKMAN");
        config->SecuritySection = QStringLiteral("TOLV_SVRSECURITY");
    }

    const QString app = QStringLiteral("CLIENT APP");
    const QString market = QStringLiteral("MarketMon");
    // Replaces only an empty value, so what the server's section supplied keeps precedence over
    // the general configuration.
    auto fill = [](QString &value, const QString &fallback) {
        if (value.isEmpty())
            value = fallback;
    };
    fill(config->PlotvaneUrl, config->GetStrValue(app, QStringLiteral("PlotvaneUrl")));
    if (config->BrokerURL.isEmpty()) {
        config->BrokerURL = config->GetStrValue(market, brokerKey);
        // The second lookup is skipped when brokerKey already is the general key, as it would only
        // repeat the first.
        if (config->BrokerURL.isEmpty() && brokerKey != QStringLiteral("BrokerURL"))
            config->BrokerURL = config->GetStrValue(market, QStringLiteral("BrokerURL"));
    }
    fill(config->BODDataURL, config->GetStrValue(market, QStringLiteral("BODDataURL")));
    fill(config->UpdateSection, QStringLiteral("TOLV_UPDATE"));
    fill(config->ReportURL, config->GetStrValue(app, QStringLiteral("ReportURL")));
    fill(config->ABCCashInOutURL, config->GetStrValue(app, QStringLiteral("ABCCashInOutURL")));
    fill(config->ABCSignURL, config->GetStrValue(app, QStringLiteral("ABCSignURL")));
    fill(config->ABCUnSignURL, config->GetStrValue(app, QStringLiteral("ABCUnSignURL")));
}
