#pragma once
// An outside library (a plug-in the deployment names, a DLL on Windows), loaded with
// dlopen from the program's own folder and nowhere else: a library name from
// the configuration can never make the program load code from another place.
//
// Names are the deployment's Windows names, mapped to this system: only the
// file name counts (any folder is dropped) and the library is looked for as
// "libX.so" and then "X.so" for a name "X.dll" or "X"; a name ending in ".so"
// is taken as it is.
#include <QString>
#include <QStringList>

namespace platform {

class OutsideLibrary
{
public:
    OutsideLibrary() = default;
    ~OutsideLibrary();
    OutsideLibrary(const OutsideLibrary &) = delete;
    OutsideLibrary &operator=(const OutsideLibrary &) = delete;
    OutsideLibrary(OutsideLibrary &&other) noexcept;
    OutsideLibrary &operator=(OutsideLibrary &&other) noexcept;

    // The file names tried for a library name, in order (empty for an empty name).
    static QStringList Candidates(const QString &libraryName);

    // Loads the first candidate that exists and loads; false when none does,
    // with the loader's reason in *error when a file was there but would not
    // load (empty when there was no such file). An earlier library is unloaded.
    bool Load(const QString &libraryName, QString *error = nullptr);
    void Unload();
    bool IsLoaded() const { return m_handle != nullptr; }
    // The file that was loaded.
    const QString &FileName() const { return m_fileName; }

    // The address of an exported symbol, or null.
    void *Resolve(const char *symbol) const;
    template <typename Fn>
    Fn ResolveAs(const char *symbol) const
    {
        return reinterpret_cast<Fn>(Resolve(symbol));
    }

private:
    void *m_handle = nullptr;
    QString m_fileName;
};

} // namespace platform
