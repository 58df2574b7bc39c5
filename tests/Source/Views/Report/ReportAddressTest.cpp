// The report address and its check number: exact addresses for each party
// kind, the culture by language, the scope, the member type, and the
// stand-in check number's vectors (the demo's report page repeats them).
#include "Source/Views/Account/ReportAddress.h"
#include "Source/Views/Account/ReportCheckNumber.h"

#include <QRandomGenerator>
#include <QSet>

#include <gtest/gtest.h>

namespace {

struct CheckCase
{
    const char *userId;
    const char *dayText;
    // The 64 bits of the hash are read as a signed number, so a value with the top bit set is
    // negative. For example, the FNV-1a start value 14695981039346656037 less 2^64 is
    // -3750763034362895579.
    qint64 expected;
};

class ReportCheckNumberTable : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ReportCheckNumberTable, MatchesVector)
{
    const CheckCase &c = GetParam();
    EXPECT_EQ(ReportCheckNumber(QString::fromLatin1(c.userId), QString::fromLatin1(c.dayText)), c.expected);
}

// Vectors computed independently of this code (FNV-1a, 64 bits).
INSTANTIATE_TEST_SUITE_P(Vectors, ReportCheckNumberTable,
    ::testing::Values(CheckCase{"", "", -3750763034362895579LL},
                      CheckCase{"aB3dE9xZ", "0105", -3298205360470889515LL},
                      CheckCase{"aB3dE9xZ", ReportRankingCheckText, -2643435190925637855LL},
                      CheckCase{"ZZZZZZZZ", "1231", -8120202024686407074LL}));

TEST(ReportCheckNumber, DayTextIsMonthAndDayWithZeros)
{
    // Both parts are padded to two digits and the year is dropped: 5 January gives "0105". The
    // address writes the same date without padding, as 2009/1/5.
    EXPECT_EQ(ReportCheckDayText(QDate(2009, 1, 5)), QStringLiteral("0105"));
    EXPECT_EQ(ReportCheckDayText(QDate(2024, 12, 31)), QStringLiteral("1231"));
}

// Fills the fields common to the cases and leaves MemberCode, MemberName, Branch and TopNo for the
// case to set. The negative password shows that the sign passes into the address unchanged.
TReportQuery Base(const char *type, TReportQuery::Party party)
{
    TReportQuery q;
    q.ReportType = QString::fromLatin1(type);
    q.FromDate = QDate(2009, 1, 5);
    q.ToDate = QDate(2009, 1, 5);
    q.PartyKind = party;
    q.Culture = QStringLiteral("en-US");
    q.UserID = QStringLiteral("u1u2u3u4");
    q.Password = -42;
    q.MemberType = QStringLiteral("I");
    q.Mode = QStringLiteral("0");
    return q;
}

struct AddressCase
{
    // Becomes the end of the test's name, so it must be unique within the table and hold only
    // ASCII letters, digits or underscores.
    const char *name;
    TReportQuery query;
    const char *expected;
};

// Each case gives the whole address, so the order of the parameters is checked along with their
// values and with the absence of others.
std::vector<AddressCase> AddressCases()
{
    using P = TReportQuery::Party;
    std::vector<AddressCase> cases;

    TReportQuery position = Base("1", P::MemberWithName);
    position.MemberCode = QStringLiteral("DEMO");
    // The space in the name has to arrive as %20.
    position.MemberName = QStringLiteral("Demo Member");
    cases.push_back({"IModePosition", position,
                     "http://rpt/r.aspx?ReportType=1&FromDate=2009/1/5&ToDate=2009/1/5&MemberCode=DEMO&MemberName=Demo%20Member"
                     "&Culture=en-US&UserID=u1u2u3u4&Password=-42&MemberType=I&Mode=0"});

    // With the Member kind the MemberName parameter is left out altogether, not sent empty.
    TReportQuery trade = Base("2", P::Member);
    trade.ToDate = QDate(2009, 11, 25);
    trade.MemberCode = QStringLiteral("A100");
    trade.MemberType = QStringLiteral("HC");
    cases.push_back({"AEModeAccount", trade,
                     "http://rpt/r.aspx?ReportType=2&FromDate=2009/1/5&ToDate=2009/11/25&MemberCode=A100"
                     "&Culture=en-US&UserID=u1u2u3u4&Password=-42&MemberType=HC&Mode=0"});

    TReportQuery branch = Base("203", P::Branch);
    branch.Branch = QStringLiteral("EXCH");
    branch.MemberType = QStringLiteral("SHC");
    branch.Mode = QStringLiteral("3");
    cases.push_back({"Branch", branch,
                     "http://rpt/r.aspx?ReportType=203&FromDate=2009/1/5&ToDate=2009/1/5&Branch=EXCH"
                     "&Culture=en-US&UserID=u1u2u3u4&Password=-42&MemberType=SHC&Mode=3"});

    // Without a party the common parameters follow directly after ToDate.
    TReportQuery noParty = Base("7", P::None);
    noParty.Culture = QStringLiteral("zh-CHT");
    noParty.MemberType = QStringLiteral("SHC");
    noParty.Mode = QStringLiteral("2");
    cases.push_back({"ExchangeWithoutParty", noParty,
                     "http://rpt/r.aspx?ReportType=7&FromDate=2009/1/5&ToDate=2009/1/5"
                     "&Culture=zh-CHT&UserID=u1u2u3u4&Password=-42&MemberType=SHC&Mode=2"});

    // Base() sets both dates, but a ranking address drops them and carries TopNo in their place.
    TReportQuery ranking = Base("6", P::Ranking);
    ranking.TopNo = QStringLiteral("10");
    cases.push_back({"CashRanking", ranking,
                     "http://rpt/r.aspx?ReportType=6&TopNo=10"
                     "&Culture=en-US&UserID=u1u2u3u4&Password=-42&MemberType=I&Mode=0"});

    // A typed value cannot add or change a parameter.
    TReportQuery hostile = Base("2", P::Member);
    // The characters & = # + % become %26 %3D %23 %2B %25. Left as typed, the & would end the
    // member code after "A1" and start a second Mode parameter, and the # would cut off the rest
    // of the query.
    hostile.MemberCode = QStringLiteral("A1&Mode=9#x+%");
    cases.push_back({"ValuesCannotAddParameters", hostile,
                     "http://rpt/r.aspx?ReportType=2&FromDate=2009/1/5&ToDate=2009/1/5&MemberCode=A1%26Mode%3D9%23x%2B%25"
                     "&Culture=en-US&UserID=u1u2u3u4&Password=-42&MemberType=I&Mode=0"});
    return cases;
}

class ReportAddressTable : public ::testing::TestWithParam<AddressCase> {};

TEST_P(ReportAddressTable, ExactAddress)
{
    EXPECT_EQ(ReportAddress(QStringLiteral("http://rpt/r.aspx"), GetParam().query), QString::fromLatin1(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportAddressTable, ::testing::ValuesIn(AddressCases()),
                         [](const ::testing::TestParamInfo<AddressCase> &info) { return std::string(info.param.name); });

TEST(ReportAddress, CultureByLanguage)
{
    // Languages outside 1 to 3, here 0 and 9, fall back to English.
    const std::vector<std::pair<int, QString>> cases{{1, "en-US"}, {2, "zh-CHT"}, {3, "zh-CHS"}, {0, "en-US"}, {9, "en-US"}};
    for (const auto &[language, culture] : cases)
        EXPECT_EQ(ReportCulture(language), culture) << language;
}

TEST(ReportAddress, MemberTypeByRole)
{
    // The flags are ranked from left to right and the first true one decides, so (false, true,
    // true) gives "SHC" although the third flag is set too. With none set the result is "HC".
    EXPECT_EQ(ReportMemberType(true, true, true), QStringLiteral("I"));
    EXPECT_EQ(ReportMemberType(false, true, true), QStringLiteral("SHC"));
    EXPECT_EQ(ReportMemberType(false, false, true), QStringLiteral("A"));
    EXPECT_EQ(ReportMemberType(false, false, false), QStringLiteral("HC"));
}

TEST(ReportAddress, ModeByAccountAndScope)
{
    // A true first flag or a non-empty account gives "0" whatever the scope is. Otherwise scopes
    // 0, 1 and 2 give "1", "2" and "3", and -1 falls to "3" as well.
    EXPECT_EQ(ReportMode(true, QString(), 1), QStringLiteral("0"));
    EXPECT_EQ(ReportMode(false, QStringLiteral("A1"), 1), QStringLiteral("0"));
    EXPECT_EQ(ReportMode(false, QString(), 0), QStringLiteral("1"));
    EXPECT_EQ(ReportMode(false, QString(), 1), QStringLiteral("2"));
    EXPECT_EQ(ReportMode(false, QString(), 2), QStringLiteral("3"));
    EXPECT_EQ(ReportMode(false, QString(), -1), QStringLiteral("3"));
}

TEST(ReportAddress, UserIdsAreEightLettersOrDigitsAndDiffer)
{
    // The fixed seed makes the sequence repeatable, so the checks for duplicates and for coverage
    // below come out the same on each run.
    QRandomGenerator generator(154);
    QSet<QString> seen;
    QSet<QChar> used;
    for (int i = 0; i < 200; ++i) {
        const QString id = ReportUserID(generator);
        ASSERT_EQ(id.size(), 8);
        for (const QChar c : id) {
            // isLetterOrNumber() also accepts letters of other scripts, so the range check is
            // needed to hold the id to ASCII.
            ASSERT_TRUE(c.unicode() < 128 && c.isLetterOrNumber()) << id.toStdString();
            used.insert(c);
        }
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 200);
    // 26 capitals, 26 small letters and 10 digits make 62. The 200 ids supply 1600 characters,
    // about 26 for each, enough to meet the whole set.
    EXPECT_EQ(used.size(), 62);
}

} // namespace
