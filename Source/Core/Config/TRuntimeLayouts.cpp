/*
 * Keeps view layouts in memory, one entry per view, each holding a byte count and the bytes as
 * hexadecimal text. Load fills the entries from the shared file and lays the user's file over them
 * key by key; Size and Value read them, and Save updates both the entry and the user's file. Load
 * has to run before Save, because until then UserFileName is only the unfilled pattern.
 */
#include "Source/Core/Config/TRuntimeLayouts.h"

#include "platform/IniFile.h"
#include "platform/Locations.h"
#include "tolvlib/tolvLog.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cstdio>

namespace {

const QString kSizeKey = QStringLiteral("RunTimeLayoutSize");
const QString kDataKey = QStringLiteral("RunTimeLayoutData");
const QString kUserPattern = QStringLiteral("RunTimeLayout_%s.ini");

// The stand-alone order book and quick pad keep the layout of the docked ones.
QString LayoutName(const QString &viewName)
{
    if (viewName == QLatin1String("Order Book SA"))
        return QStringLiteral("Order Book");
    if (viewName == QLatin1String("Quick Pad SA"))
        return QStringLiteral("Quick Pad");
    return viewName;
}

// The file's bytes with both keys set, written as a new file that then
// replaces the old one in a single rename: a failure at any step leaves the
// old file as it was.
bool WriteLayoutFile(const QString &target, const QString &section, const QString &size, const QString &hex)
{
    QByteArray old;
    // No file yet means starting from empty content. A file that exists but cannot be read stops
    // the save, since going on would drop the other views' sections.
    if (QFileInfo::exists(target)) {
        QFile in(target);
        if (!in.open(QIODevice::ReadOnly))
            return false;
        old = in.readAll();
        if (in.error() != QFileDevice::NoError)
            return false;
    }
    // The copy sits beside the target, so the rename stays within one folder.
    const QString fresh = target + QStringLiteral(".new");
    bool ok = false;
    {
        // The inner block closes the copy before IniFile opens the same path.
        QFile out(fresh);
        ok = out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(old) == old.size() && out.flush();
    }
    if (ok) {
        platform::IniFile ini(fresh);
        ok = ini.WriteString(section, kSizeKey, size) && ini.WriteString(section, kDataKey, hex);
    }
    if (ok)
        ok = std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(target).constData()) == 0;
    if (!ok && QFileInfo(fresh).isFile())
        QFile::remove(fresh);
    return ok;
}

// The lines of a section with each name once: a name written twice keeps
// its last value, as the user's file over the shared one does (and as a save,
// which writes every copy, leaves it).
QStringList LastOfEachName(const QStringList &lines)
{
    QStringList out;
    QHash<QString, qsizetype> at;
    for (const QString &line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        // Names are compared without regard to case, and a line without "=" is its own name.
        const QString key = (eq < 0 ? line : line.left(eq)).toCaseFolded();
        const auto it = at.constFind(key);
        if (it == at.cend()) {
            at.insert(key, out.size());
            out << line;
        } else {
            // The later line takes the earlier one's place: "A=1", "B=2", "a=3" become "a=3",
            // "B=2".
            out[*it] = line;
        }
    }
    return out;
}

} // namespace

TRuntimeLayouts::TRuntimeLayouts()
    : SharedFileName(platform::PathJoin(platform::ProgramFolder(), QStringLiteral("RunTimeLayout.ini"))),
      UserFileName(kUserPattern)
{
    m_entries.htlSetIgnoreCase(true);
}

void TRuntimeLayouts::Load(const QString &userFolder, const QString &safeLoginId)
{
    // Starting from nothing keeps one user's layouts from showing after another user's Load.
    m_entries.Clear();

    const platform::IniFile shared(SharedFileName);
    for (const QString &raw : shared.ReadSections()) {
        const QString name = raw.trimmed();
        if (name.isEmpty())
            continue;
        auto entry = std::make_unique<TKeyStringList>(name);
        // The section is read by its raw name but stored under the trimmed one.
        for (const QString &line : LastOfEachName(shared.ReadSectionValues(raw)))
            entry->Add(line);
        // Ownership passes to m_entries only when it accepts the entry; a refused one is deleted
        // here.
        if (m_entries.AddItem(name, entry.get()))
            entry.release();
    }

    // A copy, because replace() changes the string in place. Login "abc" gives
    // "RunTimeLayout_abc.ini".
    QString pattern = kUserPattern;
    UserFileName = platform::PathJoin(userFolder, pattern.replace(QLatin1String("%s"), safeLoginId));

    const platform::IniFile user(UserFileName);
    for (const QString &raw : user.ReadSections()) {
        const QString name = raw.trimmed();
        if (name.isEmpty())
            continue;
        const QStringList lines = LastOfEachName(user.ReadSectionValues(raw));
        if (TKeyStringList *entry = m_entries.Examine(name)) {
            for (const QString &line : lines) {
                const qsizetype eq = line.indexOf(u'=');
                // Only the names in the user's section are replaced; the shared entry's other
                // values stay.
                entry->SetValues(eq < 0 ? line : line.left(eq), eq < 0 ? QString() : line.mid(eq + 1));
            }
            continue;
        }
        auto entry = std::make_unique<TKeyStringList>(name);
        for (const QString &line : lines)
            entry->Add(line);
        if (m_entries.AddItem(name, entry.get()))
            entry.release();
    }
}

int TRuntimeLayouts::Size(const QString &viewName) const
{
    const TKeyStringList *entry = m_entries.Examine(LayoutName(viewName));
    if (!entry)
        return 0;
    int size = 0;
    // A missing or unreadable number counts as 0, whatever the failed parse left in size.
    return platform::ParseDelphiInt(entry->Values(kSizeKey), size) ? size : 0;
}

QString TRuntimeLayouts::Value(const QString &viewName) const
{
    const TKeyStringList *entry = m_entries.Examine(LayoutName(viewName));
    return entry ? entry->Values(kDataKey) : QString();
}

bool TRuntimeLayouts::Save(const QString &viewName, const QByteArray &bytes)
{
    const QString hex = QString::fromLatin1(bytes.toHex().toUpper());
    // The size counts bytes, not hexadecimal digits: bytes 01 AB give "01AB" with size 2.
    const QString size = QString::number(bytes.size());
    const QString name = LayoutName(viewName);

    TKeyStringList *entry = m_entries.Examine(name);
    if (!entry) {
        auto fresh = std::make_unique<TKeyStringList>(name);
        entry = fresh.get();
        // When the list refuses the entry, fresh deletes it at the end of this block, so the
        // pointer is cleared to keep it from being used below.
        if (m_entries.AddItem(name, entry))
            fresh.release();
        else
            entry = nullptr;
    }
    // Memory is updated before the file, so a failed write returns false while Size and Value
    // already answer with the new layout.
    if (entry) {
        entry->SetValues(kSizeKey, size);
        entry->SetValues(kDataKey, hex);
    }

    // The section written is the mapped name, so saving "Quick Pad SA" changes "Quick Pad"; the
    // log line keeps the caller's name.
    if (!WriteLayoutFile(UserFileName, name, size, hex)) {
        tolvLogMsg(QStringLiteral("Save Runtime Layout Data Error:") + viewName, tolvLogInfo);
        return false;
    }
    return true;
}
