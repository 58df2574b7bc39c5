/*
 * Turns ini sections into message formats, stored-procedure parameters and loaded plug-in
 * routines. PrepareLayout and PrepareStoredProc find their files through DirStr, while DLLPlugin
 * takes its file name from the caller. Results of PrepareLayout and DLLPlugin are left in
 * process-wide arrays that the next call of the same function overwrites.
 */
#include "rv7pack/tolvDBTools.h"

#include "platform/IniFile.h"
#include "platform/Locations.h"
#include "tolvlib/tolvIniFile.h"
#include "tolvlib/tolvLog.h"

#include <QHash>

#include <algorithm>

namespace rv7pack {

// A caller that needs the names beyond the next PrepareLayout must copy them.
TCommandArray MainMode;
TCommandArray RepeatMode;
std::vector<void *> DLLExecute;
std::vector<std::unique_ptr<platform::OutsideLibrary>> LibHandle;

namespace {

const QString kIniAlias = QStringLiteral("TOLVINI");
const QString kNoFormat = QStringLiteral("NONE");

// Libraries of earlier DLLPlugin calls: the host may still hold their
// routines, so they stay loaded until FreeAllHandle.
std::vector<std::unique_ptr<platform::OutsideLibrary>> &RetiredLibraries()
{
    static std::vector<std::unique_ptr<platform::OutsideLibrary>> libraries;
    return libraries;
}

// Section + "|" + key, case-folded -> format.
QHash<QString, TMessageFormat> &FormatCache()
{
    static QHash<QString, TMessageFormat> cache;
    return cache;
}

QString IniFolderFile(const QString &name)
{
    return DirStr(kIniAlias) + name;
}

} // namespace

bool INISectionValue(const QString &fileName, const QString &section, QStringList &list)
{
    list.clear();
    const QStringList lines = platform::IniFile(fileName).ReadSectionValues(section);
    for (const QString &line : lines) {
        // Only the first "=" separates: "a=b=c" gives "b=c". A line without one is kept whole.
        const qsizetype equals = line.indexOf(u'=');
        list << (equals < 0 ? line : line.mid(equals + 1));
    }
    return true;
}

int ININoOfSectionCount(const QString &fileName)
{
    return int(platform::IniFile(fileName).ReadSections().size());
}

int INISectionCount(const QString &fileName, const QString &section)
{
    return int(platform::IniFile(fileName).ReadSection(section).size());
}

QVariant GetINIValue(const QString &fileName, const QString &section, const QString &key, const QVariant &def)
{
    const platform::IniFile ini(fileName);
    // The default's exact type selects the reader, so a 64-bit integer or a double ends in the
    // last branch and its value is not returned.
    switch (def.typeId()) {
    case QMetaType::Int:
        return ini.ReadInteger(section, key, def.toInt());
    case QMetaType::Bool:
        return ini.ReadBool(section, key, def.toBool());
    case QMetaType::QString:
        return ini.ReadString(section, key, def.toString());
    default:
        return QVariant();
    }
}

QString DirStr(const QString &aliasOrFolder)
{
    QString folder = aliasOrFolder;
    if (!aliasOrFolder.isEmpty()) {
        const std::unique_ptr<platform::IniFile> config = tolvIniFile();
        QString section = config->ReadString(QStringLiteral("TOLV_DATAMAP"), aliasOrFolder);
        // Without a mapping the alias itself is tried as the section, and without a Path there the
        // text stays as given. With TOLVINI=Files in the map and Path=data\ini in [Files],
        // "TOLVINI" gives "data/ini/".
        if (section.isEmpty())
            section = aliasOrFolder;
        const QString path = config->ReadString(section, QStringLiteral("Path"));
        if (!path.isEmpty())
            folder = path;
    }
    folder = platform::NativePath(folder);
    // IniFolderFile appends the file name directly, so the separator must be there.
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

bool PrepareLayout(const QString &section, const QString &message)
{
    const qsizetype bar = message.indexOf(u'|');
    const QString key = bar < 0 ? QString() : message.left(bar);
    // The key cannot contain "|", so the last bar always marks where the section ends and two
    // different pairs do not share an entry.
    const QString cacheKey = (section + u'|' + key).toCaseFolded();
    QHash<QString, TMessageFormat> &cache = FormatCache();
    auto it = cache.constFind(cacheKey);
    if (it == cache.constEnd()) {
        TMessageFormat format;
        format.Key = key;
        format.FormatText =
            platform::IniFile(IniFolderFile(QStringLiteral("TOLVMESS.INI"))).ReadString(section, key, kNoFormat);
        // The marker is not parsed as a format, which leaves both name lists empty. A file that
        // holds NONE as the value is treated like one without the key.
        if (format.FormatText != kNoFormat)
            ParseMessageFormat(format.FormatText, format.MainNames, format.RepeatNames);
        it = cache.insert(cacheKey, format);
    }
    // Assigned for a missing format too, so that names of the previous message do not linger.
    MainMode = it->MainNames;
    RepeatMode = it->RepeatNames;
    return it->FormatText != kNoFormat;
}

void PrepareStoredProc(const QString &procedureName, TStoredProc &storedProc)
{
    QStringList values;
    INISectionValue(IniFolderFile(QStringLiteral("STORPROC.INI")), procedureName, values);
    for (const QString &value : values) {
        // "qty,x,y,z" gives the name qty, the direction x and the type "y,z". A part that is
        // missing reads as empty text.
        const QStringList parts = value.split(u',');
        const QString name = parts.value(0).trimmed();
        const QString directionName = parts.value(1).trimmed();
        // The type is everything after the second ",".
        const QString typeName = parts.size() > 2 ? parts.mid(2).join(u',').trimmed() : QString();
        TParamType direction = TParamType::ptUnknown;
        if (!ParamTypeByName(directionName, direction))
            tolvLogMsg(QStringLiteral("STORPROC.INI [%1]: parameter %2 has an unknown direction \"%3\"")
                           .arg(procedureName, name, directionName),
                       tolvLogWarning);
        TFieldType type = TFieldType::ftUnknown;
        if (!FieldTypeByName(typeName, type))
            tolvLogMsg(QStringLiteral("STORPROC.INI [%1]: parameter %2 has an unknown field type \"%3\"")
                           .arg(procedureName, name, typeName),
                       tolvLogWarning);
        storedProc.CreateParam(type, name, direction);
    }
}

bool DLLPlugin(const QString &fileName, const QString &section)
{
    // Moved out before the clear below, which would otherwise destroy library objects whose
    // routines the host may still call.
    for (auto &library : LibHandle)
        if (library)
            RetiredLibraries().push_back(std::move(library));
    LibHandle.clear();
    DLLExecute.clear();

    QStringList lines;
    INISectionValue(fileName, section, lines);
    // Lines without "=" may not count as keys, so the number of lines is the lower bound that
    // keeps LibHandle[i] in range.
    LibHandle.resize(size_t(qMax(INISectionCount(fileName, section), int(lines.size()))));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList parts = lines.at(i).split(u',');
        if (parts.size() < 2) {
            DLLExecute.push_back(nullptr);
            continue;
        }
        auto library = std::make_unique<platform::OutsideLibrary>();
        const QString libraryName = parts.at(0).trimmed();
        QString why;
        if (!library->Load(libraryName, &why)) {
            tolvLogMsg(QStringLiteral("Plug-in %1 [%2]: library \"%3\" not loaded: %4")
                           .arg(fileName, section, libraryName,
                                why.isEmpty() ? QStringLiteral("no such file in the program folder") : why),
                       tolvLogWarning);
            library.reset();
        }
        for (qsizetype r = 1; r < parts.size(); ++r) {
            const QByteArray routine = parts.at(r).trimmed().toLatin1();
            // A library that failed still takes one entry per routine, so later positions do not
            // shift. For the lines "a,F,G", "b" and "c,H", F and G are entries 0 and 1, the second
            // line is entry 2 and H is entry 3, whatever loads.
            DLLExecute.push_back(library ? library->Resolve(routine.constData()) : nullptr);
        }
        LibHandle[size_t(i)] = std::move(library);
    }
    return true;
}

void FreeAllHandle()
{
    for (auto &library : LibHandle)
        if (library)
            library->Unload();
    RetiredLibraries().clear();
    // Only this array is reset. Addresses the host copied out of it earlier, including those from
    // previous DLLPlugin calls, must not be called after this.
    std::fill(DLLExecute.begin(), DLLExecute.end(), nullptr);
}

} // namespace rv7pack
