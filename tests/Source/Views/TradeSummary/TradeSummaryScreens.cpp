// Pictures of the trade summary, in the demo's day and night schemes, for a
// look by eye (suites named *Screens are no tests).
#include "tests/Source/Views/TradeSummary/TradeSummarySite.h"

#include <QDir>
#include <QFile>
#include <QTableView>

using tradesummarytest::TradeSummaryTest;

namespace {

// Each picture goes through the same steps: store the colours, place orders if wanted, Open, then
// Save, which uses the frame that Open made.
class TradeSummaryScreens : public TradeSummaryTest
{
protected:
    // The scheme's colours as the demo's configuration gives them.
    void Scheme(const char *name)
    {
        QFile file(QStringLiteral(TRADESUMMARY_DEMO_SCHEMES));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        bool in = false;
        // A small ini reader: a header line switches copying on only if it names the wanted
        // section, so "[DayStyleColor]" starts it and the next header stops it.
        for (const QByteArray &raw : file.readAll().split('\n')) {
            const QByteArray line = raw.trimmed();
            if (line.startsWith('[')) {
                in = line == "[" + QByteArray(name) + "]";
                continue;
            }
            // The split is at the first equals sign. Lines without one give -1 and lines with an
            // empty key give 0; both are skipped.
            const qsizetype eq = line.indexOf('=');
            if (in && eq > 0)
                Set(QString::fromLatin1(name), QString::fromLatin1(line.left(eq)), QString::fromLatin1(line.mid(eq + 1)));
        }
        Set("Preference", "Color", QString::fromLatin1(name));
    }
    void Save(const QString &name)
    {
        frame->resize(600, 400);
        frame->show();
        // Lets the event loop run after show, so that pending layout and paint work can be done
        // before the grab.
        testsupport::Pump(100);
        const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
        ASSERT_TRUE(QDir().mkpath(dir));
        EXPECT_TRUE(frame->grab().save(dir + "/" + name + ".png"));
    }
    // Six orders over four symbols: HSIZ6 and MHIZ6 get two each, and all four pairings of side
    // and openClose occur.
    void Orders()
    {
        Place({"O1", "ACC1", "HSIZ6", 0, 1, 12});
        Place({"O2", "ACC1", "700", 1, 2, 4000});
        Place({"O3", "ACC1", "HSIZ6", 1, 2, 5});
        Place({"O4", "ACC1", "MHIZ6", 1, 1, 3});
        Place({"O5", "ACC1", "5", 0, 1, 1234000});
        Place({"O6", "ACC1", "MHIZ6", 0, 2, 1});
    }
};

} // namespace

TEST_F(TradeSummaryScreens, DayScheme)
{
    Scheme("DayStyleColor");
    Orders();
    Open();
    Save("tradesummary_day");
}

TEST_F(TradeSummaryScreens, NightScheme)
{
    Scheme("BlackStyleColor");
    Orders();
    Open();
    Save("tradesummary_night");
}

TEST_F(TradeSummaryScreens, NothingFilledYet)
{
    Scheme("DayStyleColor");
    Open();
    Save("tradesummary_empty");
}
