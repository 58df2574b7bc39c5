/*
 * Turns numeric error codes into messages in the current language. Three constant tables hold the
 * English texts: two are keyed by a single code, and the one for order rejections by a major and a
 * minor code. GetSSMErrorMsg and GetITSErrorMsg scan their table through Lookup, while
 * GetOrderErrorMsg does its own scan because a major can have a general text beside its specific
 * ones. Texts are translated only when asked for, and a code that is not covered gives an empty
 * string.
 */
#include "Source/Core/Text/Rv7ErrorTexts.h"

#include <QCoreApplication>
#include <iterator>
#include <limits>

namespace {

// One row of a table keyed by a single code. The text is the untranslated English source, which is
// also the key under which its translation is found.
struct CodeText {
    int code;
    const char *text;
};

// The entry of a major under kAnyMinor is the text of every minor the major
// does not list (a major without minors has only that entry).
constexpr int kAnyMinor = std::numeric_limits<int>::min();

// One row of the order rejection table. Both numbers are compared as they stand; the minor is not
// derived from the major, even though -110003 under -11 looks as if it were.
struct RejectText {
    int major;
    int minor;
    const char *text;
};

// QT_TRANSLATE_NOOP leaves the plain text in the table and only marks it for Qt's translation
// tools, which lets the table be constexpr. Its context has to match the "Rv7Utils" passed to
// translate, or the text stays English. The codes have gaps: 18, for example, has no row and gives
// an empty string. Rows are compared one by one, so their order is free as long as no code appears
// twice.
constexpr CodeText kSessionServerTexts[] = {
    {9, QT_TRANSLATE_NOOP("Rv7Utils", "The version is not supported, please download the latest version")},
    {10, QT_TRANSLATE_NOOP("Rv7Utils", "Login failed")},
    {11, QT_TRANSLATE_NOOP("Rv7Utils", "Password change failed")},
    {12, QT_TRANSLATE_NOOP("Rv7Utils", "Password expired")},
    {13, QT_TRANSLATE_NOOP("Rv7Utils", "User suspended or disabled")},
    {14, QT_TRANSLATE_NOOP("Rv7Utils", "Password checking failed")},
    {15, QT_TRANSLATE_NOOP("Rv7Utils", "Account expired")},
    {16, QT_TRANSLATE_NOOP("Rv7Utils", "User inactive")},
    {17, QT_TRANSLATE_NOOP("Rv7Utils", "Cash password change failed")},
    {19, QT_TRANSLATE_NOOP("Rv7Utils", "Cash password checking failed")},
    {20, QT_TRANSLATE_NOOP("Rv7Utils", "Verify failed")},
    {30, QT_TRANSLATE_NOOP("Rv7Utils", "Remote verify timeout")},
    {40, QT_TRANSLATE_NOOP("Rv7Utils", "Logout failed")},
    {41, QT_TRANSLATE_NOOP("Rv7Utils", "Operation denied")},
    {50, QT_TRANSLATE_NOOP("Rv7Utils", "Someone else is using your account")},
    {51, QT_TRANSLATE_NOOP("Rv7Utils", "Session expired")},
    {52, QT_TRANSLATE_NOOP("Rv7Utils", "Disconnected by system operator")},
    {53, QT_TRANSLATE_NOOP("Rv7Utils", "User logout normally")},
    {54, QT_TRANSLATE_NOOP("Rv7Utils", "Session Terminated due to verify retry failed")},
    {65, QT_TRANSLATE_NOOP("Rv7Utils", "The counterpart ssm is not avaliable for any reason")},
    {66, QT_TRANSLATE_NOOP("Rv7Utils", "The counterpart ssm exist")},
    {67, QT_TRANSLATE_NOOP("Rv7Utils", "The ssm is waiting counterpart's response")},
    {68, QT_TRANSLATE_NOOP("Rv7Utils", "The backup ssm is expired")},
};

// Kept apart from the session table because each lookup function searches only its own: 110 has a
// text through GetITSErrorMsg but none through GetSSMErrorMsg. A new code must go into the table
// of the function its callers use.
constexpr CodeText kTradingServerTexts[] = {
    {110, QT_TRANSLATE_NOOP("Rv7Utils", "Command unknown")},
    {111, QT_TRANSLATE_NOOP("Rv7Utils", "ITS command invalid")},
    {112, QT_TRANSLATE_NOOP("Rv7Utils", "Verification required")},
    {113, QT_TRANSLATE_NOOP("Rv7Utils", "Cipher key not set")},
    {114, QT_TRANSLATE_NOOP("Rv7Utils", "Verification duplicated")},
    {115, QT_TRANSLATE_NOOP("Rv7Utils", "Device account restricted")},
    {116, QT_TRANSLATE_NOOP("Rv7Utils", "Address access denied")},
    {117, QT_TRANSLATE_NOOP("Rv7Utils", "Another Login in progress")},
    {120, QT_TRANSLATE_NOOP("Rv7Utils", "Account ID invalid")},
    {121, QT_TRANSLATE_NOOP("Rv7Utils", "Invalid number of while querying history")},
    {122, QT_TRANSLATE_NOOP("Rv7Utils", "Cipher key invalid")},
    {123, QT_TRANSLATE_NOOP("Rv7Utils", "Trading password verification failed")},
    {124, QT_TRANSLATE_NOOP("Rv7Utils", "Cash password verification failed")},
    {130, QT_TRANSLATE_NOOP("Rv7Utils", "Required record not found")},
    {131, QT_TRANSLATE_NOOP("Rv7Utils", "Settle instruction failed")},
    {132, QT_TRANSLATE_NOOP("Rv7Utils", "Market closed. Operation rejected.")},
    {133, QT_TRANSLATE_NOOP("Rv7Utils", "Requested Custom Query is not defined")},
    {134, QT_TRANSLATE_NOOP("Rv7Utils", "Query executing error")},
    {135, QT_TRANSLATE_NOOP("Rv7Utils", "Order Validation Error")},
    {136, QT_TRANSLATE_NOOP("Rv7Utils", "Date Invalid")},
};

// Majors come in three forms. Some have only a kAnyMinor row, such as -48, where the minor makes
// no difference. Others, such as -11, list minors and add a kAnyMinor row for the rest. A third
// group, such as -30 or -22, lists minors only, so an unlisted minor there yields no text at all.
// Rows of one major are kept together for reading, but the search does not depend on it. The same
// text may appear under several codes and then shares one translation.
constexpr RejectText kRejectTexts[] = {
    {-51, kAnyMinor, QT_TRANSLATE_NOOP("Rv7Utils", "Product price is preparing")},
    {-49, kAnyMinor, QT_TRANSLATE_NOOP("Rv7Utils", "This change is not valid")},
    {-48, kAnyMinor, QT_TRANSLATE_NOOP("Rv7Utils", "Invalid order price")},
    {-47, kAnyMinor, QT_TRANSLATE_NOOP("Rv7Utils", "Order is not activity")},
    {-46, kAnyMinor, QT_TRANSLATE_NOOP("Rv7Utils", "Order is filled")},
    {-45, kAnyMinor, QT_TRANSLATE_NOOP("Rv7Utils", "Order is cancelled")},
    {-44, kAnyMinor, QT_TRANSLATE_NOOP("Rv7Utils", "Duplicate order number")},
    {-43, kAnyMinor, QT_TRANSLATE_NOOP("Rv7Utils", "Miss Order number")},
    {-42, kAnyMinor, QT_TRANSLATE_NOOP("Rv7Utils", "Order is not queueing")},
    {-41, kAnyMinor, QT_TRANSLATE_NOOP("Rv7Utils", "Product is not valid")},
    {-40, kAnyMinor, QT_TRANSLATE_NOOP("Rv7Utils", "Market is not open")},
    {-37, -370000, QT_TRANSLATE_NOOP("Rv7Utils", "Trigger order has been rejected")},
    {-37, -370001, QT_TRANSLATE_NOOP("Rv7Utils", "Group %s can not pass position checking")},
    {-33, kAnyMinor, QT_TRANSLATE_NOOP("Rv7Utils", "AO order is rejected")},
    {-32, kAnyMinor, QT_TRANSLATE_NOOP("Rv7Utils", "Cancel exchange order failed")},
    {-31, kAnyMinor, QT_TRANSLATE_NOOP("Rv7Utils", "Change exchange order failed")},
    {-30, -300001, QT_TRANSLATE_NOOP("Rv7Utils", "Order amount is over the warning limit")},
    {-30, -300002, QT_TRANSLATE_NOOP("Rv7Utils", "Add order met delisted symbol")},
    {-30, -300003, QT_TRANSLATE_NOOP("Rv7Utils", "Change order when symbol become delisted")},
    {-29, kAnyMinor, QT_TRANSLATE_NOOP("Rv7Utils", "Order amendment is blocked in current market status")},
    {-28, kAnyMinor, QT_TRANSLATE_NOOP("Rv7Utils", "Can not amend up")},
    {-27, kAnyMinor, QT_TRANSLATE_NOOP("Rv7Utils", "Can not hold fund")},
    {-26, kAnyMinor, QT_TRANSLATE_NOOP("Rv7Utils", "Can not wait for approval")},
    {-25, kAnyMinor, QT_TRANSLATE_NOOP("Rv7Utils", "Can not reduce work order quantity")},
    {-24, kAnyMinor, QT_TRANSLATE_NOOP("Rv7Utils", "Can not approval order")},
    {-23, kAnyMinor, QT_TRANSLATE_NOOP("Rv7Utils", "Cannot change AO order during market open")},
    {-22, -220001, QT_TRANSLATE_NOOP("Rv7Utils", "Market is closed")},
    {-22, -220002, QT_TRANSLATE_NOOP("Rv7Utils", "Symbol status changed to day closed")},
    {-22, -220003, QT_TRANSLATE_NOOP("Rv7Utils", "Market is not open")},
    {-21, kAnyMinor, QT_TRANSLATE_NOOP("Rv7Utils", "Account Sell Only")},
    {-20, kAnyMinor, QT_TRANSLATE_NOOP("Rv7Utils", "Lotsize of is zero")},
    {-19, -190000, QT_TRANSLATE_NOOP("Rv7Utils", "Invalid Symbol")},
    {-19, -190001, QT_TRANSLATE_NOOP("Rv7Utils", "Order passed last trading date")},
    {-19, -190002, QT_TRANSLATE_NOOP("Rv7Utils", "Symbol is suspended by exchange")},
    {-18, kAnyMinor, QT_TRANSLATE_NOOP("Rv7Utils", "Order Amount over Transaction Limit")},
    {-17, kAnyMinor, QT_TRANSLATE_NOOP("Rv7Utils", "Stop price invalid")},
    {-16, kAnyMinor, QT_TRANSLATE_NOOP("Rv7Utils", "Change order failed")},
    {-14, kAnyMinor, QT_TRANSLATE_NOOP("Rv7Utils", "Invalid exchange")},
    {-12, kAnyMinor, QT_TRANSLATE_NOOP("Rv7Utils", "Order not outstanding")},
    {-11, -110001, QT_TRANSLATE_NOOP("Rv7Utils", "Account SELL Only for securities")},
    {-11, -110002, QT_TRANSLATE_NOOP("Rv7Utils", "Account Close Only")},
    {-11, -110003, QT_TRANSLATE_NOOP("Rv7Utils", "Client account is suspended")},
    {-11, -110004, QT_TRANSLATE_NOOP("Rv7Utils", "User is suspended")},
    {-11, -110005, QT_TRANSLATE_NOOP("Rv7Utils", "Security can be sold only")},
    {-11, -110006, QT_TRANSLATE_NOOP("Rv7Utils", "Order over upfront ratio")},
    {-11, -110007, QT_TRANSLATE_NOOP("Rv7Utils", "Account can not trade in this exchange")},
    {-11, -110008, QT_TRANSLATE_NOOP("Rv7Utils", "Account can not trade in this market")},
    {-11, -110009, QT_TRANSLATE_NOOP("Rv7Utils", "Insufficient approval limit")},
    {-11, -110010, QT_TRANSLATE_NOOP("Rv7Utils", "Insufficient per order approval limit")},
    {-11, -110011, QT_TRANSLATE_NOOP("Rv7Utils", "Previous change/cancel still pending, please RESET order")},
    {-11, -110012, QT_TRANSLATE_NOOP("Rv7Utils", "Can not change INAC order")},
    {-11, -110013, QT_TRANSLATE_NOOP("Rv7Utils", "Exchange order not replied")},
    {-11, -110014, QT_TRANSLATE_NOOP("Rv7Utils", "Trading limit is not enough")},
    {-11, -110015, QT_TRANSLATE_NOOP("Rv7Utils", "Order quantity over max lots")},
    {-11, -110016, QT_TRANSLATE_NOOP("Rv7Utils", "Internet user can not change AE order")},
    {-11, -110017, QT_TRANSLATE_NOOP("Rv7Utils", "Internet user can not cancel AE order")},
    {-11, -110018, QT_TRANSLATE_NOOP("Rv7Utils", "Client account is suspended via channel")},
    {-11, -110019, QT_TRANSLATE_NOOP("Rv7Utils", "User is suspended via channel")},
    {-11, -110020, QT_TRANSLATE_NOOP("Rv7Utils", "Exceed the maximum buying limit")},
    {-11, -110021, QT_TRANSLATE_NOOP("Rv7Utils", "Account can not trade this product")},
    {-11, -110022, QT_TRANSLATE_NOOP("Rv7Utils", "Account is suspended for channel of this exchange")},
    {-11, -110023, QT_TRANSLATE_NOOP("Rv7Utils", "User is suspended for channel of this exchange")},
    {-11, -110024, QT_TRANSLATE_NOOP("Rv7Utils", "Account is suspended for channel of this product")},
    {-11, -110025, QT_TRANSLATE_NOOP("Rv7Utils", "User is suspended for channel of this product")},
    {-11, -110026, QT_TRANSLATE_NOOP("Rv7Utils", "Account is suspended for channel of this product")},
    {-11, -110027, QT_TRANSLATE_NOOP("Rv7Utils", "User is suspended for channel of this product")},
    {-11, -110028, QT_TRANSLATE_NOOP("Rv7Utils", "User cannot trade this product")},
    {-11, -110029, QT_TRANSLATE_NOOP("Rv7Utils", "Exceed the maximum sell volume limit")},
    {-11, -110030, QT_TRANSLATE_NOOP("Rv7Utils", "Total net-buy-limit exceeded")},
    {-11, -110031, QT_TRANSLATE_NOOP("Rv7Utils", "Account cannot trade this symbol via this channel")},
    {-11, -110032, QT_TRANSLATE_NOOP("Rv7Utils", "Account need approval to trade this symbol vis this channel")},
    {-11, -110033, QT_TRANSLATE_NOOP("Rv7Utils", "User is inactive")},
    {-11, -110034, QT_TRANSLATE_NOOP("Rv7Utils", "Account can not trade this product")},
    {-11, kAnyMinor, QT_TRANSLATE_NOOP("Rv7Utils", "Can not do this operation")},
    {-10, -100001, QT_TRANSLATE_NOOP("Rv7Utils", "Can not save order")},
    {-10, -100002, QT_TRANSLATE_NOOP("Rv7Utils", "Can not book trade")},
    {-9, -90003, QT_TRANSLATE_NOOP("Rv7Utils", "Order quantity over max allowed quantity")},
    {-9, kAnyMinor, QT_TRANSLATE_NOOP("Rv7Utils", "Invalid quantity")},
    {-8, kAnyMinor, QT_TRANSLATE_NOOP("Rv7Utils", "Invalid order price")},
    {-7, -71001, QT_TRANSLATE_NOOP("Rv7Utils", "Invalid symbol image")},
    {-7, kAnyMinor, QT_TRANSLATE_NOOP("Rv7Utils", "Price is not at spread level")},
    {-6, -61001, QT_TRANSLATE_NOOP("Rv7Utils", "Insufficient Margin Call")},
    {-6, -61002, QT_TRANSLATE_NOOP("Rv7Utils", "Exceed withdraw limit")},
    {-6, -61003, QT_TRANSLATE_NOOP("Rv7Utils", "Insufficient withdraw amount")},
    {-6, -61004, QT_TRANSLATE_NOOP("Rv7Utils", "Account not exist")},
    {-6, kAnyMinor, QT_TRANSLATE_NOOP("Rv7Utils", "Insufficient trading limit")},
    {-5, -51001, QT_TRANSLATE_NOOP("Rv7Utils", "Insufficient position,can not close the contract")},
    {-5, -51002, QT_TRANSLATE_NOOP("Rv7Utils", "Insufficient Hedge position,can not long hedge the contract")},
    {-5, -51003, QT_TRANSLATE_NOOP("Rv7Utils", "Insufficient Hedge position,can not short hedge the contract")},
    {-5, -51004, QT_TRANSLATE_NOOP("Rv7Utils", "Insufficient Hedge position,can not hedge the contract")},
    {-5, -51005, QT_TRANSLATE_NOOP("Rv7Utils", "Please specify Open or Close")},
    {-5, -51006, QT_TRANSLATE_NOOP("Rv7Utils", "Order exceed max lot limit")},
    {-5, kAnyMinor, QT_TRANSLATE_NOOP("Rv7Utils", "Insufficient position")},
    {-4, kAnyMinor, QT_TRANSLATE_NOOP("Rv7Utils", "Please specify quantity")},
    {-3, kAnyMinor, QT_TRANSLATE_NOOP("Rv7Utils", "Invalid Symbol")},
    {-2, -20000, QT_TRANSLATE_NOOP("Rv7Utils", "Please specify Buy or Sell")},
    {-2, -20001, QT_TRANSLATE_NOOP("Rv7Utils", "Invalid order type: only can place stop order when closing position")},
    {-2, -20002, QT_TRANSLATE_NOOP("Rv7Utils", "Please specify Open or Close")},
    {-1, -10001, QT_TRANSLATE_NOOP("Rv7Utils", "Account not specified")},
    {-1, -10002, QT_TRANSLATE_NOOP("Rv7Utils", "Can not handle current account's order, no counter party")},
    {-1, -10003, QT_TRANSLATE_NOOP("Rv7Utils", "Can not handle current account's order, no hedge counter party")},
    {1, kAnyMinor, QT_TRANSLATE_NOOP("Rv7Utils", "Order size is odd lot")},
};

// Shared by the two tables with single codes. The end pointer is one past the last row, as
// std::end gives it, so a table can grow without a count to keep in step.
QString Lookup(const CodeText *begin, const CodeText *end, int code)
{
    // The first row with the code wins, so a second row for the same code would never be reached.
    // Translating here, not when the table is built, makes the text follow the language in use at
    // the time of the call.
    for (const CodeText *p = begin; p != end; ++p)
        if (p->code == code)
            return QCoreApplication::translate("Rv7Utils", p->text);
    // An empty string means that the code is not listed. Callers can test for it and show the bare
    // number or a text of their own.
    return {};
}

} // namespace

QString GetSSMErrorMsg(int code)
{
    // For example, 12 gives "Password expired" in the current language, and 18 gives an empty
    // string.
    return Lookup(std::begin(kSessionServerTexts), std::end(kSessionServerTexts), code);
}

QString GetITSErrorMsg(int code)
{
    // For example, 136 gives "Date Invalid", while 137, just past the last row, gives an empty
    // string.
    return Lookup(std::begin(kTradingServerTexts), std::end(kTradingServerTexts), code);
}

// A row matching both codes comes before the major's general text, and with neither the result is
// empty. So (-11, -110003) gives "Client account is suspended", (-11, 5) gives "Can not do this
// operation", and (-30, 5) gives an empty string. Texts are returned as they stand in the table,
// including the %s in the one for (-37, -370001).
QString GetOrderErrorMsg(int major, int minor)
{
    // Remembers the major's general text while the search goes on; null means that no such row has
    // been met.
    const char *fallback = nullptr;
    // The whole table is scanned unless an exact match ends the search, so majors need not be
    // sorted and nothing stops at the end of a major's rows.
    for (const RejectText &r : kRejectTexts) {
        // The major is compared first because a minor counts only within its own major.
        if (r.major != major)
            continue;
        // The general row must not end the search, as a specific row may still follow it. This
        // keeps the result the same wherever the kAnyMinor row stands among its major's rows. If a
        // major had two such rows, the later one would be used.
        if (r.minor == kAnyMinor)
            fallback = r.text;
        else if (r.minor == minor)
            return QCoreApplication::translate("Rv7Utils", r.text);
    }
    // Reached when no row matched both codes. The null check is needed because a major can be
    // missing altogether, such as -13, or list only specific minors, such as -19; both give an
    // empty string. Only the text finally chosen is translated.
    return fallback ? QCoreApplication::translate("Rv7Utils", fallback) : QString();
}
