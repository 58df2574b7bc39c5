// The order entry window filled from outside: open parameters, copied
// orders, an order or group to amend, and the saved layout data.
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

const QString kFormShown = QStringLiteral("CID_FORMSHOWN");
const QString kMarket = QStringLiteral("Market Order");
const QString kLimit = QStringLiteral("Limit Order");
const QString kStopClose = QStringLiteral("Stop Close");
const QString kTrailStop = QStringLiteral("Trail Stop");
const QString kTrailClose = QStringLiteral("Trail Close");
const QString kCloseReverse = QStringLiteral("Close Reverse");
const QString kTrace = QStringLiteral("Trace");

// Flag word 490 of a linked order's legs.
constexpr qint32 kNotCopied = 0x1;
// LegsOf and CopyOrderType test the gain bit before the loss bit, so an order carrying both counts
// as a gain leg. The trailing bit comes on top of either one: 0x480000 is a trailing gain leg.
constexpr qint32 kGainLeg = 0x80000;
constexpr qint32 kLossLeg = 0x100000;
constexpr qint32 kTrailingLeg = 0x400000;
constexpr qint32 kTraceOrder = 0x1000000;
// Flag word 40.
constexpr qint32 kMarketOrder = 0x1;
// Tested against OrderFlags, while the group above is tested against OrderFlags3. The two words
// overlap in value (0x1 occurs in both), so a constant must stay with its own word.
constexpr qint32 kTypeNotCopied = 0x40000;

QString Tr(const char *text)
{
    return QCoreApplication::translate("TRv7QTXEntryFrm", text);
}

bool Entitled(const char *name)
{
    // Without a session nothing is entitled, and the callers in CopyOrderType then leave the order
    // type as it was.
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    return session && session->CheckEntitlement(QString::fromLatin1(name));
}

bool ReadInt(const QString &text, int &out)
{
    // A false result covers both missing and malformed text. Callers that need a default set it
    // themselves after a failure and don't rely on what is left in out.
    return platform::TryStrToInt(text.trimmed().toLatin1(), out);
}

// An instruction number: the decimal point whatever the locale; an
// infinity or not-a-number from the server does not read.
bool ReadNumber(const QString &text, double &out)
{
    double value = 0;
    if (!platform::TryParseDouble(QStringView(text).trimmed(), value) || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

// Text that is missing or does not read leaves the field at its present value; it is not set to
// zero.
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

// Sorts the members of a group into roles by their OrderFlags3 bits; a member with neither leg bit
// is the main order. Members flagged 0, 0x480000 and 0x100000 give main, gain and loss, with
// trailing true because one member carries that bit. Without a list every pointer stays null, so
// callers test each before use. The pointers still belong to the group's list and must not outlive
// it.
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
        if (member->OrderFlags3 & kTrailingLeg)
            legs.trailing = true;
    }
    return legs;
}

bool HasMembers(const TtolvOrder &order)
{
    // The mark alone is not enough: a marked order with a missing or empty list is handled by
    // CopyOrderType as a single order.
    return order.GroupMark && order.groupSubOrderList() && order.groupSubOrderList()->Count() > 0;
}

// A leg may still be amended while pending, partly filled or waiting.
bool Amendable(const TtolvOrder *leg)
{
    return leg && (leg->Status == 1 || leg->Status == 2 || leg->Status == 5);
}

} // namespace

// Semicolons and colons are turned into commas first, so all three separate items and none can
// occur inside a value. The first '=' splits an item, an item without a name is dropped, and the
// first of several equal names wins: "STOPGAIN=12.5;TRAIL=0.5:TRAIL=1" gives STOPGAIN 12.5 and
// TRAIL 0.5. Names are case sensitive, and a name that is absent reads as empty text.
QHash<QString, QString> TRv7QTXEntryFrm::InstructionValues(const QString &text)
{
    QString commas = text;
    commas.replace(u';', u',');
    commas.replace(u':', u',');
    QHash<QString, QString> values;
    for (const QString &item : platform::FromCommaText(commas)) {
        const qsizetype at = item.indexOf(u'=');
        if (at <= 0)
            continue;
        const QString name = item.left(at);
        if (!values.contains(name))
            values.insert(name, item.mid(at + 1));
    }
    return values;
}

QAbstractButton *TRv7QTXEntryFrm::OpenButton() const
{
    return ui->BtnOpen;
}

QAbstractButton *TRv7QTXEntryFrm::CloseButton() const
{
    return ui->BtnClose;
}

// A side other than 0 or 1, such as the -1 that stands for no side, leaves both radio buttons as
// they are.
void TRv7QTXEntryFrm::CheckSide(int side)
{
    if (side == 0)
        ui->rbBuy->setChecked(true);
    else if (side == 1)
        ui->rbSell->setChecked(true);
}

// --- open parameters

void TRv7QTXEntryFrm::SetupParam(const QStringList &params)
{
    // The side is forgotten before anything else is looked at, so a call without parameters also
    // drops the one from an earlier call.
    FSide = -1;
    if (params.isEmpty() || !edtAcct)
        return;
    // A comma text: a quoted value keeps its commas and quotes.
    const QStringList items = platform::FromCommaText(params.first());
    const QString symbol = platform::ValueOfName(items, QStringLiteral("Symbol"));
    if (!symbol.isEmpty()) {
        SymbolEdit->SetSymbolText(symbol);
        // The fields are filled by code and not left by a user, so their exit handlers are called
        // directly, here and for the account below.
        SymbolEditExit();
    }
    const QString account = platform::ValueOfName(items, QStringLiteral("Account"));
    if (!account.isEmpty()) {
        edtAcct->setText(account);
        edtAcctExit();
    }
    int quantity = 0;
    if (ReadInt(platform::ValueOfName(items, QStringLiteral("Qty")), quantity)) {
        edtQty->SetValue(quantity);
        // Provisional: the close branch keeps it only when positive, and the open path sets it
        // back to zero.
        FCloseQty = quantity;
    }
    // In the open parameters OrderType carries the side, 0 for buy and 1 for sell. The layout data
    // uses the same name for the text of the order type, so the two formats must not be mixed.
    const QString side = platform::ValueOfName(items, QStringLiteral("OrderType")).trimmed();
    if (side == QLatin1String("0"))
        FSide = 0;
    else if (side == QLatin1String("1"))
        FSide = 1;
    // Read ahead of the close mode because the caption set there depends on it.
    if (platform::ValueOfName(items, QStringLiteral("OpenClose")).trimmed() == QLatin1String("3"))
        FForceClose = true;
    int closeMode = 0;
    if (!ReadInt(platform::ValueOfName(items, QStringLiteral("CloseMode")), closeMode))
        closeMode = 0;
    // A positive close mode turns the window into a closing ticket and returns at the end of this
    // block, so OpenMode is not looked at. Mode 2 selects Stop Close, 3 Close Reverse and 4 Trail
    // Close; any other positive number selects a market order.
    if (closeMode > 0) {
        FCloseMode = closeMode;
        // The bound is applied only for a positive quantity. Qty=500 keeps FCloseQty at 500 and
        // calls ApplyQtyBound, while Qty=-5 sets it to zero and applies no bound.
        if (FCloseQty > 0)
            ApplyQtyBound();
        else
            FCloseQty = 0;
        OnCaptionReset(this, FForceClose ? Tr("Force Close") : Tr("Close Position"));
        if (closeMode == 2) {
            SetOrderType(kStopClose);
        } else if (closeMode == 3) {
            // The list of types is replaced before the selection, so that the type chosen next is
            // among its entries. Mode 4 below does the same with Trail Close in the last place.
            SetOrderTypes({kMarket, kLimit, kStopClose, kTrailStop, kCloseReverse});
            SetOrderType(kCloseReverse);
        } else if (closeMode == 4) {
            SetOrderTypes({kMarket, kLimit, kStopClose, kTrailStop, kTrailClose});
            SetOrderType(kTrailClose);
        } else {
            SetOrderType(kMarket);
        }
        ui->BtnOpen->hide();
        ui->BtnClose->show();
        if (FSide == 0 || FSide == 1) {
            // The side is held in a local while the radio buttons change and is written back at
            // the end, so the requested side stands whatever their handlers do to FSide.
            const int side = FSide;
            CheckSide(side);
            QRadioButton *other = side == 0 ? ui->rbSell : ui->rbBuy;
            // Qt does not let the checked button of an exclusive group be unchecked directly, so
            // exclusivity is lifted while this one is cleared and then restored.
            other->setAutoExclusive(false);
            other->setChecked(false);
            other->setAutoExclusive(true);
            other->setEnabled(false);
            FSide = side;
        }
        for (QWidget *w : {static_cast<QWidget *>(edtAcct), static_cast<QWidget *>(ui->chkAcct),
                           static_cast<QWidget *>(cbxOrderType), static_cast<QWidget *>(ui->cbType),
                           static_cast<QWidget *>(SymbolEdit), static_cast<QWidget *>(ui->chkSymbol)})
            w->setEnabled(false);
        UpdateBtnCapiton();
        return;
    }
    // From here on the window is not closing a position: the quantity stays in its field, but it
    // is no longer kept as a closing quantity.
    FCloseQty = 0;
    int openMode = 0;
    // An OpenMode that is missing or does not read counts as 0. The side is then kept in FSide,
    // but no radio button is checked for it.
    FOpenMode = ReadInt(platform::ValueOfName(items, QStringLiteral("OpenMode")), openMode) ? openMode : 0;
    if (FOpenMode > 0 && (FSide == 0 || FSide == 1)) {
        const int side = FSide;
        CheckSide(side);
        FSide = side;
    }
}

// --- copied orders

void TRv7QTXEntryFrm::DoCopyOrder(TtolvOrder *order)
{
    // A window opened for closing, opened with an open mode or holding an amendment keeps its
    // contents; a copied order must not overwrite them.
    if (!order || !edtAcct || FCloseMode > 0 || FOpenMode > 0 || FChangeMode)
        return;
    // With this preference on, only the window stored under kLastEntryPointer takes the copy, and
    // the others ignore it.
    if (PreferenceOn("CopyToLastEntry") &&
        TGlobalSelection::GetInstance()->GetPointerValue(kLastEntryPointer) != this)
        return;
    if (order->OrderFlags3 & kNotCopied)
        return;
    // Clearing has to come before the filling below, or it would wipe the values just copied.
    if (order->OptionValue(QStringLiteral("CopySource")) == QLatin1String("OrderBook"))
        DoClearOrder();
    if (!order->Symbol.isEmpty())
        SetSymbol(order->Symbol);
    if (!order->Account.isEmpty()) {
        // An account the model does not know is set in any kind of window. A known one depends on
        // the window: when adjusting positions, account types 5 and 6 are refused; an ordinary
        // entry takes type 0 only; a hedge entry keeps the account it has.
        TAccountModel *model = TAccountModel::GetInstance();
        const TAccount *account = model ? model->GetAccountInfo(order->Account) : nullptr;
        if (!account)
            SetAccount(order->Account);
        else if (FAdjustPosition) {
            if (account->AcctType != 5 && account->AcctType != 6)
                SetAccount(order->Account);
        } else if (!FHedgeEntry && account->AcctType == 0) {
            SetAccount(order->Account);
        }
    }
    // A ticked cbQty keeps the user's own quantity. The order holds 64 bits and the field an int,
    // so larger values are capped before the cast: 3000000000 becomes 2147483647 and does not wrap
    // round.
    if (order->Quantity > 0 && !ui->cbQty->isChecked() && edtQty->isEnabled())
        edtQty->SetValue(int(std::min<qint64>(order->Quantity, 2147483647)));
    if (!FHedgeEntry && !FAdjustPosition &&
        order->OptionValue(QStringLiteral("CopyStyle")) == QLatin1String("FullCopy"))
        CopyOrderType(order);
    CheckSide(order->Side);
    if (edtQty->isVisible() && edtQty->isEnabled())
        edtQty->setFocus();
    // Outside the docking desktop the window comes to the front, so the
    // user sees what the copy filled.
    TFormChild *host = nullptr;
    // Climbs the parents and stops at the nearest TFormChild; a window without one is not raised.
    for (QWidget *up = parentWidget(); up && !host; up = up->parentWidget())
        host = qobject_cast<TFormChild *>(up);
    if (host && !host->DockWidget() && !host->IsDialog())
        host->HostWindow()->raise();
}

void TRv7QTXEntryFrm::CopyOrderType(const TtolvOrder *order)
{
    if (!order || !cbxOrderType)
        return;
    if (order->OrderFlags & kTypeNotCopied)
        return;
    // A fixed or disabled type is respected for ordinary copies. Amending is exempt because
    // CopyChangeOrder has disabled the combo box itself before it calls here.
    if ((ui->cbType->isChecked() || !cbxOrderType->isEnabled()) && !FChangeMode)
        return;
    const auto gainOn = [this] { Click(ui->cbGain, true); };
    const auto lossOn = [this] { Click(ui->cbLoss, true); };
    if (HasMembers(*order)) {
        const QHash<QString, QString> groupText = InstructionValues(order->AlgoCommand);
        // A group with an OAOGroup value has an opening order, so it maps to Trail Stop or Limit
        // Order and takes the main member's price. Without it the legs close a position, which
        // maps to Trail Close or Stop Close and needs the ORDClosePosition entitlement as well.
        const bool oao = !groupText.value(QStringLiteral("OAOGroup")).isEmpty();
        const Legs legs = LegsOf(*order);
        if (legs.trailing) {
            if (!Entitled("OETrailStop"))
                return;
            if (oao) {
                SetOrderType(kTrailStop);
                if (legs.main)
                    edtprice->SetValue(double(legs.main->Price));
            } else {
                if (!Entitled("ORDClosePosition"))
                    return;
                SetOrderType(kTrailClose);
            }
            // The settings shared by both legs are read from the last instruction text put here:
            // the loss leg's if there is one, else the gain leg's, else the group's own. With
            // TRAIL=2 on the gain leg and TRAIL=3 on the loss leg, the step becomes 3.
            QHash<QString, QString> last = groupText;
            if (legs.gain) {
                last = InstructionValues(legs.gain->AlgoCommand);
                gainOn();
                SetNumber(edtGain, last.value(QStringLiteral("STOPGAIN")));
            }
            if (legs.loss) {
                last = InstructionValues(legs.loss->AlgoCommand);
                lossOn();
                SetNumber(edtLoss, last.value(QStringLiteral("STOPLOSS")));
            }
            // Only the exact text "True" ticks the box, and any other value leaves it unchanged.
            if (last.value(QStringLiteral("IsPercent")) == QLatin1String("True"))
                Click(ui->cbPercentage, true);
            SetNumber(edtTrailStep, last.value(QStringLiteral("TRAIL")));
            const QString tolerance = last.value(QStringLiteral("TOLER"));
            if (!tolerance.isEmpty()) {
                Click(ui->cbMaxTick, true);
                SetNumber(edtTick, tolerance);
            }
            return;
        }
        if (!Entitled("OEStop"))
            return;
        if (oao) {
            SetOrderType(kLimit);
            if (legs.main)
                edtprice->SetValue(double(legs.main->Price));
        } else {
            if (!Entitled("ORDClosePosition"))
                return;
            SetOrderType(kStopClose);
        }
        // Legs that do not trail take their levels from the member's Price and not from the
        // instruction text, unlike the trailing legs above.
        if (legs.gain) {
            gainOn();
            edtGain->SetValue(double(legs.gain->Price));
        }
        if (legs.loss) {
            lossOn();
            edtLoss->SetValue(double(legs.loss->Price));
        }
        return;
    }
    const qint32 flags = order->OrderFlags3;
    // For a single order the trailing bit must be tested first. A trailing gain leg, 0x480000,
    // also carries the gain bit and would otherwise be taken for a plain Stop Close with its Price
    // as the level.
    if (flags & kTrailingLeg) {
        SetOrderType(kTrailClose);
        const QHash<QString, QString> text = InstructionValues(order->AlgoCommand);
        bool leg = false;
        if (flags & kGainLeg) {
            gainOn();
            SetNumber(edtGain, text.value(QStringLiteral("STOPGAIN")));
            leg = true;
        } else if (flags & kLossLeg) {
            lossOn();
            SetNumber(edtLoss, text.value(QStringLiteral("STOPLOSS")));
            leg = true;
        }
        if (leg) {
            if (text.value(QStringLiteral("IsPercent")) == QLatin1String("True"))
                Click(ui->cbPercentage, true);
            SetNumber(edtTrailStep, text.value(QStringLiteral("TRAIL")));
            SetNumber(edtTick, text.value(QStringLiteral("TOLER")));
        }
    } else if (flags & kGainLeg) {
        SetOrderType(kStopClose);
        gainOn();
        edtGain->SetValue(double(order->Price));
    } else if (flags & kLossLeg) {
        SetOrderType(kStopClose);
        lossOn();
        edtLoss->SetValue(double(order->Price));
    } else if (flags & kTraceOrder) {
        SetOrderType(kTrace);
        const QHash<QString, QString> text = InstructionValues(order->AlgoCommand);
        // For a trace order the price field holds the TRIGGER value of the instruction; the
        // order's own Price is not used.
        SetNumber(edtprice, text.value(QStringLiteral("TRIGGER")));
        const QString tolerance = text.value(QStringLiteral("TOLER"));
        if (!tolerance.isEmpty()) {
            Click(ui->cbMaxTick, true);
            SetNumber(edtTick, tolerance);
        }
    } else if (order->OrderFlags & kMarketOrder) {
        SetOrderType(kMarket);
    } else {
        SetOrderType(kLimit);
        edtprice->SetValue(double(order->Price));
    }
}

// --- amending

bool TRv7QTXEntryFrm::CopyChangeOrder(const TtolvOrder *order)
{
    if (!order || !edtAcct)
        return false;
    // The first show must not reset what is filled here.
    if (m_formShownRegistered) {
        TRv7EventMgr::GetInstance()->RemoveChannelizedCallback(kFormShown, this);
        m_formShownRegistered = false;
    }
    // Must be set before CopyOrderType is called below: it lets the copy past the combo box that
    // is disabled a few lines further on.
    FChangeMode = true;
    FStopGroupChange = false;
    FChangeHadGain = false;
    FChangeHadLoss = false;
    // The starting type for every amendment. CopyOrderType may replace it for a group or a leg; a
    // plain order keeps it.
    SetOrderType(kLimit);
    cbxOrderType->setEnabled(false);
    ui->cbType->setEnabled(false);
    if (!order->Symbol.isEmpty()) {
        SetSymbol(order->Symbol);
        SymbolEdit->setEnabled(false);
        ui->chkSymbol->setEnabled(false);
    }
    if (!order->Account.isEmpty()) {
        // The order's own account, also where the field is locked to the
        // login (i-Mode): the amendment is checked against it.
        if (edtAcct->text() != order->Account && (ui->chkAcct->isChecked() || !edtAcct->isEnabled())) {
            edtAcct->setText(order->Account);
            ui->lblAcctName->setText(GetAccountName(order->Account));
        }
        SetAccount(order->Account);
        edtAcct->setEnabled(false);
        ui->chkAcct->setEnabled(false);
    }
    if (order->Quantity > 0 && !ui->cbQty->isChecked() && edtQty->isEnabled())
        edtQty->SetValue(int(std::min<qint64>(order->Quantity, 2147483647)));
    const bool group = order->GroupMark;
    const bool leg = (order->OrderFlags3 & (kGainLeg | kLossLeg)) != 0;
    if (group || leg) {
        // In a linked group or a single leg the quantity is frozen, and just the levels of the
        // legs can be changed.
        FStopGroupChange = true;
        edtQty->setEnabled(false);
        ui->cbQty->setEnabled(false);
        CopyOrderType(order);
        const QString type = OrderType();
        // Limit here is a group with its opening order. The entry price and both leg boxes are
        // locked, so a leg can be neither added nor dropped; a level is editable only where its
        // box was ticked by the copy.
        if (type == kLimit) {
            for (QWidget *w : {static_cast<QWidget *>(edtprice), static_cast<QWidget *>(ui->ePrice),
                               static_cast<QWidget *>(ui->cbGain), static_cast<QWidget *>(ui->cbLoss)})
                w->setEnabled(false);
            edtGain->setEnabled(ui->cbGain->isChecked());
            edtLoss->setEnabled(ui->cbLoss->isChecked());
            ui->BtnOpen->show();
            ui->BtnClose->hide();
        } else if (type == kStopClose) {
            ui->cbGain->setEnabled(false);
            ui->cbLoss->setEnabled(false);
            if (!ui->cbGain->isChecked()) {
                edtGain->setEnabled(false);
                ui->eGain->setEnabled(false);
            }
            if (!ui->cbLoss->isChecked()) {
                edtLoss->setEnabled(false);
                ui->eLoss->setEnabled(false);
            }
            ui->BtnOpen->hide();
            ui->BtnClose->show();
        }
        CheckSide(order->Side);
        ui->rbBuy->setEnabled(false);
        ui->rbSell->setEnabled(false);
        if (group) {
            const Legs legs = LegsOf(*order);
            // A leg that has traded or gone keeps its price.
            const auto lock = [](QAbstractButton *box, TPriceEntryEdit *edit, QWidget *text, const TtolvOrder *member) {
                // A missing leg counts as not amendable too. With a gain leg at Status 3 and a
                // loss leg at Status 1, the gain box is unticked and its level zeroed and
                // disabled, while the loss level stays open.
                if (!box->isChecked() || Amendable(member))
                    return;
                box->setChecked(false);
                edit->setEnabled(false);
                edit->SetValue(0);
                text->setEnabled(false);
            };
            lock(ui->cbGain, edtGain, ui->eGain, legs.gain);
            lock(ui->cbLoss, edtLoss, ui->eLoss, legs.loss);
            // Set after CheckSide above, so that FSide ends up with the side of a leg, gain before
            // loss, and not that of the group.
            if (legs.gain)
                FSide = legs.gain->Side;
            else if (legs.loss)
                FSide = legs.loss->Side;
        }
        // Taken after the locking, so these record only the legs that could be edited when the
        // amendment was opened.
        FChangeHadGain = ui->cbGain->isChecked() && edtGain->isEnabled();
        FChangeHadLoss = ui->cbLoss->isChecked() && edtLoss->isEnabled();
        UpdateBtnCapiton();
        return true;
    }
    edtprice->SetValue(double(order->Price));
    CheckSide(order->Side);
    // An OpenClose other than 1 or 2 leaves both buttons as they are.
    if (order->OpenClose == 1) {
        ui->BtnOpen->show();
        ui->BtnClose->hide();
    } else if (order->OpenClose == 2) {
        ui->BtnOpen->hide();
        ui->BtnClose->show();
    }
    for (QWidget *w : {static_cast<QWidget *>(ui->rbBuy), static_cast<QWidget *>(ui->rbSell),
                       static_cast<QWidget *>(ui->cbGain), static_cast<QWidget *>(ui->cbLoss),
                       static_cast<QWidget *>(ui->eGain), static_cast<QWidget *>(ui->eLoss)})
        w->setEnabled(false);
    return true;
}

// Writes the fields back into the order, choosing them by the same marks CopyChangeOrder used to
// fill them. When the checks fail it returns false before the order is touched.
bool TRv7QTXEntryFrm::GetChangeOrder(TtolvOrder &order)
{
    if (!edtAcct || !DoOtherChecking())
        return false;
    if (order.GroupMark) {
        // For a group the two levels travel in borrowed fields: StopPrice carries the gain level
        // and AvgPrice the loss level. A leg whose box is not ticked leaves its field unchanged.
        if (ui->cbGain->isChecked())
            order.StopPrice = edtGain->GetValue();
        if (ui->cbLoss->isChecked())
            order.AvgPrice = edtLoss->GetValue();
    } else if (order.OrderFlags3 & kGainLeg) {
        order.Price = edtGain->GetValue();
    } else if (order.OrderFlags3 & kLossLeg) {
        order.Price = edtLoss->GetValue();
    } else {
        order.Quantity = edtQty->GetValue();
        order.Price = edtprice->GetValue();
    }
    return true;
}

// --- layout data

QByteArray TRv7QTXEntryFrm::GetLayoutData() const
{
    if (!edtAcct)
        return TRv7OrderEntryBaseFrm::GetLayoutData();
    // Only fixed fields are saved, each as its value and a marker. With a quantity of 100 fixed
    // and nothing else, the text is Qty=100,FixQty=y.
    QStringList pairs;
    if (ui->chkSymbol->isChecked())
        pairs << QStringLiteral("Symbol=") + SymbolEdit->getSymbolText() << QStringLiteral("FixSymbol=y");
    if (ui->cbType->isChecked())
        pairs << QStringLiteral("OrderType=") + OrderType() << QStringLiteral("FixOrderType=y");
    if (ui->chkAcct->isChecked())
        pairs << QStringLiteral("Account=") + edtAcct->text() << QStringLiteral("FixAccount=y");
    if (ui->cbQty->isChecked())
        pairs << QStringLiteral("Qty=") + QString::number(edtQty->GetValue()) << QStringLiteral("FixQty=y");
    return GetBytes(platform::ToCommaText(pairs));
}

void TRv7QTXEntryFrm::SetLayoutData(const QByteArray &bytes)
{
    TRv7OrderEntryBaseFrm::SetLayoutData(bytes);
    if (!edtAcct)
        return;
    const QStringList items = platform::FromCommaText(GetString(bytes));
    const auto firstFromHistory = [this] {
        if (SymbolEdit->count() > 0 && SymbolEdit->currentText().isEmpty())
            SymbolEdit->setCurrentIndex(0);
    };
    // With nothing saved only the symbol is filled, from the history; quantity, account and type
    // stay as they are.
    if (items.isEmpty()) {
        if (SymbolEdit->count() > 0 && SymbolEdit->currentText().isEmpty()) {
            firstFromHistory();
            SymbolEditExit();
        }
        return;
    }
    // A layout without a symbol empties the field here, which lets firstFromHistory choose the
    // newest content by index 0 below. The exit handler has to run after both.
    SymbolEdit->SetSymbolText(platform::ValueOfName(items, QStringLiteral("Symbol")));
    const QString fixSymbol = platform::ValueOfName(items, QStringLiteral("FixSymbol"));
    if (!fixSymbol.isEmpty())
        ui->chkSymbol->setChecked(strToBool(fixSymbol));
    firstFromHistory();
    SymbolEditExit();

    int quantity = 0;
    if (!ReadInt(platform::ValueOfName(items, QStringLiteral("Qty")), quantity))
        quantity = 0;
    edtQty->SetValue(quantity);
    const QString fixQty = platform::ValueOfName(items, QStringLiteral("FixQty"));
    if (!fixQty.isEmpty())
        ui->cbQty->setChecked(strToBool(fixQty));

    // A disabled account field is left alone, with its fix box. Otherwise the saved account is
    // used only if the model accepts it; without a model it is not accepted.
    if (edtAcct->isEnabled()) {
        QString account = platform::ValueOfName(items, QStringLiteral("Account")).trimmed();
        bool passed = false;
        if (!account.isEmpty()) {
            const TAccountModel *model = TAccountModel::GetInstance();
            passed = model && model->isValidateAcctID(account);
            if (passed) {
                setAccountAccessable(account);
                SetAccount(account);
                edtAcctExit();
            }
        }
        const QString fixAccount = platform::ValueOfName(items, QStringLiteral("FixAccount"));
        // A saved account that was refused must not lead to some other account being fixed, so the
        // box is restored only when the account passed or none was saved.
        if (!fixAccount.isEmpty() && !ui->chkAcct->isHidden() && ui->chkAcct->isEnabled() &&
            (passed || account.isEmpty()))
            ui->chkAcct->setChecked(strToBool(fixAccount));
    }

    const QString fixType = platform::ValueOfName(items, QStringLiteral("FixOrderType"));
    if (!fixType.isEmpty())
        ui->cbType->setChecked(strToBool(fixType));
    const QString type = platform::ValueOfName(items, QStringLiteral("OrderType"));
    // The type is set on the combo box itself and its change handler called by hand, but only when
    // the box reports that it took the type.
    if (!type.isEmpty() && cbxOrderType->SetOrderType(type))
        cbxOrderTypeChange();
}
