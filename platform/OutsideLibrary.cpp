/*
 * Load turns a library name into full paths in the program folder through Candidates, and the
 * first one dlopen accepts supplies the handle that Resolve searches. A non-null handle is what
 * marks a library as loaded, and Unload clears it together with the file name. Moving takes the
 * handle out of the source, so the source's destructor closes nothing. Addresses from Resolve must
 * not be used after Unload, another Load or the object's end.
 */
#include "platform/OutsideLibrary.h"

#include "platform/Locations.h"

#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>
#include <utility>

namespace platform {

OutsideLibrary::~OutsideLibrary()
{
    Unload();
}

OutsideLibrary::OutsideLibrary(OutsideLibrary &&other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr))
    , m_fileName(std::move(other.m_fileName))
{
}

OutsideLibrary &OutsideLibrary::operator=(OutsideLibrary &&other) noexcept
{
    if (this != &other) {
        Unload();
        m_handle = std::exchange(other.m_handle, nullptr);
        m_fileName = std::move(other.m_fileName);
    }
    return *this;
}

QStringList OutsideLibrary::Candidates(const QString &libraryName)
{
    // " C:\Tools\Foo.DLL" is reduced to "Foo.DLL", then "Foo", and gives libFoo.so before Foo.so.
    QString name = libraryName.trimmed();
    name.replace(u'\\', u'/');
    name = QFileInfo(name).fileName();
    if (name.isEmpty())
        return {};
    const QString folder = ProgramFolder();
    if (name.endsWith(QLatin1String(".so"), Qt::CaseSensitive))
        return {PathJoin(folder, name)};
    if (name.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive))
        name.chop(4);
    return {PathJoin(folder, QStringLiteral("lib") + name + QStringLiteral(".so")),
            PathJoin(folder, name + QStringLiteral(".so"))};
}

bool OutsideLibrary::Load(const QString &libraryName, QString *error)
{
    Unload();
    QString reason;
    for (const QString &candidate : Candidates(libraryName)) {
        if (!QFileInfo::exists(candidate))
            continue;
        // RTLD_NOW makes an undefined function fail here instead of at its first call.
        m_handle = dlopen(QFile::encodeName(candidate).constData(), RTLD_NOW | RTLD_LOCAL);
        if (m_handle) {
            m_fileName = candidate;
            return true;
        }
        const char *why = dlerror();
        // When both candidates exist and fail, the second one's reason is kept.
        reason = why ? QString::fromLocal8Bit(why) : QStringLiteral("cannot be loaded");
    }
    if (error)
        *error = reason;
    return false;
}

void OutsideLibrary::Unload()
{
    if (m_handle)
        dlclose(m_handle);
    m_handle = nullptr;
    m_fileName.clear();
}

void *OutsideLibrary::Resolve(const char *symbol) const
{
    return m_handle ? dlsym(m_handle, symbol) : nullptr;
}

} // namespace platform
