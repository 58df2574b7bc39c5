#include "Source/Views/Orders/TRv7QTXEntryFrm.h"

#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Accounts/TPortfolioClass.h"
#include "Source/Core/Accounts/TPortfolioList.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "Source/Core/Accounts/TVedizErezozi.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Core/Prices/TSpreadTable.h"
#include "Source/Core/Prices/TMarginRateModel.h"
#include "Source/Core/Prices/TSymbolGroupRate.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Text/Rv7ResourceLabel.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Core/Text/TErrorStr.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Orders/TOrderActionControl.h"
#include "Source/Views/Account/TAccountEdit.h"
#include "Source/Views/Account/TSymbolHistoryEdit.h"
#include "Source/Views/Orders/TPriceEntryEdit.h"
#include "Source/Views/Orders/TQTXEntryFill.h"
#include "Source/Views/Orders/TQTXLinkedOrders.h"
#include "Source/Views/Orders/TQTXOrderTypeNames.h"
#include "Source/Views/Orders/TQuantityEdit.h"
#include "Source/Views/Orders/TRV7OrderTypesComboBox.h"
#include "Source/Views/Rv7WindowHelpers.h"
#include "Source/Views/TFormChild.h"
#include "Source/Views/TRv7MainControl.h"
#include "Source/Views/TTolvBtnFactory.h"
#include "platform/CommaText.h"
#include "platform/NumberParse.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvPriceText.h"

#include "ui_TRv7QTXEntryFrm.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

using namespace qtxentry;
constexpr double kTolerance = 0.000001;
constexpr int kSharedSymbol = 0;
constexpr int kSharedAccount = 10;
// The accounts the views show: the account model subscribes each one's
// balances while some view holds it here.
constexpr int kShownAccounts = 10;
// The caption button factory's show/hide kind.
constexpr int kRv7QTXEntryFrmShowHideKind = 1;

// The height of entry windows, shared by all of them.
int g_defaultHeight = 0;

QString Rv7QTXEntryFrmTr(const char *text)
{
    return QCoreApplication::translate("TRv7QTXEntryFrm", text);
}

// Price updates come many a second: a text that did not change is not set
// again.
void SetText(QLineEdit *edit, const QString &text)
{
    if (edit->text() != text) {
        edit->setText(text);
        // The bound's sign leads: a text wider than its box shows its start.
        edit->setCursorPosition(0);
    }
}

// The big bid and ask boxes: their point size, made smaller for a price
// that would not fit the box whole.
constexpr int kBigPriceSize = 20;

void SetBigPrice(QLineEdit *edit, const QString &text)
{
    SetText(edit, text);
    const QMargins margins = edit->textMargins();
    // The line edit's own frame and inner margins on both sides.
    const int room = edit->contentsRect().width() - margins.left() - margins.right() - 8;
    QFont font = edit->font();
    for (int size = kBigPriceSize; size > 6; --size) {
        font.setPointSize(size);
        if (QFontMetrics(font).horizontalAdvance(text) <= room)
            break;
    }
    if (font.pointSize() != edit->font().pointSize())
        edit->setFont(font);
}

// A delta as the price item holds it, "0" when it holds none.
QString DeltaText(const QString &value)
{
    return value.isEmpty() ? QStringLiteral("0") : value;
}

QString Lines(const QStringList &lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

QString OrderGainMessage(const QString &quoteDelta, const QString &minDelta)
{
    return Lines({Rv7QTXEntryFrmTr("Gain Price invalid,please check your input price"),
                  Rv7QTXEntryFrmTr("Buy:Gain Order Price >= Order Price - Quote Delta + Min Delta Price"),
                  Rv7QTXEntryFrmTr("Sell:Gain Order Price <= Order Price + Quote Delta - Min Delta Price"),
                  Rv7QTXEntryFrmTr("Quote Delta: %1").arg(quoteDelta), Rv7QTXEntryFrmTr("Min Delta Price: %1").arg(minDelta)});
}

QString OrderLossMessage(const QString &quoteDelta, const QString &minDelta)
{
    return Lines({Rv7QTXEntryFrmTr("Loss Price invalid,please check your input price"),
                  Rv7QTXEntryFrmTr("Buy:Loss Order Price <= Order Price - Quote Delta - Min Delta Price"),
                  Rv7QTXEntryFrmTr("Sell:Loss Order Price >= Order Price + Quote Delta + Min Delta Price"),
                  Rv7QTXEntryFrmTr("Quote Delta: %1").arg(quoteDelta), Rv7QTXEntryFrmTr("Min Delta Price: %1").arg(minDelta)});
}

QString MarketGainMessage(const QString &minDelta)
{
    return Lines({Rv7QTXEntryFrmTr("Gain Price invalid,please check your input price"),
                  Rv7QTXEntryFrmTr("Buy:Gain Order Price <= Ask - Min Delta Price"),
                  Rv7QTXEntryFrmTr("Sell:Gain Order Price >= Bid + Min Delta Price"), Rv7QTXEntryFrmTr("Min Delta Price: %1").arg(minDelta)});
}

QString MarketLossMessage(const QString &minDelta)
{
    return Lines({Rv7QTXEntryFrmTr("Loss Price invalid,please check your input price"),
                  Rv7QTXEntryFrmTr("Buy:Loss Order Price >= Ask + Min Delta Price"),
                  Rv7QTXEntryFrmTr("Sell:Loss Order Price <= Bid - Min Delta Price"), Rv7QTXEntryFrmTr("Min Delta Price: %1").arg(minDelta)});
}

QString TraceMessage(const QString &minDelta)
{
    return Lines({Rv7QTXEntryFrmTr("Trace order price invalid, please check your input price"),
                  Rv7QTXEntryFrmTr("Up: Order price >= Ask + Min Delta Price"), Rv7QTXEntryFrmTr("Down: Order price <= Bid - Min Delta Price"),
                  Rv7QTXEntryFrmTr("Min Delta Price: %1").arg(minDelta)});
}

bool StartsWithY(const QString &text)
{
    return text.startsWith(u'Y', Qt::CaseInsensitive);
}

bool Rv7QTXEntryFrmEntitled(const char *name)
{
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    return session && session->CheckEntitlement(QString::fromLatin1(name));
}

// How a type's face sets a group of controls.
enum class Show : std::uint8_t { Keep, On, Off };

struct Face {
    const QString *type;
    bool price, tolerance, gain, loss, trail, percent;
    Show open, close;
    int stopMode; // -1: as the reset left it
    bool wideQty; // quantity 250 and the maximum hidden
    int heightLess;
};

const Face kFaces[] = {
    {&kMarket, false, true, false, false, false, false, Show::Keep, Show::Keep, -1, false, 120},
    {&kCloseReverse, false, true, false, false, false, false, Show::Keep, Show::Keep, -1, true, 120},
    {&kLimit, true, false, true, true, false, false, Show::On, Show::Off, 1, false, 60},
    {&kStopClose, false, false, true, true, false, false, Show::Off, Show::On, 2, true, 90},
    {&kTrailStop, true, true, true, true, true, true, Show::On, Show::Off, 1, false, 0},
    {&kTrailClose, false, true, true, true, true, true, Show::Off, Show::On, 2, true, 30},
    {&kAdjust, false, false, false, false, false, false, Show::Keep, Show::Keep, -1, true, 150},
    {&kTrace, true, true, false, false, false, false, Show::Keep, Show::Keep, -1, false, 60},
};

const Face *FaceOf(const QString &type)
{
    for (const Face &face : kFaces)
        if (*face.type == type)
            return &face;
    return nullptr;
}

void ApplyShow(QWidget *widget, Show show)
{
    if (show != Show::Keep)
        widget->setVisible(show == Show::On);
}

// Sets a check box from code as a click would, the handler running also
// when the state does not change.
void SetBox(QAbstractButton *box, bool checked, const std::function<void()> &handler)
{
    const QSignalBlocker quiet(box);
    box->setChecked(checked);
    handler();
}

} // namespace

TRv7QTXEntryFrm::TRv7QTXEntryFrm(QWidget *owner)
    : TRv7OrderEntryBaseFrm(owner)
    , ui(std::make_unique<Ui::TRv7QTXEntryFrm>())
    , m_fill(std::make_unique<TQTXEntryFill>(*this))
    , m_linked(std::make_unique<TQTXLinkedOrders>(*this))
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("TRv7QTXEntryFrm"));
    DoAfterUnSubscribeSymbol();
}

TRv7QTXEntryFrm::~TRv7QTXEntryFrm()
{
    if (TRv7MainControl *registry = TRv7MainControl::GetInstance())
        registry->HandleFrameQueue(this, false);
    if (m_formShownRegistered)
        TRv7EventMgr::GetInstance()->RemoveChannelizedCallback(kFormShown, this);
    UnRegistserCallBack();
    HoldShownAccount(QString());
}

// --- identity

QString TRv7QTXEntryFrm::GetMenuCaption() const
{
    return Rv7ResourceLabel::QTXEntry.Fetch();
}

QString TRv7QTXEntryFrm::GetTitleCaption() const
{
    return GetMenuCaption();
}

bool TRv7QTXEntryFrm::GetIsVisible() const
{
    return Rv7QTXEntryFrmEntitled("OE");
}

int TRv7QTXEntryFrm::DefaultHeight()
{
    return g_defaultHeight;
}

QRect TRv7QTXEntryFrm::GetDefaultSize() const
{
    return {0, 0, 360, g_defaultHeight};
}

TFrameRv7Base *TRv7QTXEntryFrm::Clone()
{
    auto *frame = new TRv7QTXEntryFrm;
    frame->FCloseMode = 0;
    frame->FOpenMode = 0;
    frame->FPopupCount = 0;
    frame->FOpenClose = 0;
    frame->FStopMode = 0;
    frame->InitializeFrame();
    frame->FOnSubmitOrders = [](const QList<TtolvOrder *> &orders, int, bool confirm) {
        TOrderActionControl *actions = TOrderActionControl::GetInstance();
        return actions && actions->AddStrategyOrderNoCheck(orders, confirm);
    };
    TRv7EventMgr::GetInstance()->RegisterChannelizedCallback(
        kFormShown, [frame](void *data, void *) { frame->HandleOnFormShown(data); }, frame, frame);
    frame->m_formShownRegistered = true;
    return frame;
}

void TRv7QTXEntryFrm::HandleOnFormShown(void *sender)
{
    // The bus announces every form shown; only this window's own counts.
    TFormChild *form = nullptr;
    for (QWidget *up = parentWidget(); up && !form; up = up->parentWidget())
        form = qobject_cast<TFormChild *>(up);
    if (!sender || !form || sender != static_cast<void *>(form))
        return;
    TRv7EventMgr::GetInstance()->RemoveChannelizedCallback(kFormShown, this);
    m_formShownRegistered = false;
    if (FChangeMode || FCloseMode != 0 || TRv7ApplicationProfile::GetInstance()->DesktopLoading)
        return;
    SetOrderType(kMarket);
    if (SymbolEdit->count() > 0 && SymbolEdit->currentText().isEmpty()) {
        SymbolEdit->setCurrentIndex(0);
        SymbolEditExit();
    }
}

void TRv7QTXEntryFrm::SetBackground(platform::TColor color)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, platform::ToQColor(color));
    setPalette(palette);
}

void TRv7QTXEntryFrm::ProcessActivateEvent(QObject *sender)
{
    TRv7OrderEntryBaseFrm::ProcessActivateEvent(sender);
    SetBackground(FFEColor);
    if (!edtAcct)
        return;
    SymbolEditExit();
    if (PreferenceOn("AutoFilterByAcct") && !FHedgeEntry && !FAdjustPosition)
        TGlobalSelection::GetInstance()->setValue(TGlobalSelection::kOrderEntryAccount, edtAcct->text().trimmed());
    TGlobalSelection::GetInstance()->SetPointerValue(kLastEntryPointer, this);
}

void TRv7QTXEntryFrm::ProcessDeactivateEvent(QObject *sender)
{
    TRv7OrderEntryBaseFrm::ProcessDeactivateEvent(sender);
    SetBackground(FKeepActiveColor ? FFEColor : FFormInactiveColor);
}

// --- the caption's show/hide button

QList<TTolvButton *> TRv7QTXEntryFrm::GetTolvButton()
{
    if (!FShowHideBtn) {
        FShowHideBtn = TTolvBtnFactory::GetInstanse()->GetButton(kRv7QTXEntryFrmShowHideKind);
        if (!FShowHideBtn)
            return {};
        FShowHideBtn->Status = 1;
        handleShowHideBtn();
        FShowHideBtn->OnClick = [this](TTolvButton &button) { handleTolvBtnClick(button); };
    }
    return {FShowHideBtn.get()};
}

void TRv7QTXEntryFrm::handleTolvBtnClick(TTolvButton &button)
{
    if (&button != FShowHideBtn.get())
        return;
    button.Status = button.Status == 1 ? 0 : 1;
    handleShowHideBtn();
}

void TRv7QTXEntryFrm::handleShowHideBtn()
{
    if (!FShowHideBtn)
        return;
    if (FShowHideBtn->Status == 1) {
        ui->pnlTop->show();
        // The type's face again, every value as it stands.
        FRelayoutOnly = true;
        cbxOrderTypeChange();
        FRelayoutOnly = false;
    } else {
        ui->pnlTop->hide();
        OnSizeRequest(this, QRect(0, 0, 360, ui->gbAction->height() + 40));
    }
}

// --- start

void TRv7QTXEntryFrm::InitializeFrame()
{
    if (edtAcct)
        return;
    InitUI();
    FForceClose = false;
    FHedgeEntry = false;
    FRelayoutOnly = false;
    const QString seedKey = ClientApp("GroupSeedIDKey");
    FGroupSeedKey = seedKey.isEmpty() ? QStringLiteral("RVGroupID") : seedKey;
    const QString prefix = ClientApp("GroupPrefix");
    FGroupPrefix = prefix.isEmpty() ? QStringLiteral("G") : prefix;
    FKeepActiveColor = StartsWithY(ClientApp("DisableEntryInacColor"));
    const QString exchange = TUserConfigMgr::GetInstance()->GetStrValue(QStringLiteral("CLIENT APP"),
                                                                        QStringLiteral("QTXExchange"));
    SymbolEdit->SetSymbolExchange(exchange.isEmpty() ? QStringLiteral("QTX") : exchange);
    TRv7OrderEntryBaseFrm::InitializeFrame();
    UpdateBtnCapiton();
    SetAccount(TGlobalSelection::GetInstance()->getValue(kSharedAccount));
    const TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    if (Rv7ConnectionMode() == cmDBMode && profile->InstanceMode == 1)
        ui->chkAcct->hide();
    // The dealer row is not offered: the window is that much shorter.
    g_defaultHeight = 520;
    ui->lDealer->hide();
    ui->cmbDealer->hide();
    ui->pnlTop->setFixedHeight(ui->pnlTop->height() - 30);
    g_defaultHeight -= 30;
}

void TRv7QTXEntryFrm::InitUI()
{
    const auto rightOf = [](const QWidget *w) { return w->x() + w->width() + 1; };
    const auto place = [](QWidget *w, const char *name, int left, int top, int width) {
        w->setObjectName(QString::fromLatin1(name));
        w->move(left, top);
        w->resize(width, w->sizeHint().height());
    };
    QWidget *top = ui->pnlTop;
    QWidget *action = ui->gbAction;

    edtAcct = new TAccountEdit(top);
    place(edtAcct, "edtAcct", rightOf(ui->lblAcct), 1, 250);
    cbxOrderType = new TRV7OrderTypesComboBox(top);
    place(cbxOrderType, "cbxOrderType", rightOf(ui->lblType), ui->lblType->y() - 2, 250);
    cbxOrderType->InitUI(EntitledOrderTypes());
    SymbolEdit = new TSymbolHistoryEdit(top);
    place(SymbolEdit, "SymbolEdit", rightOf(ui->lblSymbol), ui->lblSymbol->y() - 2, 250);
    SymbolEdit->SetIsAcceptSymbolList(false);
    edtQty = new TQuantityEdit(top);
    place(edtQty, "edtQty", rightOf(ui->lblQty), ui->lblQty->y() - 2, 180);
    edtQty->SetLotSize(1);
    edtQty->MinValue = 0;
    edtQty->MaxValue = 0;

    const auto priceEdit = [&](const char *name, QWidget *label, int width, double minValue) {
        auto *edit = new TPriceEntryEdit(action);
        place(edit, name, rightOf(label), label->y() - 2, width);
        edit->MinValue = minValue;
        edit->MaxValue = 2147483647.0;
        edit->Negative = true;
        return edit;
    };
    edtprice = priceEdit("edtprice", ui->lPrice, 150, -2147483648.0);
    edtTrailStep = priceEdit("edtTrailStep", ui->lTrail, 150, 0);
    edtGain = priceEdit("edtGain", ui->cbGain, 150, -2147483648.0);
    edtGain->setEnabled(false);
    edtLoss = priceEdit("edtLoss", ui->cbLoss, 150, -2147483648.0);
    edtLoss->setEnabled(false);
    edtTick = priceEdit("edtTick", ui->cbMaxTick, 186, 0);
    edtTick->setEnabled(false);

    ui->lblSymbolName->move(ui->lblSymbolName->x(), SymbolEdit->y() + SymbolEdit->height() + 2);
    ui->edtMaxOrderQty->setGeometry(ui->edtMaxOrderQty->x(), edtQty->y() + 2, ui->edtMaxOrderQty->width(),
                                    edtQty->height());
    ui->edtMaxOrderQty->setFocusPolicy(Qt::NoFocus);
    const QList<QWidget *> chain = KeyChain();
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
    ui->cmbExpire->addItem(Rv7QTXEntryFrmTr("Today"));
    ui->cmbExpire->setCurrentIndex(0);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    BindForm();
    SetOrderType(kMarket);
}

void TRv7QTXEntryFrm::BindForm()
{
    connect(ui->chkAcct, &QCheckBox::toggled, this, [this](bool on) { edtAcct->setEnabled(!on); });
    connect(ui->chkSymbol, &QCheckBox::toggled, this, [this](bool on) { SymbolEdit->setEnabled(!on); });
    connect(ui->cbType, &QCheckBox::toggled, this, [this](bool on) { cbxOrderType->setEnabled(!on); });
    connect(ui->cbQty, &QCheckBox::toggled, this, [this](bool on) { edtQty->setEnabled(!on); });
    connect(ui->cbMaxTick, &QCheckBox::toggled, this, [this] { cbMaxTickClick(); });
    connect(ui->cbGain, &QCheckBox::toggled, this, [this] { cbGainClick(); });
    connect(ui->cbLoss, &QCheckBox::toggled, this, [this] { cbLossClick(); });
    connect(ui->cbPercentage, &QCheckBox::toggled, this, [this] { cbPercentageClick(); });
    connect(ui->rbBuy, &QRadioButton::toggled, this, [this] { SideClick(); });
    connect(ui->rbSell, &QRadioButton::toggled, this, [this] { SideClick(); });
    connect(ui->BtnOpen, &QPushButton::clicked, this, [this] { BtnOpenClick(); });
    connect(ui->BtnClose, &QPushButton::clicked, this, [this] { BtnCloseClick(); });
    connect(cbxOrderType, &QComboBox::activated, this, [this] { cbxOrderTypeChange(); });
    // A symbol picked from the list counts as entered; typed text waits for
    // the field to be left.
    connect(SymbolEdit, &QComboBox::activated, this, [this] { SymbolEditExit(); });
    edtAcct->OnExit.Set(this, [this](QObject *) { edtAcctExit(); });
    SymbolEdit->OnExit.Set(this, [this](QObject *) { SymbolEditExit(); });
    if (QLineEdit *editor = SymbolEdit->lineEdit())
        editor->installEventFilter(this);
    for (TPriceEntryEdit *edit : {edtprice, edtTrailStep}) {
        edit->OnButtonClick.Set(this, [this](QObject *) { UpdateBtnCapiton(); });
        connect(edit, &QLineEdit::editingFinished, this, [this] { UpdateBtnCapiton(); });
        connect(edit, &QLineEdit::textChanged, this, [this] { UpdateBtnCapiton(); });
    }
    // Enter moves along the chain of fields.
    const auto enterMoves = [this](QWidget *from) {
        return [this, from](QObject *, int key) {
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                FocusNextAfter(from);
        };
    };
    edtAcct->OnKeyDown.Set(this, [this](QObject *, int key) {
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && edtAcct->text() != QLatin1String("."))
            FocusNextAfter(edtAcct);
    });
    SymbolEdit->OnKeyDown.Set(this, [this](QObject *, int key) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return;
        if (SymbolEdit->currentText().isEmpty())
            ClearSymbolInfo();
        else
            FocusNextAfter(SymbolEdit);
    });
    edtQty->OnKeyDown.Set(this, enterMoves(edtQty));
    edtQty->installEventFilter(this);
    for (TPriceEntryEdit *edit : {edtprice, edtTrailStep, edtGain, edtLoss, edtTick})
        edit->OnKeyDown.Set(this, enterMoves(edit));
    cbxOrderType->installEventFilter(this);
    for (QWidget *text : {static_cast<QWidget *>(ui->ePrice), static_cast<QWidget *>(ui->eGain),
                          static_cast<QWidget *>(ui->eLoss)})
        text->installEventFilter(this);
}

bool TRv7QTXEntryFrm::QtyTextFits() const
{
    if (!edtQty)
        return true;
    QString digits;
    for (const QChar c : edtQty->text())
        if (c.isDigit())
            digits += c;
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    // An order's quantity is a 32-bit integer.
    return digits.size() < 10 || (digits.size() == 10 && digits <= QLatin1String("2147483647"));
}

bool TRv7QTXEntryFrm::DoCheckQtyFits()
{
    if (QtyTextFits())
        return true;
    ShowWarning(Rv7QTXEntryFrmTr("Quantity too large: an order takes at most 2,147,483,647"));
    return false;
}

bool TRv7QTXEntryFrm::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the quantity field would read a number it cannot hold as 0:
    // the typed text stays, and the submit says why it is refused.
    if (watched == edtQty && event->type() == QEvent::FocusOut && !QtyTextFits())
        return true;
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == cbxOrderType && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            FocusNextAfter(cbxOrderType);
            return true;
        }
        if (SymbolEdit && watched == SymbolEdit->lineEdit() && key->text().size() == 1 &&
            key->text().at(0).isPrint() && SymbolEditKeyPress(key->text().at(0)).isNull())
            return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == ui->ePrice)
            ePriceDblClick(ui->ePrice, edtprice);
        else if (watched == ui->eGain && edtGain->isEnabled())
            ePriceDblClick(ui->eGain, edtGain);
        else if (watched == ui->eLoss && edtLoss->isEnabled())
            ePriceDblClick(ui->eLoss, edtLoss);
    }
    return TRv7OrderEntryBaseFrm::eventFilter(watched, event);
}

void TRv7QTXEntryFrm::ShowText(QLineEdit *edit, const QString &text, bool big)
{
    const auto pending = std::find_if(m_pendingTexts.begin(), m_pendingTexts.end(),
                                      [edit](const PendingText &p) { return p.edit == edit; });
    if (!IsFeedUpdate()) {
        // Shown at once; what a feed update left for the box is older.
        if (pending != m_pendingTexts.end())
            m_pendingTexts.erase(pending);
        big ? SetBigPrice(edit, text) : SetText(edit, text);
        return;
    }
    if (pending != m_pendingTexts.end())
        pending->text = text;
    else if (edit->text() != text)
        m_pendingTexts.push_back({edit, text, big});
    else
        return;
    if (!m_pendingQueued) {
        m_pendingQueued = true;
        QTimer::singleShot(0, this, [this] { ShowPendingTexts(); });
    }
}

void TRv7QTXEntryFrm::ShowPendingTexts()
{
    m_pendingQueued = false;
    const std::vector<PendingText> texts = std::exchange(m_pendingTexts, {});
    for (const PendingText &p : texts)
        p.big ? SetBigPrice(p.edit, p.text) : SetText(p.edit, p.text);
}

void TRv7QTXEntryFrm::ePriceDblClick(QWidget *text, TPriceEntryEdit *target)
{
    ShowPendingTexts();
    QString value = static_cast<QLineEdit *>(text)->text();
    if (value.size() > 2)
        value = value.mid(2);
    value.remove(u',');
    double number = 0;
    if (platform::TryParseDouble(QStringView(value), number))
        target->SetValue(number);
}

QList<QWidget *> TRv7QTXEntryFrm::KeyChain() const
{
    return {edtAcct, cbxOrderType, SymbolEdit,    edtQty,  ui->cmbDealer, edtprice,
            edtTrailStep, edtGain, edtLoss, edtTick, ui->BtnOpen, ui->BtnClose};
}

void TRv7QTXEntryFrm::FocusNextAfter(QWidget *from)
{
    const QList<QWidget *> chain = KeyChain();
    const qsizetype at = chain.indexOf(from);
    if (at >= 0)
        FocusNext(chain.mid(at + 1));
}

// --- order types and the face

QStringList TRv7QTXEntryFrm::EntitledOrderTypes()
{
    QStringList types{kMarket};
    if (Rv7QTXEntryFrmEntitled("OELO"))
        types << kLimit;
    if (Rv7QTXEntryFrmEntitled("OEStop") && Rv7QTXEntryFrmEntitled("ORDClosePosition"))
        types << kStopClose;
    if (Rv7QTXEntryFrmEntitled("OETrailStop"))
        types << kTrailStop;
    if (Rv7QTXEntryFrmEntitled("OETrailStop") && Rv7QTXEntryFrmEntitled("ORDClosePosition"))
        types << kTrailClose;
    if (Rv7QTXEntryFrmEntitled("OETrace"))
        types << kTrace;
    return types;
}

void TRv7QTXEntryFrm::SetOrderTypes(const QStringList &types)
{
    cbxOrderType->InitUI(types);
}

QString TRv7QTXEntryFrm::OrderType() const
{
    return cbxOrderType ? cbxOrderType->GetOrderType() : QString();
}

void TRv7QTXEntryFrm::SetOrderType(const QString &type)
{
    cbxOrderType->SetOrderType(type);
    cbxOrderTypeChange();
}

void TRv7QTXEntryFrm::RequestHeight(int height)
{
    OnSizeRequest(this, QRect(0, 0, 360, height + 10));
}

void TRv7QTXEntryFrm::cbxOrderTypeChange()
{
    // 1. The common reset.
    ui->gbBuySell->show();
    edtprice->resize(150, edtprice->height());
    ui->ePrice->setGeometry(202, 60, 99, ui->ePrice->height());
    edtQty->resize(180, edtQty->height());
    ui->edtMaxOrderQty->show();
    ui->BtnOpen->setText(Rv7QTXEntryFrmTr("Open"));
    ui->BtnClose->setText(Rv7QTXEntryFrmTr("Close"));
    // Only a type with its own right for the legs takes them away below:
    // what a limit order without the stop right left must not lock the
    // trailing types' legs.
    ui->cbGain->setEnabled(true);
    ui->cbLoss->setEnabled(true);
    // 2. A full change starts the type's values afresh.
    if (!FRelayoutOnly) {
        ui->BtnOpen->show();
        ui->BtnClose->show();
        FStopMode = 0;
        edtprice->SetValue(0);
        edtTrailStep->SetValue(0);
        SetBox(ui->cbMaxTick, false, [this] { cbMaxTickClick(); });
        SetBox(ui->cbGain, false, [this] { cbGainClick(); });
        SetBox(ui->cbLoss, false, [this] { cbLossClick(); });
        SetBox(ui->cbPercentage, false, [this] { cbPercentageClick(); });
    }
    const QString type = OrderType();
    const int fullHeight = g_defaultHeight;
    const Face *face = FaceOf(type);
    if (!face) {
        RequestHeight(fullHeight);
        UpdateBtnCapiton();
        return;
    }
    // 3. Which groups show.
    for (QWidget *w : {static_cast<QWidget *>(ui->lPrice), static_cast<QWidget *>(edtprice),
                       static_cast<QWidget *>(ui->ePrice)})
        w->setVisible(face->price);
    ui->cbMaxTick->setVisible(face->tolerance);
    edtTick->setVisible(face->tolerance);
    for (QWidget *w : {static_cast<QWidget *>(ui->cbGain), static_cast<QWidget *>(edtGain),
                       static_cast<QWidget *>(ui->eGain)})
        w->setVisible(face->gain);
    for (QWidget *w : {static_cast<QWidget *>(ui->cbLoss), static_cast<QWidget *>(edtLoss),
                       static_cast<QWidget *>(ui->eLoss)})
        w->setVisible(face->loss);
    ui->lTrail->setVisible(face->trail);
    edtTrailStep->setVisible(face->trail);
    ui->cbPercentage->setVisible(face->percent);
    ApplyShow(ui->BtnOpen, face->open);
    ApplyShow(ui->BtnClose, face->close);
    if (face->stopMode >= 0)
        FStopMode = face->stopMode;
    const bool wide = face->wideQty || (type == kMarket && FForceClose);
    edtQty->resize(wide ? 250 : 180, edtQty->height());
    ui->edtMaxOrderQty->setVisible(!wide);
    if (type == kLimit) {
        ui->cbGain->setEnabled(Rv7QTXEntryFrmEntitled("OEStop"));
        ui->cbLoss->setEnabled(Rv7QTXEntryFrmEntitled("OEStop"));
    } else if (type == kTrailStop) {
        ui->cbGain->setEnabled(Rv7QTXEntryFrmEntitled("OETrailStop"));
        ui->cbLoss->setEnabled(Rv7QTXEntryFrmEntitled("OETrailStop"));
    }
    if (type == kTrace) {
        ui->BtnOpen->setText(Rv7QTXEntryFrmTr("Up"));
        ui->BtnClose->setText(Rv7QTXEntryFrmTr("Down"));
        ui->gbBuySell->hide();
    }

    // 4. Where the rows sit inside the action group.
    const auto row = [](QWidget *label, QWidget *edit, int top) {
        label->move(label->x(), top);
        if (edit)
            edit->move(edit->x(), top - 2);
    };
    const auto gainRow = [&](int top) {
        row(ui->cbGain, edtGain, top);
        ui->eGain->move(ui->eGain->x(), top - 2);
    };
    const auto lossRow = [&](int top) {
        row(ui->cbLoss, edtLoss, top);
        ui->eLoss->move(ui->eLoss->x(), top - 2);
    };
    const auto buttons = [&](int top) {
        ui->BtnOpen->move(ui->BtnOpen->x(), top);
        ui->BtnClose->move(ui->BtnClose->x(), top);
    };
    const auto trailRow = [&](int top) {
        row(ui->lTrail, edtTrailStep, top);
        ui->cbPercentage->move(ui->eGain->x() + 5, edtTrailStep->y() + 2);
    };
    int groupHeight = 114;
    bool captions = true;
    if (type == kMarket || type == kCloseReverse) {
        row(ui->cbMaxTick, edtTick, 60);
        edtTick->resize(186, edtTick->height());
        buttons(90);
        groupHeight = 144;
        captions = false;
    } else if (type == kLimit) {
        row(ui->lPrice, edtprice, 60);
        gainRow(90);
        lossRow(120);
        buttons(150);
        groupHeight = 204;
    } else if (type == kStopClose) {
        gainRow(60);
        lossRow(90);
        buttons(120);
        groupHeight = 174;
    } else if (type == kTrailStop) {
        row(ui->lPrice, edtprice, 60);
        trailRow(90);
        gainRow(120);
        lossRow(150);
        row(ui->cbMaxTick, edtTick, 180);
        edtTick->resize(86, edtTick->height());
        buttons(210);
        groupHeight = 264;
    } else if (type == kTrailClose) {
        trailRow(60);
        gainRow(90);
        lossRow(120);
        row(ui->cbMaxTick, edtTick, 150);
        edtTick->resize(86, edtTick->height());
        buttons(180);
        groupHeight = 234;
    } else if (type == kAdjust) {
        buttons(60);
        captions = false;
    } else if (type == kTrace) {
        row(ui->lPrice, edtprice, 60);
        edtprice->resize(250, edtprice->height());
        ui->ePrice->setGeometry(edtprice->x(), 88, 250, ui->ePrice->height());
        row(ui->cbMaxTick, edtTick, 120);
        buttons(150);
        groupHeight = 204;
    }
    ui->gbAction->resize(ui->gbAction->width(), groupHeight);
    if (captions)
        UpdateBtnCapiton();
    // 5. The window's height for the type; with the top panel hidden, the
    // action group's.
    if (FShowHideBtn && FShowHideBtn->Status == 0)
        OnSizeRequest(this, QRect(0, 0, 360, ui->gbAction->height() + 40));
    else
        RequestHeight(fullHeight - face->heightLess);
    UpdateBtnCapiton();
}

void TRv7QTXEntryFrm::UpdateBtnCapiton()
{
    if (!SymbolEdit)
        return;
    const auto zero = [this](QLineEdit *edit) { ShowText(edit, QStringLiteral("0")); };
    if (SymbolEdit->currentText().isEmpty()) {
        ShowBigPrice(ui->eBidPrice, QStringLiteral("0"));
        ShowBigPrice(ui->eAskPrice, QStringLiteral("0"));
        for (QLineEdit *edit : {static_cast<QLineEdit *>(ui->eBidPrice), static_cast<QLineEdit *>(ui->eAskPrice),
                                static_cast<QLineEdit *>(ui->ePrice), static_cast<QLineEdit *>(ui->eGain),
                                static_cast<QLineEdit *>(ui->eLoss)})
            zero(edit);
        return;
    }
    const QString symbol = DoGetSymbol();
    // A bound may show twice (a limit's bid bound in the bid box and the
    // price text): each value is formatted once.
    std::array<std::pair<double, QString>, 6> formatted;
    std::size_t count = 0;
    const auto fmt = [&](double x) {
        for (std::size_t i = 0; i < count; ++i)
            if (formatted[i].first == x)
                return formatted[i].second;
        QString text = DisplayFormat(symbol, x, -1, false, false, true, FPriceDenominator);
        if (count < formatted.size())
            formatted[count++] = {x, text};
        return text;
    };
    const double d = FMinDeltaPrice;
    const double q = FQuoteDelta;
    QString type = OrderType();
    if (FChangeMode && FStopGroupChange && type == kLimit) {
        type = kStopClose;
        FStopMode = 2;
    }
    // A limit order shows the limits the checks allow instead of the market.
    const double edge = type == kLimit ? d : 0;
    ShowBigPrice(ui->eBidPrice, fmt(FBid - edge));
    ShowBigPrice(ui->eAskPrice, fmt(FAsk + edge));
    if (type == kTrace)
        ShowText(ui->ePrice, Rv7QTXEntryFrmTr("Up") + QStringLiteral(">=") + fmt(FAsk + d) + QStringLiteral("   ") + Rv7QTXEntryFrmTr("Down") +
                            QStringLiteral("<=") + fmt(FBid - d));
    if (FSide == -1 && type != kTrace) {
        zero(ui->ePrice);
        zero(ui->eGain);
        zero(ui->eLoss);
        return;
    }
    if (FStopMode == 1 && FSide == 0) {
        ShowText(ui->ePrice, QStringLiteral("<=") + fmt(FBid - d));
        double p = edtprice->GetValue();
        if (p > FBid - d + kTolerance || p <= kTolerance)
            p = FBid - d;
        ShowText(ui->eGain, QStringLiteral(">=") + fmt(p - q + d));
        ShowText(ui->eLoss, QStringLiteral("<=") + fmt(p - q - d));
    } else if (FStopMode == 1 && FSide == 1) {
        ShowText(ui->ePrice, QStringLiteral(">=") + fmt(FAsk + d));
        double p = edtprice->GetValue();
        if (p < FAsk + d - kTolerance || p <= kTolerance)
            p = FAsk + d;
        ShowText(ui->eGain, QStringLiteral("<=") + fmt(p + q - d));
        ShowText(ui->eLoss, QStringLiteral(">=") + fmt(p + q + d));
    } else if (FStopMode == 2) {
        if (FSide == 1) {
            ShowText(ui->eGain, QStringLiteral(">=") + fmt(FBid + d));
            ShowText(ui->eLoss, QStringLiteral("<=") + fmt(FBid - d));
        } else if (FSide == 0) {
            ShowText(ui->eGain, QStringLiteral("<=") + fmt(FAsk - d));
            ShowText(ui->eLoss, QStringLiteral(">=") + fmt(FAsk + d));
        } else {
            zero(ui->eGain);
            zero(ui->eLoss);
        }
    }
    if (FChangeMode) {
        if (FStopGroupChange) {
            ShowText(ui->ePrice, QString());
            if (!FChangeHadGain)
                ShowText(ui->eGain, QString());
            if (!FChangeHadLoss)
                ShowText(ui->eLoss, QString());
        } else {
            ShowText(ui->eGain, QString());
            ShowText(ui->eLoss, QString());
        }
    }
}

// --- boxes, sides and buttons

void TRv7QTXEntryFrm::cbMaxTickClick()
{
    const bool on = ui->cbMaxTick->isChecked();
    edtTick->setEnabled(on);
    edtTick->SetValue(on ? 50 : 0);
}

void TRv7QTXEntryFrm::cbGainClick()
{
    const bool on = ui->cbGain->isChecked();
    edtGain->setEnabled(on);
    if (!on)
        edtGain->SetValue(0);
}

void TRv7QTXEntryFrm::cbLossClick()
{
    const bool on = ui->cbLoss->isChecked();
    edtLoss->setEnabled(on);
    if (!on)
        edtLoss->SetValue(0);
}

void TRv7QTXEntryFrm::cbPercentageClick()
{
    ui->lTrail->setText(ui->cbPercentage->isChecked() ? Rv7QTXEntryFrmTr("Trail") + QStringLiteral("(%)") : Rv7QTXEntryFrmTr("Trail"));
}

void TRv7QTXEntryFrm::SideClick()
{
    if (ui->rbBuy->isChecked())
        FSide = 0;
    else if (ui->rbSell->isChecked())
        FSide = 1;
    UpdateBtnCapiton();
    UpdateMaxOrderQty();
}

void TRv7QTXEntryFrm::BtnOpenClick()
{
    FOpenClose = 1;
    DoSubmitOrder();
}

void TRv7QTXEntryFrm::BtnCloseClick()
{
    FOpenClose = 2;
    DoSubmitOrder();
}

// --- the account field

void TRv7QTXEntryFrm::SetAccount(const QString &accountId)
{
    if (!edtAcct || ui->chkAcct->isChecked() || !edtAcct->isEnabled())
        return;
    edtAcct->setText(accountId);
    ui->lblAcctName->setText(GetAccountName(accountId));
    UpdateMaxOrderQty();
}

void TRv7QTXEntryFrm::edtAcctExit()
{
    const QString account = edtAcct->text().trimmed();
    if (account.isEmpty())
        ui->lblAcctName->clear();
    SetAccount(account);
    UpdateMaxOrderQty();
    if (FAdjustPosition && !account.isEmpty() && edtAcct->ValidateAccountId() &&
        !TRv7ApplicationProfile::GetInstance()->DesktopLoading) {
        // Agents and register members hold no positions of their own.
        TAccountModel *model = TAccountModel::GetInstance();
        const TAccount *record = model ? model->GetAccountInfo(account) : nullptr;
        if (record && (record->AcctType == 5 || record->AcctType == 6)) {
            ShowWarning(Rv7QTXEntryFrmTr("Can not adjust this account"));
            edtAcct->setFocus();
            edtAcct->selectAll();
        }
    }
    if (FHedgeEntry || FAdjustPosition)
        return;
    TGlobalSelection *selection = TGlobalSelection::GetInstance();
    if (edtAcct->ValidateAccountId())
        selection->setValue(kSharedAccount, account);
    if (PreferenceOn("AutoFilterByAcct"))
        selection->setValue(TGlobalSelection::kOrderEntryAccount, account);
}

void TRv7QTXEntryFrm::SetHedgeEntry(bool on)
{
    FHedgeEntry = on;
    if (!on || !edtAcct)
        return;
    const TUserProfile *me = TUserProfile::IsInstalled() ? TUserProfile::GetInstance() : nullptr;
    const QString memberId = me ? me->MemberId : QString();
    QString name = me ? me->FullName : QString();
    TUserProfileList *profiles = TUserProfileList::GetInstance();
    if (!memberId.isEmpty() && profiles->GetIsExistUserProfile(memberId))
        name = profiles->GetUserProfile(memberId)->FullName;
    edtAcct->setText(memberId);
    ui->lblAcctName->setText(name);
    // The account is the member's own: fixed.
    ui->chkAcct->setChecked(true);
    ui->chkAcct->setEnabled(false);
    edtAcct->setEnabled(false);
}

void TRv7QTXEntryFrm::SetHedgeAccount(const QString &account)
{
    if (!FHedgeEntry || !edtAcct)
        return;
    edtAcct->setText(account);
    UpdateMaxOrderQty();
}

void TRv7QTXEntryFrm::SetAdjustPosition(bool on)
{
    FAdjustPosition = on;
    if (!on || !edtAcct)
        return;
    edtAcct->IsShowAllAccount = true;
    SetOrderType(kAdjust);
}

void TRv7QTXEntryFrm::DoUpdateAccount(const QString &accountId)
{
    if (edtAcct && accountId != edtAcct->text().trimmed() && !PreferenceOn("AcctIndependent"))
        SetAccount(accountId);
}

void TRv7QTXEntryFrm::DoUpdateAcctEncoding(TAccount *account)
{
    if (edtAcct && account && edtAcct->text() == account->AcctId && !ui->chkAcct->isChecked())
        ui->lblAcctName->setText(account->DisplayAcctName);
}

void TRv7QTXEntryFrm::DoSetDisableAcctSel(bool disabled)
{
    if (!edtAcct)
        return;
    if (Rv7ConnectionMode() == cmIMode && disabled && TUserProfile::IsInstalled()) {
        edtAcct->setText(TUserProfile::GetInstance()->UserId);
        edtAcctExit();
    }
    edtAcct->setEnabled(!disabled);
    ui->chkAcct->setEnabled(!disabled);
}

void TRv7QTXEntryFrm::DoSaveAccountAfterSubmit()
{
    edtAcct->SaveAccountId(DoGetAccount());
}

// --- the symbol field

void TRv7QTXEntryFrm::SetSymbol(const QString &symbol)
{
    if (ui->chkSymbol->isChecked())
        return;
    SymbolEdit->SetSymbolText(symbol);
    SymbolEditExit();
}

void TRv7QTXEntryFrm::SymbolEditExit()
{
    const QString symbol = DoGetSymbol().trimmed();
    TGlobalSelection *selection = TGlobalSelection::GetInstance();
    if (!symbol.isEmpty()) {
        SubscribeSymbol(symbol);
        selection->setValue(kSharedSymbol, symbol);
        TtolvOrder announced;
        announced.Symbol = symbol;
        TRv7EventMgr::GetInstance()->DispathEntrySymbolChange(&announced);
        if (!ui->cbQty->isChecked() && edtQty->isEnabled() && edtQty->GetValue() <= 0)
            edtQty->SetValue(1);
        if (!ui->rbBuy->isChecked() && !ui->rbSell->isChecked() && ui->rbBuy->isEnabled())
            ui->rbBuy->setChecked(true);
    } else {
        ClearSymbolInfo();
        DoUpdateLotSize(1);
    }
    if (PreferenceOn("AutoFilterBySymbol"))
        selection->setValue(TGlobalSelection::kOrderEntrySymbol, symbol);
    UpdateMaxOrderQty();
}

void TRv7QTXEntryFrm::ClearSymbolInfo()
{
    UnSubscribeSymbol();
    UpdateBtnCapiton();
    UpdateMaxOrderQty();
}

void TRv7QTXEntryFrm::DoAfterUnSubscribeSymbol()
{
    if (!ui->rbBuy->isChecked() && !ui->rbSell->isChecked())
        FSide = -1;
    FBid = FAsk = FMinDeltaPrice = FQuoteDelta = 0;
    FSpreadTable = nullptr;
    ui->lblSymbolName->clear();
}

// --- price item values

void TRv7QTXEntryFrm::DoUpdateLotSize(int lotSize)
{
    if (edtQty)
        edtQty->SetLotSize(lotSize);
}

void TRv7QTXEntryFrm::DoUpdateMaxQty(int maxQty)
{
    FMaxQty = maxQty;
    ApplyQtyBound();
}

void TRv7QTXEntryFrm::ApplyQtyBound()
{
    if (!edtQty)
        return;
    // The symbol's maximum comes again on every activation: a close-mode
    // window keeps the smaller, so it never closes more than the position.
    int bound = std::max(0, FMaxQty);
    if (FCloseMode > 0 && FCloseQty > 0)
        bound = bound > 0 ? std::min(bound, FCloseQty) : FCloseQty;
    edtQty->MaxValue = bound;
}

void TRv7QTXEntryFrm::DoUpdateSymbolName(const QString &name)
{
    ui->lblSymbolName->setText(name);
}

void TRv7QTXEntryFrm::DoUpdateSpreadTable(TSpreadTable *ladder)
{
    // Every price update names the ladder again; the same one changes
    // nothing.
    if (ladder && ladder == FSpreadTable)
        return;
    FSpreadTable = ladder;
    for (TPriceEntryEdit *edit : {edtTick, edtprice, edtGain, edtLoss, edtTrailStep})
        if (edit)
            edit->SetSpread(ladder);
    UpdateBtnCapiton();
}

void TRv7QTXEntryFrm::DoUpdatePrice(TsubItem *item)
{
    TRv7OrderEntryBaseFrm::DoUpdatePrice(item);
    if (!item)
        return;
    FAsk = item->getDoubleValue(2);
    FBid = item->getDoubleValue(1);
    FMinDeltaPrice = item->getDoubleValue(3307);
    FQuoteDelta = item->getDoubleValue(3308);
    UpdateBtnCapiton();
    UpdateMaxOrderQty();
}

void TRv7QTXEntryFrm::DoChangeSymbolNameLang()
{
    if (!SymbolEdit || SymbolEdit->currentText().trimmed().isEmpty())
        return;
    if (TsubMgr *manager = TsubMgr::last())
        UpdateSymbolName(manager->symbolOf(DoGetSymbol()));
}

void TRv7QTXEntryFrm::DoUpdateMarginRate()
{
    UpdateMaxOrderQty();
}

void TRv7QTXEntryFrm::HoldShownAccount(const QString &account)
{
    if (account == m_heldAccount)
        return;
    TGlobalSelection *selection = TGlobalSelection::GetInstance();
    const QString released = std::exchange(m_heldAccount, account);
    if (!m_heldAccount.isEmpty())
        selection->AddListValue(kShownAccounts, m_heldAccount);
    if (!released.isEmpty())
        selection->RemoveListValue(kShownAccounts, released);
}

void TRv7QTXEntryFrm::UpdateMaxOrderQty()
{
    // Every change of the account shown passes here.
    HoldShownAccount(DoGetAccount().trimmed());
    ui->edtMaxOrderQty->clear();
    if (FSide == -1)
        return;
    const QString accountId = DoGetAccount();
    const QString symbol = DoGetSymbol();
    if (accountId.isEmpty() || symbol.isEmpty())
        return;
    TAccountModel *model = TAccountModel::GetInstance();
    const TAccount *account = model ? model->GetAccountInfo(accountId) : nullptr;
    TsubMgr *manager = TsubMgr::last();
    TsubItem *item = manager ? manager->symbolOf(symbol) : nullptr;
    if (!account || !item)
        return;
    const QString mode = item->getValue(3315).trimmed();
    double rate = 0;
    // A product margined "Per Amount" (3300 "F") publishes in 3301 the money
    // one lot ties up, whatever the price: no rate to multiply.
    bool perLot = false;
    if (mode == QLatin1String("1")) {
        rate = item->getDoubleValue(3301);
        perLot = item->getValue(3300).trimmed() == QLatin1String("F");
    } else if (mode == QLatin1String("2")) {
        // Rates per account group, from the symbol's margin item; when they
        // arrive later the model's announcement recomputes the field.
        const TSymbolGroupRateData *groupRate =
            TMarginRateModel::GetInstance()->GetSymbolMarginRate(symbol, account->Text3324);
        if (!groupRate)
            return;
        rate = groupRate->Rate;
    }
    bool sized = false;
    double contractSize = QLocale::c().toDouble(item->getValue(504).trimmed(), &sized);
    if (!sized)
        contractSize = 1;
    const double limitValue = item->getDoubleValue(2031);
    const qint64 limit = std::isfinite(limitValue) && std::fabs(limitValue) < 9e18 ? qint64(limitValue) : 0;
    const double price = FSide == 0 ? FAsk : FBid;
    const double perUnit = perLot ? rate : price * rate * contractSize;
    // In 64 bits and capped at the limit: a large limit over a tiny margin
    // would not fit a 32-bit count.
    qint64 affordable = 0;
    if (perUnit > 0.000001) {
        const double units = std::floor(account->Amount2 / perUnit);
        affordable = units >= double(limit) ? limit : qint64(units);
    }
    const qint64 n = std::max<qint64>(0, std::min(limit, affordable));
    ui->edtMaxOrderQty->setText(n > 0 ? QStringLiteral("<=") + QLocale(QLocale::English).toString(n)
                                      : QStringLiteral("0"));
}

namespace {

void SetPaletteColor(QWidget *widget, QPalette::ColorRole role, platform::TColor color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, platform::ToQColor(color));
    widget->setPalette(palette);
}

} // namespace

void TRv7QTXEntryFrm::UpdateColor()
{
    TRv7OrderEntryBaseFrm::UpdateColor();
    if (!edtAcct)
        return;
    // Labels and captions.
    for (QLabel *label : {ui->lblSymbol, ui->lblQty, ui->lblType, ui->lPrice, ui->lblSymbolName, ui->lblAcct,
                          ui->lblAcctName, ui->lDealer, ui->lTrail, ui->lExpire})
        SetPaletteColor(label, QPalette::WindowText, LabelFontColor);
    ui->cbMaxTick->SetFontColor(LabelFontColor);
    for (TColorGroupBox *group : {ui->gbAction, ui->gbBuySell}) {
        group->SetFontColor(LabelFontColor);
        group->SetBorderColor(BorderColor);
    }
    // Entry fields: data in the data colour on the inactive entry ground.
    SetPaletteColor(edtAcct, QPalette::Text, DataColor);
    SetPaletteColor(edtAcct, QPalette::Base, EntryInactiveBground);
    edtAcct->SetBorderColor(BorderColor);
    for (TColorCombobox *box : {static_cast<TColorCombobox *>(SymbolEdit), static_cast<TColorCombobox *>(cbxOrderType),
                                ui->cmbDealer, ui->cmbExpire}) {
        box->SetFontColor(DataColor);
        box->SetColor(EntryInactiveBground);
        box->SetBorderColor(BorderColor);
        box->SetArrowColor(ArrowColor);
    }
    for (TEntryEditBase *edit : {static_cast<TEntryEditBase *>(edtQty), static_cast<TEntryEditBase *>(edtTick),
                                 static_cast<TEntryEditBase *>(edtprice), static_cast<TEntryEditBase *>(edtTrailStep),
                                 static_cast<TEntryEditBase *>(edtGain), static_cast<TEntryEditBase *>(edtLoss)})
        edit->SetColor(EntryInactiveBground);
    for (TEntryEditBase *edit : {static_cast<TEntryEditBase *>(edtQty), static_cast<TEntryEditBase *>(edtTick),
                                 static_cast<TEntryEditBase *>(edtprice), static_cast<TEntryEditBase *>(edtTrailStep)})
        edit->SetFontColor(DataColor);
    for (TEntryEditBase *edit : {static_cast<TEntryEditBase *>(edtQty), static_cast<TEntryEditBase *>(edtTick),
                                 static_cast<TEntryEditBase *>(edtprice)})
        edit->SetBorderColor(BorderColor);
    for (TEntryEditBase *edit : {static_cast<TEntryEditBase *>(edtQty), static_cast<TEntryEditBase *>(edtTick),
                                 static_cast<TEntryEditBase *>(edtprice), static_cast<TEntryEditBase *>(edtTrailStep)})
        edit->SetArrowColor(ArrowColor);
    for (TColorEdit *text : {ui->eGain, ui->eLoss, ui->ePrice, ui->edtMaxOrderQty}) {
        text->SetFontColor(DataColor);
        text->SetColor(EntryInactiveBground);
    }
    for (TColorCheckBox *box : {ui->cbGain, ui->cbLoss})
        box->SetFontColor(DataColor);
    for (TColorRadioButton *side : {ui->rbBuy, ui->rbSell})
        side->SetFontColor(DataColor);
    for (TColorCheckBox *box : {ui->chkSymbol, ui->chkAcct}) {
        box->SetBorderColor(BorderColor);
        box->SetBoxBackColor(CheckBackColor);
        box->SetTickColor(CheckTickColor);
    }
    SymbolEdit->update();
    if (Active)
        ProcessActivateEvent(nullptr);
    else
        ProcessDeactivateEvent(nullptr);
}

void TRv7QTXEntryFrm::DoUpdateColor()
{
    ui->BtnOpen->SetColor(ButtonBackColor);
    ui->BtnOpen->SetFontColor(ButtonFontColor);
    ui->BtnClose->SetColor(ButtonBackColor);
    ui->BtnClose->SetFontColor(ButtonFontColor);
    ui->eBidPrice->SetColor(FBuyBgColor);
    ui->eBidPrice->SetFontColor(FBuyFgColor);
    ui->eAskPrice->SetColor(FSellBgColor);
    ui->eAskPrice->SetFontColor(FSellFgColor);
}

// --- the order's values

QString TRv7QTXEntryFrm::DoGetAccount()
{
    if (FHedgeEntry) {
        if (!TUserProfile::IsInstalled())
            return QString();
        // The account lists name the hedge account; before they have, the
        // member query's (206) stands for it.
        const TUserProfile *me = TUserProfile::GetInstance();
        return me->MemberHedgeAccount.isEmpty() ? me->SecondAccount : me->MemberHedgeAccount;
    }
    return edtAcct ? edtAcct->text() : QString();
}

QString TRv7QTXEntryFrm::DoGetSymbol()
{
    return SymbolEdit ? GetValidSymbol(SymbolEdit->getSymbolText()) : QString();
}

int TRv7QTXEntryFrm::DoGetQty()
{
    if (!edtQty)
        return 0;
    const int quantity = edtQty->GetValue();
    // Typed text is bounded when the field is left; a close goes out
    // bounded whatever the field shows.
    if (FCloseMode > 0 && FCloseQty > 0)
        return std::min(quantity, FCloseQty);
    return quantity;
}

int TRv7QTXEntryFrm::DoGetBuySellSide()
{
    return FSide;
}

double TRv7QTXEntryFrm::LivePrice(int attribute) const
{
    TsubMgr *manager = TsubMgr::last();
    TsubItem *item = manager ? manager->symbolOf(const_cast<TRv7QTXEntryFrm *>(this)->DoGetSymbol()) : nullptr;
    return item ? item->getDoubleValue(attribute) : 0;
}

double TRv7QTXEntryFrm::DoGetPrice()
{
    const QString type = OrderType();
    if (type == kMarket || type == kCloseReverse) {
        if (!ui->cbMaxTick->isChecked())
            return 0;
        const double tolerance = edtTick->GetValue();
        return FSide == 0 ? LivePrice(2) + tolerance : LivePrice(1) - tolerance;
    }
    if (type == kLimit || type == kStopClose || type == kTrailStop)
        return edtprice->GetValue();
    if (type == kAdjust)
        return LivePrice(31);
    return 0;
}

int TRv7QTXEntryFrm::DoGetOrderInstruct()
{
    const QString type = OrderType();
    if (type == kMarket || type == kCloseReverse)
        return ui->cbMaxTick->isChecked() ? 0x101 : 1;
    if (type == kAdjust)
        return 0x42000;
    return 0;
}

bool TRv7QTXEntryFrm::DoGetOtherInfo(TtolvOrder &order)
{
    order.OpenClose = FOpenClose;
    if (FForceClose)
        order.OrderFlags4 |= 0x800;
    bool fitted = order.SetOption(QStringLiteral("Original"), QStringLiteral("QTXEntry"));
    if (FCloseMode > 0)
        fitted = order.SetOption(QStringLiteral("CloseMode"), QString::number(FCloseMode)) && fitted;
    if (!fitted)
        tolvLogMsg(QStringLiteral("Order entry: the order's origin did not fit its option list"), tolvLogError);
    if (OrderType() == kAdjust) {
        order.OrderFlags3 |= 0x20000;
        order.Exch = QStringLiteral("MFTS");
    }
    if (FHedgeEntry)
        order.HedgeType = 2;
    return true;
}

bool TRv7QTXEntryFrm::DoOtherChecking()
{
    // 1. A side.
    if (!ui->rbBuy->isChecked() && !ui->rbSell->isChecked()) {
        ShowWarning(Rv7QTXEntryFrmTr("Please select buy/sell"));
        return false;
    }
    // 2. An account that may trade here.
    TAccountModel *model = TAccountModel::GetInstance();
    const TAccount *account = model ? model->GetAccountInfo(DoGetAccount()) : nullptr;
    if (!account) {
        ShowWarning(Rv7QTXEntryFrmTr("Account Invalid."));
        return false;
    }
    bool fits = account->AcctType == 0;
    if (FHedgeEntry)
        fits = account->AcctType == 2;
    else if (FAdjustPosition)
        fits = account->AcctType != 5 && account->AcctType != 6;
    if (!fits) {
        ShowWarning(Rv7QTXEntryFrmTr("This account can not place order here"));
        return false;
    }
    if (account->AcctType == 0) {
        // The account's status: 0 inactive, -1 cancelled, others usable.
        const int status = account->Value14;
        if (status == 0) {
            ShowWarning(Rv7QTXEntryFrmTr("Account status is inactive, Can not place order"));
            return false;
        }
        if (status == -1) {
            ShowWarning(Rv7QTXEntryFrmTr("Account status is cancelled, Can not place order"));
            return false;
        }
    }
    // 3. The type.
    QString type = OrderType();
    if (FChangeMode && FStopGroupChange && type == kLimit)
        type = kStopClose;
    // 4. The symbol's prices. The item is made on first request, so one
    // whose image has not come counts as not ready.
    TsubMgr *manager = TsubMgr::last();
    TsubItem *item = manager ? manager->symbolOf(DoGetSymbol()) : nullptr;
    if (!item || item->State != 1) {
        ShowWarning(Rv7QTXEntryFrmTr("Symbol is not ready"));
        return false;
    }
    // A market order with a tolerance is priced from the side's live price:
    // without that price the tolerance alone would be the limit, and a sell
    // could go out at 0 or below.
    if ((type == kMarket || type == kCloseReverse) && ui->cbMaxTick->isChecked()) {
        const double side = FSide == 0 ? item->getDoubleValue(2) : item->getDoubleValue(1);
        if (side <= kTolerance) {
            ShowWarning(Rv7QTXEntryFrmTr("Symbol is not ready"));
            return false;
        }
        if (DoGetPrice() <= kTolerance) {
            ShowWarning(Rv7QTXEntryFrmTr("Price invalid"));
            return false;
        }
    }
    const QString minDeltaText = DeltaText(item->getValue(3307));
    const QString quoteDeltaText = DeltaText(item->getValue(3308));
    const double minDelta = item->getDoubleValue(3307);
    const double quoteDelta = item->getDoubleValue(3308);
    // 5. An adjustment that closes may not take more than the position holds.
    if (type == kAdjust) {
        if (FOpenClose != 2)
            return true;
        const TPortfolioList *portfolios = TPortfolioList::GetInstance();
        const TPortfolioClass *portfolio = portfolios ? portfolios->getPortfolio(DoGetAccount()) : nullptr;
        const TPositionDataClass *position = portfolio ? portfolio->getPosData(DoGetSymbol()) : nullptr;
        const qint64 quantity = DoGetQty();
        const bool enough = position && (ui->rbBuy->isChecked() ? quantity <= position->ShortQty
                                                                 : quantity <= position->LongQty);
        if (!enough) {
            ShowWarning(Rv7QTXEntryFrmTr("You have not enough quantity for adjustment"));
            return false;
        }
        return true;
    }
    // 6. Priced orders and their legs.
    if (type == kLimit || type == kStopClose || type == kTrailStop || type == kTrailClose) {
        const bool gain = ui->cbGain->isChecked();
        const bool loss = ui->cbLoss->isChecked();
        if (type != kLimit && !gain && !loss) {
            ShowWarning(Rv7QTXEntryFrmTr("You must select Gain/Loss"));
            return false;
        }
        // A plain limit order at nothing or less is a slip; with legs the
        // entry price is read from the market for their checks below.
        if (type == kLimit && !gain && !loss && edtprice->GetValue() <= kTolerance) {
            ShowWarning(Rv7QTXEntryFrmTr("Price invalid: a limit order's price must be above 0"));
            return false;
        }
        if ((type == kLimit || type == kTrailStop) && !IsValidPrice(edtprice->GetValue())) {
            ShowWarning(Rv7QTXEntryFrmTr("Price invalid"));
            return false;
        }
        if (!gain && !loss)
            return true;
        const bool buy = FSide == 0;
        const double bid = item->getDoubleValue(1);
        const double ask = item->getDoubleValue(2);
        // The entry price the legs are measured from: a price beyond the
        // market (or none) counts as the market's edge.
        double p = edtprice->GetValue();
        if (buy && (p > FBid - FMinDeltaPrice + kTolerance || p <= kTolerance))
            p = FBid - FMinDeltaPrice;
        else if (!buy && (p < FAsk + FMinDeltaPrice - kTolerance || p <= kTolerance))
            p = FAsk + FMinDeltaPrice;
        const auto atLeast = [](double value, double bound) { return value - bound >= -kTolerance; };
        const auto atMost = [](double value, double bound) { return bound - value >= -kTolerance; };
        if (FStopMode != 1 && FStopMode != 2) {
            // Each type sets its mode; a mode outside both refuses, and
            // says so here for whoever looks for the reason.
            tolvLogMsg(QStringLiteral("Order entry: no leg rule for stop mode %1 of order type %2; order refused")
                           .arg(FStopMode)
                           .arg(type),
                       tolvLogError);
            return false;
        }
        if (gain) {
            const double g = edtGain->GetValue();
            const bool fits = FStopMode == 1
                                  ? (buy ? atLeast(g, p - quoteDelta + minDelta) : atMost(g, p + quoteDelta - minDelta))
                                  : (buy ? atMost(g, ask - minDelta) : atLeast(g, bid + minDelta));
            if (!fits) {
                ShowWarning(FStopMode == 1 ? OrderGainMessage(quoteDeltaText, minDeltaText)
                                           : MarketGainMessage(minDeltaText));
                return false;
            }
        }
        if (loss) {
            const double l = edtLoss->GetValue();
            const bool fits = FStopMode == 1
                                  ? (buy ? atMost(l, p - quoteDelta - minDelta) : atLeast(l, p + quoteDelta + minDelta))
                                  : (buy ? atLeast(l, ask + minDelta) : atMost(l, bid - minDelta));
            if (!fits) {
                ShowWarning(FStopMode == 1 ? OrderLossMessage(quoteDeltaText, minDeltaText)
                                           : MarketLossMessage(minDeltaText));
                return false;
            }
        }
        return true;
    }
    // 7. A trace order's trigger stands off the market.
    if (type == kTrace) {
        const double p = edtprice->GetValue();
        const bool fits = FOpenClose == 1 ? p - (FAsk + FMinDeltaPrice) >= -kTolerance
                                          : (FBid - FMinDeltaPrice) - p >= -kTolerance;
        if (!fits) {
            ShowWarning(TraceMessage(minDeltaText));
            return false;
        }
    }
    return true;
}

bool TRv7QTXEntryFrm::IsValidPrice(double price)
{
    TsubMgr *manager = TsubMgr::last();
    const TsubItem *item = manager ? manager->symbolOf(DoGetSymbol()) : nullptr;
    if (!item)
        return false;
    const double minDelta = item->getDoubleValue(3307);
    if (FSide == 0)
        return (item->getDoubleValue(1) - minDelta) - price >= -kTolerance;
    if (FSide == 1)
        return price - (item->getDoubleValue(2) + minDelta) >= -kTolerance;
    return false;
}

bool TRv7QTXEntryFrm::DoSubmitOrder()
{
    const QString type = OrderType();
    bool result = false;
    const bool legs = ui->cbGain->isChecked() || ui->cbLoss->isChecked();
    if (type == kLimit && !legs) {
        // A plain limit order: one order at the entered price.
        const QPointer<TRv7QTXEntryFrm> self(this);
        TRv7OrderEntryBaseFrm::DoSubmitOrder(result);
        if (!self)
            return result;
    } else if (type == kMarket || type == kAdjust) {
        const QPointer<TRv7QTXEntryFrm> self(this);
        TRv7OrderEntryBaseFrm::DoSubmitOrder(result);
        if (!self)
            return result;
        if (result && FCloseMode > 0)
            Close();
    } else if (type == kLimit || type == kStopClose) {
        const QPointer<TRv7QTXEntryFrm> self(this);
        result = SubmitStopOrder();
        if (!self)
            return result;
    } else if (type == kTrailStop || type == kTrailClose) {
        const QPointer<TRv7QTXEntryFrm> self(this);
        result = SubmitTrailStopOrder();
        if (!self)
            return result;
    } else if (type == kCloseReverse) {
        const QPointer<TRv7QTXEntryFrm> self(this);
        result = SubmitCloseReverse();
        if (!self)
            return result;
    } else if (type == kTrace) {
        const QPointer<TRv7QTXEntryFrm> self(this);
        result = SubmitTraceOrder();
        if (!self)
            return result;
    } else {
        tolvLogMsg(QStringLiteral("Order entry: no submission for order type ") + type, tolvLogError);
        return false;
    }
    if (FOpenMode > 0 && result && !(FCalculate && FNeedCalc))
        Close();
    return result;
}

// --- linked orders (TQTXLinkedOrders)

QString TRv7QTXEntryFrm::InstructionNumber(double value)
{
    return TQTXLinkedOrders::InstructionNumber(value);
}

bool TRv7QTXEntryFrm::GetGroupId(QString &error, QString &groupId)
{
    return m_linked->GetGroupId(error, groupId);
}

bool TRv7QTXEntryFrm::SubmitStopOrder()
{
    return m_linked->SubmitStopOrder();
}

bool TRv7QTXEntryFrm::SubmitTrailStopOrder()
{
    return m_linked->SubmitTrailStopOrder();
}

bool TRv7QTXEntryFrm::SubmitCloseReverse()
{
    return m_linked->SubmitCloseReverse();
}

bool TRv7QTXEntryFrm::SubmitTraceOrder()
{
    return m_linked->SubmitTraceOrder();
}

bool TRv7QTXEntryFrm::CheckEntry()
{
    if (DoGetAccount().isEmpty()) {
        ShowWarning(TErrorStr::getErrorString(11));
        return false;
    }
    if (DoGetSymbol().isEmpty()) {
        ShowWarning(TErrorStr::getErrorString(9));
        return false;
    }
    if (!DoCheckQtyFits())
        return false;
    if (DoGetQty() <= 0) {
        ShowWarning(TErrorStr::getErrorString(8));
        return false;
    }
    return DoOtherChecking();
}

// --- clearing

void TRv7QTXEntryFrm::DoClearOrder()
{
    if (FCloseMode > 0 || FOpenMode > 0) {
        // A window opened for one closing order goes once it has sent it.
        Close();
        return;
    }
    FOpenClose = 0;
    ui->BtnOpen->show();
    ui->BtnClose->show();
    for (QRadioButton *side : {static_cast<QRadioButton *>(ui->rbBuy), static_cast<QRadioButton *>(ui->rbSell)}) {
        side->setAutoExclusive(false);
        side->setChecked(false);
        side->setAutoExclusive(true);
    }
    for (QLineEdit *edit : {static_cast<QLineEdit *>(ui->ePrice), static_cast<QLineEdit *>(ui->eGain),
                            static_cast<QLineEdit *>(ui->eLoss)})
        ShowText(edit, QStringLiteral("0"));
    FSide = -1;
    if (!ui->cbQty->isChecked())
        edtQty->SetValue(0);
    if (!ui->chkSymbol->isChecked()) {
        SymbolEdit->setCurrentIndex(-1);
        SymbolEdit->setEditText(QString());
        SymbolEditExit();
    } else {
        UpdateBtnCapiton();
    }
    if (!ui->chkAcct->isChecked() && !FDisableAcctSel) {
        edtAcct->clear();
        ui->lblAcctName->clear();
        edtAcctExit();
    }
    if (!ui->cbType->isChecked())
        cbxOrderType->SetOrderType(FAdjustPosition ? kAdjust : kMarket);
    cbxOrderTypeChange();
}

QAbstractButton *TRv7QTXEntryFrm::OpenButton() const
{
    return ui->BtnOpen;
}

QAbstractButton *TRv7QTXEntryFrm::CloseButton() const
{
    return ui->BtnClose;
}

void TRv7QTXEntryFrm::CheckSide(int side)
{
    if (side == 0)
        ui->rbBuy->setChecked(true);
    else if (side == 1)
        ui->rbSell->setChecked(true);
}

// --- filled from outside (TQTXEntryFill)

QHash<QString, QString> TRv7QTXEntryFrm::InstructionValues(const QString &text)
{
    return TQTXEntryFill::InstructionValues(text);
}

void TRv7QTXEntryFrm::SetupParam(const QStringList &params)
{
    m_fill->SetupParam(params);
}

void TRv7QTXEntryFrm::DoCopyOrder(TtolvOrder *order)
{
    m_fill->CopyOrder(order);
}

void TRv7QTXEntryFrm::CopyOrderType(const TtolvOrder *order)
{
    m_fill->CopyOrderType(order);
}

bool TRv7QTXEntryFrm::CopyChangeOrder(const TtolvOrder *order)
{
    return m_fill->CopyChangeOrder(order);
}

bool TRv7QTXEntryFrm::GetChangeOrder(TtolvOrder &order)
{
    return m_fill->GetChangeOrder(order);
}

QByteArray TRv7QTXEntryFrm::GetLayoutData() const
{
    if (!edtAcct)
        return TRv7OrderEntryBaseFrm::GetLayoutData();
    return m_fill->LayoutData();
}

void TRv7QTXEntryFrm::SetLayoutData(const QByteArray &bytes)
{
    TRv7OrderEntryBaseFrm::SetLayoutData(bytes);
    if (edtAcct)
        m_fill->SetLayoutData(bytes);
}
