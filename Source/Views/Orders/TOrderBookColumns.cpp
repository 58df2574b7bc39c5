/*
 * Answers questions about order book columns (which exist, in what order, with which title,
 * alignment and button caption) from one constant table and a few rules beside it. Callers look a
 * row up by key and pass that row on to the title and caption functions together with a language
 * number. The rows live as long as the program, so the pointers given out need no release and can
 * be kept. Two things are decided outside the rows: the title of "SIDE" in a fund book, and right
 * alignment by key, which is read from a separate key list.
 */
#include "Source/Views/Orders/TOrderBookColumns.h"

#include "tickpanes/TPropertySetting.h"

#include <iterator>

namespace OrderBookColumns {
namespace {

using A = TAvailability;

// Key, field id, titles (English, traditional, simplified), width, right
// aligned, kind, button caption, button image, availability.
const TColumn kColumns[] = {
    {"ORDER_NO", "ROrder_No", "ORDER_NO", "訂單編號", "订单编号", 13, false, tdtString, "", oiNull, A::Always},
    {"ACCOUNT", "RAccount", "ACCOUNT", "戶口", "账户", 7, false, tdtString, "", oiNull, A::Always},
    {"ACCOUNT_NAME", "RAccount_Name", "ACCOUNT_NAME", "戶口名稱", "账户名称", 10, false, tdtString, "", oiNull, A::Always},
    {"AE_CODE", "RRunner", "AE_CODE", "經紀編號", "经纪编号", 7, false, tdtString, "", oiNull, A::Always},
    {"ACKNOWLEDGE", "RACK", "ACKNOWLEDGE", "確認", "确认", 10, false, tdtCheck, "", oiNull, A::Acknowledge},
    {"BB_Action", "RBB_Action", "BB_Action", "後台操作", "后台操作", 10, false, tdtString, "", oiNull, A::Acknowledge},
    {"USER", "RUser", "USER", "用戶", "用户", 5, false, tdtString, "", oiNull, A::Always},
    {"SYMBOL", "RSymbol", "SYMBOL", "代號", "代码", 6, false, tdtString, "", oiNull, A::Always},
    {"SYMBOL_NAME", "RSymbol_Name", "SYMBOL_NAME", "名稱", "名称", 10, false, tdtString, "", oiNull, A::PermittedOnly},
    {"SIDE", "RSide", "SIDE", "買賣", "买卖", 4, false, tdtString, "", oiNull, A::Always},
    {"QTY", "RQty", "QTY", "數量", "数量", 7, true, tdtString, "", oiNull, A::Always},
    {"PRICE", "RPrice", "PRICE", "價格", "价格", 10, true, tdtString, "", oiNull, A::Always},
    {"AMOUNT", "RAmount", "AMOUNT", "金額", "金额", 10, true, tdtString, "", oiNull, A::Always},
    {"FILL_QTY", "RFill_Qty", "FILL_QTY", "成交數量", "成交数量", 7, true, tdtString, "", oiNull, A::Always},
    {"FILL_PRICE", "RFill_Price", "FILL_PRICE", "成交價", "成交价", 10, true, tdtString, "", oiNull, A::Always},
    {"REMAIN_QTY", "RRemain", "REMAIN_QTY", "剩餘數量", "剩余数量", 7, true, tdtString, "", oiNull, A::Always},
    {"QUEU_QTY", "RQueu_Qty", "QUEU_QTY", "排隊數量", "排队数量", 7, true, tdtString, "", oiNull, A::Always},
    {"STATUS", "RStatus", "STATUS", "狀態", "状态", 5, false, tdtString, "", oiNull, A::Always},
    {"PENDING_STATUS", "RReqStatus", "PENDING_STATUS", "待處理狀態", "待处理状态", 7, false, tdtString, "", oiNull, A::Always},
    {"BOARD_LOT", "RBoard_Lot", "BOARD_LOT", "每手股數", "每手股数", 6, true, tdtString, "", oiNull, A::Always},
    {"BROKERID", "RBrokerID", "BROKERID", "經紀號", "经纪号", 6, false, tdtString, "", oiNull, A::Always},
    {"SOURCE", "ROrder_Source", "SOURCE", "來源", "来源", 5, false, tdtString, "", oiNull, A::Always},
    {"ORDER_TIME", "ROrder_Time", "ORDER_TIME", "落單時間", "下单时间", 7, false, tdtString, "", oiNull, A::Always},
    {"EXE_TIME", "REXE_Time", "EXE_TIME", "執行時間", "执行时间", 7, false, tdtString, "", oiNull, A::Always},
    {"LAST_MOD_TIME", "RLAST_MOD_TIME", "LAST_MOD_TIME", "最後修改時間", "最后修改时间", 7, false, tdtString, "", oiNull, A::Always},
    {"REMARKS(S)", "RRemark", "REMARKS(S)", "備註", "备注", 20, false, tdtString, "", oiNull, A::Always},
    {"APPROVAL_ID", "RApproval_ID", "APPROVAL_ID", "批核編號", "批核编号", 7, false, tdtString, "", oiNull, A::Always},
    {"APPROVED_LIMIT", "RAPPROVAL_LIMIT", "APPROVED_LIMIT", "批核限額", "批核限额", 10, true, tdtString, "", oiNull, A::Always},
    {"REJECT_ID", "RReject_ID", "REJECT_ID", "拒絕編號", "拒绝编号", 7, false, tdtString, "", oiNull, A::Always},
    {"LAST_USER", "RLast_User", "LAST_USER", "最後用戶", "最后用户", 10, false, tdtString, "", oiNull, A::Always},
    {"USER_NAME", "RUser_Name", "USER_NAME", "用戶名稱", "用户名称", 10, false, tdtString, "", oiNull, A::Always},
    {"CURRENCY", "RCurrency", "CURRENCY", "貨幣", "货币", 10, false, tdtString, "", oiNull, A::Always},
    {"USER_MESSAGE", "RAppReason", "USER_MESSAGE", "用戶訊息", "用户信息", 15, false, tdtString, "", oiNull, A::Always},
    {"USER_REF", "RUser_Ref", "USER_REF", "用戶參考", "用户参考", 10, false, tdtString, "", oiNull, A::Always},
    {"EXCHANGE", "REXCH", "EXCHANGE", "交易所", "交易所", 5, false, tdtString, "", oiNull, A::Always},
    {"REF_ID", "RRef_ID", "REF_ID", "參考編號", "参考编号", 10, false, tdtString, "", oiNull, A::Always},
    {"HOLD_FUND", "RHeld", "HOLD_FUND", "凍結資金", "冻结资金", 10, true, tdtString, "", oiNull, A::Always},
    {"INVESTOR_ID", "RInvestor_ID", "INVESTOR_ID", "投資者編號", "投资者编号", 10, false, tdtString, "", oiNull, A::Always},
    {"DR", "RDebit", "DR", "借", "借", 10, true, tdtString, "", oiNull, A::Always},
    {"CR", "RCredit", "CR", "貸", "贷", 10, true, tdtString, "", oiNull, A::Always},
    {"BASKET_ID", "RBASKET_ID", "BASKET_ID", "籃子編號", "篮子编号", 10, false, tdtString, "", oiNull, A::Always},
    {"WAVE_ID", "RWAVE_ID", "WAVE_ID", "批次編號", "批次编号", 10, false, tdtString, "", oiNull, A::Always},
    {"UUID", "RUUID", "UUID", "UUID", "UUID", 10, false, tdtString, "", oiNull, A::Always},
    {"XCXL", "RCCANCEL", "XCXL", "選取取消", "选取取消", 3, false, tdtCheck, "", oiNull, A::Action},
    {"CXL", "RXCANCEL", "CXL", "取消", "取消", 4, false, tdtButton, "Now", oiCancel, A::Action},
    {"XINAC", "RCINVACTIVATE", "XINAC", "選取停用", "选取停用", 3, false, tdtCheck, "", oiNull, A::Action},
    {"INAC", "RXINACTIVATE", "INAC", "停用", "停用", 4, false, tdtButton, "Now", oiInactive, A::Action},
    {"XACT", "RCACTIVATE", "XACT", "選取啟用", "选取启用", 3, false, tdtCheck, "", oiNull, A::Action},
    {"ACT", "RXACTIVATE", "ACT", "啟用", "启用", 4, false, tdtButton, "Now", oiActive, A::Action},
    {"XREVS", "RCREVS", "XREVS", "選取反向", "选取反向", 3, false, tdtCheck, "", oiNull, A::ActionReverse},
    {"REVS", "RXREVS", "REVS", "反向", "反向", 4, false, tdtButton, "Now", oiNull, A::ActionReverse},
    {"X+1S", "RCC/R+1S", "X+1S", "選取+1價位", "选取+1价位", 3, false, tdtCheck, "", oiNull, A::Action},
    {"X-1S", "RCC/R-1S", "X-1S", "選取-1價位", "选取-1价位", 3, false, tdtCheck, "", oiNull, A::Action},
    {"+1S", "RXC/R+1S", "+1S", "+1價位", "+1价位", 4, false, tdtButton, "+1", oiNull, A::Always},
    {"-1S", "RXC/R-1S", "-1S", "-1價位", "-1价位", 4, false, tdtButton, "-1", oiNull, A::Always},
    {"CHANGE", "RCHANGE", "CHANGE", "更改", "更改", 6, false, tdtButton, "Now", oiChange, A::ChangeEntitled},
    {"AVAILABLE_QTY", "RAVAILABLEQTY", "AVAILABLE_QTY", "可用數量", "可用数量", 7, true, tdtString, "", oiNull, A::Always},
    {"DEST_BROKER", "RDESTBROKER", "DEST_BROKER", "目的經紀", "目的经纪", 10, false, tdtString, "", oiNull, A::Always},
    {"Trade_No", "RTrade_No", "TRADE_NO", "成交編號", "成交编号", 13, false, tdtString, "", oiNull, A::Always},
    {"Bank", "RBank", "BANK", "銀行", "银行", 7, false, tdtString, "", oiNull, A::Always},
    {"Cash_In", "RCashIn", "CASH_IN", "存入", "存入", 7, true, tdtString, "", oiNull, A::Always},
    {"Cash_Out", "RCashOut", "CASH_OUT", "提取", "提取", 7, true, tdtString, "", oiNull, A::Always},
    {"Open/Close", "ROpenClose", "OPEN/CLOSE", "開倉/平倉", "开仓/平仓", 9, false, tdtString, "", oiNull, A::Always},
    {"Type", "RType", "TYPE", "類型", "类型", 7, false, tdtString, "", oiNull, A::Always},
    {"Open_Price", "ROpenPrice", "OPEN_PRICE", "開倉價", "开仓价", 9, true, tdtString, "", oiNull, A::Always},
    {"Gain_Price", "RGainPrice", "GAIN_PRICE", "止賺價", "止盈价", 9, true, tdtString, "", oiNull, A::Always},
    {"Loss_Price", "RLossPrice", "LOSS_PRICE", "止蝕價", "止损价", 9, true, tdtString, "", oiNull, A::Always},
    {"Counter_Party", "RCounterParty", "COUNTER_PARTY", "對手方", "对手方", 9, false, tdtString, "", oiNull, A::Always},
};

} // namespace

// The count comes from the array itself, so adding a row needs no second edit here. The caller
// walks the rows from the returned pointer up to count and must not free them.
const TColumn *Catalogue(int &count)
{
    count = int(std::size(kColumns));
    return kColumns;
}

// A plain scan that compares letter case too: "Trade_No" finds its row, while "TRADE_NO", the
// English title of the same row, gives nullptr.
const TColumn *Find(const QString &key)
{
    for (const TColumn &column : kColumns)
        if (key == QLatin1String(column.Key))
            return &column;
    // Keys can come from outside the table, so a caller has to test for nullptr before it reads a
    // field.
    return nullptr;
}

// Builds a fresh list on each call, so the caller may reorder or trim it. Moving a row in the
// table moves the column in this order as well.
QStringList StandardKeys()
{
    QStringList keys;
    for (const TColumn &column : kColumns)
        keys << QString::fromLatin1(column.Key);
    return keys;
}

// Works on its own copy of the standard order, so the table and StandardKeys are not affected.
// Both "AMOUNT" and "BOARD_LOT" must stay in the table: without "BOARD_LOT" the search below gives
// -1, which is no position to insert at.
QStringList AllColumnsKeys()
{
    QStringList keys = StandardKeys();
    // Removed before the target position is looked up, because the removal shifts what follows.
    // "AMOUNT" leaves index 12, "BOARD_LOT" slides from 19 to 18, "AMOUNT" goes in at 18 and
    // "BOARD_LOT" is back at 19; the columns after it keep their standard index.
    keys.removeOne(QStringLiteral("AMOUNT"));
    keys.insert(keys.indexOf(QStringLiteral("BOARD_LOT")), QStringLiteral("AMOUNT"));
    return keys;
}

// Repeats by key what the RightAligned flag says in the table; at present both name the same
// eighteen columns. A new numeric column has to be entered in both places, or the two answers
// differ.
const QStringList &RightAlignedKeys()
{
    // Built at the first call and shared afterwards, which is why a reference can be returned.
    static const QStringList keys{
        QStringLiteral("QTY"),           QStringLiteral("PRICE"),      QStringLiteral("FILL_QTY"),
        QStringLiteral("FILL_PRICE"),    QStringLiteral("REMAIN_QTY"), QStringLiteral("QUEU_QTY"),
        QStringLiteral("APPROVED_LIMIT"), QStringLiteral("HOLD_FUND"), QStringLiteral("DR"),
        QStringLiteral("CR"),            QStringLiteral("AMOUNT"),     QStringLiteral("BOARD_LOT"),
        QStringLiteral("AVAILABLE_QTY"), QStringLiteral("Cash_In"),    QStringLiteral("Cash_Out"),
        QStringLiteral("Open_Price"),    QStringLiteral("Gain_Price"), QStringLiteral("Loss_Price"),
    };
    return keys;
}

// Decides by key alone and does not read the row's RightAligned flag. A key that is in no list,
// including an unknown one, counts as left aligned.
bool IsRightAligned(const QString &key)
{
    // Tested ahead of the list so that these two stay left even if someone adds them to it.
    if (key == QLatin1String("REF_ID") || key == QLatin1String("USER_MESSAGE"))
        return false;
    return RightAlignedKeys().contains(key);
}

// One text serves both Chinese languages, since its two characters are written alike in the
// traditional and the simplified script.
QString FundSideTitle(int language)
{
    switch (language) {
    case 2:
    case 3: return QStringLiteral("\u5b58/\u53d6");
    default: return QStringLiteral("D/W");
    }
}

// The fund book changes the title only, not the key, so look-ups by "SIDE" go on working. For
// language 1 the "SIDE" row reads "D/W" in a fund book and "SIDE" elsewhere; other rows ignore
// fundBook.
QString Title(const TColumn &column, int language, bool fundBook)
{
    if (fundBook && qstrcmp(column.Key, "SIDE") == 0)
        return FundSideTitle(language);
    // Titles are decoded as UTF-8 because the Chinese ones are outside Latin-1; the keys are plain
    // ASCII and are read as Latin-1.
    switch (language) {
    case 2: return QString::fromUtf8(column.Traditional);
    case 3: return QString::fromUtf8(column.Simplified);
    default: return QString::fromUtf8(column.English);
    }
}

// Reads the global each time, so a language change shows at the next call. Titles already fetched
// stay as they are until the caller asks again.
int CurrentLanguage()
{
    return CurrentLangID;
}

// Only the word "Now" is translated. "+1" and "-1" read the same in each language, and the empty
// caption of text and tick columns comes back empty.
QString ButtonCaption(const TColumn &column, int language)
{
    const QString caption = QString::fromLatin1(column.Caption);
    if (caption != QLatin1String("Now"))
        return caption;
    switch (language) {
    case 2: return QStringLiteral("立即");
    case 3: return QStringLiteral("立即");
    default: return caption;
    }
}

} // namespace OrderBookColumns
