// Alert condition lines and the monitors' alert files: the line form and
// its round trip under any decimal separator, what a malformed line keeps,
// the user's file names, and saving over a file (hidden columns' lines
// kept, a damaged file kept aside, one whole new file).
#include "Source/Views/Account/TMMAlertDetailRecord.h"
#include "Source/Views/Account/TMonitorAlertFile.h"
#include "platform/FormatSettings.h"
#include "tests/support/CommaLocale.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The exact text NetEquity() is written as, so the two change together. The quotes enclose the
// whole item, name included. The third level's 0.1 is written although its flag is 0.
const QString kNetEquityLine = QStringLiteral(
    "AlertFieldID=1503,\"AlertField=Net equity\",AlertSide=0,FirstLvlValue=0.5,SecondLvlValue=0.25,"
    "ThirdLvlValue=0.1,AlertFieldEnable=1,FirstLvlEnable=1,SecondLvlEnable=1,ThirdLvlEnable=0");

TMMAlertDetailRecord NetEquity()
{
    TMMAlertDetailRecord r;
    r.AlertFieldID = 1503;
    r.AlertField = QStringLiteral("Net equity");
    r.AlertSide = 0;
    r.FirstLvlValue = 0.5;
    r.SecondLvlValue = 0.25;
    r.ThirdLvlValue = 0.1;
    r.AlertFieldEnable = true;
    r.FirstLvlEnable = true;
    r.SecondLvlEnable = true;
    return r;
}

// A file that cannot be opened gives "<missing>", which keeps it apart from an existing empty
// file, whose content is also an empty array.
QByteArray AlertFileReadAll(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A failed ASSERT_TRUE leaves this helper but not the calling test. The file is opened without the
// Text flag, so "\r\n" is stored as given on any platform.
void AlertFileWrite(const QString &name, const QByteArray &bytes)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class AlertLine : public testsupport::CommaLocaleTest
{
};

} // namespace

// The settings in force are the reverse of the file form. A record written with them would hold
// 0,5 instead of 0.5, and the comma would then be taken for the end of the item.
TEST_P(AlertLine, WrittenWithAPointAndReadBackUnderAnySeparator)
{
    platform::FormatSettings comma;
    comma.DecimalSeparator = u',';
    comma.ThousandSeparator = u'.';
    platform::ScopedFormatSettings settings(comma);
    EXPECT_EQ(NetEquity().ToString(), kNetEquityLine);
    TMMAlertDetailRecord back;
    back.FromString(kNetEquityLine);
    EXPECT_EQ(back, NetEquity());
}
ZORVAL_INSTANTIATE_LOCALES(AlertLine);

// A fresh record has no column and gives no line at all. Once AlertFieldID is set, the numbers and
// flags are written even at 0, and just the empty label is left out.
TEST(AlertLineForm, EmptyItemsLeftOutAndNoColumnNoLine)
{
    TMMAlertDetailRecord r;
    EXPECT_EQ(r.ToString(), QString());
    r.AlertFieldID = 5017;
    r.AlertSide = 1;
    EXPECT_EQ(r.ToString(), QStringLiteral("AlertFieldID=5017,AlertSide=1,FirstLvlValue=0,SecondLvlValue=0,"
                                           "ThirdLvlValue=0,AlertFieldEnable=0,FirstLvlEnable=0,SecondLvlEnable=0,"
                                           "ThirdLvlEnable=0"));
}

namespace {

// The expect function states the differences from a fresh record, so a field it does not touch
// must still hold its default after reading.
struct ReadCase {
    const char *name;
    const char *line;
    std::function<void(TMMAlertDetailRecord &)> expect; // applied to a fresh record
};

const ReadCase kReadCases[] = {
    {"Empty", "", [](TMMAlertDetailRecord &) {}},
    {"BadNumbersKeepTheirValues", "AlertFieldID=abc,AlertSide=below,FirstLvlValue=1,5,FirstLvlEnable=1",
     [](TMMAlertDetailRecord &r) {
         // The unquoted comma ends the item, so "FirstLvlValue=1,5" gives 1 and a stray "5" that
         // is ignored. "abc" and "below" leave the column and the side at their defaults, and
         // reading goes on to the flag behind them.
         r.FirstLvlValue = 1;
         r.FirstLvlEnable = true;
     }},
    {"FlagsOnlyForOne", "AlertFieldID=607,AlertFieldEnable=true,FirstLvlEnable=Y,SecondLvlEnable=1",
     [](TMMAlertDetailRecord &r) {
         // "true" and "Y" leave their flags off, as the text "1" is what turns a flag on.
         r.AlertFieldID = 607;
         r.SecondLvlEnable = true;
     }},
    {"EmptyLabelIgnored", "AlertFieldID=607,AlertField=", [](TMMAlertDetailRecord &r) { r.AlertFieldID = 607; }},
    {"CommaInLabel", "AlertFieldID=607,\"AlertField=P,L\"",
     [](TMMAlertDetailRecord &r) {
         // Inside the quotes the comma is part of the label, not the end of the item.
         r.AlertFieldID = 607;
         r.AlertField = "P,L";
     }},
    {"NamesIgnoreCase", "alertfieldid=446,alertside=1", [](TMMAlertDetailRecord &r) {
         r.AlertFieldID = 446;
         r.AlertSide = 1;
     }},
};

class AlertLineRead : public ::testing::TestWithParam<ReadCase>
{
};

} // namespace

TEST_P(AlertLineRead, Fields)
{
    const ReadCase &c = GetParam();
    TMMAlertDetailRecord read;
    read.FromString(QString::fromUtf8(c.line));
    TMMAlertDetailRecord expected;
    c.expect(expected);
    EXPECT_EQ(read, expected);
}

INSTANTIATE_TEST_SUITE_P(Table, AlertLineRead, ::testing::ValuesIn(kReadCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The flag picks the member or the account file. A login holding a path step must not bring "../"
// into the name, or the file could land outside the document folder.
TEST(AlertFileName, LoginAndLevelInTheDocumentFolder)
{
    EXPECT_EQ(TMonitorAlertFile::UserFileName("/docs", "U1", true), QStringLiteral("/docs/U1_MemberAlert.alt"));
    EXPECT_EQ(TMonitorAlertFile::UserFileName("/docs", "U1", false), QStringLiteral("/docs/U1_AccountAlert.alt"));
    EXPECT_FALSE(TMonitorAlertFile::UserFileName("/docs", "../x", false).contains(QStringLiteral("../")));
}

namespace {

class AlertFileSave : public ::testing::Test
{
protected:
    QString Name() const { return dir.filePath(QStringLiteral("U1_AccountAlert.alt")); }
    // Stands for a monitor that shows the net equity column alone, which makes 5017 a hidden
    // column in these tests.
    TMonitorAlertFile::TShown shownNetEquity = [](int id) { return id == 1503; };
    QTemporaryDir dir;
};

} // namespace

// Saving no conditions succeeds and leaves a file of zero bytes, not a missing one.
TEST_F(AlertFileSave, NothingAppliedWritesAnEmptyFile)
{
    TMMAlertInfo none;
    ASSERT_TRUE(TMonitorAlertFile::Save(Name(), none, shownNetEquity));
    EXPECT_EQ(AlertFileReadAll(Name()), QByteArray());
}

// The old 1503 line gives way to the applied condition. The 5017 line is carried over byte for
// byte, with its left-out items still left out.
TEST_F(AlertFileSave, LinesOfHiddenColumnsFollowTheAppliedOnes)
{
    AlertFileWrite(Name(), "AlertFieldID=1503,AlertSide=1\r\nAlertFieldID=5017,AlertSide=0,FirstLvlValue=0.3\r\n");
    TMMAlertInfo info;
    info.Add(std::make_unique<TMMAlertDetailRecord>(NetEquity()));
    ASSERT_TRUE(TMonitorAlertFile::Save(Name(), info, shownNetEquity));
    EXPECT_EQ(AlertFileReadAll(Name()), kNetEquityLine.toLatin1() + "\r\nAlertFieldID=5017,AlertSide=0,FirstLvlValue=0.3\r\n");
    EXPECT_FALSE(QFile::exists(Name() + ".damaged"));

    TMMAlertInfo loaded;
    // The file now has two lines, but loading through the same filter takes the shown column and
    // passes over 5017.
    TMonitorAlertFile::Load(TMonitorAlertFile::Read(Name()), shownNetEquity, loaded);
    ASSERT_EQ(loaded.Count(), 1);
    EXPECT_EQ(*loaded.At(0), NetEquity());
}

// One unreadable line is enough to have the whole old file copied, unchanged, to the ".damaged"
// name. The save still succeeds: the readable hidden line moves on to the new file and the garbage
// does not.
TEST_F(AlertFileSave, ADamagedFileIsKeptAside)
{
    const QByteArray old = "garbage without a column\r\nAlertFieldID=5017,AlertSide=0\r\n";
    AlertFileWrite(Name(), old);
    TMMAlertInfo info;
    info.Add(std::make_unique<TMMAlertDetailRecord>(NetEquity()));
    ASSERT_TRUE(TMonitorAlertFile::Save(Name(), info, shownNetEquity));
    EXPECT_EQ(AlertFileReadAll(Name() + ".damaged"), old);
    EXPECT_EQ(AlertFileReadAll(Name()), kNetEquityLine.toLatin1() + "\r\nAlertFieldID=5017,AlertSide=0\r\n");
}

// A folder bearing the file's own name cannot be opened as a file, so Save must report failure and
// leave the folder standing.
TEST_F(AlertFileSave, AFolderInTheWayIsNeitherReadNorReplaced)
{
    ASSERT_TRUE(QDir().mkpath(Name()));
    TMMAlertInfo info;
    info.Add(std::make_unique<TMMAlertDetailRecord>(NetEquity()));
    EXPECT_FALSE(TMonitorAlertFile::Save(Name(), info, shownNetEquity));
    EXPECT_TRUE(QFileInfo(Name()).isDir());
}
