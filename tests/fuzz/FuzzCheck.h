#pragma once
// What the fuzz targets share: a check that stops the run with the failed
// condition (libFuzzer then saves the input), and the Qt application object
// some parsers need.
#include <QCoreApplication>
#include <QEvent>
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(cond)                                                                   \
    do {                                                                                   \
        if (!(cond)) {                                                                     \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                  \
        }                                                                                  \
    } while (0)

namespace fuzz {

inline QByteArray Bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Objects handed to the event loop to delete (deleteLater) when this goes:
// a harness runs no loop, so without it every input that makes a client
// would leave the client's socket open until the process runs out of
// descriptors. Declared first in a harness, it goes after everything else.
struct DeferredDeletes
{
    DeferredDeletes() = default;
    DeferredDeletes(const DeferredDeletes &) = delete;
    DeferredDeletes &operator=(const DeferredDeletes &) = delete;
    ~DeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

// Creates the application object once, of the given kind (QCoreApplication,
// QGuiApplication, QApplication), running offscreen. It is never destroyed:
// the fuzzer ends the process by exit(), and an application object torn down
// among the exit handlers would outlive the Qt globals it uses.
template <class App = QCoreApplication>
void EnsureApp()
{
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz";
        static char *argv[] = {name, nullptr};
        new App(argc, argv);
    }
}

// Takes the first byte of the input as a small choice (code page, chunk size,
// mode) and leaves the rest.
inline uint8_t TakeByte(const uint8_t *&data, size_t &size)
{
    if (size == 0)
        return 0;
    const uint8_t b = *data;
    ++data;
    --size;
    return b;
}

} // namespace fuzz
