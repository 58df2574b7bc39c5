#pragma once
// The one place through which the program reads and writes its settings.
//
// Layers, merged into one table of sections in memory when the manager is
// made:
//   1. the main configuration file ("tolv.ini", found by tolvIniFile); its
//      section "CLIENT APP" is kept as "Preference"; the first section of a
//      name wins;
//   2. ".\tolvProfile.ini" in the current folder, which only adds sections
//      the main file lacks;
//   3. the user's "GlobalProfile.ini" in the program's folder of the user's
//      documents, merged key by key (it wins; an empty value deletes the key);
//   4. built-in defaults (AssignDefaultSecValue), which fill empty keys in
//      memory only.
// Every change goes through StoreIniValue into the user's file and nowhere
// else, so the deployment's files stay as installed.
//
// Secrets the settings name (the proxy password) are kept in the user's
// secret store (platform::SecretStore), never in "GlobalProfile.ini": a
// clear value found there is moved into the store once and deleted from the
// file. Readers see them through the getters as any other value.
//
// Main thread only.
#include "Source/Core/Text/TKeyStringList.h"
#include "Source/Core/Config/TRuntimeLayouts.h"
#include "Source/Core/Config/TWorkStationInfo.h"
#include "platform/Colors.h"
#include "platform/IniFile.h"
#include "tolvlib/TQuickHash.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TsubItem;

class TUserConfigMgr
{
    // First, so that the fields below that name its files refer to an
    // object already made.
    TRuntimeLayouts m_runtimeLayouts;

public:
    // Created, and every layer loaded, on the first call; lives until the
    // program ends.
    static TUserConfigMgr *GetInstance();

    // A manager of its own (the process one is GetInstance's). An empty
    // folder means the program's folder in the user's documents
    // (documents + "/" + the program's name); the folder is created.
    explicit TUserConfigMgr(const QString &userDocumentPath = QString());
    ~TUserConfigMgr();
    TUserConfigMgr(const TUserConfigMgr &) = delete;
    TUserConfigMgr &operator=(const TUserConfigMgr &) = delete;

    // --- Reading. Section and key names compare without regard to case; the
    // section name "CLIENT APP" (exactly so) reads "Preference".
    // Empty when the section or the key is missing.
    QString GetStrValue(const QString &section, const QString &key) const;
    // Decimal (or "$" hexadecimal) text; 0 when missing or not an integer.
    int GetIntValue(const QString &section, const QString &key) const;
    // True when the value begins with "Y" or "y".
    bool GetBooleanValue(const QString &section, const QString &key) const;
    // A colour name ("clBtnFace") or number ("$00FF00"); 0 (black) otherwise.
    platform::TColor GetColorValue(const QString &section, const QString &key) const;
    // "." is the decimal separator whatever the locale; 0 when not a number.
    double GetFloatValue(const QString &section, const QString &key) const;
    // "Lucida Console", 10 points, no style, overridden by the value's comma
    // text: quoted name, style bits (1 bold, 2 italic, 4 underline, 8
    // strike-out), size in points. The family keeps the stored name; the
    // platform's font substitutes draw it.
    QFont GetFontValue(const QString &section, const QString &key) const;

    // The section's list (the name as given, no "CLIENT APP" mapping); a
    // missing section is created empty. Owned by the manager.
    TKeyStringList *GetSections(const QString &sectionName);
    // The section's list, or nullptr when missing (nothing is created).
    const TKeyStringList *FindSection(const QString &sectionName) const;
    // Names of every section in memory, in the order they were entered.
    QStringList SectionNames() const;

    // Library and program paths, the service addresses and the connection
    // and trading-password switches: the deployment's alone. The user's file
    // cannot set them (a load ignores them with a warning naming section and
    // key, StoreIniValue refuses them, an import drops them).
    static bool IsDeploymentOnly(const QString &section, const QString &key);

    // --- Writing. Each gives false, with memory and file as they were, when
    // the value cannot be stored.
    // Writes the key to the user's file, then sets in memory exactly what a
    // reload of the file reads (an empty value deletes the key in memory and
    // is written as "key="). The section is taken as stored: callers store
    // deployment settings into "Preference".
    bool StoreIniValue(const QString &section, const QString &key, const QString &value);
    bool StoreIniValue(const QString &section, const QString &key, const char *value)
    {
        return StoreIniValue(section, key, QString::fromUtf8(value));
    }
    // Quoted family name, style bits, point size.
    bool StoreIniValue(const QString &section, const QString &key, const QFont &font);
    // "$%0.8x" of the colour value.
    bool StoreIniValue(const QString &section, const QString &key, platform::TColor color);
    bool StoreIniValue(const QString &section, const QString &key, int value);
    // "Y" or "N".
    bool StoreIniValue(const QString &section, const QString &key, bool value);
    // Writes the key to the user's file only; memory is left as it is.
    bool WriteValueToIniFile(const QString &section, const QString &key, const QString &value);
    // Values stored between BeginUpdate and the matching EndUpdate reach
    // memory at once and the user's file once, at the end, rather than with a
    // whole write and sync of the file per value; EndUpdate is false when
    // that write fails. Meant for a loop that stores many values with
    // nothing else writing the file in between.
    void BeginUpdate();
    bool EndUpdate();

    // --- Whole files.
    // Every named line of every section in memory, under the section's name,
    // into an ini file; secrets are left out: the secret store's entries,
    // "CIPHER" values and every key whose name holds "password" or "pwd".
    bool ExportAllIniSettings(const QString &fileName);
    // A byte-for-byte copy of the user's file; without one, the warning
    // "Preference setting file not exist, export failed." and false.
    bool ExportPreference(const QString &fileName);
    // Makes a new user's file from an existing file, without the settings
    // only the deployment sets (named in one warning), puts it in place of
    // the old one and loads the layers and the defaults again on top of what
    // is in memory; false (and nothing changes) when the file does not exist
    // or cannot be copied.
    bool ImportPreference(const QString &fileName);

    // Merges the three files into memory (see the top of this file). Memory
    // is not cleared first.
    void LoadConfig();
    // Fills every empty key that has a built-in default, derives the values
    // that depend on others and resets the server-group section names.
    void AssignDefaultSecValue();

    // --- Working values of the process.
    QString GetUserDocumentPath() const { return m_userDocumentPath; }
    void SetUserDocumentPath(const QString &path) { m_userDocumentPath = path; }
    // The user's "GlobalProfile.ini".
    QString GlobalProfileFileName() const { return m_globalProfileFileName; }
    // The user's secret store.
    QString SecretsFileName() const { return m_secretsFileName; }
    // ".\tolvProfile.ini".
    static QString ProfileFileName();

    // Server-group section names (reset by AssignDefaultSecValue; the login
    // window sets them from the chosen server).
    QString GetSSMSection() const { return SSMSection; }
    void SetSSMSection(const QString &s) { SSMSection = s; }
    QString GetITSSection() const { return ITSSection; }
    void SetITSSection(const QString &s) { ITSSection = s; }
    QString GetDDSSection() const { return DDSSection; }
    void SetDDSSection(const QString &s) { DDSSection = s; }
    QString GetDepthDDSSection() const { return DepthDDSSection; }
    void SetDepthDDSSection(const QString &s) { DepthDDSSection = s; }
    QString GetORDSection() const { return ORDSection; }
    void SetORDSection(const QString &s) { ORDSection = s; }
    QString GetORDDDSSection() const { return ORDDDSSection; }
    void SetORDDDSSection(const QString &s) { ORDDDSSection = s; }
    QString GetPRCDDSSection() const { return PRCDDSSection; }
    void SetPRCDDSSection(const QString &s) { PRCDDSSection = s; }
    QString GetACCTDDSSection() const { return ACCTDDSSection; }
    void SetACCTDDSSection(const QString &s) { ACCTDDSSection = s; }
    void SetSTOCKDDSSection(const QString &s) { STOCKDDSSection = s; }
    void SetFUTUREDDSSection(const QString &s) { FUTUREDDSSection = s; }
    void SetVSTOCKDDSSection(const QString &s) { VSTOCKDDSSection = s; }
    void SetVFUTUREDDSSection(const QString &s) { VFUTUREDDSSection = s; }
    QString GetSIMSection() const { return SIMSection; }
    void SetSIMSection(const QString &s) { SIMSection = s; }
    void SetRiskManSection(const QString &s) { RiskManSection = s; }
    QString getSecuritySection() const { return SecuritySection; }
    void SetSecuritySection(const QString &s) { SecuritySection = s; }
    QString GetUpdateSection() const { return UpdateSection; }
    void SetUpdateSection(const QString &s) { UpdateSection = s; }
    QString GetPlotvaneUrl() const { return PlotvaneUrl; }
    void SetPlotvaneUrl(const QString &s) { PlotvaneUrl = s; }
    QString GetBrokerURL() const { return BrokerURL; }
    void SetBrokerURL(const QString &s) { BrokerURL = s; }
    QString GetBODDataURL() const { return BODDataURL; }
    void SetBODDataURL(const QString &s) { BODDataURL = s; }

    // Currency lists as comma texts; two or more multi-currency items switch
    // multi-currency handling on.
    void SetMultiCurrencyList(const QString &commaText);
    void SetAloneCurrencyList(const QString &commaText);

    // The largest order quantity for a price item under the section's
    // "LotSizePrice_Warning" entries ("series,product type,...,...,quantity"
    // separated by ";"), else the section's "MaxLotSize". The series is the
    // item's attribute 141 when it has data, else the symbol's first three
    // characters; the product type its attribute 22.
    int GetMaxOrderQuantity(const QString &section, const TsubItem *item);
    int GetMaxOrderQuantity(const QString &section, const QString &series, const QString &productType);

    // --- Run-time view layouts (TRuntimeLayouts, owned): blocks of bytes
    // some views save of their columns and state, per view name.
    TQuickHash<TKeyStringList> &Layouts() { return m_runtimeLayouts.Entries(); }
    // Loads the installation's layouts, then the user's on top of them (key
    // by key; an empty value removes the key); the user's file is
    // UserDocumentPath + "/" + the pattern with the login id. Called once
    // after login; a second call reloads from the files.
    void LoadRuntimeLayoutConfig(const QString &loginId);
    // The login id as it stands in the names of the user's files: no folder
    // separator, so the name stays inside the user's folder.
    static QString FileNameSafe(QString loginId);
    // The entry's byte count; 0 without an entry or when not an integer.
    int GetLayoutSize(const QString &viewName) const { return m_runtimeLayouts.Size(viewName); }
    // The entry's hexadecimal text; empty without one.
    QString GetLayoutValue(const QString &viewName) const { return m_runtimeLayouts.Value(viewName); }
    // Sets the entry in memory, then writes it into the user's file; false
    // (and a log line) when the file cannot be written.
    bool SaveRuntimeLayout(const QString &viewName, const QByteArray &bytes)
    {
        return m_runtimeLayouts.Save(viewName, bytes);
    }
    // The installation's file (the program's folder), never written.
    QString &LayoutFileName = m_runtimeLayouts.SharedFileName;
    // The pattern until the layouts are loaded, then the user's file.
    QString &UserLayoutFileName = m_runtimeLayouts.UserFileName;

    // Server-group section names.
    QString SSMSection, ITSSection, DDSSection, DepthDDSSection, ORDSection, ORDDDSSection, MarginCallSection,
        PRCDDSSection, ACCTDDSSection, STOCKDDSSection, FUTUREDDSSection, VSTOCKDDSSection, VFUTUREDDSSection,
        SIMSection, RiskManSection, SecuritySection, BOAPISection, UpdateSection;
    // Addresses of the charting service, the broker file and the static data.
    QString PlotvaneUrl, BrokerURL, BODDataURL;
    // Made when the language default is computed; nullptr otherwise.
    std::unique_ptr<TWorkStationInfo> WorkStation;
    QString BaseCurrency;
    QString MultiCurrencyText, AloneCurrencyText;
    QStringList AloneCurrencyList, MultiCurrencyList;
    bool IsMultiCurrency = false;
    // "D" direct, "T" HTTP tunnel, "S" local security link.
    QString NetworkType;
    // i-Mode or AE-Mode (set from "ConnectionMode" by the defaults).
    bool IsNetworkMode = false;
    // Order-book auto filters the deployment allows (set by the defaults).
    bool IsEnableAutoFilterByAcct = false;
    bool IsEnableAutoFilterBySymbol = false;
    // Working list of GetMaxOrderQuantity.
    QStringList LotSizeWarnings;
    // Borrowed from the main window, which owns it.
    const QStringList *ExchangeList = nullptr;
    // Set by the login window with the chosen region and server.
    QString ReportURL, ServerCaption, ABCCashInOutURL, ABCSignURL, ABCUnSignURL;

private:
    TKeyStringList *Section(const QString &sectionName) const;
    TKeyStringList *AddSection(std::unique_ptr<TKeyStringList> list);
    void LoadMainLayers();
    void LoadUserLayer();
    void ApplyPriceTextSettings(bool style);
    bool WriteThrough(const QString &section, const QString &key, const QString &value, QString *stored);

    // Built-in defaults.
    void FillDefaults(TKeyStringList *section, const char *const (*defaults)[2], size_t count);
    void FillColorScheme(const QString &name);
    void FillFontSet(const QString &name);

    TQuickHash<TKeyStringList> m_sections{true};
    std::vector<TKeyStringList *> m_order; // borrowed from m_sections
    QString m_userDocumentPath;
    QString m_globalProfileFileName;
    QString m_secretsFileName;
    // The user's file while an update holds its writes.
    std::unique_ptr<platform::IniFile> m_update;
    int m_updates = 0;
};
