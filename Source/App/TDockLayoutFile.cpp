#include "Source/App/TDockLayoutFile.h"

#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "platform/ReplacementFile.h"
#include "tolvlib/tolvLog.h"

#include <QStringDecoder>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>

namespace DockLayoutFile {

namespace {

// What is wrong with a file: the Desktop menu tells the user in the chosen
// language.
QString Tr(const char *text)
{
    return QCoreApplication::translate("DockLayoutFile", text);
}

const QString kExtraInfo = QStringLiteral("ExtraInfo");
const QString kDockState = QStringLiteral("DockState");

QString ItemSection(int index)
{
    return kExtraInfo + QStringLiteral("\\Item%1").arg(index);
}

// The ini code trims a value and takes one pair of enclosing quotes off:
// a text that would lose either is written inside quotes of its own.
QString Stored(const QString &value)
{
    const bool quoted = value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"');
    if (quoted || value != value.trimmed())
        return u'"' + value + u'"';
    return value;
}

// The ini file is in the system code page, which may not hold a name (an
// account's Chinese name under the single-byte page): such a text is kept
// a second time, as hex of its UTF-8, under the key with this suffix. The
// plain key stays for older readers; a file without the twin reads as
// before.
const QString kUtf8Suffix = QStringLiteral("_UTF8");

void WriteText(platform::IniFile &ini, const QString &section, const QString &key, const QString &value)
{
    ini.WriteString(section, key, Stored(value));
    if (platform::ToUnicode(platform::FromUnicode(value)) != value)
        ini.WriteString(section, key + kUtf8Suffix, ToHex(value.toUtf8()));
}

QString ReadText(const platform::IniFile &ini, const QString &section, const QString &key)
{
    const QString plain = ini.ReadString(section, key);
    const QString hex = ini.ReadString(section, key + kUtf8Suffix);
    if (hex.isEmpty())
        return plain;
    QByteArray bytes;
    if (hex.size() % 2 == 0 && FromHex(hex, int(hex.size() / 2), bytes)) {
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString text = decoder.decode(bytes);
        if (!decoder.hasError())
            return text;
    }
    return plain;
}

int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

// Logs one dock-tree entry that cannot be used and notes it in the layout;
// the windows it would have placed open at their default places.
void LogDamaged(TDockLayout &layout, const QString &fileName, const QString &entry, const QString &value)
{
    tolvLogMsg(QStringLiteral("Layout %1: damaged dock state entry %2=%3, its windows open at their default places")
                   .arg(fileName, entry, value.left(64)),
               tolvLogWarning);
    layout.Damage << Tr("its dock state entry %1 is damaged").arg(entry);
}

bool IsEdge(const QString &text)
{
    for (const char *edge : {"Left", "Right", "Top", "Bottom", "Centre"}) {
        if (text == QLatin1String(edge))
            return true;
    }
    return false;
}

// "Left" … "Centre", "Floating:<left>,<top>,<width>,<height>" or
// "AutoHidden:<edge>:<first window of its group>".
bool IsSite(const QString &where)
{
    if (IsEdge(where))
        return true;
    if (where.startsWith(QLatin1String("Floating:"))) {
        const QStringList numbers = where.section(u':', 1).split(u',');
        if (numbers.size() != 4)
            return false;
        for (const QString &n : numbers) {
            bool ok = false;
            n.toInt(&ok);
            if (!ok)
                return false;
        }
        return true;
    }
    if (where.startsWith(QLatin1String("AutoHidden:"))) {
        const QStringList parts = where.split(u':');
        return parts.size() == 3 && IsEdge(parts[1]) && !parts[2].isEmpty();
    }
    return false;
}

// The dock tree as far as it can be read: a damaged entry is logged and
// left out, and everything else still places its windows.
void ReadDockState(const platform::IniFile &ini, const QString &fileName, TDockLayout &layout)
{
    layout.HasDockState = true;
    const QString versionText = ini.ReadString(kDockState, QStringLiteral("Version"));
    bool versionOk = false;
    const int version = versionText.trimmed().toInt(&versionOk);
    // The docking framework's own states are only read in the version they
    // were written in; the windows' sites are plain text and still count.
    const bool statesUsable = versionOk && version == DockStateVersion;
    if (!statesUsable) {
        LogDamaged(layout, fileName, QStringLiteral("Version"), versionText);
        // Another version's file is whole, only not this program's to place.
        if (versionOk)
            layout.Damage.removeLast();
    }
    const auto state = [&](const char *key, QByteArray &bytes) {
        const QString text = ini.ReadString(kDockState, QLatin1String(key));
        QByteArray read;
        if (text.size() % 2 != 0 || !FromHex(text, int(text.size() / 2), read)) {
            LogDamaged(layout, fileName, QLatin1String(key), text);
            return;
        }
        if (statesUsable)
            bytes = read;
    };
    state("Outer", layout.OuterState);
    state("Centre", layout.CentreState);

    const QString windowsText = ini.ReadString(kDockState, QStringLiteral("Windows"));
    bool countOk = false;
    int windows = windowsText.trimmed().toInt(&countOk);
    if (!countOk || windows < 0) {
        // The entries themselves still say which windows sit where.
        LogDamaged(layout, fileName, QStringLiteral("Windows"), windowsText);
        windows = std::numeric_limits<int>::max();
    }
    if (ini.ValueExists(kDockState, QStringLiteral("Main"))) {
        const QString main = ini.ReadString(kDockState, QStringLiteral("Main"));
        QRect restored;
        bool maximised = false;
        if (ReadMainWindow(main, restored, maximised))
            layout.MainWindow = main;
        else
            LogDamaged(layout, fileName, QStringLiteral("Main"), main);
    }
    for (int i = 0; i < windows; ++i) {
        const QString windowKey = QStringLiteral("Window%1").arg(i);
        const QString siteKey = QStringLiteral("Site%1").arg(i);
        if (!ini.ValueExists(kDockState, windowKey) && !ini.ValueExists(kDockState, siteKey)) {
            if (countOk)
                layout.Damage << Tr("its dock state names %1 windows but holds %2").arg(windows).arg(i);
            break;
        }
        const QString name = ReadText(ini, kDockState, windowKey);
        const QString where = ReadText(ini, kDockState, siteKey);
        bool usable = true;
        if (name.isEmpty()) {
            LogDamaged(layout, fileName, windowKey, name);
            usable = false;
        }
        if (!IsSite(where)) {
            LogDamaged(layout, fileName, siteKey, where);
            usable = false;
        }
        if (usable)
            layout.Sites.append({name, where});
    }
}

} // namespace

QString MainWindowText(const QRect &restored, bool maximised)
{
    return (maximised ? QStringLiteral("Maximised:") : QStringLiteral("Normal:"))
           + QStringLiteral("%1,%2,%3,%4").arg(restored.left()).arg(restored.top()).arg(restored.width()).arg(
               restored.height());
}

bool ReadMainWindow(const QString &text, QRect &restored, bool &maximised)
{
    const QString state = text.section(u':', 0, 0);
    if (state != QLatin1String("Maximised") && state != QLatin1String("Normal"))
        return false;
    const QStringList numbers = text.section(u':', 1).split(u',');
    if (numbers.size() != 4)
        return false;
    int values[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = numbers[i].trimmed().toInt(&ok);
        if (!ok)
            return false;
    }
    if (values[2] <= 0 || values[3] <= 0)
        return false;
    restored = QRect(values[0], values[1], values[2], values[3]);
    maximised = state == QLatin1String("Maximised");
    return true;
}

QString ToHex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

bool FromHex(const QString &text, int size, QByteArray &bytes)
{
    bytes.clear();
    if (size < 0 || qsizetype(size) * 2 > text.size())
        return false;
    bytes.resize(size);
    for (int i = 0; i < size; ++i) {
        const int high = HexDigit(text[2 * i]);
        const int low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) {
            bytes.clear();
            return false;
        }
        bytes[i] = char(high * 16 + low);
    }
    return true;
}

bool Read(const QString &fileName, TDockLayout &layout, QString *error)
{
    layout = TDockLayout();
    const QFileInfo info(fileName);
    if (!info.exists() || !info.isFile()) {
        if (error)
            *error = Tr("File does not exist!");
        return false;
    }
    QFile probe(fileName);
    if (!probe.open(QIODevice::ReadOnly)) {
        if (error)
            *error = probe.errorString();
        return false;
    }
    probe.close();
    const platform::IniFile ini(fileName);
    // Saved items come first in the file, then their count, then the dock
    // state: items without their count are a file cut short.
    bool hasItems = false;
    for (const QString &section : ini.ReadSections())
        hasItems = hasItems || section.startsWith(kExtraInfo + QStringLiteral("\\Item"), Qt::CaseInsensitive);
    const bool hasCount = ini.ValueExists(kExtraInfo, QStringLiteral("Count"));
    const bool hasDockState = ini.SectionExists(kDockState);
    layout.IsLayout = hasItems || ini.SectionExists(kExtraInfo) || hasDockState;
    int count = ini.ReadInteger(kExtraInfo, QStringLiteral("Count"), -1);
    if (!hasCount) {
        count = 0;
        // A dock state alone is a layout that names no windows.
        if (layout.IsLayout && !hasDockState)
            layout.Damage << Tr("the count of its windows is missing");
    } else if (count < 0) {
        layout.Damage << Tr("the count of its windows is damaged");
        count = 0;
    }
    layout.Language = ini.ReadInteger(kExtraInfo, QStringLiteral("Language"), 0);
    layout.Mode = ini.ReadInteger(kExtraInfo, QStringLiteral("Mode"), 0);
    for (int i = 0; i < count; ++i) {
        const QString section = ItemSection(i);
        // The count is the file's word: items it claims but lacks end it.
        if (!ini.SectionExists(section)) {
            layout.Damage << Tr("it names %1 windows but holds %2").arg(count).arg(i);
            break;
        }
        TConstructMeta meta;
        meta.FrameID = ReadText(ini, section, QStringLiteral("FrameID"));
        meta.Name = ReadText(ini, section, QStringLiteral("Name"));
        meta.Caption = ReadText(ini, section, QStringLiteral("Caption"));
        const int size = ini.ReadInteger(section, QStringLiteral("Size"), 0);
        const QString data = ini.ReadString(section, QStringLiteral("LayoutData"));
        if (!FromHex(data, size, meta.LayoutData)) {
            tolvLogMsg(QStringLiteral("Layout item %1 (%2) of %3: damaged layout data (size %4), left empty")
                           .arg(i)
                           .arg(meta.FrameID, fileName)
                           .arg(size),
                       tolvLogWarning);
            layout.Damage << Tr("the data of its window %1 (%2) is damaged").arg(i + 1).arg(meta.FrameID);
            meta.LayoutData.clear();
        }
        layout.Items.append(meta);
    }
    if (ini.SectionExists(kDockState))
        ReadDockState(ini, fileName, layout);
    return true;
}

bool Write(const QString &fileName, const TDockLayout &layout, QString *error)
{
    // The whole text is made in memory (where no write fails) and written
    // once, to the one new file that then replaces the old.
    platform::IniFile ini = platform::IniFile::InMemory();
    for (qsizetype i = 0; i < layout.Items.size(); ++i) {
        const TConstructMeta &meta = layout.Items[i];
        const QString section = ItemSection(int(i));
        WriteText(ini, section, QStringLiteral("FrameID"), meta.FrameID);
        WriteText(ini, section, QStringLiteral("Name"), meta.Name);
        WriteText(ini, section, QStringLiteral("Caption"), meta.Caption);
        ini.WriteInteger(section, QStringLiteral("Size"), int(meta.LayoutData.size()));
        ini.WriteString(section, QStringLiteral("LayoutData"), ToHex(meta.LayoutData));
    }
    ini.WriteInteger(kExtraInfo, QStringLiteral("Count"), int(layout.Items.size()));
    ini.WriteInteger(kExtraInfo, QStringLiteral("Language"), layout.Language);
    ini.WriteInteger(kExtraInfo, QStringLiteral("Mode"), layout.Mode);
    if (layout.HasDockState) {
        ini.WriteInteger(kDockState, QStringLiteral("Version"), DockStateVersion);
        ini.WriteString(kDockState, QStringLiteral("Outer"), ToHex(layout.OuterState));
        ini.WriteString(kDockState, QStringLiteral("Centre"), ToHex(layout.CentreState));
        ini.WriteInteger(kDockState, QStringLiteral("Windows"), int(layout.Sites.size()));
        if (!layout.MainWindow.isEmpty())
            ini.WriteString(kDockState, QStringLiteral("Main"), Stored(layout.MainWindow));
        for (qsizetype i = 0; i < layout.Sites.size(); ++i) {
            WriteText(ini, kDockState, QStringLiteral("Window%1").arg(i), layout.Sites[i].Window);
            WriteText(ini, kDockState, QStringLiteral("Site%1").arg(i), layout.Sites[i].Where);
        }
    }
    platform::ReplacementFile file(fileName);
    if (file.Open() && file.Write(ini.Text()) && file.Commit()) {
        if (!file.Warning().isEmpty())
            tolvLogMsg(QStringLiteral("Save Layout %1: saved, but ").arg(fileName) + file.Warning(), tolvLogWarning);
        return true;
    }
    // The system's words are the user's ("File name too long"); the log
    // also names the step and the file.
    if (error)
        *error = file.ErrorString();
    tolvLogMsg(QStringLiteral("Save Layout %1 error:").arg(fileName) + file.Failure(), tolvLogInfo);
    return false;
}

} // namespace DockLayoutFile
