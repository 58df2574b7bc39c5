/*
 * Collects hypothetical orders and prices from two stacks of edit lines and turns them into one
 * TMarginSimList, which is either simulated or submitted. GetOrderList is the step both share: it
 * walks the order lines, then the price lines, skips those without a symbol and gives up at the
 * first error. InitializeView has to run before the rest, since the constructor creates no lines;
 * from then on each stack holds between one line and kMaxLines. The account edit, m_account and
 * the global selection are kept in step, and moving from one account to another fires OnClear so
 * that results of the old one are dropped.
 */
#include "Source/Views/Account/TRv7MargniSimFrame.h"

#include "Source/Core/Accounts/TPortfolioClass.h"
#include "Source/Core/Accounts/TPortfolioList.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Orders/TOrderActionControl.h"
#include "Source/Views/Account/TAccountEdit.h"
#include "Source/Views/Account/TProductInfoEdit.h"
#include "Source/Views/Account/TSymbolHistoryEdit.h"
#include "Source/Views/Account/TTempEdit.h"
#include "Source/Views/Orders/TOpenCloseSelect.h"
#include "Source/Views/Orders/TPriceEntryEdit.h"
#include "Source/Views/Orders/TQuantityEdit.h"
#include "Source/WorkModes/TMarginActionControl.h"
#include "Source/WorkModes/TMarginSimList.h"
#include "jyxComponent/TColorCheckBox.h"
#include "jyxComponent/TColorCombobox.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/TAttrObject.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"
#include "ui_TRv7MargniSimFrame.h"

#include <QDate>
#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>

namespace {

// Null counts as no data, so a failed lookup can be passed straight in.
bool Rv7MargniSimFrameHasData(const TsubItem *item)
{
    return item && (item->State == 1 || item->State == 3);
}

// A colour of 0 leaves that part of the palette as it was, and without a back colour the widget is
// not made to fill its background. WindowText and ButtonText are both set so that one helper
// serves labels and buttons.
void Paint(QWidget *widget, platform::TColor back, platform::TColor text)
{
    QPalette palette = widget->palette();
    if (back) {
        palette.setColor(QPalette::Window, platform::ToQColor(back));
        widget->setAutoFillBackground(true);
    }
    if (text) {
        palette.setColor(QPalette::WindowText, platform::ToQColor(text));
        palette.setColor(QPalette::ButtonText, platform::ToQColor(text));
    }
    widget->setPalette(palette);
}

QString LineText(const char *pattern, const QString &value)
{
    return TRv7MargniSimFrame::tr(pattern).arg(value);
}

} // namespace

TRv7MargniSimFrame::TRv7MargniSimFrame(QWidget *owner)
    : TFrameRv7Base(owner), ui(std::make_unique<Ui::TRv7MargniSimFrame>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("TRv7MargniSimFrame"));
    ui->Splitter1->setStretchFactor(0, 0);
    ui->Splitter1->setStretchFactor(1, 1);
    // The titles stand over the controls of the lines below them.
    const auto alignTitles = [](QWidget *title, std::initializer_list<int> widths) {
        // A title panel without a box layout keeps the arrangement from the form.
        auto *row = qobject_cast<QBoxLayout *>(title->layout());
        if (!row)
            return;
        row->setSpacing(10);
        row->setContentsMargins(2 + 15 + 10, 2, 2, 2);
        int i = 0;
        // The index advances even when an item is a spacer, so a width belongs to a layout
        // position and not to the next widget. Positions past the end give null and are skipped.
        for (const int width : widths)
            if (QLayoutItem *item = row->itemAt(i++); item && item->widget())
                item->widget()->setFixedWidth(width);
        // The trailing stretch takes the leftover width; without it the gaps between the fixed
        // titles could widen and leave the columns.
        row->addStretch(1);
    };
    // The order titles take their widths from the line class and follow a change there. The
    // product widths are literals and have to be matched to TProductInfoEdit by hand.
    const auto &order = TTempEdit::kColumnWidths;
    alignTitles(ui->panelTitle, {order[0], order[1], order[2], order[3], order[4], order[5], 45});
    alignTitles(ui->pProductTitle, {100, 70, 60, 60, 100, 100, 45});
    connect(ui->AddOrderBtn, &QPushButton::clicked, this, [this] { AddOrderBtnClick(); });
    connect(ui->deleteOrder, &QPushButton::clicked, this, [this] { DeleteOrderClick(); });
    connect(ui->AddProduct, &QPushButton::clicked, this, [this] { AddPriceSimClick(); });
    connect(ui->DeleteProduct, &QPushButton::clicked, this, [this] { DeletePriceSimClick(); });
    connect(ui->MarSimbtn, &QPushButton::clicked, this, [this] { DoSimulate(); });
    connect(ui->bClear, &QPushButton::clicked, this, [this] { bClearClick(); });
    connect(ui->submitBtn, &QPushButton::clicked, this, [this] {
        // The submit asks for confirmation: the frame may be gone after it.
        const QPointer<TRv7MargniSimFrame> self(this);
        // DoSubmit must stand first: self is tested after it returns, when it is null if the frame
        // was destroyed meanwhile. A failed submit keeps the lines so the user can correct them.
        if (DoSubmit() && self)
            bClearClick();
    });
    ui->eAccount->OnExit.Set(this, [this](QObject *) { eAccountExit(); });
}

TRv7MargniSimFrame::~TRv7MargniSimFrame()
{
    // A frame that was never initialised has no callbacks to remove.
    if (m_initialised) {
        TRv7EventMgr *events = TRv7EventMgr::GetInstance();
        events->RemoveChannelizedCallback(QStringLiteral("CID_COLORUPDATE"), this);
        events->RemoveChannelizedCallback(QStringLiteral("CID_COPYORDER"), this);
    }
}

QString TRv7MargniSimFrame::GetMenuCaption() const
{
    return tr("Margin Simulation");
}

TFrameRv7Base *TRv7MargniSimFrame::Clone()
{
    // The frame has no parent, so the caller takes it over.
    auto *frame = new TRv7MargniSimFrame;
    frame->InitializeView();
    return frame;
}

TAccountEdit *TRv7MargniSimFrame::AccountEdit() const { return ui->eAccount; }
QWidget *TRv7MargniSimFrame::AccountPanel() const { return ui->panelAccount; }
QSplitter *TRv7MargniSimFrame::Splitter() const { return ui->Splitter1; }
QWidget *TRv7MargniSimFrame::SubmitButton() const { return ui->submitBtn; }

void TRv7MargniSimFrame::InitializeView()
{
    if (m_initialised)
        return;
    m_initialised = true;
    // One line of each kind exists from here on. Clearing, deleting and copying call first() or
    // last() without testing for an empty list.
    m_lastLine = NewOrderLine(1);
    m_orderLines << m_lastLine;
    m_productLines << NewPriceLine(1);
    FitLines(ui->ScrollBox1Lines, 1, TTempEdit::kHeight);
    FitLines(ui->ScrollBox2Lines, 1, TProductInfoEdit::kHeight);

    // Looked up at each call: the work mode may install its control later.
    OnSimulate.Set(this, [](void *sender, const TOrderTable &orders) {
        return TMarginActionControl::GetInstance()->SimulateOrder(sender, orders);
    });
    OnSubmit.Set(this, [](void *sender, const TOrderTable &orders) {
        return TMarginActionControl::GetInstance()->SubmitOrder(sender, orders);
    });

    TRv7EventMgr *events = TRv7EventMgr::GetInstance();
    events->RegisterChannelizedCallback(
        QStringLiteral("CID_COPYORDER"), [this](void *data, void *) { CopyOrder(static_cast<TtolvOrder *>(data)); },
        this, this);
    events->RegisterChannelizedCallback(QStringLiteral("CID_COLORUPDATE"), [this](void *, void *) { UpdateColor(); },
                                        this, this);

    const QString selected = TGlobalSelection::GetInstance()->getValue(kAccountKey);
    // The order matters: eAccountExit checks the text and stores it in m_account, which
    // SetAccountPortfolio then reads. As m_account is still empty at this point, OnClear does not
    // fire. If the account is rejected, m_account stays empty and no positions are loaded.
    ui->eAccount->setText(selected);
    eAccountExit();
    if (!selected.isEmpty())
        SetAccountPortfolio();
    // The lines above were created before this load of colours and font, so the two Update calls
    // go over them again.
    InitializeColor();
    InitializeFont();
    UpdateColor();
    UpdateFont();
}

// --- lines

TTempEdit *TRv7MargniSimFrame::NewOrderLine(int number)
{
    // The scroll host owns the line as its Qt parent. Adding it to m_orderLines and calling
    // FitLines is left to the caller.
    auto *line = new TTempEdit(number, ui->ScrollBox1Lines);
    // Only x is set; y stays as the line itself chose it.
    line->move(2, line->y());
    // Needed because Qt does not show a child that is added to an already visible parent.
    line->show();
    ColorOrderLine(line);
    line->setFont(Font);
    return line;
}

TProductInfoEdit *TRv7MargniSimFrame::NewPriceLine(int number)
{
    // Works like NewOrderLine: the caller adds the line to m_productLines and refits the host.
    auto *line = new TProductInfoEdit(number, ui->ScrollBox2Lines);
    line->move(2, line->y());
    line->show();
    ColorPriceLine(line);
    line->setFont(Font);
    return line;
}

// The lines are placed by hand without a layout, so the host's minimum size is what tells the
// scroll area how far to scroll. It has to be called after each change in the number of lines.
void TRv7MargniSimFrame::FitLines(QWidget *host, int count, int lineHeight)
{
    int width = 0;
    // Only direct children are measured, which are the lines and not the controls inside them. The
    // 4 extra pixels allow for the offset of 2 at the left and the same at the right.
    for (QWidget *child : host->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        width = std::max(width, child->minimumWidth() + 4);
    host->setMinimumSize(width, count * lineHeight + TTempEdit::kTopMargin + 4);
}

void TRv7MargniSimFrame::AddOrderBtnClick()
{
    // At the limit the click does nothing and shows no message.
    if (m_orderLines.size() >= kMaxLines)
        return;
    TTempEdit *line = NewOrderLine(int(m_orderLines.size()) + 1);
    // The new line starts with the status chosen on the line before it, which helps when several
    // orders of one kind are entered. m_lastLine must therefore be moved whenever its line is
    // deleted.
    if (m_lastLine)
        line->dStatus->setCurrentIndex(m_lastLine->dStatus->currentIndex());
    m_orderLines << line;
    m_lastLine = line;
    FitLines(ui->ScrollBox1Lines, int(m_orderLines.size()), TTempEdit::kHeight);
}

void TRv7MargniSimFrame::DeleteOrderClick()
{
    // The last remaining line is emptied instead of deleted, whether or not it is ticked.
    if (m_orderLines.size() == 1) {
        m_orderLines.first()->Reset();
        m_lastLine = m_orderLines.first();
        return;
    }
    QList<TTempEdit *> kept;
    // Ticked lines are destroyed while m_orderLines still points at them, so nothing may use that
    // list or m_lastLine until both are replaced below.
    for (TTempEdit *line : std::as_const(m_orderLines)) {
        if (line->dDelCheckbox->isChecked())
            delete line;
        else
            kept << line;
    }
    // Equal sizes mean that nothing was ticked, and then the bottom line goes.
    if (kept.size() == m_orderLines.size()) {
        delete kept.takeLast();
    }
    if (kept.isEmpty())
        kept << NewOrderLine(1);
    m_orderLines = kept;
    for (int i = 0; i < m_orderLines.size(); ++i)
        m_orderLines[i]->SetNumber(i + 1);
    m_lastLine = m_orderLines.last();
    FitLines(ui->ScrollBox1Lines, int(m_orderLines.size()), TTempEdit::kHeight);
}

void TRv7MargniSimFrame::AddPriceSimClick()
{
    if (m_productLines.size() >= kMaxLines)
        return;
    m_productLines << NewPriceLine(int(m_productLines.size()) + 1);
    FitLines(ui->ScrollBox2Lines, int(m_productLines.size()), TProductInfoEdit::kHeight);
}

void TRv7MargniSimFrame::DeletePriceSimClick()
{
    // Deleting follows the rules of DeleteOrderClick: a single line is reset, ticked lines go, and
    // without a tick the bottom one goes.
    if (m_productLines.size() == 1) {
        m_productLines.first()->Reset();
        return;
    }
    QList<TProductInfoEdit *> kept;
    for (TProductInfoEdit *line : std::as_const(m_productLines)) {
        if (line->dDelCheckbox->isChecked())
            delete line;
        else
            kept << line;
    }
    if (kept.size() == m_productLines.size())
        delete kept.takeLast();
    if (kept.isEmpty())
        kept << NewPriceLine(1);
    m_productLines = kept;
    for (int i = 0; i < m_productLines.size(); ++i)
        m_productLines[i]->SetNumber(i + 1);
    FitLines(ui->ScrollBox2Lines, int(m_productLines.size()), TProductInfoEdit::kHeight);
}

void TRv7MargniSimFrame::bClearClick()
{
    // Lines are cut from the end, so the first one, numbered 1, survives and needs no renumbering.
    while (m_orderLines.size() > 1)
        delete m_orderLines.takeLast();
    m_orderLines.first()->Reset();
    m_lastLine = m_orderLines.first();
    while (m_productLines.size() > 1)
        delete m_productLines.takeLast();
    m_productLines.first()->Reset();
    FitLines(ui->ScrollBox1Lines, 1, TTempEdit::kHeight);
    FitLines(ui->ScrollBox2Lines, 1, TProductInfoEdit::kHeight);
    // Fired last, so a handler finds the form already emptied. The account is left as it is.
    OnClear(this);
}

// --- the orders

void TRv7MargniSimFrame::Fail(const QString &error)
{
    // Stored before the message opens, so the text can be read while it is showing and afterwards.
    // DoSimulate and DoSubmit empty it when they start.
    m_errorText = error;
    RV7MessageDlg(error, TMsgDlgType::Error, platform::mbOK, 0);
}

// Returns null once an error has been reported. A form without symbols gives an empty list
// instead, so callers have to tell the two apart.
std::unique_ptr<TMarginSimList> TRv7MargniSimFrame::GetOrderList(bool forSubmit)
{
    auto list = std::make_unique<TMarginSimList>();
    QString error;
    for (int i = 0; i < m_orderLines.size(); ++i) {
        if (m_orderLines[i]->Symbol().isEmpty())
            continue;
        if (!AddOrder(*list, i, forSubmit, m_orderLines[i], error)) {
            Fail(error);
            return nullptr;
        }
    }
    for (int i = 0; i < m_productLines.size(); ++i) {
        if (m_productLines[i]->Symbol().isEmpty())
            continue;
        if (!AddPriceSim(*list, i, forSubmit, m_productLines[i], error)) {
            Fail(error);
            return nullptr;
        }
    }
    return list;
}

// On failure error is filled and the list is unchanged, because the order is added as the very
// last step.
bool TRv7MargniSimFrame::AddOrder(TMarginSimList &list, int index, bool forSubmit, TTempEdit *line, QString &error)
{
    const QString number = QString::number(index + 1);
    const QString symbol = line->Symbol();
    // The symbol travels in "|"-separated lines; one that would add fields
    // or lines of its own is refused here, naming the line.
    if (!IsFeedKeySafe(symbol)) {
        error = tr("Order %1 :Invalid symbol").arg(number);
        return false;
    }
    TsubItem *item = line->Item();
    // The line's own item is preferred and the manager is asked only without one. If neither knows
    // the symbol, the exchange stays empty.
    if (!item)
        if (TsubMgr *manager = TsubMgr::last())
            item = manager->FindItem(symbol);
    const QString exchange = item ? item->getValue(20) : QString();
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    // Only a submit needs the right to trade: for exchange LME the session must hold LMETrade,
    // while MANU needs none. Without a session other exchanges are refused. A simulation skips the
    // test.
    if (forSubmit && exchange != QLatin1String("MANU") &&
        !(session && session->CheckEntitlement(exchange + QStringLiteral("Trade")))) {
        error = LineText("Order %1 :You are not entitled to trade in this market", number);
        return false;
    }
    const QString account = ui->eAccount->text().trimmed();
    // The account gets the same separator check as the symbol. The message names no line because
    // one account serves them all.
    if (account.isEmpty() || !IsFeedKeySafe(account)) {
        error = LineText("%1 Please specify account", QString());
        return false;
    }
    QString quantityText = line->dQuantity->text();
    // Grouping commas go first, so 1,000 is read as 1000; blank text or 1.5 fails in toInt.
    quantityText.remove(u',');
    bool ok = false;
    const int quantity = quantityText.trimmed().toInt(&ok);
    // Below one is no order: a negative quantity must not reach a submit.
    if (!ok || quantity < 1) {
        error = LineText("Order %1 :Please specify quantity", number);
        return false;
    }
    // The combo index is the side itself, stored unchanged below, so the order of its entries must
    // stay. No selection gives -1 and is refused.
    const int side = line->dBorSBox->currentIndex();
    if (side != 0 && side != 1) {
        error = LineText("Order %1 :Please specify side", number);
        return false;
    }
    auto order = std::make_unique<TtolvOrder>();
    order->User = session ? session->GetLoginID() : QString();
    order->Account = account;
    order->Symbol = symbol;
    order->Exch = exchange;
    // Runs after the exchange check, so the lookup above used the symbol as typed, while the order
    // may carry a dated one.
    Convert3Msymbol(*order);
    order->Price = line->dPrice->GetValue();
    order->Quantity = quantity;
    // Entry 1 of the status box becomes status 3, every other entry status 1. A submitted order
    // keeps the record's initial status.
    if (!forSubmit)
        order->Status = line->dStatus->currentIndex() == 1 ? 3 : 1;
    // Zero or less means no choice, and the record keeps its initial value.
    if (const int openClose = line->dOpenCloseSelect->GetValue(); openClose > 0)
        order->OpenClose = openClose;
    order->Side = side;
    order->OrderSource = session ? session->OperatorCode : QString();
    // The key comes from the line and not from the symbol, so the same symbol on two lines makes
    // two orders.
    list.AddOrderAs(QStringLiteral("Order_") + QString::number(index), std::move(order));
    return true;
}

bool TRv7MargniSimFrame::AddPriceSim(TMarginSimList &list, int index, bool, TProductInfoEdit *line, QString &error)
{
    const QString symbol = line->Symbol();
    if (!IsFeedKeySafe(symbol)) {
        error = tr("Price simulation line %1 :Invalid symbol").arg(index + 1);
        return false;
    }
    const QString account = ui->eAccount->text().trimmed();
    if (account.isEmpty() || !IsFeedKeySafe(account)) {
        error = LineText("%1 Please specify account", QString());
        return false;
    }
    // Price records are keyed by symbol, so a symbol can have one simulated price per run; a
    // second line with it stops the whole list.
    if (list.OrderTable().GetItem(symbol)) {
        error = LineText("Price simulation symbol %1 duplicate", symbol);
        return false;
    }
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    auto order = std::make_unique<TtolvOrder>();
    order->User = session ? session->GetLoginID() : QString();
    order->Account = account;
    order->Symbol = symbol;
    // A price travels in an order record: the bid in Price, the ask in StopPrice, and Text457
    // tells it from the order lines, which leave that field alone. It has no side or quantity set.
    order->Price = line->dSimBidPrice->GetValue();
    order->StopPrice = line->dSimAskPrice->GetValue();
    order->Text457 = QStringLiteral("Price");
    order->OrderSource = session ? session->OperatorCode : QString();
    list.AddOrderAs(symbol, std::move(order));
    return true;
}

// Replaces a symbol containing 3M by one that names the prompt day. If the item is unknown, has no
// data or is not on LME, the symbol is left alone.
void TRv7MargniSimFrame::Convert3Msymbol(TtolvOrder &order)
{
    if (!order.Symbol.contains(QLatin1String("3M")))
        return;
    TsubMgr *manager = TsubMgr::last();
    const TsubItem *item = manager ? manager->FindItem(order.Symbol) : nullptr;
    if (!Rv7MargniSimFrameHasData(item) || item->getValue(20) != QLatin1String("LME"))
        return;
    // This pattern accepts month and day with one or two digits.
    const QDate prompt = QDate::fromString(item->getValue(29).trimmed(), QStringLiteral("yyyy/M/d"));
    // Without a readable prompt date the symbol stays as typed.
    if (!prompt.isValid())
        return;
    QString base = item->getValue(141).trimmed();
    if (base.isEmpty())
        base = order.Symbol.left(3);
    // Month and day are padded to two digits: base CAD with year 31, month 3 and day 5 gives
    // CAD310305. Without a base in the item, the first three characters of the symbol serve.
    order.Symbol = base + prompt.toString(QStringLiteral("yyMMdd"));
}

void TRv7MargniSimFrame::DoSimulate()
{
    m_errorText.clear();
    std::unique_ptr<TMarginSimList> list = GetOrderList(false);
    // Stops before OnBeforeSimulate, so a failed or empty form leaves the result on display
    // untouched.
    if (!list || list->getOrderCount() < 1)
        return;
    // Must precede the dispatch: the result view has to be in its simulating state before the
    // run's orders reach it. The orders are then announced on the bus before OnSimulate sends
    // them.
    OnBeforeSimulate(this);
    // The list stays owned here and is destroyed below, so a receiver cannot keep this pointer
    // beyond the call.
    TRv7EventMgr::GetInstance()->DispathSimulationOrder(list.get());
    OnSimulate.Call(this, list->OrderTable());
    list.reset();
    // Fires whatever OnSimulate returned, so it tells that the run was handed over and not that it
    // succeeded.
    OnSimulated(this);
}

bool TRv7MargniSimFrame::DoSubmit()
{
    m_errorText.clear();
    std::unique_ptr<TMarginSimList> list = GetOrderList(true);
    if (!list)
        return false;
    // No answer from the handler counts as a failure, and the button then keeps the lines.
    return OnSubmit.Call(this, list->OrderTable()).value_or(false);
}

// --- copies

void TRv7MargniSimFrame::CopyOrder(TtolvOrder *order)
{
    if (!order)
        return;
    // Fills the first line without a symbol and stops. When all are taken the copy is dropped; no
    // line is added, unlike in CopySymbol.
    for (TTempEdit *line : std::as_const(m_orderLines)) {
        if (!line->Symbol().isEmpty())
            continue;
        line->dSymbol->SetSymbolText(order->Symbol);
        // The symbol step a user triggers by leaving the field is run here by hand, before
        // quantity and price are filled in.
        line->dSymbolExit();
        line->dQuantity->SetValue(int(order->Quantity));
        line->dPrice->SetValue(double(order->Price));
        return;
    }
}

void TRv7MargniSimFrame::CopySymbol(QObject *, TtolvOrder *order)
{
    if (!order)
        return;
    // This changes the caller's order: its price is set according to the close mode, so it must
    // come before the price is read below.
    if (TOrderActionControl *actions = TOrderActionControl::GetInstance())
        actions->setCloseOrderPrice(order, actions->ClosePositionMode());
    TTempEdit *target = nullptr;
    for (TTempEdit *line : std::as_const(m_orderLines))
        if (line->Symbol().isEmpty()) {
            target = line;
            break;
        }
    if (!target) {
        // With no blank line a new one is appended and last() is that line. At kMaxLines nothing
        // is appended and the bottom line is overwritten.
        if (m_orderLines.size() < kMaxLines)
            AddOrderBtnClick();
        target = m_orderLines.last();
    }
    target->dSymbol->SetSymbolText(order->Symbol);
    target->dSymbolExit();
    target->dQuantity->SetValue(int(order->Quantity));
    target->dPrice->SetValue(double(order->Price));
    // A side outside the box's entries leaves the current selection.
    if (order->Side >= 0 && order->Side < target->dBorSBox->count())
        target->dBorSBox->setCurrentIndex(order->Side);
    if (order->OpenClose > 0)
        target->dOpenCloseSelect->SetValue(order->OpenClose);
}

// --- account

void TRv7MargniSimFrame::eAccountExit()
{
    const QString text = ui->eAccount->text().trimmed();
    // Blank or rejected text changes nothing: m_account and the selection keep the previous
    // account.
    if (text.isEmpty() || !ui->eAccount->ValidateAccountId())
        return;
    // The first account entered is no change of account, so there is nothing to clear.
    if (!m_account.isEmpty() && m_account != text)
        OnClear(this);
    // Set before the selection is told: if the change comes back through UpdateAccount, it finds
    // the accounts equal and does not fire OnClear a second time.
    m_account = text;
    TGlobalSelection::GetInstance()->setValue(kAccountKey, text);
}

void TRv7MargniSimFrame::UpdateAccount(const TAttrObject *message)
{
    if (!message)
        return;
    const QString account = message->getValue(kAccountKey);
    ui->eAccount->setText(account);
    // Each line repeats its symbol step once the edit holds the new account.
    for (TTempEdit *line : std::as_const(m_orderLines))
        line->dSymbolExit();
    // Here a move from no account to a first one fires OnClear as well, unlike in eAccountExit.
    if (account != m_account)
        OnClear(this);
    // SetAccountPortfolio reads m_account, so it is stored first.
    m_account = account;
    SetAccountPortfolio();
}

void TRv7MargniSimFrame::SetAccountPortfolio()
{
    TPortfolioList *portfolios = TPortfolioList::GetInstance();
    TPortfolioClass *portfolio = portfolios && !m_account.isEmpty() ? portfolios->getPortfolio(m_account) : nullptr;
    if (!portfolio)
        return;
    // The lines stop at the frame's ten however many positions there are.
    const int positions = std::min(portfolio->Positions.Count(), kMaxLines);
    // An account without positions keeps the price lines as they are, just like an unknown
    // portfolio.
    if (positions < 1)
        return;
    // Brings the count to one line per position: 3 lines and 12 positions give 10 lines, 7 of them
    // new. With 8 lines and 5 positions the last 3 are deleted along with anything typed in them.
    while (m_productLines.size() < positions)
        m_productLines << NewPriceLine(int(m_productLines.size()) + 1);
    while (m_productLines.size() > positions)
        delete m_productLines.takeLast();
    FitLines(ui->ScrollBox2Lines, int(m_productLines.size()), TProductInfoEdit::kHeight);
    // A missing position leaves its line with what it held before.
    for (int i = 0; i < positions; ++i)
        if (const TPositionDataClass *position = portfolio->Positions.GetByIndex(i))
            m_productLines[i]->SelectSymbol(position->Symbol);
}

// --- colours and fonts

void TRv7MargniSimFrame::ColorOrderLine(TTempEdit *line)
{
    Paint(line->dLabel, 0, LabelFontColor);
    // The casts give the list a single element type, which a braced list in a for loop needs. A
    // colour of 0 is skipped, so the control keeps its own.
    for (TColorCombobox *box : {static_cast<TColorCombobox *>(line->dSymbol), line->dBorSBox,
                                static_cast<TColorCombobox *>(line->dOpenCloseSelect), line->dStatus}) {
        if (DataColor)
            box->SetFontColor(DataColor);
        if (EntryInactiveBground)
            box->SetColor(EntryInactiveBground);
        if (BorderColor)
            box->SetBorderColor(BorderColor);
        if (ArrowColor)
            box->SetArrowColor(ArrowColor);
    }
    for (TEntryEditBase *edit : {static_cast<TEntryEditBase *>(line->dPrice), static_cast<TEntryEditBase *>(line->dQuantity)}) {
        if (BorderColor)
            edit->SetBorderColor(BorderColor);
        if (ArrowColor)
            edit->SetArrowColor(ArrowColor);
    }
    if (CheckTickColor)
        line->dDelCheckbox->SetTickColor(CheckTickColor);
    if (CheckBackColor)
        line->dDelCheckbox->SetBoxBackColor(CheckBackColor);
}

void TRv7MargniSimFrame::ColorPriceLine(TProductInfoEdit *line)
{
    for (QLabel *label : {line->dLabel, line->dNameLabel, line->dBidLabel, line->dAskLabel})
        Paint(label, 0, LabelFontColor);
    // The same rule as for order lines: a colour of 0 leaves the control's own in place.
    if (DataColor)
        line->dSymbol->SetFontColor(DataColor);
    if (EntryInactiveBground)
        line->dSymbol->SetColor(EntryInactiveBground);
    if (BorderColor)
        line->dSymbol->SetBorderColor(BorderColor);
    if (ArrowColor)
        line->dSymbol->SetArrowColor(ArrowColor);
    for (TPriceEntryEdit *edit : {line->dSimBidPrice, line->dSimAskPrice}) {
        if (BorderColor)
            edit->SetBorderColor(BorderColor);
        if (ArrowColor)
            edit->SetArrowColor(ArrowColor);
    }
    if (CheckTickColor)
        line->dDelCheckbox->SetTickColor(CheckTickColor);
    if (CheckBackColor)
        line->dDelCheckbox->SetBoxBackColor(CheckBackColor);
}

void TRv7MargniSimFrame::UpdateColor()
{
    InitializeColor();
    for (QWidget *panel : {static_cast<QWidget *>(this), ui->panelAccount, ui->pProduct, ui->pProductTitle,
                           ui->ScrollBox2Lines, ui->Panel1, ui->panelOrder, ui->panelTitle, ui->ScrollBox1Lines,
                           ui->panelPlusMinus, ui->panelSubmit})
        Paint(panel, BackColor, LabelFontColor);
    // findChildren also reaches the labels and buttons inside the lines, so the lines are coloured
    // after these general passes and have the last word.
    for (QLabel *label : findChildren<QLabel *>())
        Paint(label, 0, LabelFontColor);
    for (QPushButton *button : findChildren<QPushButton *>())
        Paint(button, ButtonBackColor, ButtonFontColor);
    for (TTempEdit *line : std::as_const(m_orderLines))
        ColorOrderLine(line);
    for (TProductInfoEdit *line : std::as_const(m_productLines))
        ColorPriceLine(line);
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString scheme = config->GetStrValue(QStringLiteral("Preference"), QStringLiteral("Color"));
    // Colour 0 counts as not set and keeps the present handle style.
    if (const platform::TColor splitter = config->GetColorValue(scheme, QStringLiteral("SplitterColor")))
        ui->Splitter1->setStyleSheet(QStringLiteral("QSplitter::handle { background-color: %1; }")
                                         .arg(platform::ToQColor(splitter).name()));
}

void TRv7MargniSimFrame::UpdateFont()
{
    // Font is reloaded first, because NewOrderLine and NewPriceLine use the same field for lines
    // added later.
    InitializeFont();
    for (TTempEdit *line : std::as_const(m_orderLines))
        line->setFont(Font);
    for (TProductInfoEdit *line : std::as_const(m_productLines))
        line->setFont(Font);
}
