// Every code of the error tables gives its text; codes not listed give
// nothing (or the major's own text for an order reject).
#include "Source/Core/Text/Rv7ErrorTexts.h"
#include "Source/Core/Text/TErrorStr.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// One row of a table looked up by a single code, with the exact text expected for it.
struct CodeText {
    int code;
    const char *text;
};

// An order reject is looked up by two numbers, and the text belongs to the pair rather than to the
// minor alone.
struct RejectPair {
    int major;
    int minor;
    const char *text;
};

// The text a major gives for a minor it does not list. An empty string means the major has listed
// pairs but no text of its own.
struct MajorFallback {
    int major;
    const char *text;
};

// Checks a table in both directions: listed codes must give their text, and each other code from
// `from` to `to`, both ends included, must give nothing. The array is taken by reference so that
// N, and with it the row count, is deduced. A code added to the lookup inside that range therefore
// needs a row here as well, or the second loop fails.
template <typename Lookup, size_t N>
void ExpectTable(const CodeText (&table)[N], Lookup lookup, int from, int to)
{
    std::set<int> listed;
    for (const CodeText &c : table) {
        // Runs for every row, even one outside the from-to range. Two rows with the same code and
        // different texts could not both pass.
        EXPECT_EQ(lookup(c.code), QString::fromUtf8(c.text)) << c.code;
        listed.insert(c.code);
    }
    for (int code = from; code <= to; ++code)
        if (!listed.count(code)) {
            // A null and an empty QString compare equal, so either satisfies this.
            EXPECT_EQ(lookup(code), QString()) << code;
        }
}

// The numbering has gaps, for example 18 and 21 to 29. ExpectTable checks that those codes give an
// empty text, so a gap is as much a part of the table as a row. Spelling is compared exactly too,
// so a change of wording has to be made here and in the lookup together.
const CodeText kSessionServer[] = {
    {9, "The version is not supported, please download the latest version"},
    {10, "Login failed"},
    {11, "Password change failed"},
    {12, "Password expired"},
    {13, "User suspended or disabled"},
    {14, "Password checking failed"},
    {15, "Account expired"},
    {16, "User inactive"},
    {17, "Cash password change failed"},
    {19, "Cash password checking failed"},
    {20, "Verify failed"},
    {30, "Remote verify timeout"},
    {40, "Logout failed"},
    {41, "Operation denied"},
    {50, "Someone else is using your account"},
    {51, "Session expired"},
    {52, "Disconnected by system operator"},
    {53, "User logout normally"},
    {54, "Session Terminated due to verify retry failed"},
    {65, "The counterpart ssm is not avaliable for any reason"},
    {66, "The counterpart ssm exist"},
    {67, "The ssm is waiting counterpart's response"},
    {68, "The backup ssm is expired"},
};

// Codes run from 110 to 136 with gaps at 118, 119 and 125 to 129, which must stay without a text.
const CodeText kTradingServer[] = {
    {110, "Command unknown"},
    {111, "ITS command invalid"},
    {112, "Verification required"},
    {113, "Cipher key not set"},
    {114, "Verification duplicated"},
    {115, "Device account restricted"},
    {116, "Address access denied"},
    {117, "Another Login in progress"},
    {120, "Account ID invalid"},
    {121, "Invalid number of while querying history"},
    {122, "Cipher key invalid"},
    {123, "Trading password verification failed"},
    {124, "Cash password verification failed"},
    {130, "Required record not found"},
    {131, "Settle instruction failed"},
    {132, "Market closed. Operation rejected."},
    {133, "Requested Custom Query is not defined"},
    {134, "Query executing error"},
    {135, "Order Validation Error"},
    {136, "Date Invalid"},
};

// Codes 1 to 18 without a gap. These rows hold the text alone; the lookup puts the code in front,
// which is why this table is not run through ExpectTable.
const CodeText kOrderEntryChecks[] = {
    {1, "Change order failed.  Trying to cancel order.  Please inactivate order if it fails"},
    {2, "Order not outstanding"},
    {3, "Previous Change/Cancel still pending. Please RESET order"},
    {4, "Exchange Order not replied"},
    {5, "Invalid Symbol"},
    {6, "Invalid Quantity"},
    {7, "Price is not at spread level"},
    {8, "Please specify Quantity"},
    {9, "Please specify symbol of security"},
    {10, "Please specify Buy or Sell"},
    {11, "Account not specified"},
    {12, "ITS disconnected"},
    {13, "DDS disconnected"},
    {14, "Account is used again"},
    {15, "Session is stopped"},
    {16, "Lotsize of is zero"},
    {17, "Cannot change INAC order"},
    {18, "Quantity must be lotsize multiple"},
};

// In every row the minor divided by 10000, dropping the remainder, gives the major: -110034 gives
// -11 and -51001 gives -5. Some texts occur under several minors, such as -110024 and -110026, so
// a text cannot be traced back to one code. The %s in -370001 is expected back unfilled.
const RejectPair kListedPairs[] = {
    {-37, -370000, "Trigger order has been rejected"},
    {-37, -370001, "Group %s can not pass position checking"},
    {-30, -300001, "Order amount is over the warning limit"},
    {-30, -300002, "Add order met delisted symbol"},
    {-30, -300003, "Change order when symbol become delisted"},
    {-22, -220001, "Market is closed"},
    {-22, -220002, "Symbol status changed to day closed"},
    {-22, -220003, "Market is not open"},
    {-19, -190000, "Invalid Symbol"},
    {-19, -190001, "Order passed last trading date"},
    {-19, -190002, "Symbol is suspended by exchange"},
    {-11, -110001, "Account SELL Only for securities"},
    {-11, -110002, "Account Close Only"},
    {-11, -110003, "Client account is suspended"},
    {-11, -110004, "User is suspended"},
    {-11, -110005, "Security can be sold only"},
    {-11, -110006, "Order over upfront ratio"},
    {-11, -110007, "Account can not trade in this exchange"},
    {-11, -110008, "Account can not trade in this market"},
    {-11, -110009, "Insufficient approval limit"},
    {-11, -110010, "Insufficient per order approval limit"},
    {-11, -110011, "Previous change/cancel still pending, please RESET order"},
    {-11, -110012, "Can not change INAC order"},
    {-11, -110013, "Exchange order not replied"},
    {-11, -110014, "Trading limit is not enough"},
    {-11, -110015, "Order quantity over max lots"},
    {-11, -110016, "Internet user can not change AE order"},
    {-11, -110017, "Internet user can not cancel AE order"},
    {-11, -110018, "Client account is suspended via channel"},
    {-11, -110019, "User is suspended via channel"},
    {-11, -110020, "Exceed the maximum buying limit"},
    {-11, -110021, "Account can not trade this product"},
    {-11, -110022, "Account is suspended for channel of this exchange"},
    {-11, -110023, "User is suspended for channel of this exchange"},
    {-11, -110024, "Account is suspended for channel of this product"},
    {-11, -110025, "User is suspended for channel of this product"},
    {-11, -110026, "Account is suspended for channel of this product"},
    {-11, -110027, "User is suspended for channel of this product"},
    {-11, -110028, "User cannot trade this product"},
    {-11, -110029, "Exceed the maximum sell volume limit"},
    {-11, -110030, "Total net-buy-limit exceeded"},
    {-11, -110031, "Account cannot trade this symbol via this channel"},
    {-11, -110032, "Account need approval to trade this symbol vis this channel"},
    {-11, -110033, "User is inactive"},
    {-11, -110034, "Account can not trade this product"},
    {-10, -100001, "Can not save order"},
    {-10, -100002, "Can not book trade"},
    {-9, -90003, "Order quantity over max allowed quantity"},
    {-7, -71001, "Invalid symbol image"},
    {-6, -61001, "Insufficient Margin Call"},
    {-6, -61002, "Exceed withdraw limit"},
    {-6, -61003, "Insufficient withdraw amount"},
    {-6, -61004, "Account not exist"},
    {-5, -51001, "Insufficient position,can not close the contract"},
    {-5, -51002, "Insufficient Hedge position,can not long hedge the contract"},
    {-5, -51003, "Insufficient Hedge position,can not short hedge the contract"},
    {-5, -51004, "Insufficient Hedge position,can not hedge the contract"},
    {-5, -51005, "Please specify Open or Close"},
    {-5, -51006, "Order exceed max lot limit"},
    {-2, -20000, "Please specify Buy or Sell"},
    {-2, -20001, "Invalid order type: only can place stop order when closing position"},
    {-2, -20002, "Please specify Open or Close"},
    {-1, -10001, "Account not specified"},
    {-1, -10002, "Can not handle current account's order, no counter party"},
    {-1, -10003, "Can not handle current account's order, no hedge counter party"},
};
// Every major with a text, and the text of a minor it does not list.
const MajorFallback kMajors[] = {
    {-51, "Product price is preparing"},
    {-49, "This change is not valid"},
    {-48, "Invalid order price"},
    {-47, "Order is not activity"},
    {-46, "Order is filled"},
    {-45, "Order is cancelled"},
    {-44, "Duplicate order number"},
    {-43, "Miss Order number"},
    {-42, "Order is not queueing"},
    {-41, "Product is not valid"},
    {-40, "Market is not open"},
    {-37, ""},
    {-33, "AO order is rejected"},
    {-32, "Cancel exchange order failed"},
    {-31, "Change exchange order failed"},
    {-30, ""},
    {-29, "Order amendment is blocked in current market status"},
    {-28, "Can not amend up"},
    {-27, "Can not hold fund"},
    {-26, "Can not wait for approval"},
    {-25, "Can not reduce work order quantity"},
    {-24, "Can not approval order"},
    {-23, "Cannot change AO order during market open"},
    {-22, ""},
    {-21, "Account Sell Only"},
    {-20, "Lotsize of is zero"},
    {-19, ""},
    {-18, "Order Amount over Transaction Limit"},
    {-17, "Stop price invalid"},
    {-16, "Change order failed"},
    {-14, "Invalid exchange"},
    {-12, "Order not outstanding"},
    {-11, "Can not do this operation"},
    {-10, ""},
    {-9, "Invalid quantity"},
    {-8, "Invalid order price"},
    {-7, "Price is not at spread level"},
    {-6, "Insufficient trading limit"},
    {-5, "Insufficient position"},
    {-4, "Please specify quantity"},
    {-3, "Invalid Symbol"},
    {-2, ""},
    {-1, ""},
    {1, "Order size is odd lot"},
};


TEST(ErrorTextsTest, SessionServerCodes)
{
    // The range starts below zero and ends well past 68, the last listed code, so negative codes,
    // zero and the gaps are all tried.
    ExpectTable(kSessionServer, [](int c) { return GetSSMErrorMsg(c); }, -5, 200);
    // Filled beforehand to show that the two-argument form replaces what the string held.
    QString text = QStringLiteral("stale");
    GetSSMErrorMsg(12, text);
    EXPECT_EQ(text, QStringLiteral("Password expired"));
    // 18 is a gap between 17 and 19. The string still holds the text of code 12 here, so the
    // lookup has to clear it, not just leave it alone when nothing is found.
    GetSSMErrorMsg(18, text);
    EXPECT_EQ(text, QString());
}

TEST(ErrorTextsTest, TradingServerCodes)
{
    // Covers the session server's numbers as well, so a code such as 12 must give nothing from
    // this lookup.
    ExpectTable(kTradingServer, [](int c) { return GetITSErrorMsg(c); }, -5, 300);
}

// Works in three passes: listed pairs give their own text, a known major with an unlisted minor
// gives the major's text, and an unknown major gives nothing.
TEST(ErrorTextsTest, OrderRejectPairs)
{
    for (const RejectPair &p : kListedPairs)
        EXPECT_EQ(GetOrderErrorMsg(p.major, p.minor), QString::fromUtf8(p.text)) << p.major << "/" << p.minor;
    std::set<int> majors;
    for (const MajorFallback &m : kMajors) {
        majors.insert(m.major);
        // None of these four minors is listed under any major, so each must fall through to the
        // major's own text. For -5 that is "Insufficient position"; for -37 it is empty.
        for (int minor : {0, 1, -1, -999999})
            EXPECT_EQ(GetOrderErrorMsg(m.major, minor), QString::fromUtf8(m.text)) << m.major << "/" << minor;
    }
    // A minor listed under one major means nothing under another.
    EXPECT_EQ(GetOrderErrorMsg(-22, -110001), QString());
    // Reaches past both ends of the listed majors, -51 and 1, and takes in gaps such as -50, -39,
    // -15, -13 and 0.
    for (int major = -60; major <= 5; ++major)
        if (!majors.count(major)) {
            EXPECT_EQ(GetOrderErrorMsg(major, 0), QString()) << major;
        }
}

// Puts the two outcomes side by side for single majors. -9 has one listed minor and a text of its
// own, so -90003 and 5 give different answers, while -37 has no text to fall back on.
TEST(ErrorTextsTest, OrderRejectEdgeCases)
{
    EXPECT_EQ(GetOrderErrorMsg(-9, -90003), QStringLiteral("Order quantity over max allowed quantity"));
    EXPECT_EQ(GetOrderErrorMsg(-9, 5), QStringLiteral("Invalid quantity"));
    EXPECT_EQ(GetOrderErrorMsg(-37, 5), QString());
    // One step past -110034, the last minor listed for -11, so the major's own text comes back.
    EXPECT_EQ(GetOrderErrorMsg(-11, -110035), QStringLiteral("Can not do this operation"));
}

TEST(ErrorTextsTest, OrderEntryChecksStartWithTheCode)
{
    // The expected string is the code, a space and the text. The space is a single UTF-16
    // character, so it is appended as text and not added as a number.
    for (const CodeText &c : kOrderEntryChecks)
        EXPECT_EQ(TErrorStr::getErrorString(c.code), QString::number(c.code) + u' ' + QString::fromUtf8(c.text));
    // Written out in full as a check on the format that does not depend on the concatenation
    // above.
    EXPECT_EQ(TErrorStr::getErrorString(12), QStringLiteral("12 ITS disconnected"));
    // 0 and 19 lie just outside the listed 1 to 18. Unlike the other lookups, an unlisted code
    // does not give an empty string here: 19 gives "19" and a trailing space, so a caller cannot
    // test for isEmpty to find an unknown code.
    for (int code : {0, 19, 99, -1})
        EXPECT_EQ(TErrorStr::getErrorString(code), QString::number(code) + u' ') << code;
}

} // namespace
