/*
 * Resolves a sound name to a file path and passes it to one of two replaceable callbacks: the
 * installed player comes first, and the presenter is used only while that is empty. Beeps follow
 * the same order with their own pair of callbacks and no path. The callbacks live in
 * function-local statics without a lock, so setting and playing must stay on one thread.
 */
#include "platform/SoundSeam.h"

#include "platform/Locations.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace platform {

namespace {

SoundPlayer &Player()
{
    static SoundPlayer player;
    return player;
}

SoundPlayer &SoundSeamPresenter()
{
    // Built on the first call, so a library that installs its callback during static
    // initialization finds it ready.
    static SoundPlayer presenter;
    return presenter;
}

// Walks the path part by part, taking at each level the entry whose name
// matches without regard to case; empty when a part has no such entry.
QString CaseInsensitiveMatch(const QString &path)
{
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    QString found = path.startsWith(u'/') ? QStringLiteral("/") : QString();
    for (const QString &part : parts) {
        // An empty prefix means a relative path, so listing begins in the current folder.
        const QDir dir(found.isEmpty() ? QStringLiteral(".") : found);
        if (part == u"." || part == u"..") {
            found = PathJoin(found, part);
            continue;
        }
        QString match;
        const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &entry : entries) {
            if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                match = entry;
                break;
            }
        }
        if (match.isEmpty())
            return QString();
        found = PathJoin(found, match);
    }
    return found;
}

} // namespace

QString SoundFilePath(const QString &name)
{
    QString path = NativePath(name.trimmed());
    if (path.isEmpty())
        return path;
    while (path.startsWith(QLatin1String("./")))
        path.remove(0, 2);
    if (QDir::isRelativePath(path))
        path = PathJoin(ProgramFolder(), path);
    path = QDir::cleanPath(path);
    // The exact spelling wins; folders are listed only when this test fails.
    if (QFileInfo(path).isFile())
        return path;
    // With "/app/Sounds/Ding.wav" asked for and "/app/sounds/ding.wav" on disk, this gives the
    // latter. Without a match the cleaned path is still returned, and the player gets to refuse
    // it.
    const QString matched = CaseInsensitiveMatch(path);
    return matched.isEmpty() ? path : matched;
}

bool PlaySoundFile(const QString &name)
{
    const QString path = SoundFilePath(name);
    if (path.isEmpty())
        return false;
    if (Player())
        return Player()(path);
    if (SoundSeamPresenter())
        return SoundSeamPresenter()(path);
    return false;
}

SoundPlayer SetSoundPlayer(SoundPlayer player)
{
    SoundPlayer old = std::move(Player());
    Player() = std::move(player);
    return old;
}

void SetSoundPresenter(SoundPlayer presenter)
{
    SoundSeamPresenter() = std::move(presenter);
}

ScopedSoundPlayer::ScopedSoundPlayer(SoundPlayer player)
    : m_saved(SetSoundPlayer(std::move(player)))
{
}

ScopedSoundPlayer::~ScopedSoundPlayer()
{
    // Nested objects must end in reverse order, since each puts back the player it found.
    SetSoundPlayer(std::move(m_saved));
}

namespace {

Beeper &InstalledBeeper()
{
    static Beeper beeper;
    return beeper;
}

Beeper &BeepPresenter()
{
    static Beeper presenter;
    return presenter;
}

} // namespace

void Beep()
{
    if (InstalledBeeper())
        InstalledBeeper()();
    else if (BeepPresenter())
        BeepPresenter()();
}

Beeper SetBeeper(Beeper beeper)
{
    return std::exchange(InstalledBeeper(), std::move(beeper));
}

void SetBeepPresenter(Beeper presenter)
{
    BeepPresenter() = std::move(presenter);
}

} // namespace platform
