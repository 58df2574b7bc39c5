/*
 * Moves data between the order entry window and four outside forms: opening parameters, copied
 * orders, an order being amended, and saved layout bytes. CopyOrder and CopyChangeOrder both hand
 * the type and price work to CopyOrderType, which reads plain levels from order prices and
 * trailing or trace levels from the instruction text through InstructionValues. CopyChangeOrder
 * comes before GetChangeOrder: the first fills and locks the window, the second reads the edited
 * values back into an order. All state lives in the window, whose mode fields decide which later
 * calls still act.
 */
#include "Source/Views/Orders/TQTXEntryFill.h"

#include "Source/Views/Orders/TQTXOrderTypeNames.h"
#include "Source/Views/Orders/TRv7QTXEntryFrm.h"

#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Accounts/TVedizErezozi.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Views/Account/TAccountEdit.h"
#include "Source/Views/Account/TSymbolHistoryEdit.h"
#include "Source/Views/Orders/TPriceEntryEdit.h"
#include "Source/Views/Orders/TQuantityEdit.h"
#include "Source/Views/Orders/TRV7OrderTypesComboBox.h"
#include "Source/Views/TFormChild.h"
#include "platform/CommaText.h"
#include "platform/NumberParse.h"
#include "tolvlib/TElHashList.h"

#include "ui_TRv7QTXEntryFrm.h"

#include <QCoreApplication>

#include <cmath>

namespace {

using namespace qtxentry;

// Flag word 490 of a linked order's legs.
constexpr qint32 kNotCopied = 0x1;
// The four marks below are the bits that TQTXLinkedOrders sets as plain numbers when it builds
// legs and trace orders (0x80000, 0x100000, 0x400000, 0x1000000). A change on one side must be
// made on the other, or a sent order no longer copies back as the same type.
constexpr qint32 kGainLeg = 0x80000;
constexpr qint32 kLossLeg = 0x100000;
constexpr qint32 kTrailingLeg = 0x400000;
constexpr qint32 kTraceOrder = 0x1000000;
// Flag word 40.
constexpr qint32 kMarketOrder = 0x1;
constexpr qint32 kTypeNotCopied = 0x40000;

// The translation context is the window's class name, so these texts are looked up among the
// window's own strings.
QString Tr(const char *text)
{
    return QCoreApplication::translate("TRv7QTXEntryFrm", text);
}

// Without a session nothing is entitled, so CopyOrderType then leaves a stop group uncopied.
bool QTXEntryFillEntitled(const char *name)
{
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    return session && session->CheckEntitlement(QString::fromLatin1(name));
}

// What out holds after a failed read is not relied on: callers test the result and put 0 in its
// place or skip the field.
bool ReadInt(const QString &text, int &out)
{
    return platform::TryStrToInt(text.trimmed().toLatin1(), out);
}

// An instruction number: the decimal point whatever the locale; an
// infinity or not-a-number from the server does not read.
bool ReadNumber(const QString &text, double &out)
{
    double value = 0;
    if (!platform::TryParseDouble(QStringView(text).trimmed(), value) || !std::isfinite(value))
        return false;
    // Written only after both tests pass, so a failed read leaves the caller's number alone.
    out = value;
    return true;
}

// A text that does not read as a finite number leaves the field showing what it had; it is not
// reset to 0.
void SetNumber(TPriceEntryEdit *edit, const QString &text)
{
    double value = 0;
    if (ReadNumber(text, value))
        edit->SetValue(value);
}

// Checks or unchecks a box from code as a click would: its handler runs
// through the box's own signal.
void Click(QAbstractButton *box, bool checked)
{
    if (box->isChecked() != checked)
        box->setChecked(checked);
}

// The roles of a linked group's members; the last member of each role
// counts.
struct Legs {
    TtolvOrder *main = nullptr;
    TtolvOrder *gain = nullptr;
    TtolvOrder *loss = nullptr;
    bool trailing = false;
};

// Sorts a group's members by their flag bits. Members flagged 0, 0x80000 and 0x100000 become main,
// gain and loss. The pointers are borrowed from the group's list, and any of them can be null, so
// callers test each one.
Legs LegsOf(const TtolvOrder &group)
{
    Legs legs;
    const TElHashList<TtolvOrder> *members = group.groupSubOrderList();
    if (!members)
        return legs;
    for (int i = 0; i < members->Count(); ++i) {
        TtolvOrder *member = members->GetByIndex(i);
        if (!member)
            continue;
        if (member->OrderFlags3 & kGainLeg)
            legs.gain = member;
        else if (member->OrderFlags3 & kLossLeg)
            legs.loss = member;
        else
            legs.main = member;
        // Tested apart from the role, because a trailing leg carries a gain or loss bit as well.
        // One trailing member marks the whole group.
        if (member->OrderFlags3 & kTrailingLeg)
            legs.trailing = true;
    }
    return legs;
}

// A marked group whose list is missing or empty does not count, so CopyOrderType treats it as a
// single order.
bool HasMembers(const TtolvOrder &order)
{
    return order.GroupMark && order.groupSubOrderList() && order.groupSubOrderList()->Count() > 0;
}

// A leg may still be amended while pending, partly filled or waiting.
bool Amendable(const TtolvOrder *leg)
{
    // A missing leg counts as not amendable too.
    return leg && (leg->Status == 1 || leg->Status == 2 || leg->Status == 5);
}

} // namespace

TQTXEntryFill::TQTXEntryFill(TRv7QTXEntryFrm &entry) : m_entry(entry) {}

// Flattens an instruction text into one list before splitting it.
// "OAO:OAOGroup=A,SEQ=2;OCO:OCOGroup=B" becomes "OAO,OAOGroup=A,SEQ=2,OCO,OCOGroup=B" and yields
// OAOGroup=A, SEQ=2 and OCOGroup=B. The section words are lost, so a name used in two sections
// keeps only its first value.
QHash<QString, QString> TQTXEntryFill::InstructionValues(const QString &text)
{
    QString commas = text;
    commas.replace(u';', u',');
    commas.replace(u':', u',');
    QHash<QString, QString> values;
    for (const QString &item : platform::FromCommaText(commas)) {
        const qsizetype at = item.indexOf(u'=');
        // Drops the bare section words, which have no "=", and items with nothing before it.
        if (at <= 0)
            continue;
        const QString name = item.left(at);
        if (!values.contains(name))
            values.insert(name, item.mid(at + 1));
    }
    return values;
}




// --- open parameters

void TQTXEntryFill::SetupParam(const QStringList &params)
{
    // -1 means no side was given. It stays that way when there are no parameters or when
    // "OrderType" is neither "0" nor "1".
    m_entry.FSide = -1;
    if (params.isEmpty() || !m_entry.edtAcct)
        return;
    // A comma text: a quoted value keeps its commas and quotes.
    const QStringList items = platform::FromCommaText(params.first());
    const QString symbol = platform::ValueOfName(items, QStringLiteral("Symbol"));
    if (!symbol.isEmpty()) {
        // Filling a field from code moves no focus, so the exit handler is called by hand here,
        // and again for the account below.
        m_entry.SymbolEdit->SetSymbolText(symbol);
        m_entry.SymbolEditExit();
    }
    const QString account = platform::ValueOfName(items, QStringLiteral("Account"));
    if (!account.isEmpty()) {
        m_entry.edtAcct->setText(account);
        m_entry.edtAcctExit();
    }
    int quantity = 0;
    if (ReadInt(platform::ValueOfName(items, QStringLiteral("Qty")), quantity)) {
        m_entry.edtQty->SetValue(quantity);
        // Provisional: only a close mode keeps this number. With Qty=5 and no CloseMode the field
        // shows 5, but FCloseQty is put back to 0 further down.
        m_entry.FCloseQty = quantity;
    }
    const QString side = platform::ValueOfName(items, QStringLiteral("OrderType")).trimmed();
    if (side == QLatin1String("0"))
        m_entry.FSide = 0;
    else if (side == QLatin1String("1"))
        m_entry.FSide = 1;
    if (platform::ValueOfName(items, QStringLiteral("OpenClose")).trimmed() == QLatin1String("3"))
        m_entry.FForceClose = true;
    int closeMode = 0;
    if (!ReadInt(platform::ValueOfName(items, QStringLiteral("CloseMode")), closeMode))
        closeMode = 0;
    if (closeMode > 0) {
        m_entry.FCloseMode = closeMode;
        // Only a positive closing quantity bounds the quantity field; a zero or negative one is
        // stored as 0 and sets no bound.
        if (m_entry.FCloseQty > 0)
            m_entry.ApplyQtyBound();
        else
            m_entry.FCloseQty = 0;
        m_entry.OnCaptionReset(&m_entry, m_entry.FForceClose ? Tr("Force Close") : Tr("Close Position"));
        // Modes 3 and 4 first replace the list of types, so that it holds the one chosen next.
        // Mode 1 and positive values above 4 end as a market close.
        if (closeMode == 2) {
            m_entry.SetOrderType(kStopClose);
        } else if (closeMode == 3) {
            m_entry.SetOrderTypes({kMarket, kLimit, kStopClose, kTrailStop, kCloseReverse});
            m_entry.SetOrderType(kCloseReverse);
        } else if (closeMode == 4) {
            m_entry.SetOrderTypes({kMarket, kLimit, kStopClose, kTrailStop, kTrailClose});
            m_entry.SetOrderType(kTrailClose);
        } else {
            m_entry.SetOrderType(kMarket);
        }
        m_entry.ui->BtnOpen->hide();
        m_entry.ui->BtnClose->show();
        if (m_entry.FSide == 0 || m_entry.FSide == 1) {
            // The side is kept in a local and written back after the radio buttons have changed,
            // so FSide ends as the parameters gave it, whatever the button handlers store there
            // meanwhile.
            const int side = m_entry.FSide;
            m_entry.CheckSide(side);
            QRadioButton *other = side == 0 ? m_entry.ui->rbSell : m_entry.ui->rbBuy;
            // Qt does not let setChecked(false) clear the checked button of an auto-exclusive
            // group. Exclusivity is therefore lifted for that one call and restored afterwards.
            other->setAutoExclusive(false);
            other->setChecked(false);
            other->setAutoExclusive(true);
            other->setEnabled(false);
            m_entry.FSide = side;
        }
        // Account, type and symbol, with their fix boxes, are locked so the order stays on the
        // position being closed. Price and quantity are not in this list.
        for (QWidget *w : {static_cast<QWidget *>(m_entry.edtAcct), static_cast<QWidget *>(m_entry.ui->chkAcct),
                           static_cast<QWidget *>(m_entry.cbxOrderType), static_cast<QWidget *>(m_entry.ui->cbType),
                           static_cast<QWidget *>(m_entry.SymbolEdit), static_cast<QWidget *>(m_entry.ui->chkSymbol)})
            w->setEnabled(false);
        m_entry.UpdateBtnCapiton();
        // Returning here keeps FCloseQty and leaves "OpenMode" unread, so a close mode wins when
        // both are given.
        return;
    }
    m_entry.FCloseQty = 0;
    int openMode = 0;
    // An unreadable or missing mode counts as 0, the ordinary window that still accepts copied
    // orders.
    m_entry.FOpenMode = ReadInt(platform::ValueOfName(items, QStringLiteral("OpenMode")), openMode) ? openMode : 0;
    if (m_entry.FOpenMode > 0 && (m_entry.FSide == 0 || m_entry.FSide == 1)) {
        const int side = m_entry.FSide;
        m_entry.CheckSide(side);
        m_entry.FSide = side;
    }
}

// --- copied orders

void TQTXEntryFill::CopyOrder(TtolvOrder *order)
{
    // A window opened for one particular close or open, or one that is amending, must not be
    // overwritten by a copy from elsewhere.
    if (!order || !m_entry.edtAcct || m_entry.FCloseMode > 0 || m_entry.FOpenMode > 0 || m_entry.FChangeMode)
        return;
    // With this preference on, only the window registered in the global selection as the last
    // entry takes the copy. With it off, each window that gets the call goes on.
    if (TRv7QTXEntryFrm::PreferenceOn("CopyToLastEntry") &&
        TGlobalSelection::GetInstance()->GetPointerValue(TRv7QTXEntryFrm::kLastEntryPointer) != &m_entry)
        return;
    if (order->OrderFlags3 & kNotCopied)
        return;
    // The clearing must come before the fields are filled below, or it would wipe what was just
    // copied.
    if (order->OptionValue(QStringLiteral("CopySource")) == QLatin1String("OrderBook"))
        m_entry.DoClearOrder();
    if (!order->Symbol.isEmpty())
        m_entry.SetSymbol(order->Symbol);
    if (!order->Account.isEmpty()) {
        TAccountModel *model = TAccountModel::GetInstance();
        const TAccount *account = model ? model->GetAccountInfo(order->Account) : nullptr;
        // An account the model does not know is taken over without the type tests below, since
        // there is no type to test.
        if (!account)
            m_entry.SetAccount(order->Account);
        else if (m_entry.FAdjustPosition) {
            // A window in adjust-position mode turns away account types 5 and 6. Otherwise a known
            // account is taken only when its type is 0 and this is no hedge entry. A refused
            // account leaves the field as it was, while the rest of the order is still copied.
            if (account->AcctType != 5 && account->AcctType != 6)
                m_entry.SetAccount(order->Account);
        } else if (!m_entry.FHedgeEntry && account->AcctType == 0) {
            m_entry.SetAccount(order->Account);
        }
    }
    // The order's quantity is 64-bit and the field takes an int, so it is capped before the cast:
    // 3000000000 is entered as 2147483647. A fixed or disabled quantity field keeps its own
    // number.
    if (order->Quantity > 0 && !m_entry.ui->cbQty->isChecked() && m_entry.edtQty->isEnabled())
        m_entry.edtQty->SetValue(int(std::min<qint64>(order->Quantity, 2147483647)));
    // Type and prices follow only when the publisher asks for a full copy; otherwise symbol,
    // account, quantity and side are all that is taken.
    if (!m_entry.FHedgeEntry && !m_entry.FAdjustPosition &&
        order->OptionValue(QStringLiteral("CopyStyle")) == QLatin1String("FullCopy"))
        CopyOrderType(order);
    m_entry.CheckSide(order->Side);
    if (m_entry.edtQty->isVisible() && m_entry.edtQty->isEnabled())
        m_entry.edtQty->setFocus();
    // Outside the docking desktop the window comes to the front, so the
    // user sees what the copy filled.
    TFormChild *host = nullptr;
    // Climbs the parent chain and stops at the nearest TFormChild; host stays null when there is
    // none.
    for (QWidget *up = m_entry.parentWidget(); up && !host; up = up->parentWidget())
        host = qobject_cast<TFormChild *>(up);
    if (host && !host->DockWidget() && !host->IsDialog())
        host->HostWindow()->raise();
}

// Picks the window's type from the order's shape and then fills the matching prices. A group with
// members is handled first. A single order is tested in the order trailing, gain, loss, trace,
// market, and falls back to limit. Several returns leave the window's type untouched, so a caller
// must read the type back instead of assuming it changed.
void TQTXEntryFill::CopyOrderType(const TtolvOrder *order)
{
    if (!order || !m_entry.cbxOrderType)
        return;
    if (order->OrderFlags & kTypeNotCopied)
        return;
    // A fixed or disabled type box blocks the copy, except while amending: CopyChangeOrder
    // disables the box itself before it calls here and still needs the type set.
    if ((m_entry.ui->cbType->isChecked() || !m_entry.cbxOrderType->isEnabled()) && !m_entry.FChangeMode)
        return;
    const auto gainOn = [this] { Click(m_entry.ui->cbGain, true); };
    const auto lossOn = [this] { Click(m_entry.ui->cbLoss, true); };
    if (HasMembers(*order)) {
        const QHash<QString, QString> groupText = InstructionValues(order->AlgoCommand);
        // An OAOGroup name means the group starts with an opening order, so a type with an entry
        // price is chosen and the main member's price fills it. Without that name the group is
        // closing legs alone.
        const bool oao = !groupText.value(QStringLiteral("OAOGroup")).isEmpty();
        const Legs legs = LegsOf(*order);
        if (legs.trailing) {
            if (!QTXEntryFillEntitled("OETrailStop"))
                return;
            if (oao) {
                m_entry.SetOrderType(kTrailStop);
                if (legs.main)
                    m_entry.edtprice->SetValue(double(legs.main->Price));
            } else {
                if (!QTXEntryFillEntitled("ORDClosePosition"))
                    return;
                m_entry.SetOrderType(kTrailClose);
            }
            // The percent mark, step and tolerance are read from the last leg found: the loss leg
            // if present, else the gain leg, else the group's own text. If the gain leg says
            // TRAIL=2 and the loss leg TRAIL=3, the window shows 3.
            QHash<QString, QString> last = groupText;
            if (legs.gain) {
                last = InstructionValues(legs.gain->AlgoCommand);
                gainOn();
                // The level comes from the text and not from the leg's Price, because SubmitLegs
                // sends trailing legs with a price of 0.
                SetNumber(m_entry.edtGain, last.value(QStringLiteral("STOPGAIN")));
            }
            if (legs.loss) {
                last = InstructionValues(legs.loss->AlgoCommand);
                lossOn();
                SetNumber(m_entry.edtLoss, last.value(QStringLiteral("STOPLOSS")));
            }
            if (last.value(QStringLiteral("IsPercent")) == QLatin1String("True"))
                Click(m_entry.ui->cbPercentage, true);
            SetNumber(m_entry.edtTrailStep, last.value(QStringLiteral("TRAIL")));
            const QString tolerance = last.value(QStringLiteral("TOLER"));
            // A text without TOLER leaves both the box and its number as they were.
            if (!tolerance.isEmpty()) {
                Click(m_entry.ui->cbMaxTick, true);
                SetNumber(m_entry.edtTick, tolerance);
            }
            return;
        }
        if (!QTXEntryFillEntitled("OEStop"))
            return;
        // A stop group with an entry is shown as a limit order with its gain and loss boxes
        // ticked; kStopClose is for closing legs alone.
        if (oao) {
            m_entry.SetOrderType(kLimit);
            if (legs.main)
                m_entry.edtprice->SetValue(double(legs.main->Price));
        } else {
            if (!QTXEntryFillEntitled("ORDClosePosition"))
                return;
            m_entry.SetOrderType(kStopClose);
        }
        if (legs.gain) {
            gainOn();
            // Legs that do not trail carry their level in Price itself, unlike the trailing ones
            // above.
            m_entry.edtGain->SetValue(double(legs.gain->Price));
        }
        if (legs.loss) {
            lossOn();
            m_entry.edtLoss->SetValue(double(legs.loss->Price));
        }
        return;
    }
    const qint32 flags = order->OrderFlags3;
    // Must be tested before the gain and loss bits: a trailing leg has one of those as well and
    // would otherwise be shown as a plain stop, with its Price of 0 as the level.
    if (flags & kTrailingLeg) {
        m_entry.SetOrderType(kTrailClose);
        const QHash<QString, QString> text = InstructionValues(order->AlgoCommand);
        bool leg = false;
        if (flags & kGainLeg) {
            gainOn();
            SetNumber(m_entry.edtGain, text.value(QStringLiteral("STOPGAIN")));
            leg = true;
        } else if (flags & kLossLeg) {
            lossOn();
            SetNumber(m_entry.edtLoss, text.value(QStringLiteral("STOPLOSS")));
            leg = true;
        }
        if (leg) {
            if (text.value(QStringLiteral("IsPercent")) == QLatin1String("True"))
                Click(m_entry.ui->cbPercentage, true);
            SetNumber(m_entry.edtTrailStep, text.value(QStringLiteral("TRAIL")));
            SetNumber(m_entry.edtTick, text.value(QStringLiteral("TOLER")));
        }
    } else if (flags & kGainLeg) {
        m_entry.SetOrderType(kStopClose);
        gainOn();
        m_entry.edtGain->SetValue(double(order->Price));
    } else if (flags & kLossLeg) {
        m_entry.SetOrderType(kStopClose);
        lossOn();
        m_entry.edtLoss->SetValue(double(order->Price));
    } else if (flags & kTraceOrder) {
        m_entry.SetOrderType(kTrace);
        const QHash<QString, QString> text = InstructionValues(order->AlgoCommand);
        // The price field takes the trigger level, since SubmitTraceOrder sends the order itself
        // at price 0.
        SetNumber(m_entry.edtprice, text.value(QStringLiteral("TRIGGER")));
        const QString tolerance = text.value(QStringLiteral("TOLER"));
        if (!tolerance.isEmpty()) {
            Click(m_entry.ui->cbMaxTick, true);
            SetNumber(m_entry.edtTick, tolerance);
        }
    } else if (order->OrderFlags & kMarketOrder) {
        m_entry.SetOrderType(kMarket);
    } else {
        m_entry.SetOrderType(kLimit);
        m_entry.edtprice->SetValue(double(order->Price));
    }
}

// --- amending

bool TQTXEntryFill::CopyChangeOrder(const TtolvOrder *order)
{
    // False is returned only here, before the window has been touched.
    if (!order || !m_entry.edtAcct)
        return false;
    // The first show must not reset what is filled here.
    if (m_entry.m_formShownRegistered) {
        TRv7EventMgr::GetInstance()->RemoveChannelizedCallback(kFormShown, &m_entry);
        m_entry.m_formShownRegistered = false;
    }
    // Set before anything is filled: CopyOrderType relies on it to pass the disabled type box, and
    // CopyOrder ignores copies from then on.
    m_entry.FChangeMode = true;
    m_entry.FStopGroupChange = false;
    m_entry.FChangeHadGain = false;
    m_entry.FChangeHadLoss = false;
    // A starting type for a plain order; for a group or a leg CopyOrderType below may replace it.
    m_entry.SetOrderType(kLimit);
    m_entry.cbxOrderType->setEnabled(false);
    m_entry.ui->cbType->setEnabled(false);
    if (!order->Symbol.isEmpty()) {
        m_entry.SetSymbol(order->Symbol);
        m_entry.SymbolEdit->setEnabled(false);
        m_entry.ui->chkSymbol->setEnabled(false);
    }
    if (!order->Account.isEmpty()) {
        // The order's own account, also where the field is locked to the
        // login (i-Mode): the amendment is checked against it.
        if (m_entry.edtAcct->text() != order->Account && (m_entry.ui->chkAcct->isChecked() || !m_entry.edtAcct->isEnabled())) {
            m_entry.edtAcct->setText(order->Account);
            m_entry.ui->lblAcctName->setText(TRv7QTXEntryFrm::GetAccountName(order->Account));
        }
        m_entry.SetAccount(order->Account);
        m_entry.edtAcct->setEnabled(false);
        m_entry.ui->chkAcct->setEnabled(false);
    }
    // Has to stand before the group branch, which disables the quantity field and would make this
    // test fail.
    if (order->Quantity > 0 && !m_entry.ui->cbQty->isChecked() && m_entry.edtQty->isEnabled())
        m_entry.edtQty->SetValue(int(std::min<qint64>(order->Quantity, 2147483647)));
    // A single leg counts like a group here: flag 0x80000 or 0x100000 is enough. In both cases the
    // quantity is locked and the order's type and levels are filled through CopyOrderType.
    const bool group = order->GroupMark;
    const bool leg = (order->OrderFlags3 & (kGainLeg | kLossLeg)) != 0;
    if (group || leg) {
        m_entry.FStopGroupChange = true;
        m_entry.edtQty->setEnabled(false);
        m_entry.ui->cbQty->setEnabled(false);
        CopyOrderType(order);
        const QString type = m_entry.OrderType();
        if (type == kLimit) {
            // The entry price and the two boxes are locked, so a leg can be neither added nor
            // dropped; only the levels of legs that are ticked stay open for editing.
            for (QWidget *w : {static_cast<QWidget *>(m_entry.edtprice), static_cast<QWidget *>(m_entry.ui->ePrice),
                               static_cast<QWidget *>(m_entry.ui->cbGain), static_cast<QWidget *>(m_entry.ui->cbLoss)})
                w->setEnabled(false);
            m_entry.edtGain->setEnabled(m_entry.ui->cbGain->isChecked());
            m_entry.edtLoss->setEnabled(m_entry.ui->cbLoss->isChecked());
            m_entry.ui->BtnOpen->show();
            m_entry.ui->BtnClose->hide();
        } else if (type == kStopClose) {
            m_entry.ui->cbGain->setEnabled(false);
            m_entry.ui->cbLoss->setEnabled(false);
            if (!m_entry.ui->cbGain->isChecked()) {
                m_entry.edtGain->setEnabled(false);
                m_entry.ui->eGain->setEnabled(false);
            }
            if (!m_entry.ui->cbLoss->isChecked()) {
                m_entry.edtLoss->setEnabled(false);
                m_entry.ui->eLoss->setEnabled(false);
            }
            m_entry.ui->BtnOpen->hide();
            m_entry.ui->BtnClose->show();
        }
        m_entry.CheckSide(order->Side);
        m_entry.ui->rbBuy->setEnabled(false);
        m_entry.ui->rbSell->setEnabled(false);
        if (group) {
            // Looks at each leg's own status, which the group order does not tell. With a gain leg
            // in status 3 and a loss leg in status 1, the gain box is unticked and its price
            // zeroed, while the loss level stays editable. The cleared box also makes
            // GetChangeOrder skip that leg's price.
            const Legs legs = LegsOf(*order);
            // A leg that has traded or gone keeps its price.
            const auto lock = [](QAbstractButton *box, TPriceEntryEdit *edit, QWidget *text, const TtolvOrder *member) {
                if (!box->isChecked() || Amendable(member))
                    return;
                box->setChecked(false);
                edit->setEnabled(false);
                edit->SetValue(0);
                text->setEnabled(false);
            };
            lock(m_entry.ui->cbGain, m_entry.edtGain, m_entry.ui->eGain, legs.gain);
            lock(m_entry.ui->cbLoss, m_entry.edtLoss, m_entry.ui->eLoss, legs.loss);
            // From here FSide is the side of a leg, not of the group order passed to CheckSide
            // above; SubmitLegs gives legs after an entry the opposite side. The gain leg is
            // preferred, and with neither leg FSide stays as it is.
            if (legs.gain)
                m_entry.FSide = legs.gain->Side;
            else if (legs.loss)
                m_entry.FSide = legs.loss->Side;
        }
        // Recorded only after the locking above, so these two marks stand for legs that can still
        // be changed.
        m_entry.FChangeHadGain = m_entry.ui->cbGain->isChecked() && m_entry.edtGain->isEnabled();
        m_entry.FChangeHadLoss = m_entry.ui->cbLoss->isChecked() && m_entry.edtLoss->isEnabled();
        m_entry.UpdateBtnCapiton();
        return true;
    }
    m_entry.edtprice->SetValue(double(order->Price));
    m_entry.CheckSide(order->Side);
    // 1 shows the open button and 2 the close button; any other value leaves both as they are.
    if (order->OpenClose == 1) {
        m_entry.ui->BtnOpen->show();
        m_entry.ui->BtnClose->hide();
    } else if (order->OpenClose == 2) {
        m_entry.ui->BtnOpen->hide();
        m_entry.ui->BtnClose->show();
    }
    // For a plain order the side and both stop legs are fixed; the price is not in this list and
    // stays open to change.
    for (QWidget *w : {static_cast<QWidget *>(m_entry.ui->rbBuy), static_cast<QWidget *>(m_entry.ui->rbSell),
                       static_cast<QWidget *>(m_entry.ui->cbGain), static_cast<QWidget *>(m_entry.ui->cbLoss),
                       static_cast<QWidget *>(m_entry.ui->eGain), static_cast<QWidget *>(m_entry.ui->eLoss)})
        w->setEnabled(false);
    return true;
}

// Writes only the fields that can be amended, by the kind of order. For a group, the gain level
// travels in StopPrice and the loss level in AvgPrice: levels 105 and 95 give StopPrice 105 and
// AvgPrice 95, with Price untouched. A refused check returns before anything in order is written.
bool TQTXEntryFill::GetChangeOrder(TtolvOrder &order)
{
    if (!m_entry.edtAcct || !m_entry.DoOtherChecking())
        return false;
    if (order.GroupMark) {
        if (m_entry.ui->cbGain->isChecked())
            order.StopPrice = m_entry.edtGain->GetValue();
        if (m_entry.ui->cbLoss->isChecked())
            order.AvgPrice = m_entry.edtLoss->GetValue();
    } else if (order.OrderFlags3 & kGainLeg) {
        order.Price = m_entry.edtGain->GetValue();
    } else if (order.OrderFlags3 & kLossLeg) {
        order.Price = m_entry.edtLoss->GetValue();
    } else {
        order.Quantity = m_entry.edtQty->GetValue();
        order.Price = m_entry.edtprice->GetValue();
    }
    return true;
}

// --- layout data

QByteArray TQTXEntryFill::LayoutData() const
{
    // A field is saved only while its fix box is ticked. With just a quantity of 5 fixed, the
    // pairs are "Qty=5" and "FixQty=y"; the names must match those read in SetLayoutData.
    QStringList pairs;
    if (m_entry.ui->chkSymbol->isChecked())
        pairs << QStringLiteral("Symbol=") + m_entry.SymbolEdit->getSymbolText() << QStringLiteral("FixSymbol=y");
    if (m_entry.ui->cbType->isChecked())
        pairs << QStringLiteral("OrderType=") + m_entry.OrderType() << QStringLiteral("FixOrderType=y");
    if (m_entry.ui->chkAcct->isChecked())
        pairs << QStringLiteral("Account=") + m_entry.edtAcct->text() << QStringLiteral("FixAccount=y");
    if (m_entry.ui->cbQty->isChecked())
        pairs << QStringLiteral("Qty=") + QString::number(m_entry.edtQty->GetValue()) << QStringLiteral("FixQty=y");
    return GetBytes(platform::ToCommaText(pairs));
}

void TQTXEntryFill::SetLayoutData(const QByteArray &bytes)
{
    const QStringList items = platform::FromCommaText(GetString(bytes));
    // Takes the newest position of the symbol list, index 0, but only into an empty field, so a
    // restored symbol is never replaced.
    const auto firstFromHistory = [this] {
        if (m_entry.SymbolEdit->count() > 0 && m_entry.SymbolEdit->currentText().isEmpty())
            m_entry.SymbolEdit->setCurrentIndex(0);
    };
    if (items.isEmpty()) {
        // The same test as inside the helper, repeated so that the exit handler runs only when a
        // symbol was really filled in.
        if (m_entry.SymbolEdit->count() > 0 && m_entry.SymbolEdit->currentText().isEmpty()) {
            firstFromHistory();
            m_entry.SymbolEditExit();
        }
        return;
    }
    m_entry.SymbolEdit->SetSymbolText(platform::ValueOfName(items, QStringLiteral("Symbol")));
    const QString fixSymbol = platform::ValueOfName(items, QStringLiteral("FixSymbol"));
    if (!fixSymbol.isEmpty())
        m_entry.ui->chkSymbol->setChecked(strToBool(fixSymbol));
    firstFromHistory();
    m_entry.SymbolEditExit();

    int quantity = 0;
    // A missing or unreadable quantity is written as 0, so a layout saved without a fixed quantity
    // resets the field.
    if (!ReadInt(platform::ValueOfName(items, QStringLiteral("Qty")), quantity))
        quantity = 0;
    m_entry.edtQty->SetValue(quantity);
    const QString fixQty = platform::ValueOfName(items, QStringLiteral("FixQty"));
    if (!fixQty.isEmpty())
        m_entry.ui->cbQty->setChecked(strToBool(fixQty));

    // A locked account field is skipped altogether, including its fix box.
    if (m_entry.edtAcct->isEnabled()) {
        QString account = platform::ValueOfName(items, QStringLiteral("Account")).trimmed();
        bool passed = false;
        if (!account.isEmpty()) {
            const TAccountModel *model = TAccountModel::GetInstance();
            passed = model && model->isValidateAcctID(account);
            if (passed) {
                setAccountAccessable(account);
                m_entry.SetAccount(account);
                m_entry.edtAcctExit();
            }
        }
        const QString fixAccount = platform::ValueOfName(items, QStringLiteral("FixAccount"));
        // The box follows the saved mark only when the account was accepted or none was saved. A
        // saved account that fails validation therefore does not leave the box fixing whatever
        // other account the field holds.
        if (!fixAccount.isEmpty() && !m_entry.ui->chkAcct->isHidden() && m_entry.ui->chkAcct->isEnabled() &&
            (passed || account.isEmpty()))
            m_entry.ui->chkAcct->setChecked(strToBool(fixAccount));
    }

    const QString fixType = platform::ValueOfName(items, QStringLiteral("FixOrderType"));
    if (!fixType.isEmpty())
        m_entry.ui->cbType->setChecked(strToBool(fixType));
    const QString type = platform::ValueOfName(items, QStringLiteral("OrderType"));
    // This sets the combo box directly and not through the window, so the change handler is called
    // by hand, and only when the box accepted the type.
    if (!type.isEmpty() && m_entry.cbxOrderType->SetOrderType(type))
        m_entry.cbxOrderTypeChange();
}
