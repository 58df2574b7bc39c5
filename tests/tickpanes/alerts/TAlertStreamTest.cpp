#include "platform/CodePage.h"
#include "tickpanes/TAlertStream.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TAlert Alert(const QString &symbol, double high, double low)
{
    TAlert a;
    a.symbol = symbol;
    a.high = high;
    a.low = low;
    return a;
}

QByteArray Hex(const char *hex) { return QByteArray::fromHex(hex); }

void WriteBytes(const QString &name, const QByteArray &bytes)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray ReadBytes(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(TAlertStream, RecordLayout)
{
    // "TPF0", class name, empty name, symbol, high 10 as an extended, no
    // low (it is the default), end of properties, end of children.
    const QByteArray expected = QByteArray("TPF0") + Hex("06") + "TAlert" + Hex("00") + Hex("06") + "symbol" + Hex("06")
                                + Hex("05") + "00005" + Hex("04") + "high" + Hex("05") + Hex("00000000000000A00240")
                                + Hex("0000");
    EXPECT_EQ(WriteAlertComponent(Alert("00005", 10, 0)), expected);
    // Nothing but the defaults: only the frame.
    EXPECT_EQ(WriteAlertComponent(TAlert()), QByteArray("TPF0") + Hex("06") + "TAlert" + Hex("000000"));
}

TEST(TAlertStream, RoundTripOfSeveralRecords)
{
    platform::SetSystemCodePage(950);
    const std::vector<TAlert> alerts = {Alert("00005", 65.25, 60.1), Alert("HSIZ6", 0, 19999.5),
                                        Alert(QString::fromUtf8("恒指"), 1e-300, 0), Alert(QString(300, u'L'), 3, 2)};
    QByteArray bytes;
    for (const TAlert &a : alerts)
        bytes += WriteAlertComponent(a);
    const TAlertFileContent c = ReadAlertStream(bytes);
    platform::SetSystemCodePage(0);
    EXPECT_TRUE(c.complete);
    ASSERT_EQ(c.alerts.size(), alerts.size());
    for (size_t i = 0; i < alerts.size(); ++i) {
        EXPECT_EQ(c.alerts[i].symbol, alerts[i].symbol);
        EXPECT_EQ(c.alerts[i].high, alerts[i].high);
        EXPECT_EQ(c.alerts[i].low, alerts[i].low);
        EXPECT_FALSE(c.alerts[i].highReached);
    }
}

TEST(TAlertStream, ReadsOtherEncodingsOfTheSameProperties)
{
    // Wide and UTF-8 text, a double, an integer, and an unknown property.
    QByteArray rec = QByteArray("TPF0") + Hex("06") + "TAlert" + Hex("00");
    rec += Hex("06") + QByteArray("symbol") + Hex("12") + Hex("02000000") + Hex("41004200");
    rec += Hex("04") + QByteArray("high") + Hex("15") + Hex("0000000000002440"); // 10.0 as a double
    rec += Hex("03") + QByteArray("low") + Hex("02") + Hex("07");                 // 7 as an int8
    rec += Hex("03") + QByteArray("Tag") + Hex("04") + Hex("01000000");
    rec += Hex("0000");
    QByteArray rec2 = QByteArray("TPF0") + Hex("06") + "TAlert" + Hex("00") + Hex("06") + "symbol" + Hex("14")
                      + Hex("06000000") + QString::fromUtf8("恒指").toUtf8() + Hex("0000");
    const TAlertFileContent c = ReadAlertStream(rec + rec2);
    EXPECT_TRUE(c.complete);
    ASSERT_EQ(c.alerts.size(), 2u);
    EXPECT_EQ(c.alerts[0].symbol, "AB");
    EXPECT_EQ(c.alerts[0].high, 10.0);
    EXPECT_EQ(c.alerts[0].low, 7.0);
    EXPECT_EQ(c.alerts[1].symbol, QString::fromUtf8("恒指"));
}

TEST(TAlertStream, DamagedRecordsAreSkippedAndReported)
{
    const QByteArray good1 = WriteAlertComponent(Alert("00001", 1, 0));
    QByteArray broken = WriteAlertComponent(Alert("00002", 2, 0));
    broken[int(broken.indexOf("high")) + 4] = char(0x7F); // an unknown value type
    const QByteArray good3 = WriteAlertComponent(Alert("00003", 3, 0));
    const QByteArray truncated = WriteAlertComponent(Alert("00004", 4, 0)).left(20);

    const TAlertFileContent c = ReadAlertStream(QByteArray("junk") + good1 + broken + good3 + truncated);
    EXPECT_FALSE(c.complete);
    ASSERT_EQ(c.alerts.size(), 2u);
    EXPECT_EQ(c.alerts[0].symbol, "00001");
    EXPECT_EQ(c.alerts[1].symbol, "00003");
    EXPECT_EQ(c.problems.size(), 3);
}

// Unknown properties are skipped whatever they hold, lists in lists too;
// lists nested deeper than any writer goes are a damaged record, not the end
// of the stack.
TEST(TAlertStream, NestedListsOfUnknownPropertiesAreBounded)
{
    auto withTag = [](int depth) {
        QByteArray rec = WriteAlertComponent(Alert("00005", 5, 0));
        QByteArray tag = QByteArray("\x03Tag", 4) + QByteArray(depth, '\x01') + QByteArray(depth, '\x00');
        rec.insert(rec.indexOf("\x06symbol"), tag);
        return rec;
    };
    const TAlertFileContent shallow = ReadAlertStream(withTag(3));
    EXPECT_TRUE(shallow.complete);
    ASSERT_EQ(shallow.alerts.size(), 1u);
    EXPECT_EQ(shallow.alerts[0].symbol, "00005");

    const QByteArray good = WriteAlertComponent(Alert("00006", 6, 0));
    const TAlertFileContent deep = ReadAlertStream(withTag(1000000) + good);
    EXPECT_FALSE(deep.complete);
    ASSERT_EQ(deep.alerts.size(), 1u);
    EXPECT_EQ(deep.alerts[0].symbol, "00006");
}

TEST(TAlertStream, MissingFileMeansNoAlerts)
{
    QTemporaryDir dir;
    const TAlertFileContent c = ReadAlertFile(dir.filePath("alert.alt"));
    EXPECT_FALSE(c.exists);
    EXPECT_TRUE(c.complete);
    EXPECT_TRUE(c.alerts.empty());
}

TEST(TAlertStream, FileRoundTrip)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("alert.alt");
    const TAlert a = Alert("00005", 70, 60), b = Alert("00700", 0, 300);
    ASSERT_TRUE(WriteAlertFile(name, {&a, &b}, true));
    EXPECT_EQ(ReadBytes(name), WriteAlertComponent(a) + WriteAlertComponent(b));
    const TAlertFileContent c = ReadAlertFile(name);
    ASSERT_EQ(c.alerts.size(), 2u);
    EXPECT_EQ(c.alerts[1].low, 300.0);
    EXPECT_FALSE(QFile::exists(name + ".damaged"));
}

TEST(TAlertStream, ADamagedFileIsKeptBeforeItIsOverwritten)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("alert.alt");
    const QByteArray damaged = WriteAlertComponent(Alert("00001", 1, 0)) + "garbage that is not a record";
    WriteBytes(name, damaged);
    const TAlertFileContent c = ReadAlertFile(name);
    ASSERT_FALSE(c.complete);
    ASSERT_EQ(c.alerts.size(), 1u);

    ASSERT_TRUE(WriteAlertFile(name, {&c.alerts[0]}, c.complete));
    EXPECT_EQ(ReadBytes(name + ".damaged"), damaged);
    EXPECT_EQ(ReadBytes(name), WriteAlertComponent(c.alerts[0]));

    // A second damaged save keeps the first copy too.
    WriteBytes(name, damaged + "x");
    ASSERT_TRUE(WriteAlertFile(name, {&c.alerts[0]}, false));
    EXPECT_EQ(ReadBytes(name + ".damaged"), damaged);
    EXPECT_EQ(ReadBytes(name + ".damaged.1"), damaged + "x");
}

TEST(TAlertStream, NoSaveWhenTheDamagedFileCannotBeKept)
{
    QTemporaryDir dir;
    // A name so long that no copy can be made beside it (this holds for
    // every user, root included).
    const QString name = dir.filePath(QString(247, u'a') + ".alt");
    const QByteArray damaged = QByteArray("TPF0 broken");
    WriteBytes(name, damaged);
    ASSERT_EQ(ReadBytes(name), damaged);
    const TAlert a = Alert("00005", 1, 0);
    EXPECT_FALSE(WriteAlertFile(name, {&a}, false));
    EXPECT_EQ(ReadBytes(name), damaged);
}
