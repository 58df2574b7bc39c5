/*
 * Turns a record and a field name into the text of one grid cell, with a leading colour tag when
 * the record is a client order. Cell is the entry: with QTX set, client orders take their texts
 * from GetCellStr, and other calls go through Text, where TableA makes the base text and TableB
 * adjusts it. Texts that need a symbol's price item ask for it on the way. If the item has no data
 * yet, a watch is left on it, and its arrival is passed on through OnSymbolReceived or OnBoardLot.
 * The settings behind these choices are members filled by ReadSettings, so a changed setting has
 * no effect until that runs again.
 */
#include "Source/Views/Orders/TOrderBookCells.h"
#include "Source/Views/Orders/TOrderBookViewSettings.h"

#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Prices/TFormatter.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Core/Text/Rv7ErrorTexts.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Views/Orders/TOrderBookBaseView.h"
#include "platform/CodePage.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"

#include <QCoreApplication>
#include <QMap>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// These three are tested against OrderFlags2. Each group of flags belongs to its own field, and a
// bit tested on the wrong field still compiles.
constexpr qint32 kWorkParent = 0x10000000;
constexpr qint32 kWorkChild = 0x20000000;
constexpr qint32 kAlertOrder = 0x40000;
// Flags of tag 490.
constexpr qint32 kCashMove = 0x1;
// The stop flags are read from OrderFlags3, both on a single order and on the legs of a grouped
// one.
constexpr qint32 kStopGain = 0x80000;
constexpr qint32 kStopLoss = 0x100000;
constexpr qint32 kTrailing = 0x400000;
constexpr qint32 kTrace = 0x1000000;
// Flags of tag 40.
constexpr qint32 kMarket = 0x1;
// Has the same value as kAlertOrder but is read from OrderFlags, so the two are not
// interchangeable.
constexpr qint32 kAdjustment = 0x40000;
// Flags of tag 491.
constexpr qint32 kForceClose = 0x800;
constexpr qint32 kCutLossClose = 0x1000;

// One item can carry both watches for the same view. The separate keys let each handler take off
// its own watch and leave the other waiting.
const tolvHandlerKey kSymbolWatch(quintptr(0x5359));
const tolvHandlerKey kBoardLotWatch(quintptr(0x424c));

// The context name is part of the translation lookup, so changing it loses the translated texts.
// Without a translation Qt gives back the English text.
QString Tr(const char *text)
{
    return QCoreApplication::translate("TOrderBookCells", text);
}

QString ClientApp(const char *key)
{
    return TOrderBookViewSettings::ClientAppValue(key);
}

QString Preference(const char *key)
{
    return TOrderBookViewSettings::PreferenceValue(key);
}

// Only the first letter counts, in either case, and an empty setting is a no. Settings that are on
// by default are therefore tested for a leading N instead.
bool IsYes(const QString &text)
{
    return text.startsWith(u'Y', Qt::CaseInsensitive);
}

// The fallback stands in for empty text and for anything that is not a whole number, such as
// "2.5". A written "0" is a valid value and is kept.
int IntOr(const QString &text, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

// Null for an empty id, without an account model, or as the model answers, so callers test the
// result.
TAccount *AccountOf(const QString &id)
{
    TAccountModel *model = TAccountModel::GetInstance();
    return model && !id.isEmpty() ? model->GetAccountInfo(id) : nullptr;
}

bool HasLegs(const TtolvOrder *order)
{
    const auto *legs = order->groupSubOrderList();
    return legs && legs->Count() > 0;
}

// Null entries are dropped, so callers use each leg without a test. The list can then be empty
// even where HasLegs is true.
std::vector<TtolvOrder *> Legs(const TtolvOrder *order)
{
    std::vector<TtolvOrder *> out;
    if (const auto *legs = order->groupSubOrderList())
        for (int i = 0; i < legs->Count(); ++i)
            if (TtolvOrder *leg = legs->GetByIndex(i))
                out.push_back(leg);
    return out;
}

// Gives an empty list for an order without children and leaves out null entries, so loops over it
// need no checks.
std::vector<TtolvOrder *> WorkChildren(const TtolvOrder *order)
{
    std::vector<TtolvOrder *> out;
    if (const auto *children = order->GetChildWorkOrderList())
        for (const auto &[no, child] : *children)
            if (child)
                out.push_back(child);
    return out;
}

// The value of a name in an instruction text, ";" and ":" read as ",".
double CommandValue(const QString &command, const QString &name)
{
    // With "A=1;STOPGAIN=1.25:B=2" the separators become commas, and the name "stopgain" finds
    // 1.25. The first matching pair wins. A missing name and an unreadable number both give 0, so
    // the caller cannot tell them from a real 0.
    QString text = command;
    text.replace(u';', u',').replace(u':', u',');
    for (const QString &pair : text.split(u','))
        if (const qsizetype eq = pair.indexOf(u'='); eq > 0 && pair.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return pair.mid(eq + 1).trimmed().toDouble();
    return 0;
}

} // namespace

TOrderBookCells::TOrderBookCells(TOrderBookBaseView *view) : m_view(view)
{
    ReadSettings();
}

// The watches call back into this object through a captured pointer, so they must be taken off the
// items before it goes.
TOrderBookCells::~TOrderBookCells()
{
    Forget();
}

// Takes off the watches still waiting, then empties both lists. Emptying them matters even without
// a manager, because a symbol left in a list would not be watched again by AskPriceItem or
// AskBoardLotItem.
void TOrderBookCells::Forget()
{
    if (TsubMgr *manager = m_manager.data()) {
        for (const QString &symbol : std::as_const(PendingSymbolList))
            if (TsubItem *item = manager->FindItem(symbol))
                item->DeleteOnData(m_view, kSymbolWatch);
        for (const QString &symbol : std::as_const(BoardLotSymbolList))
            if (TsubItem *item = manager->FindItem(symbol))
                item->DeleteOnData(m_view, kBoardLotWatch);
    }
    PendingSymbolList.clear();
    BoardLotSymbolList.clear();
}

void TOrderBookCells::ReadSettings()
{
    // The pads become a count of blanks in front of the side text, so a negative setting is raised
    // to 0.
    BuyPadSpace = std::max(0, IntOr(ClientApp("ORDERBOOKBUYPADSPACE"), 0));
    SellPadSpace = std::max(0, IntOr(ClientApp("ORDERBOOKSELLPADSPACE"), 0));
    BetterPriceLabel = IsYes(ClientApp("BetterPriceLabel"));
    // On unless the setting begins with N, so a missing setting leaves it on. The same holds for
    // ChildSideSymbol below.
    CalAvgPriceByUI = !ClientApp("CalAvgPriceByUI").startsWith(u'N', Qt::CaseInsensitive);
    OpenEndShowComp = IsYes(ClientApp("OpenEndShowComp"));
    ChildSideSymbol = !ClientApp("show_exchdetail").startsWith(u'N', Qt::CaseInsensitive);
    WorkChildAccount = IsYes(Preference("ChildOrderMoreInfo"));
    RefKey = ClientApp("Show_USER_REF");
    PricePrecision = IntOr(Preference("defaultprecision"), 3);
    AmountPrecision = IntOr(Preference("AmountPrecision"), 2);
    HideZeroDecimals = !IsYes(Preference("ShowZeroDecimal"));
    Language = IntOr(Preference("Language"), 1);
    const TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    QTX = profile && profile->CustomView;
    IMode = Rv7ConnectionMode() == cmIMode;
    const QString remark = ClientApp("UpdateExchRemark");
    // A blank setting has to become "-1", which turns the rewriting off. Passed on as it is, it
    // would become the entry "[]" and select mode 1.
    SetFUpdateExchRemark(remark.trimmed().isEmpty() ? QStringLiteral("-1") : remark);
}

// --- exchange remarks

void TOrderBookCells::SetFUpdateExchRemark(const QString &setting)
{
    // Puts each entry in its own brackets: "A,B" becomes "A],[B" and then "[A],[B]", which splits
    // into the prefixes "[A]" and "[B]" as they stand at the start of a remark.
    QString text = setting;
    text.replace(u',', QStringLiteral("],["));
    ExchRemarkPrefixList.clear();
    for (const QString &entry : (u'[' + text + u']').split(u','))
        ExchRemarkPrefixList << entry.trimmed();
    ExchRemarkMode = -1;
    // The first "[-1]" or "[0]" met decides the mode and ends the search, even after ordinary
    // prefixes: "A,0" gives mode 0. Only a list with neither of them ends in mode 1.
    for (const QString &entry : std::as_const(ExchRemarkPrefixList)) {
        if (entry == QLatin1String("[-1]")) {
            ExchRemarkMode = -1;
            break;
        }
        if (entry == QLatin1String("[0]")) {
            ExchRemarkMode = 0;
            break;
        }
        ExchRemarkMode = 1;
    }
}

// Mode 0 cuts any bracketed prefix, mode 1 only a listed one, and mode -1 none. With "[A]late",
// mode 0 gives "late", and mode 1 does so only if "[A]" is in the list. In mode 0 a remark without
// a closing bracket returns true but leaves out untouched, so the caller also checks that out is
// not empty.
bool TOrderBookCells::NeedUpdateExchRemark(const QString &remark, QString &out) const
{
    if (ExchRemarkMode == 0) {
        if (const qsizetype end = remark.indexOf(u']'); end >= 0)
            out = remark.mid(end + 1);
        return true;
    }
    if (ExchRemarkMode == 1)
        for (const QString &prefix : ExchRemarkPrefixList)
            if (!prefix.isEmpty() && remark.startsWith(prefix)) {
                out = remark.mid(prefix.size());
                return true;
            }
    return false;
}

// Each remark is followed by a comma, the last one too, so that the results of several orders can
// be joined directly. UpdateExchRemarkByExch removes the final comma.
QString TOrderBookCells::GetOrderExchRemark(TtolvOrder *order) const
{
    QString result;
    if (!order)
        return result;
    if (const auto *subs = order->exchOrderList())
        for (const auto &[no, sub] : *subs) {
            // The order's own entry in its list is passed over, so its remark is not added to
            // itself.
            if (!sub || sub == order)
                continue;
            const QString remark = TOLVHttpDecode(sub->Remark).trimmed();
            QString out;
            if (remark.startsWith(u'[') && NeedUpdateExchRemark(remark, out) && !out.isEmpty())
                result += out + u',';
        }
    return result;
}

QString TOrderBookCells::UpdateExchRemarkByExch(TtolvOrder *order) const
{
    if (ExchRemarkMode == -1 || !order)
        return {};
    QString result;
    if (isWorkParentOrder(order)) {
        // The parent's row gathers its work children's remarks. A parent
        // whose basket names no row of the view stands for itself.
        TtolvOrder *parent = RowOrder ? RowOrder(order->BasketID) : nullptr;
        if (!parent)
            parent = order;
        for (TtolvOrder *child : WorkChildren(parent))
            result += GetOrderExchRemark(child);
    } else {
        result = GetOrderExchRemark(order);
    }
    // Drops the comma left by the last remark: "a,b," becomes "a,b". On an empty result this does
    // nothing.
    result.chop(1);
    return result;
}

// --- price items

bool TOrderBookCells::HoldsData(const TsubItem *item)
{
    // Accepts null and answers false, so callers can pass on what AskPriceItem returned without a
    // test of their own.
    return item && (item->State == 1 || item->State == 3);
}

// Gives the current manager and notices when it has been replaced. Code that adds watches gets the
// manager from here, so that the pending lists always belong to the manager in m_manager.
TsubMgr *TOrderBookCells::Manager()
{
    TsubMgr *manager = TsubMgr::last();
    if (manager != m_manager.data()) {
        // Watches on another manager's items end with it.
        Forget();
        // Set only after Forget, which looks up the watched items through the old value.
        m_manager = manager;
    }
    return manager;
}

// Returns the symbol's item whether or not its data have come, so the caller tests it with
// HoldsData. While data are missing, the pending list keeps it to one watch per symbol, however
// often the cell is drawn. Some callers drop the result and call this only for the watch.
TsubItem *TOrderBookCells::AskPriceItem(const QString &symbol)
{
    TsubMgr *manager = symbol.isEmpty() ? nullptr : Manager();
    TsubItem *item = manager ? manager->SymbolOfStatic(symbol) : nullptr;
    if (item && !HoldsData(item) && !PendingSymbolList.contains(symbol)) {
        PendingSymbolList << symbol;
        item->AddOnData(static_cast<QObject *>(m_view), [this](TsubItem *s) { SymbolReceived(s); }, kSymbolWatch);
    }
    return item;
}

// Works as AskPriceItem does, but with its own list and key, so a symbol can wait for its board
// lot and for its other data at the same time.
TsubItem *TOrderBookCells::AskBoardLotItem(const QString &symbol)
{
    TsubMgr *manager = symbol.isEmpty() ? nullptr : Manager();
    TsubItem *item = manager ? manager->SymbolOfStatic(symbol) : nullptr;
    if (item && !HoldsData(item) && !BoardLotSymbolList.contains(symbol)) {
        BoardLotSymbolList << symbol;
        item->AddOnData(static_cast<QObject *>(m_view), [this](TsubItem *s) { BoardLotReceived(s); }, kBoardLotWatch);
    }
    return item;
}

// The watch and the pending entry go before the callback runs. The watch thus serves once, and a
// redraw started by the callback can ask for the symbol afresh.
void TOrderBookCells::SymbolReceived(TsubItem *item)
{
    if (!item)
        return;
    item->DeleteOnData(m_view, kSymbolWatch);
    PendingSymbolList.removeAll(item->Key());
    if (OnSymbolReceived)
        OnSymbolReceived(item);
}

void TOrderBookCells::BoardLotReceived(TsubItem *item)
{
    if (!item)
        return;
    item->DeleteOnData(m_view, kBoardLotWatch);
    BoardLotSymbolList.removeAll(item->Key());
    if (OnBoardLot)
        OnBoardLot(item);
}

// Empty until the item's data arrive, with a watch left behind by AskPriceItem. Languages 3 and 2
// read their names through code pages 936 (Simplified Chinese) and 950 (Traditional Chinese), and
// other languages take value 10. If the chosen name is blank, value 21 is used instead.
QString TOrderBookCells::SymbolName(const QString &symbol)
{
    TsubItem *item = AskPriceItem(symbol);
    if (!HoldsData(item))
        return {};
    QString name;
    if (Language == 3)
        name = DeCodeChinese(platform::FromUnicode(item->getValue(505)), 936);
    else if (Language == 2)
        name = DeCodeChinese(platform::FromUnicode(item->getValue(36)), 950);
    else
        name = item->getValue(10);
    if (name.trimmed().isEmpty())
        name = item->getValue(21);
    return name.trimmed();
}

// --- cells

QString TOrderBookCells::Cell(TPublishedRecord *record, const QString &field)
{
    // The record class is checked before the cast, and order stays null for exchange orders and
    // trades. Those get no colour tag.
    auto *order = record && record->recordClass() == TRecordClass::ClientOrder ? static_cast<TtolvOrder *>(record)
                                                                                 : nullptr;
    if (order && QTX)
        return DisplayQTXOrder(order, field);
    const QString text = Text(record, field);
    // The name is remembered by order number without the colour tag, just as Text gave it.
    if (order && field.compare(QLatin1String("RAccount_Name"), Qt::CaseInsensitive) == 0)
        DrawnAccountNames.insert(order->TolvOrderNo, text);
    // The tag has to come first, because the cell delegate reads a colour only from the beginning
    // of the text.
    return order ? GetColorString(order) + text : text;
}

QString TOrderBookCells::DisplayQTXOrder(TtolvOrder *order, const QString &field)
{
    return GetColorString(order) + GetCellStr(order, field);
}

QString TOrderBookCells::Text(TPublishedRecord *record, const QString &field)
{
    if (!record || field.isEmpty())
        return {};
    auto *order = record->recordClass() == TRecordClass::ClientOrder ? static_cast<TtolvOrder *>(record) : nullptr;
    // TableB changes the text TableA made, so the order of the two calls matters. The decoding
    // comes last, which means TableB sees these four fields still encoded.
    QString text = TableA(record, field, order);
    TableB(record, field, order, text);
    if (field == QLatin1String("RUser_Ref") || field == QLatin1String("RRemark") ||
        field == QLatin1String("RAppReason") || field == QLatin1String("RRef_ID"))
        text = TOLVHttpDecode(text);
    return text;
}

// Blank when nothing is filled. When the average is not calculated here, a published average below
// 1e-6 in size counts as missing and is blank too, instead of showing as a zero price.
QString TOrderBookCells::FillPriceText(TtolvOrder *order, const QString &field)
{
    if (order->FillQty == 0)
        return {};
    if (!CalAvgPriceByUI && std::fabs(double(order->AvgPrice)) < 1e-6)
        return {};
    return m_view->Formatter()->OrderFormat(order, field);
}

QString TOrderBookCells::TableA(TPublishedRecord *record, const QString &field, TtolvOrder *order)
{
    TFormatter *formatter = m_view->Formatter();
    if (order) {
        // In IMode the name comes from the record itself. Otherwise it comes from the user's
        // profile, and the cell stays empty if there is no such profile.
        if (field == QLatin1String("RUser_Name")) {
            if (IMode)
                return formatter->OrderFormat(record, field);
            TUserProfileList *users = TUserProfileList::GetInstance();
            if (users && users->GetIsExistUserProfile(order->User))
                if (TUserProfile *user = users->GetUserProfile(order->User))
                    return user->FullName;
            return {};
        }
        if (field == QLatin1String("RAccount_Name"))
            return m_view->getAcctName(order, QStringLiteral("RAccount"));
        // The order publishes no name of its own: the name comes from the
        // symbol's price item, the same text the name rewrite puts in once
        // a late item's data arrive, so a redrawn row keeps it.
        if (field == QLatin1String("RSymbol_Name"))
            return SymbolName(order->Symbol);
        if (field == QLatin1String("RFill_Qty"))
            return order->FillQty == 0 ? QString() : formatter->OrderFormat(record, field);
        if (field == QLatin1String("RFill_Price"))
            return FillPriceText(order, field);
        if (field == QLatin1String("RReqStatus"))
            return m_view->getPendingStatus(order, field);
        if (field == QLatin1String("RPrice")) {
            const QString text = formatter->OrderFormat(record, field);
            // The star marks a fill better than the order's own price. It needs the setting, some
            // filled quantity and checkBetterPrice to agree.
            if (BetterPriceLabel && order->FillQty > 0 && checkBetterPrice(order))
                return QStringLiteral("* ") + text;
            return text;
        }
        if (field == QLatin1String("RDebit") || field == QLatin1String("RCredit"))
            return m_view->getDebitOrCredit(order, field);
        // Quantity is widened before the multiplication, so the product is worked out in long
        // double and rounded only when formatted.
        if (field == QLatin1String("RAmount"))
            return formatter->FloatFormat(AmountPrecision, false, (long double)(order->Quantity) * order->Price);
    }
    return formatter->OrderFormat(record, field);
}

// Sets buys and sells apart by leading blanks: with a sell pad of 4, "SELL" starts four blanks in.
// Any side other than 0 or 1 keeps its text unchanged.
QString TOrderBookCells::SideText(int side, const QString &text) const
{
    if (side == 0)
        return QString(BuyPadSpace, u' ') + text;
    if (side == 1)
        return QString(SellPadSpace, u' ') + text;
    return text;
}

void TOrderBookCells::TableB(TPublishedRecord *record, const QString &field, TtolvOrder *order, QString &text)
{
    const TRecordClass kind = record->recordClass();
    const bool child = kind == TRecordClass::ExchangeOrder || kind == TRecordClass::Trade ||
                       kind == TRecordClass::ManualTrade;
    // For a child record exactly one of sub and trade is set, which is why the side rule can read
    // trade->Side whenever sub is null.
    auto *sub = kind == TRecordClass::ExchangeOrder ? static_cast<TexchOrder *>(record) : nullptr;
    auto *trade = kind == TRecordClass::Trade || kind == TRecordClass::ManualTrade ? static_cast<TtolvTrade *>(record)
                                                                                    : nullptr;
    if (field == QLatin1String("RSide")) {
        if (order)
            text = SideText(order->Side, text);
        else if (child)
            text = ChildSideSymbol ? SideText(sub ? sub->Side : trade->Side, text) : QString();
    }
    if (field == QLatin1String("RRemark") && order) {
        // Work children are left out because their parent's row gathers their remarks. The
        // gathered text is closed by a semicolon, so "note" with "a,b" becomes "notea,b;".
        if (ExchRemarkMode != -1 && !isWorkChildOrder(order)) {
            const QString remarks = UpdateExchRemarkByExch(order);
            if (!remarks.isEmpty())
                text = text.trimmed() + remarks + u';';
        }
        const bool named = (order->OrderFlags & 0x800) || (order->OrderFlags2 & 0x100000) ||
                           (order->OrderFlags & 0x100000) ||
                           ((order->OrderFlags2 & 0x8000000) && !order->AlgoCommand.isEmpty());
        // The returned item is not used. The call is made for the watch, so that OnSymbolReceived
        // is told when the symbol's data arrive.
        if (named && !order->Symbol.isEmpty())
            AskPriceItem(order->Symbol);
    }
    if (field == QLatin1String("RSymbol") && child && !ChildSideSymbol)
        text.clear();
    if (field == QLatin1String("RRunner") && child)
        text.clear();
    if (order && field == QLatin1String("RLAST_MOD_TIME")) {
        // Keeps the part from the first blank on, the blank included, so a date and time shows
        // only its time. Text without a blank stays whole.
        if (const qsizetype blank = text.indexOf(u' '); blank >= 0)
            text = text.mid(blank);
    }
    if (order && field == QLatin1String("RRef_ID") && !RefKey.isEmpty() && order->OrderSource == QLatin1String("B")) {
        const qsizetype at = text.indexOf(RefKey);
        if (at < 0) {
            text.clear();
        } else {
            const qsizetype from = at + 3;
            const qsizetype comma = text.indexOf(u',', from);
            text = from >= text.size() ? QString() : text.mid(from, comma < 0 ? -1 : comma - from);
        }
    }
    if (order && field == QLatin1String("RStatus"))
        text = order->GetDisplayStatusMessage(OpenEndShowComp);
    if (order && field == QLatin1String("RBoard_Lot")) {
        // Until the item holds data the cell keeps TableA's text. The watch then reports through
        // OnBoardLot, and a redraw after that finds the value.
        TsubItem *item = AskBoardLotItem(order->Symbol);
        if (HoldsData(item))
            text = m_view->Formatter()->IntegerFormat(item->getValue(24).trimmed());
    }
    // As with the remark, the item is asked for only to leave a watch on a symbol without data.
    // The price text itself is not touched here.
    if (field == QLatin1String("RPrice") || field == QLatin1String("RFill_Price")) {
        if (order || sub)
            AskPriceItem(order ? order->Symbol : sub->Symbol);
        else if (trade)
            AskPriceItem(trade->Symbol);
    }
    if (field == QLatin1String("RQueu_Qty") && sub && sub->Symbol.contains(u'/'))
        AskPriceItem(sub->Symbol);
    // A cash move carries its amount in Price and its direction in Side: 1 fills the cash-in
    // column and 0 the cash-out column.
    if (order && (order->OrderFlags3 & kCashMove)) {
        if ((field == QLatin1String("RCashIn") && order->Side == 1) ||
            (field == QLatin1String("RCashOut") && order->Side == 0))
            text = m_view->Formatter()->FloatFormat(2, false, order->Price).trimmed();
    }
    // Stands last so that it also clears what the rules above wrote, such as the blanks padded in
    // front of a side.
    if (order && isWorkChildOrder(order) && !WorkChildAccount &&
        (field == QLatin1String("RSymbol") || field == QLatin1String("RAccount") ||
         field == QLatin1String("RAccount_Name") || field == QLatin1String("RSide")))
        text.clear();
}

// --- the edition's texts

QString TOrderBookCells::AccountNameQTX(TtolvOrder *order)
{
    TAccount *account = AccountOf(order->Account);
    if (!account) {
        if (!PendingAcctList.contains(order->Account))
            PendingAcctList << order->Account;
        return {};
    }
    if (account->AcctType == 0)
        return account->DisplayAcctName;
    TUserProfileList *users = TUserProfileList::GetInstance();
    if (users && users->GetIsExistUserProfile(account->UserId) && users->GetIsLoadedUser(account->UserId))
        if (TUserProfile *user = users->GetUserProfile(account->UserId))
            return user->FullName;
    if (!PendingUserList.contains(account->UserId))
        PendingUserList << account->UserId;
    return {};
}

// Field names are compared without regard to case here. An unknown field gives an empty text, and
// so does a null order.
QString TOrderBookCells::GetCellStr(TtolvOrder *order, const QString &field)
{
    if (!order)
        return {};
    TFormatter *formatter = m_view->Formatter();
    const auto is = [&field](const char *name) { return field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    const auto average = [&](double value) {
        return formatter->FloatAllianFormat(PricePrecision, false, value, 3).trimmed();
    };
    const auto money = [&](long double value) { return formatter->FloatAllianFormat(2, false, value, 3).trimmed(); };
    const bool cash = order->OrderFlags3 & kCashMove;
    const bool adjust = order->OrderFlags & kAdjustment;
    TAccount *account = AccountOf(order->Account);
    // True only when the account was found, so the branches under member can use account without
    // another test.
    const bool member = account && account->AcctType != 0;

    if (is("ROrder_No"))
        return order->TolvOrderNo;
    if (is("RAccount"))
        return member ? account->UserId : order->Account;
    if (is("RAccount_Name"))
        return AccountNameQTX(order);
    if (is("RSymbol"))
        return order->Symbol;
    if (is("RSymbol_Name"))
        return SymbolName(order->Symbol);
    if (is("RSide")) {
        if (cash)
            return order->Side == 0 ? Tr("Withdraw") : order->Side == 1 ? Tr("Deposit") : QString();
        if (order->Side == 0)
            return QString(BuyPadSpace, u' ') + QStringLiteral("BUY");
        if (order->Side == 1)
            return QString(SellPadSpace, u' ') + QStringLiteral("SELL");
        return {};
    }
    if (is("RQty"))
        return formatter->IntegerFormat(order->Quantity);
    if (is("RPrice"))
        return formatter->FloatFormat(PricePrecision, false, order->Price);
    // The filled quantity appears only at status 3, so a part-filled order shows a blank here.
    if (is("RFill_Qty"))
        return order->Status == 3 ? formatter->IntegerFormat(order->FillQty) : QString();
    if (is("RFill_Price")) {
        if (!HasLegs(order))
            return order->Status == 3 ? average(order->FillPrice) : QString();
        // Sorts the legs into open, gain and loss, keeping the first of each kind. A leg with both
        // stop flags counts as gain, and one with neither as open. The result reads "Open:x
        // Close:y". Until the open leg has status 3 the cell is empty, whatever the closing legs
        // say.
        TtolvOrder *open = nullptr, *gain = nullptr, *loss = nullptr;
        for (TtolvOrder *leg : Legs(order)) {
            if (leg->OrderFlags3 & kStopGain)
                gain = gain ? gain : leg;
            else if (leg->OrderFlags3 & kStopLoss)
                loss = loss ? loss : leg;
            else
                open = open ? open : leg;
        }
        if (!open || open->Status != 3)
            return {};
        QString text = Tr("Open") + u':' + average(open->FillPrice);
        if (gain && gain->Status == 3)
            text += u' ' + Tr("Close") + u':' + average(gain->FillPrice);
        if (loss && loss->Status == 3)
            text += u' ' + Tr("Close") + u':' + average(loss->FillPrice);
        return text;
    }
    if (is("RRemain"))
        return formatter->IntegerFormat(order->GetRemainingQty());
    if (is("ROpenClose")) {
        // The two flags are tested before OpenClose, so a forced or cut-loss close shows as such
        // even when OpenClose says only 2.
        if (order->OrderFlags4 & kForceClose)
            return Tr("Force Close");
        if (order->OrderFlags4 & kCutLossClose)
            return Tr("Cut Loss Close");
        switch (order->OpenClose) {
        case 1: return Tr("Open");
        case 2: return Tr("Close");
        case 3: return Tr("Force Close");
        default: return {};
        }
    }
    if (is("RType")) {
        const auto cashText = [&] {
            if (adjust)
                return order->Side == 1 ? Tr("Cash Adjustment(+)") : Tr("Cash Adjustment(-)");
            return order->Side == 1 ? Tr("Cash In") : Tr("Cash Out");
        };
        // The tests run from the special to the general and the first match gives the text.
        // Account type comes first, then legs, then the order's own flags, with the limit order as
        // what remains.
        if (member) {
            if (cash)
                return cashText();
            if (adjust)
                return Tr("Position Adjustment");
            return account->AcctType == 2 ? Tr("Hedge Order") : Tr("Accepted Order");
        }
        if (HasLegs(order)) {
            for (TtolvOrder *leg : Legs(order))
                if (leg->OrderFlags3 & kTrailing)
                    return Tr("Trail Stop");
            return Tr("Stop Order");
        }
        const qint32 flags = order->OrderFlags3;
        // Trailing is tested before the plain stops because a trailing order also carries a gain
        // or loss flag, and would otherwise read as "Stop Gain" or "Stop Loss". With neither flag
        // it goes on to the tests below.
        if (flags & kTrailing) {
            if (flags & kStopGain)
                return Tr("Trail Gain");
            if (flags & kStopLoss)
                return Tr("Trail Loss");
        }
        if (flags & kStopGain)
            return Tr("Stop Gain");
        if (flags & kStopLoss)
            return Tr("Stop Loss");
        if (flags & kTrace)
            return Tr("Trace Order");
        if (order->OrderFlags & kMarket)
            return Tr("Market Order");
        if (cash)
            return cashText();
        return adjust ? Tr("Position Adjustment") : Tr("Limit Order");
    }
    if (is("RStatus"))
        return order->GetDisplayStatusMessage(OpenEndShowComp);
    if (is("RRemark")) {
        QString text = TOLVHttpDecode(order->GetRemark());
        // Adds a note to adjustments on accounts of a non-zero type. Types 2, 5 and 6 have a note
        // for one kind only, position for 2 and cash for 5 and 6, so the other kind leaves note
        // empty and adds nothing.
        if (adjust && member) {
            QString note;
            switch (account->AcctType) {
            case 2:
                if (!cash)
                    note = Tr("Adjust hedge account position");
                break;
            case 3: note = cash ? Tr("Adjust trading account cash") : Tr("Adjust trading account position"); break;
            case 5:
            case 6:
                if (cash)
                    note = Tr("Adjust trading account cash");
                break;
            case 8: note = cash ? Tr("Adjust senior member cash") : Tr("Adjust senior member position"); break;
            default: break;
            }
            if (!note.isEmpty())
                text += note + u';';
        }
        if (order->Value39 != 2)
            text += GetOrderErrorMsg(order->Value39, order->Value464);
        return text;
    }
    if (is("ROrder_Time"))
        return order->OrderTime;
    if (is("ROrder_Date"))
        return order->OrderDate;
    if (is("REXE_Time"))
        return order->statusNumber() == 3 ? order->ExeTime : QString();
    if (is("RTrade_No"))
        return order->TradeNo;
    if (is("RBank")) {
        QString text = order->BankAcctId;
        // The bank's id is replaced by its name only if the account is known and lists that bank.
        // Otherwise the id itself is shown.
        if (!text.isEmpty() && account)
            if (TBankInfo *bank = account->GetBankList().GetItem(text))
                text = bank->BankName;
        return text;
    }
    if (is("RCashIn"))
        return cash && order->Side == 1 ? money(order->Price) : QString();
    if (is("RCashOut"))
        return cash && order->Side == 0 ? money(order->Price) : QString();
    // The first leg with neither stop flag is the opening one, and its order price is shown
    // whatever its status. An order without legs gives an empty cell.
    if (is("ROpenPrice")) {
        for (TtolvOrder *leg : Legs(order))
            if (!(leg->OrderFlags3 & (kStopGain | kStopLoss)))
                return formatter->FloatFormat(PricePrecision, false, leg->Price);
        return {};
    }
    if (is("RGainPrice") || is("RLossPrice")) {
        const qint32 flag = is("RGainPrice") ? kStopGain : kStopLoss;
        const QString name = flag == kStopGain ? QStringLiteral("STOPGAIN") : QStringLiteral("STOPLOSS");
        if (!HasLegs(order))
            return (order->OrderFlags3 & flag) && order->Status != 4 ? money(order->Price) : QString();
        // Takes the first leg of the wanted kind that is not cancelled (status 4). A trailing
        // leg's level is read from its instruction text: "STOPGAIN=15" shows 15, whatever its
        // Price is. Other legs show their Price.
        for (TtolvOrder *leg : Legs(order))
            if ((leg->OrderFlags3 & flag) && leg->Status != 4)
                return money((leg->OrderFlags3 & kTrailing) ? CommandValue(leg->AlgoCommand, name) : double(leg->Price));
        return {};
    }
    if (is("ROrder_Source"))
        return order->GetOrderSource();
    if (is("RCounterParty"))
        return order->CounterParty;
    return {};
}

// --- colours

void TOrderBookCells::SetRowColors(const QString &text)
{
    // Gives all states the same text, which is the case GetColorString answers early. An empty
    // text removes the colouring.
    RowColors.fill(text);
}

QString TOrderBookCells::GetColorString(TtolvOrder *order) const
{
    QString text;
    if (!order)
        return text;
    const int status = order->statusNumber();
    // One colour text for every state (as a scheme sets them): any rule
    // that applies gives it, and the status or side rule nearly always does.
    const QString &first = RowColors[0];
    // With one colour for all, the order of the rules no longer matters, only whether one applies.
    // The range repeats the cases of the switch below (-1 to 8 without 6), so a case added there
    // must be added here too. Orders that match neither status nor side go on to the full rules.
    if (std::all_of(RowColors.begin(), RowColors.end(), [&](const QString &c) { return c == first; })) {
        if (first.isEmpty())
            return text;
        if ((status >= -1 && status <= 8 && status != 6) || order->Side == 0 || order->Side == 1)
            return QStringLiteral("<Color=%1>").arg(first);
    }
    // Each call replaces the text, so the last rule that applies wins, while a state without a
    // colour leaves the earlier one standing. A cancelled buy with a partial fill goes through
    // rsCanc, rsPartCanc and rsBuy, and takes the buy colour if one is set. Moving a rule changes
    // which colour is seen.
    const auto apply = [&](TRowState state) {
        if (!RowColors[state].isEmpty())
            text = QStringLiteral("<Color=%1>").arg(RowColors[state]);
    };
    switch (status) {
    case -1: apply(rsReje); break;
    case 0: apply(rsNull); break;
    case 1: apply(rsPend); break;
    case 2: apply(rsPart); break;
    case 3: apply(rsComp); break;
    case 4: apply(rsCanc); break;
    case 5: apply(rsInac); break;
    case 7: apply(rsConf); break;
    case 8: apply(rsQueu); break;
    default: break;
    }
    if (status == 4 && order->FillQty > 0)
        apply(rsPartCanc);
    if (status == 2 && order->CalculateQueuQty() == 0)
        apply(rsPartNotQueued);
    if (order->Side == 0)
        apply(rsBuy);
    else if (order->Side == 1)
        apply(rsSell);
    // When both states share a colour the remark need not be read for a single order, as the
    // result would look the same.
    const bool over50Differs = RowColors[rsInacOver50] != RowColors[rsInac];
    int level = 0;
    if (isInacWorkParentOrder(order, &level))
        apply(over50Differs && level == 2 ? rsInacOver50 : rsInac);
    if (status == 5 && over50Differs && isBSWarningOver50(order))
        apply(rsInacOver50);
    if (order->GetDisplayStatusNumber(OpenEndShowComp) == 14)
        apply(rsDone);
    // Last of the rules, so when rsUnmanage has a colour it covers all the others.
    if (isUnmanageOrder(order))
        apply(rsUnmanage);
    return text;
}

// --- tests

bool TOrderBookCells::isWorkChildOrder(const TtolvOrder *order)
{
    return order && (order->OrderFlags2 & kWorkChild);
}

bool TOrderBookCells::isWorkParentOrder(const TtolvOrder *order)
{
    return order && (order->OrderFlags2 & kWorkParent);
}

bool TOrderBookCells::isAlertOrder(const TtolvOrder *order)
{
    return order && (order->OrderFlags2 & kAlertOrder);
}

// A work parent counts as soon as one of its children has ProgressFlags 4, even if its own value
// differs.
bool TOrderBookCells::isUnmanageOrder(const TtolvOrder *order)
{
    if (!order)
        return false;
    if (order->ProgressFlags == 4)
        return true;
    if (isWorkParentOrder(order))
        for (TtolvOrder *child : WorkChildren(order))
            if (child->ProgressFlags == 4)
                return true;
    return false;
}

// True when a work parent has a child with status 5. The optional level tells more: 0 for none, 1
// for at least one such child, 2 when one of them also passes isBSWarningOver50. Without level the
// search stops at the first such child, and no remark is read.
bool TOrderBookCells::isInacWorkParentOrder(const TtolvOrder *order, int *level)
{
    if (level)
        *level = 0;
    if (!isWorkParentOrder(order))
        return false;
    bool found = false;
    for (TtolvOrder *child : WorkChildren(order)) {
        if (child->Status != 5)
            continue;
        found = true;
        if (!level)
            break;
        *level = 1;
        if (isBSWarningOver50(child)) {
            *level = 2;
            break;
        }
    }
    if (found && level && *level == 0)
        *level = 1;
    return found;
}

bool TOrderBookCells::isBSWarningOver50(const TtolvOrder *order)
{
    if (!order)
        return false;
    // The remark is examined only for these codes, 0 included. Any other code answers false,
    // whatever the remark says.
    switch (order->Value464) {
    case -80001:
    case -80002:
    case -80003:
    case -80004:
    case 0: return checkWarningData(order);
    default: return false;
    }
}

// Reads the percentage out of the remark: "Price is over market by 62.5%" gives 62.5 and so true,
// while exactly 50 gives false. The phrases are matched letter for letter, so a differently worded
// remark answers false.
bool TOrderBookCells::checkWarningData(const TtolvOrder *order)
{
    if (!order)
        return false;
    const QString remark = TOLVHttpDecode(order->Remark);
    QString phrase = QStringLiteral("is over market by");
    qsizetype at = remark.indexOf(phrase);
    if (at < 0) {
        phrase = QStringLiteral("is below market by");
        at = remark.indexOf(phrase);
    }
    if (at < 0)
        return false;
    const QString tail = remark.mid(at);
    // The tail begins with the phrase, so the first "by" found is the phrase's own and the number
    // lies between it and the percent sign.
    const qsizetype by = tail.indexOf(QLatin1String("by"));
    const qsizetype percent = tail.indexOf(u'%');
    if (by < 0 || percent < by + 2)
        return false;
    QString number = tail.mid(by + 2, percent - by - 2).trimmed();
    if (number.size() > 4)
        number.remove(u',');
    bool ok = false;
    double value = number.toDouble(&ok);
    if (!ok)
        value = 0;
    return value > 50;
}

// A buy is better when filled below its price, a sell when filled above it: a buy at 10.00 with an
// average of 9.98 differs by 0.02 and counts. The small threshold keeps rounding noise between
// equal prices from counting, and other sides never do.
bool TOrderBookCells::checkBetterPrice(const TtolvOrder *order)
{
    constexpr long double kThreshold = 1e-8L;
    if (!order)
        return false;
    const long double average = order->getAveragePrice();
    if (order->Side == 0)
        return order->Price - average > kThreshold;
    if (order->Side == 1)
        return average - order->Price > kThreshold;
    return false;
}

// Lists an order's fills by symbol and price, or those of all its work children for a work parent.
// Only trades with status 3 count. Without any, the result is empty, with no account line either.
QString TOrderBookCells::GetAllTradeSta(TtolvOrder *order, const TFormatter &formatter, int pricePrecision)
{
    if (!order)
        return {};
    struct TFill {
        double Price = 0;
        qint64 Quantity = 0;
    };
    QStringList symbols;
    QHash<QString, QMap<QString, TFill>> bySymbol;
    std::vector<TtolvOrder *> scanned;
    if (isWorkParentOrder(order))
        scanned = WorkChildren(order);
    else
        scanned.push_back(order);
    for (TtolvOrder *one : scanned) {
        const auto *subs = one->exchOrderList();
        if (!subs)
            continue;
        for (const auto &[no, sub] : *subs) {
            if (!sub || !sub->tradeList())
                continue;
            for (const auto &[tradeNo, trade] : *sub->tradeList()) {
                if (!trade || trade->Status != 3)
                    continue;
                // The list keeps the symbols in the order they were first met, which the hash
                // alone would not.
                if (!bySymbol.contains(trade->Symbol))
                    symbols << trade->Symbol;
                auto &prices = bySymbol[trade->Symbol];
                // Prices are grouped by their text at five decimals, so tiny differences between
                // doubles do not split a group. Fills of 300 and 200 at 12.5 share the key
                // "12.50000" and become one line of 500.
                const QString key = QString::asprintf("%.5f", double(trade->FillPrice));
                auto it = prices.find(key);
                if (it == prices.end())
                    prices.insert(key, {double(trade->FillPrice), trade->FillQty});
                else
                    it->Quantity += trade->FillQty;
            }
        }
    }
    QString text;
    for (const QString &symbol : std::as_const(symbols)) {
        text += symbol + QStringLiteral("\r\n");
        const auto &prices = bySymbol[symbol];
        for (auto it = prices.cbegin(); it != prices.cend(); ++it)
            text += QStringLiteral("%1 @ %2\r\n")
                        .arg(formatter.DisplayFloatFormat(symbol, pricePrecision, it->Price, false, -1, false),
                             formatter.IntegerFormat(it->Quantity));
        text += QStringLiteral("\r\n");
    }
    if (!text.isEmpty())
        text = order->Account + QStringLiteral("\r\n") + text;
    return text;
}
