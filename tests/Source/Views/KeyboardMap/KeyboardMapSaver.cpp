// Saves a keyboard map again and again, as a running copy of the program
// does, and checks that what each save reads back is its own map.
//   keyboard_map_saver <file> <lines> <first tag> <rounds, 0 = until killed>
// Prints "started" once the first save begins; exits 3 when a save read back
// another map, 4 when a save failed.
#include "Source/Views/User/Rv7ShortcutShares.h"
#include "platform/CommaText.h"
#include "platform/MessageSeam.h"
#include "tests/Source/Views/KeyboardMap/KeyboardMapLines.h"
#include "tolvlib/tolvLog.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>

namespace {

QString g_expected;
bool g_mismatch = false;

void Sink(const QString &line, tolvLogLevel)
{
    const qsizetype at = line.indexOf(QStringLiteral(" save: "));
    if (at >= 0 && line.mid(at + 7) != g_expected)
        g_mismatch = true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5)
        return 2;
    const QString file = args[1];
    const int rounds = args[4].toInt();
    Rv7ShortcutShares::ShortCutMap() = keyboardmaptest::ManyLines(args[2].toInt(), args[3].toInt());
    g_expected = platform::ToCommaText(Rv7ShortcutShares::ShortCutMap());
    tolvLogSetSink(&Sink);
    platform::SetMessageResponder([](platform::MessageRequest &) { return int(platform::mrOk); });
    std::printf("started\n");
    std::fflush(stdout);
    for (int round = 0; rounds == 0 || round < rounds; ++round) {
        if (!Rv7ShortcutShares::SynchronizeSaveKeyboard(file))
            return 4;
        if (g_mismatch)
            return 3;
    }
    return 0;
}
