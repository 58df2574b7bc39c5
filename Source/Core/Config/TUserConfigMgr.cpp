/*
 * Keeps the client's settings in memory as named sections and merges them from layers: the main
 * configuration, a second profile file, the user's own file and the user's secret store. Sections
 * of the first two are taken whole, first come, first kept, while the user's file and the secrets
 * overwrite key by key. Defaults then fill what is still empty, so loading has to come before
 * AssignDefaultSecValue. Reads go to memory; a store goes to the file or secret store first and to
 * memory once that succeeded. Keys reserved to the deployment are refused when the user's file is
 * loaded, written or imported.
 */
#include "Source/Core/Config/TUserConfigMgr.h"

#include <optional>

#include "platform/CommaText.h"
#include "platform/FontSubstitutes.h"
#include "platform/IniFile.h"
#include "platform/Locations.h"
#include "platform/MessageSeam.h"
#include "platform/NumberParse.h"
#include "platform/SecretStore.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/tolvIniFile.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvPriceText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <iterator>

#include <optional>

namespace {

const QString kPreference = QStringLiteral("Preference");
const QString kUserConfigMgrClientApp = QStringLiteral("CLIENT APP");
const QString kGlobalProfile = QStringLiteral("GlobalProfile.ini");
const QString kBondDenominators = QStringLiteral("ParvellBondDenominator");

// Settings that are secrets: they live in the user's secret store under the
// name given here, never in "GlobalProfile.ini".
struct SecretKey {
    const char *section;
    const char *key;
    const char *storeName;
};
// Loading, storing and export all go by this table, so a new secret needs only a row here. A store
// name already in use must stay as it is, since the saved value is looked up under it.
const SecretKey kSecretKeys[] = {
    {"Proxy", "Password", "Proxy.Password"},
};

const SecretKey *FindSecret(const QString &section, const QString &key)
{
    for (const SecretKey &s : kSecretKeys)
        if (section.compare(QLatin1String(s.section), Qt::CaseInsensitive) == 0
            && key.compare(QLatin1String(s.key), Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

// What the user's file may not change: library and program paths, the
// addresses the client connects to or shows, and the switches of how it
// connects and protects orders. A shared or imported profile could
// otherwise load another library, redirect the login or turn the
// trading password off. The login window's own choices (network type,
// proxy) are different names and stay the user's.
const char *const kDeploymentKeys[] = {
    "ZonedexResource",  "CalculatorProgram", "SupportUploaderProgram", "MessageBarUrl_EN", "MessageBarUrl_CHT",
    "MessageBarUrl_CHS", "GuideLink",        "ConnectionMode",         "EncryptSocket",    "EnableTradingPwd",
};
const char *const kAddressKeys[] = {"host", "port", "TunnelHost", "TunnelPort"};

// Names that mark a secret wherever they stand.
bool NamesSecret(const QString &key)
{
    // "CIPHER" must match whole, the other two anywhere in the key, so "EnableTradingPwd" counts
    // as well. ExportAllIniSettings asks this to keep such keys out of the exported file.
    return key.compare(QLatin1String("CIPHER"), Qt::CaseInsensitive) == 0
           || key.contains(QLatin1String("password"), Qt::CaseInsensitive)
           || key.contains(QLatin1String("pwd"), Qt::CaseInsensitive);
}

bool HasLineBreak(const QString &text)
{
    return text.contains(u'\r') || text.contains(u'\n') || text.contains(QChar(0));
}

// What an ini file can hold as it stands: a line break would end the line
// early and let the rest read as another key or section; a key holding "="
// or starting like a section or a comment would read back as something else.
bool StorableInIni(const QString &section, const QString &key, const QString &value)
{
    // The key is tested trimmed, so leading blanks cannot hide a "[" or ";" at its start. A "]" in
    // a section name would close the header early. An empty value passes, because writing "key="
    // is how a value is blanked.
    const QString k = key.trimmed();
    return !section.trimmed().isEmpty() && !k.isEmpty() && !HasLineBreak(section) && !HasLineBreak(key)
           && !HasLineBreak(value) && !section.contains(u']') && !key.contains(u'=') && !k.startsWith(u'[')
           && !k.startsWith(u';');
}

// Reads the whole source before touching the target. QSaveFile writes to a temporary file and puts
// it in place at commit, so a failure before that leaves the target's old content. A missing
// target folder is created.
bool CopyFileOver(const QString &from, const QString &to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = in.readAll();
    // readAll has no failure result of its own: a read that broke off would look like a shorter
    // file.
    if (in.error() != QFileDevice::NoError)
        return false;
    QDir().mkpath(QFileInfo(to).absolutePath());
    QSaveFile out(to);
    return out.open(QIODevice::WriteOnly) && out.write(content) == content.size() && out.commit();
}

} // namespace

TUserConfigMgr *TUserConfigMgr::GetInstance()
{
    // Deliberately never freed: settings are read until the very end of the
    // program, also by objects that are destroyed at exit.
    static TUserConfigMgr *instance = new TUserConfigMgr;
    return instance;
}

TUserConfigMgr::TUserConfigMgr(const QString &userDocumentPath) : m_userDocumentPath(userDocumentPath)
{
    m_sections.htlSetIgnoreCase(true);
    if (m_userDocumentPath.isEmpty())
        m_userDocumentPath = platform::PathJoin(platform::DocumentsFolder(), platform::ProgramName());
    QDir().mkpath(m_userDocumentPath);
    m_globalProfileFileName = platform::PathJoin(m_userDocumentPath, kGlobalProfile);
    // This path does not follow userDocumentPath: a manager made over another folder still uses
    // the program's default secrets file.
    m_secretsFileName = platform::SecretStore::DefaultFileName(platform::ProgramName());

    // The order counts: defaults fill only what the files left empty, and the price style reads
    // "DenominatorModeValue", which is one of those defaults.
    LoadConfig();
    AssignDefaultSecValue();
    ApplyPriceTextSettings(true);
}

TUserConfigMgr::~TUserConfigMgr()
{
    // The process-wide pointer is cleared only while it still names this object's workstation,
    // which is about to be freed; one set by somebody else stays.
    if (WorkStation && TWorkStationInfo::GetInstance() == WorkStation.get())
        TWorkStationInfo::SetInstance(nullptr);
}

QString TUserConfigMgr::ProfileFileName()
{
    return platform::NativePath(QStringLiteral(".\\tolvProfile.ini"));
}

// ---------------------------------------------------------------- sections

TKeyStringList *TUserConfigMgr::Section(const QString &sectionName) const
{
    // Null for an unknown name. Unlike GetSections this creates nothing, so a read never adds an
    // empty section. The "CLIENT APP" alias is not applied here but in GetStrValue.
    return m_sections.Examine(sectionName);
}

// Ownership passes to m_sections only when it accepts the name; a refused list is still held by
// the unique_ptr and freed on return. m_order keeps plain pointers in the order of entry, for
// SectionNames and the export, so a section must enter both or neither.
TKeyStringList *TUserConfigMgr::AddSection(std::unique_ptr<TKeyStringList> list)
{
    TKeyStringList *raw = list.get();
    if (!m_sections.AddItem(raw->SectionName, raw))
        return nullptr; // the first section of a name stays; the list is dropped
    list.release();
    m_order.push_back(raw);
    return raw;
}

TKeyStringList *TUserConfigMgr::GetSections(const QString &sectionName)
{
    if (TKeyStringList *found = Section(sectionName))
        return found;
    return AddSection(std::make_unique<TKeyStringList>(sectionName));
}

const TKeyStringList *TUserConfigMgr::FindSection(const QString &sectionName) const
{
    return Section(sectionName);
}

QStringList TUserConfigMgr::SectionNames() const
{
    QStringList names;
    for (const TKeyStringList *s : m_order)
        names << s->SectionName;
    return names;
}

// Loader, writer and import share this one rule. Names are compared trimmed and without regard to
// case: a key "fooDLL" is reserved in any section, while "host" is reserved in "TOLV_SVR" and free
// in "Preference".
bool TUserConfigMgr::IsDeploymentOnly(const QString &section, const QString &key)
{
    const QString k = key.trimmed();
    if (k.endsWith(QLatin1String("DLL"), Qt::CaseInsensitive))
        return true;
    for (const char *name : kDeploymentKeys)
        if (k.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    // Addresses belong to the service sections; the user's own sections
    // (preferences, colour schemes) hold no such key.
    if (section.compare(kPreference, Qt::CaseInsensitive) == 0)
        return false;
    for (const char *name : kAddressKeys)
        if (k.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// ---------------------------------------------------------------- loading

void TUserConfigMgr::LoadConfig()
{
    // Main layers first, because the user's values are set over the sections made here. When
    // called again after an import, sections already in memory are kept, so pointers to them stay
    // valid and the main layers add only names not yet known.
    LoadMainLayers();
    LoadUserLayer();
}

void TUserConfigMgr::LoadMainLayers()
{
    // The rename puts the main file's "CLIENT APP" under the same name as the user's "Preference".
    // Should the main file hold both sections, the one read first is kept and the other is skipped
    // whole. The second file is entered under its own names.
    const auto enter = [this](const platform::IniFile &ini, bool renameClientApp) {
        for (const QString &name : ini.ReadSections()) {
            const QString stored = renameClientApp && name == kUserConfigMgrClientApp ? kPreference : name;
            if (Section(stored))
                continue;
            auto list = std::make_unique<TKeyStringList>(stored);
            for (const QString &line : ini.ReadSectionValues(name))
                list->Add(line);
            AddSection(std::move(list));
        }
    };
    enter(*tolvIniFile(), true);
    enter(platform::IniFile(ProfileFileName()), false);
}

void TUserConfigMgr::LoadUserLayer()
{
    platform::IniFile user(m_globalProfileFileName);
    platform::SecretStore secrets(m_secretsFileName);

    // A secret that an older version (or an imported file) left in clear in
    // the user's file moves into the store once and leaves the file. When
    // the store cannot take it, it stays where it is rather than be lost.
    for (const SecretKey &s : kSecretKeys) {
        const QString section = QLatin1String(s.section), key = QLatin1String(s.key);
        // An empty value is no secret: it stays, and blanks a deployment's value.
        const QString clear = user.ReadString(section, key);
        if (clear.isEmpty())
            continue;
        // Written to the store first and deleted from the file after, so a failure in between
        // leaves the secret in both places rather than in neither, and the next load tries again.
        if (!secrets.Write(QLatin1String(s.storeName), clear)) {
            tolvLogMsg(QStringLiteral("Cannot move the %1 %2 of %3 into the secret store %4")
                           .arg(section, key, m_globalProfileFileName, m_secretsFileName),
                       tolvLogError);
            continue;
        }
        if (user.DeleteKey(section, key))
            tolvLogMsg(QStringLiteral("Moved the %1 %2 of %3 into the secret store %4")
                           .arg(section, key, m_globalProfileFileName, m_secretsFileName),
                       tolvLogInfo);
    }

    for (const QString &name : user.ReadSections()) {
        QStringList lines;
        for (const QString &line : user.ReadSectionValues(name)) {
            const QString key = line.left(line.indexOf(u'='));
            if (IsDeploymentOnly(name, key)) {
                // The value may be anything the file's author chose: it is
                // not repeated.
                tolvLogMsg(QStringLiteral("Ignored [%1] %2 of %3: only the deployment sets it")
                               .arg(name, key, m_globalProfileFileName),
                           tolvLogWarning);
                continue;
            }
            lines << line;
        }
        // A section the main layers do not have is taken over as it is. In one they have, each
        // user line replaces the value of its key and the other keys stay.
        TKeyStringList *section = Section(name);
        if (!section) {
            auto list = std::make_unique<TKeyStringList>(name);
            for (const QString &line : lines)
                list->Add(line);
            AddSection(std::move(list));
            continue;
        }
        for (const QString &line : lines) {
            const qsizetype eq = line.indexOf(u'=');
            // Cut at the first "=" only, so a value such as "a=b" stays whole.
            section->SetValues(line.left(eq), line.mid(eq + 1));
        }
    }

    for (const SecretKey &s : kSecretKeys) {
        // Comes last, so a stored secret wins over what the files say. An empty one is skipped, or
        // it would blank a value the deployment provides.
        const QString value = secrets.Read(QLatin1String(s.storeName));
        if (!value.isEmpty())
            GetSections(QLatin1String(s.section))->SetValues(QLatin1String(s.key), value);
    }
}

void TUserConfigMgr::ApplyPriceTextSettings(bool style)
{
    // The price style is taken over at construction only; storing a denominator or importing
    // passes false, which leaves the style in use unchanged.
    if (style)
        SetBondPriceStyle(GetIntValue(kPreference, QStringLiteral("DenominatorModeValue")));
    SetBondDenominatorList(GetSections(kBondDenominators)->Lines());
}

// ---------------------------------------------------------------- reading

QString TUserConfigMgr::GetStrValue(const QString &section, const QString &key) const
{
    // The main file's "CLIENT APP" was entered as "Preference", so a request for the old name has
    // to be redirected. Only this exact spelling is, while the section lookup itself ignores case.
    const TKeyStringList *list = Section(section == kUserConfigMgrClientApp ? kPreference : section);
    return list ? list->Values(key) : QString();
}

int TUserConfigMgr::GetIntValue(const QString &section, const QString &key) const
{
    int value = 0;
    // Missing, empty and malformed text all give 0, so a caller cannot tell them from a stored 0.
    return platform::ParseDelphiInt(GetStrValue(section, key), value) ? value : 0;
}

bool TUserConfigMgr::GetBooleanValue(const QString &section, const QString &key) const
{
    const QString v = GetStrValue(section, key);
    return !v.isEmpty() && (v[0] == u'Y' || v[0] == u'y');
}

platform::TColor TUserConfigMgr::GetColorValue(const QString &section, const QString &key) const
{
    platform::TColor color = 0;
    return platform::TryStringToColor(GetStrValue(section, key), color) ? color : 0;
}

double TUserConfigMgr::GetFloatValue(const QString &section, const QString &key) const
{
    return platform::ParseDouble(GetStrValue(section, key), 0.0);
}

QFont TUserConfigMgr::GetFontValue(const QString &section, const QString &key) const
{
    // The value is a family, a sum of style bits and a size: "Fixedsys",3,12 is 1 + 2, bold and
    // italic, at 12 points. Fields that are missing keep the defaults set below, so a family alone
    // gives a plain 10-point font.
    platform::InstallFontSubstitutes();
    constexpr int kDefaultSize = 10;
    QString family = QStringLiteral("Lucida Console");
    int style = 0;
    int size = kDefaultSize;
    const QString value = GetStrValue(section, key);
    if (!value.isEmpty()) {
        const QStringList fields = platform::FromCommaText(value);
        if (fields.size() >= 1)
            family = fields[0];
        if (fields.size() >= 2 && !platform::ParseDelphiInt(fields[1], style))
            style = 0;
        // A size of 0 or below names no usable font.
        if (fields.size() >= 3 && (!platform::ParseDelphiInt(fields[2], size) || size <= 0))
            size = kDefaultSize;
    }
    QFont font(family);
    font.setPointSize(size);
    font.setBold(style & 1);
    font.setItalic(style & 2);
    font.setUnderline(style & 4);
    font.setStrikeOut(style & 8);
    return font;
}

// ---------------------------------------------------------------- writing

bool TUserConfigMgr::WriteThrough(const QString &section, const QString &key, const QString &value, QString *stored)
{
    if (!StorableInIni(section, key, value) || IsDeploymentOnly(section, key))
        return false;
    std::optional<platform::IniFile> own;
    // Between BeginUpdate and EndUpdate the shared file object takes the write, so several stores
    // form one update; otherwise a file object is made for this one call.
    platform::IniFile &user = m_update ? *m_update : own.emplace(m_globalProfileFileName);
    // A secret goes to the store first. Only then is a clear copy removed from the user's file, so
    // a store failure loses nothing. A key that is not in the file counts as removed.
    if (const SecretKey *secret = FindSecret(section, key)) {
        if (!platform::SecretStore(m_secretsFileName).Write(QLatin1String(secret->storeName), value))
            return false;
        // An emptied secret is written as "key=" like any emptied value, so
        // that a deployment's value stays blanked after a reload.
        const bool fileOk = value.isEmpty() ? user.WriteString(section, key, value)
                                            : !user.ValueExists(section, key) || user.DeleteKey(section, key);
        if (!fileOk)
            return false;
        if (stored)
            *stored = value;
        return true;
    }
    if (!user.WriteString(section, key, value))
        return false;
    // What a reload of the file will read (blanks trimmed, enclosing quotes
    // removed), so that memory and file never disagree.
    if (stored)
        *stored = user.ReadString(section, key);
    return true;
}

// Memory changes only after the file took the value, and then with the text a reload would give.
// An exception on the way becomes false. A change to the bond denominators is handed on to the
// price text functions at once.
bool TUserConfigMgr::StoreIniValue(const QString &section, const QString &key, const QString &value)
{
    try {
        QString stored;
        if (!WriteThrough(section, key, value, &stored))
            return false;
        GetSections(section)->SetValues(key, stored);
        if (section.compare(kBondDenominators, Qt::CaseInsensitive) == 0)
            ApplyPriceTextSettings(false);
        return true;
    } catch (...) {
        return false;
    }
}

// Writes the form GetFontValue reads: a bold, underlined Fixedsys at 12 points has style 1 + 4 and
// becomes "Fixedsys",5,12.
bool TUserConfigMgr::StoreIniValue(const QString &section, const QString &key, const QFont &font)
{
    const int style = (font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) | (font.underline() ? 4 : 0)
                      | (font.strikeOut() ? 8 : 0);
    int size = font.pointSize();
    // pointSize is -1 for a font whose size was set in pixels. If pointSizeF gives nothing usable
    // either, 10 is written, the size GetFontValue falls back on.
    if (size <= 0)
        size = qRound(font.pointSizeF());
    return StoreIniValue(section, key,
                         QStringLiteral("\"%1\",%2,%3").arg(font.family()).arg(style).arg(size > 0 ? size : 10));
}

bool TUserConfigMgr::StoreIniValue(const QString &section, const QString &key, platform::TColor color)
{
    return StoreIniValue(section, key, platform::ColorToText(color).toUpper());
}

bool TUserConfigMgr::StoreIniValue(const QString &section, const QString &key, int value)
{
    return StoreIniValue(section, key, QString::number(value));
}

bool TUserConfigMgr::StoreIniValue(const QString &section, const QString &key, bool value)
{
    return StoreIniValue(section, key, value ? QStringLiteral("Y") : QStringLiteral("N"));
}

// Writes like StoreIniValue but leaves the section in memory as it is, so GetStrValue keeps giving
// the old value until the user's file is loaded again.
bool TUserConfigMgr::WriteValueToIniFile(const QString &section, const QString &key, const QString &value)
{
    try {
        return WriteThrough(section, key, value, nullptr);
    } catch (...) {
        return false;
    }
}

void TUserConfigMgr::BeginUpdate()
{
    // Calls may nest: the outermost one opens the shared file object and its matching EndUpdate
    // closes it. Each BeginUpdate needs its EndUpdate, or the count never returns to 0 and the
    // update stays open.
    if (m_updates++ == 0) {
        m_update = std::make_unique<platform::IniFile>(m_globalProfileFileName);
        m_update->BeginUpdate();
    }
}

bool TUserConfigMgr::EndUpdate()
{
    // An inner end, or one without a begin, finishes nothing and reports true. The real result
    // comes from the outermost call, so that is the one to test.
    if (m_updates == 0 || --m_updates > 0)
        return true;
    const bool ok = m_update->EndUpdate();
    m_update.reset();
    return ok;
}

// ---------------------------------------------------------------- whole files

bool TUserConfigMgr::ExportAllIniSettings(const QString &fileName)
{
    // Walks memory, not the user's file, so the export holds the merged values, defaults and
    // deployment settings included. Secrets, keys whose name marks a secret and text an ini file
    // cannot hold are left out without making the result false.
    platform::IniFile out(fileName);
    platform::IniFile::Update update(out);
    bool ok = true;
    for (const TKeyStringList *section : m_order) {
        for (int i = 0; i < section->Count(); ++i) {
            const QString &name = section->Names(i);
            if (name.isEmpty() || FindSecret(section->SectionName, name) || NamesSecret(name)
                || !StorableInIni(section->SectionName, name, section->ValueFromIndex(i)))
                continue;
            // The write stands before "&& ok", so one failed key does not stop the ones after it.
            // The same holds for End below, which runs even when a key failed.
            ok = out.WriteString(section->SectionName, name, section->ValueFromIndex(i)) && ok;
        }
    }
    return update.End() && ok;
}

namespace {

// A warning box with one OK button, through the platform's message seam (this
// layer has no windows of its own).
void Warn(const QString &text)
{
    platform::MessageRequest request;
    request.caption = QCoreApplication::translate("RV7Dialogs", "Warning");
    request.text = text;
    request.type = platform::MsgDlgType::Warning;
    request.buttons = platform::mbOK;
    platform::ShowMessageRequest(request);
}

} // namespace

bool TUserConfigMgr::ExportPreference(const QString &fileName)
{
    // Defaults never reach the user's file, so a user who has not stored anything may have no file
    // to export.
    if (!QFileInfo::exists(m_globalProfileFileName)) {
        Warn(QStringLiteral("Preference setting file not exist, export failed."));
        return false;
    }
    return CopyFileOver(m_globalProfileFileName, fileName);
}

// Goes through copy, strip, check and replace, then reloads. When it returns false, neither the
// user's file nor the settings in memory have changed. Choosing the user's own file skips straight
// to the reload.
bool TUserConfigMgr::ImportPreference(const QString &fileName)
{
    if (!QFileInfo(fileName).isFile())
        return false;
    if (QFileInfo(fileName).absoluteFilePath() != QFileInfo(m_globalProfileFileName).absoluteFilePath()) {
        // The new file is made beside the old one and replaces it whole, so
        // a failure leaves the old settings as they were.
        const QString staging = m_globalProfileFileName + QStringLiteral(".import");
        QFile::remove(staging);
        if (!CopyFileOver(fileName, staging))
            return false;
        QStringList dropped;
        bool clean = true;
        {
            platform::IniFile ini(staging);
            for (const QString &section : ini.ReadSections())
                for (const QString &key : ini.ReadSection(section))
                    if (IsDeploymentOnly(section, key)) {
                        dropped << QStringLiteral("[%1] %2").arg(section, key);
                        // A key may stand more than once.
                        while (ini.ValueExists(section, key) && ini.DeleteKey(section, key)) {
                        }
                    }
            // What could not be taken out keeps the whole file out.
            const platform::IniFile check(staging);
            // Read again through a new file object, so the check goes by what really reached the
            // staging file. One reserved key left is enough to refuse the import.
            for (const QString &section : check.ReadSections())
                for (const QString &key : check.ReadSection(section))
                    clean = clean && !IsDeploymentOnly(section, key);
        }
        // A key standing twice in its section may be noted twice; the message should name it once.
        dropped.removeDuplicates();
        const bool replaced = clean && CopyFileOver(staging, m_globalProfileFileName);
        QFile::remove(staging);
        if (!replaced)
            return false;
        if (!dropped.isEmpty())
            Warn(QStringLiteral("These settings were not imported, only the installation sets them: %1")
                     .arg(dropped.join(QStringLiteral(", "))));
    }
    // Values are set over what memory holds and nothing is cleared, so a key the imported file
    // lacks keeps its present value until the next start. A clear secret in the new file moves
    // into the store during this load.
    LoadConfig();
    AssignDefaultSecValue();
    ApplyPriceTextSettings(false);
    return true;
}

// ---------------------------------------------------------------- working values

void TUserConfigMgr::SetMultiCurrencyList(const QString &commaText)
{
    MultiCurrencyText = commaText;
    MultiCurrencyList = platform::FromCommaText(commaText);
    // Two entries or more make it multi-currency: "HKD,USD" gives true, "HKD" gives false.
    IsMultiCurrency = MultiCurrencyList.size() >= 2;
}

void TUserConfigMgr::SetAloneCurrencyList(const QString &commaText)
{
    AloneCurrencyText = commaText;
    AloneCurrencyList = platform::FromCommaText(commaText);
}

// Works out the two search terms from an item. Field 141 gives the series; when that is empty the
// first three characters of the key stand in, so "ABCH5" is looked up as "ABC". A null item leaves
// both terms empty, which leads to the general "MaxLotSize".
int TUserConfigMgr::GetMaxOrderQuantity(const QString &section, const TsubItem *item)
{
    QString series, product;
    if (item) {
        const QString symbol = item->Key();
        if (item->Count() > 0)
            series = item->getValue(141).trimmed();
        if (series.isEmpty())
            series = symbol.left(3);
        product = item->getValue(22);
    }
    return GetMaxOrderQuantity(section, series, product);
}

// Each entry of "LotSizePrice_Warning" holds the series first, the product second and the quantity
// fifth. With "ABC,F,1,2,20;ABC,,1,2,8", series "ABC" gives 20 for product "F" and 8 for product
// "O", while series "XYZ" stands in no entry and gives "MaxLotSize".
int TUserConfigMgr::GetMaxOrderQuantity(const QString &section, const QString &series, const QString &productType)
{
    const QString text = GetStrValue(section, QStringLiteral("LotSizePrice_Warning"));
    const int maxLotSize = GetIntValue(section, QStringLiteral("MaxLotSize"));
    if (text.isEmpty())
        return maxLotSize;
    // The member is rebuilt by each call that finds a text; when the setting is empty, the list of
    // an earlier call stays.
    LotSizeWarnings.clear();
    for (const QString &piece : text.split(u';'))
        if (!piece.trimmed().isEmpty())
            LotSizeWarnings << piece;
    if (LotSizeWarnings.isEmpty())
        return maxLotSize;

    const QString product = productType.trimmed();
    QStringList chosen;
    if (series.isEmpty())
        return maxLotSize; // an empty series occurs in no entry
    QStringList fallback;
    for (const QString &entry : std::as_const(LotSizeWarnings)) {
        const QStringList fields = platform::FromCommaText(entry);
        // A substring test in which case counts: series "AB" also matches an entry for "ABC", so
        // the order of the entries can decide.
        if (fields.isEmpty() || !fields[0].contains(series))
            continue;
        const QString entryProduct = fields.size() >= 2 ? fields[1].trimmed() : QString();
        // The first entry with exactly this product wins and ends the search. An entry without a
        // product serves any other product, but only if no exact one follows; of several such
        // entries the last is kept.
        if (entryProduct == product) {
            chosen = fields;
            break;
        }
        if (entryProduct.isEmpty())
            fallback = fields;
    }
    if (chosen.isEmpty())
        chosen = fallback;
    if (chosen.isEmpty())
        return maxLotSize;
    // An entry too short to hold a quantity allows none.
    int quantity = 0;
    return chosen.size() >= 5 && platform::ParseDelphiInt(chosen[4], quantity) ? quantity : 0;
}

// ---------------------------------------------------------------- run-time layouts

// The login id only names a file inside the user's folder: a separator in it
// must not lead anywhere else.
QString TUserConfigMgr::FileNameSafe(QString loginId)
{
    // Both styles of separator are replaced, so "AB/1" and "AB\1" both become "AB_1" and share one
    // file.
    loginId.replace(u'/', u'_');
    loginId.replace(u'\\', u'_');
    return loginId;
}

void TUserConfigMgr::LoadRuntimeLayoutConfig(const QString &loginId)
{
    m_runtimeLayouts.Load(m_userDocumentPath, FileNameSafe(loginId));
}

// ---------------------------------------------------------------- defaults
// Every preference the program relies on gets a value when the files leave
// it empty. Defaults live in memory only, so the user's file keeps just what
// the user changed.

namespace {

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
    const char *key;
    const char *dbMode;
    const char *networkMode;
};
const ModeDefault kModeDefaults[] = {
    {"PLTVShowName", "y", "n"}, {"PLTVBSBreakDown", "y", "n"}, {"PLTVDayTradeOnly", "y", "n"},
    {"PLCVShowName", "y", "n"}, {"PLCVBSBreakDown", "y", "n"}, {"CopyPriceVelmora", "n", "y"},
};
// Stands apart from the table above because it is filled later, after kPreferenceSecond.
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

// Colours are "$00BBGGRR" texts, blue first, or system names: "$00C0FFFF" has blue C0 with full
// green and red, a pale yellow.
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

// Both button tables use the same key names, so they have to go into different sections.
const char *const kAmountButtons[][2] = {
    {"Btn1", "10K"}, {"Btn2", "20K"}, {"Btn3", "50K"}, {"Btn4", "100K"}, {"Btn5", "150K"},
    {"Btn6", "200K"}, {"Btn7", "1M"}, {"Btn8", "2M"}, {"Btn9", "3M"}, {"Btn10", "5M"},
};

const char *const kQuantityButtons[][2] = {
    {"Btn1", "1"}, {"Btn2", "3"}, {"Btn3", "5"}, {"Btn4", "10"}, {"Btn5", "20"},
    {"Btn6", "30"}, {"Btn7", "50"}, {"Btn8", "100"}, {"Btn9", "200"}, {"Btn10", "300"},
};

void FillEmpty(TKeyStringList *section, const QString &key, const QString &value)
{
    // A missing key and an empty one look the same here, so "key=" in the user's file gets the
    // default as well. A second run changes nothing, which lets AssignDefaultSecValue run again
    // after an import.
    if (section->Values(key).isEmpty())
        section->SetValues(key, value);
}

bool UserConfigMgrStartsWithY(const QString &text)
{
    return !text.isEmpty() && (text[0] == u'Y' || text[0] == u'y');
}

// Every non-empty name of a comma list.
QStringList NamesOf(const QString &commaText)
{
    QStringList names;
    for (const QString &name : platform::FromCommaText(commaText))
        if (!name.trimmed().isEmpty())
            names << name;
    return names;
}

} // namespace

void TUserConfigMgr::FillDefaults(TKeyStringList *section, const char *const (*defaults)[2], size_t count)
{
    for (size_t i = 0; i < count; ++i)
        FillEmpty(section, QLatin1String(defaults[i][0]), QLatin1String(defaults[i][1]));
}

void TUserConfigMgr::FillColorScheme(const QString &name)
{
    // A scheme name no file knows becomes a new section holding defaults. kSchemeFirst goes first
    // because "coEqualColor" copies "DataColor", which that table supplies. "coBuyColorFground"
    // and "coSellColorFground" have no default in these tables, so without a value for them the
    // colours derived from them stay empty.
    TKeyStringList *scheme = GetSections(name);
    FillDefaults(scheme, kSchemeFirst, std::size(kSchemeFirst));
    for (const auto &derived : kSchemeDerived)
        FillEmpty(scheme, QLatin1String(derived[0]), scheme->Values(QLatin1String(derived[1])));
    FillDefaults(scheme, kSchemeSecond, std::size(kSchemeSecond));
}

void TUserConfigMgr::FillFontSet(const QString &name)
{
    FillDefaults(GetSections(name), kFontSet, std::size(kFontSet));
}

// Runs after each load, at construction and after an import, and changes memory only. Later steps
// read what earlier ones filled, such as the scheme named by "Color", so the steps cannot be moved
// freely.
void TUserConfigMgr::AssignDefaultSecValue()
{
    TKeyStringList *pref = GetSections(kPreference);
    FillDefaults(pref, kPreferenceFirst, std::size(kPreferenceFirst));

    // The work mode: "I" i-Mode, "A" AE-Mode, anything else DB-Mode.
    const QString mode = pref->Values(QStringLiteral("ConnectionMode"));
    const QChar modeLetter = mode.isEmpty() ? QChar() : mode[0].toUpper();
    // Must be set before modeDefault is called, which picks its column by it.
    IsNetworkMode = modeLetter == u'I' || modeLetter == u'A';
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
    const bool hasAutoFilter = platform::ParseDelphiInt(pref->Values(QStringLiteral("AutoFilterOrder")), autoFilter);
    IsEnableAutoFilterByAcct = (hasAutoFilter && (autoFilter == 1 || autoFilter == 3))
                               || UserConfigMgrStartsWithY(pref->Values(QStringLiteral("showAccountOrder")));
    IsEnableAutoFilterBySymbol = hasAutoFilter && (autoFilter == 2 || autoFilter == 3);
    // An allowed filter keeps the user's value and starts as "y" when there is none; one not
    // allowed is forced to "n" over whatever the user stored. With "AutoFilterOrder" 2 and a
    // user's "AutoFilterByAcct=y" the account filter ends as "n", unless "showAccountOrder" starts
    // with "Y".
    const auto autoFilterKey = [&](const QString &key, bool enabled) {
        if (pref->Values(key).isEmpty() || !enabled)
            pref->SetValues(key, enabled ? QStringLiteral("y") : QStringLiteral("n"));
    };
    autoFilterKey(QStringLiteral("AutoFilterByAcct"), IsEnableAutoFilterByAcct);
    autoFilterKey(QStringLiteral("AutoFilterBySymbol"), IsEnableAutoFilterBySymbol);

    FillDefaults(pref, kPreferenceFourth, std::size(kPreferenceFourth));

    // Colour schemes: the current one and every one the deployment lists.
    FillEmpty(pref, QStringLiteral("Color"), QStringLiteral("DayStyleColor"));
    // The name is read back from the section, so the default just filled in counts too. A scheme
    // that is both current and listed is filled twice, the second time without effect.
    FillColorScheme(pref->Values(QStringLiteral("Color")));
    if (const TKeyStringList *schemes = Section(QStringLiteral("ColorSchemaName")))
        for (const QString &name : NamesOf(schemes->Values(QStringLiteral("ColorSchema"))))
            FillColorScheme(name);

    // Font sets likewise.
    FillEmpty(pref, QStringLiteral("FontStyle"), QStringLiteral("DefaultFont"));
    FillFontSet(pref->Values(QStringLiteral("FontStyle")));
    if (const TKeyStringList *sets = Section(QStringLiteral("FontSchema")))
        for (const QString &name : NamesOf(sets->Values(QStringLiteral("Fonts"))))
            FillFontSet(name);

    FillEmpty(pref, QStringLiteral("sound"), QStringLiteral("DefaultSound"));

    // A new installation starts in the language of the system's locale.
    if (pref->Values(QStringLiteral("Language")).isEmpty()) {
        // The assignment below frees the old workstation, so the process-wide pointer is taken off
        // it first and set to the new one afterwards.
        if (WorkStation && TWorkStationInfo::GetInstance() == WorkStation.get())
            TWorkStationInfo::SetInstance(nullptr);
        WorkStation = std::make_unique<TWorkStationInfo>();
        TWorkStationInfo::SetInstance(WorkStation.get());
        const int system = WorkStation->GetLanguage();
        // Maps the workstation's number to the setting's own numbering: 2 becomes 3, 3 and 4
        // become 2, anything else 1. The result stays in memory, so while no language is stored
        // each start asks the locale again.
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
    ORDDDSSection = QStringLiteral("TOLV_SVR");
    SIMSection = QStringLiteral("TOLV_SPANENG");
    RiskManSection = QStringLiteral("TOLV_RISKMAN");
    SecuritySection = QStringLiteral("TOLV_SVRSECURITY");
    BOAPISection = QStringLiteral("TOLV_BOAPI");
    MarginCallSection = QStringLiteral("TOLV_MARGINCALL");

    const QString baseCurrency = pref->Values(QStringLiteral("BaseCurrency"));
    // The fallback goes into the member only: GetStrValue for "BaseCurrency" stays empty when the
    // files give none.
    BaseCurrency = baseCurrency.isEmpty() ? QStringLiteral("CNY") : baseCurrency;
    NetworkType = QStringLiteral("D");
}
