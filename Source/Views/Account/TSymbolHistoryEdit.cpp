/*
 * An upper-casing symbol box whose entries come from the shared symbol history, copied in on first
 * show and on later notifier calls, or from the symbol list of an exchange. SetSymbolExchange asks
 * TsubMgr for that list, processSymbolList fills the box from it, and ProductInfoUpdate swaps in
 * names as items deliver them. With an exchange's list loaded, m_exchangeSymbols runs parallel to
 * the entries, so an index leads from a shown "name - symbol" back to its symbol. Losing focus
 * leads to DoExit, which normalises the symbol before OnExit fires.
 */
#include "Source/Views/Account/TSymbolHistoryEdit.h"

#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Prices/SymbolHistoryList.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "platform/CodePage.h"
#include "tolvlib/TConvertSymbolMgr.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubList.h"
#include "tolvlib/TsubMgr.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>

namespace {

const QString kClientApp = QStringLiteral("CLIENT APP");

} // namespace

TSymbolHistoryEdit::TSymbolHistoryEdit(QWidget *owner)
    : TColorCombobox(owner)
{
    // The line edit exists only once the box is editable, so this comes before setCompleter and
    // the connect below.
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setMaxVisibleItems(5);
    // Upper case as the user types.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) {
        // setText does not emit textEdited, so the handler does not call itself; it does move the
        // cursor to the end, hence the saved position.
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        const int at = lineEdit()->cursorPosition();
        lineEdit()->setText(upper);
        lineEdit()->setCursorPosition(at);
    });
    const QString show = TUserConfigMgr::GetInstance()->GetStrValue(kClientApp, QStringLiteral("ShowSymbolHistory"));
    // Any value that does not begin with N or n, an empty one included, turns the history on.
    SetHistoryEnable(!show.startsWith(u'N', Qt::CaseInsensitive));
    SymbolHistoryNotifier().RegisterCallback(this, &TSymbolHistoryEdit::SymbolListUpdate);
    SetBackground("coEntryInactiveBground");
}

TSymbolHistoryEdit::~TSymbolHistoryEdit()
{
    SymbolHistoryNotifier().RemoveCallback(this);
    DropExchangeRegistrations();
}

// Works from the old m_manager and m_exchangeSymbols, so it has to run before either changes.
// m_manager is a QPointer: once the manager is gone, the raw m_exchangeList is not touched either.
void TSymbolHistoryEdit::DropExchangeRegistrations()
{
    if (!m_manager)
        return;
    if (m_exchangeList)
        m_exchangeList->DeleteOnComplete(this);
    for (const QString &symbol : std::as_const(m_exchangeSymbols))
        if (TsubItem *item = m_manager->FindItem(symbol))
            item->DeleteOnData(this, &TSymbolHistoryEdit::ProductInfoUpdate);
}

void TSymbolHistoryEdit::SetBackground(const char *schemeKey)
{
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString scheme = config->GetStrValue(kClientApp, QStringLiteral("color"));
    // A scheme without the colour keeps what the palette gave.
    if (!scheme.isEmpty() && !config->GetStrValue(scheme, QString::fromLatin1(schemeKey)).isEmpty())
        SetColor(config->GetColorValue(scheme, QString::fromLatin1(schemeKey)));
}

void TSymbolHistoryEdit::CopyHistory()
{
    // clear() also empties the edit field, and adding to an empty box selects its first entry, so
    // the typed text is saved, the selection removed and the text put back.
    const QString typed = currentText();
    clear();
    addItems(SymbolHistoryList());
    setCurrentIndex(-1);
    setEditText(typed);
}

void TSymbolHistoryEdit::showEvent(QShowEvent *event)
{
    TColorCombobox::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    if (!SymbolHistoryList().isEmpty() && m_acceptSymbolList)
        CopyHistory();
}

void TSymbolHistoryEdit::SymbolListUpdate(void *data, void *)
{
    if (data && m_acceptSymbolList)
        CopyHistory();
}

void TSymbolHistoryEdit::SetIsAcceptSymbolList(bool on)
{
    m_acceptSymbolList = on;
    if (on)
        return;
    SymbolHistoryNotifier().RemoveCallback(this);
    clear();
}

void TSymbolHistoryEdit::SetHistoryEnable(bool on)
{
    m_historyEnabled = on;
    PlaceSimpleEditor();
    update();
}

void TSymbolHistoryEdit::setScrollDropDownCnt(int rows)
{
    if (rows > 0)
        setMaxVisibleItems(rows);
}

void TSymbolHistoryEdit::showPopup()
{
    if (m_historyEnabled)
        TColorCombobox::showPopup();
}

void TSymbolHistoryEdit::resizeEvent(QResizeEvent *event)
{
    TColorCombobox::resizeEvent(event);
    // The base class lays the editor out beside the button on each resize, so the wide geometry
    // has to be reapplied.
    PlaceSimpleEditor();
}

void TSymbolHistoryEdit::PlaceSimpleEditor()
{
    // A plain field: the editor takes the button's room too.
    if (!m_historyEnabled && lineEdit())
        lineEdit()->setGeometry(rect().adjusted(2, 2, -2, -2));
}

void TSymbolHistoryEdit::paintEvent(QPaintEvent *event)
{
    TColorCombobox::paintEvent(event);
    if (m_historyEnabled)
        return;
    QPainter p(this);
    p.fillRect(ButtonRect(), platform::ToQColor(Color()));
}

QString TSymbolHistoryEdit::IsValidSymbol(const QString &text)
{
    // Only all-digit codes are stock numbers; signs and blanks are no part
    // of one.
    const bool numeric =
        !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!numeric || text.size() >= 5)
        return text;
    // "700" becomes "00700"; "12345" and "70A" have already gone back unchanged.
    return text.rightJustified(5, u'0');
}

QString TSymbolHistoryEdit::getSymbolText() const
{
    if (!m_exchange.isEmpty()) {
        const int at = currentIndex();
        // A typed text that differs from the entry is what the user wants.
        if (at >= 0 && at < m_exchangeSymbols.size() && currentText() == itemText(at))
            return m_exchangeSymbols.at(at);
    }
    return currentText();
}

QString TSymbolHistoryEdit::getsym() const
{
    return IsValidSymbol(getSymbolText());
}

void TSymbolHistoryEdit::SetSymbolText(const QString &symbol)
{
    if (!m_exchange.isEmpty()) {
        // A listed symbol is selected by index so that getSymbolText can map it back; an unknown
        // one becomes free text with no selection.
        const int at = int(m_exchangeSymbols.indexOf(symbol));
        if (at >= 0 && at < count()) {
            setCurrentIndex(at);
            return;
        }
    }
    setCurrentIndex(-1);
    setEditText(symbol);
}

void TSymbolHistoryEdit::SetSymbolExchange(const QString &exchange)
{
    DropExchangeRegistrations();
    // Another exchange's symbols are no choice on this one.
    if (exchange != m_exchange) {
        m_exchangeSymbols.clear();
        if (!m_exchange.isEmpty())
            clear();
    }
    m_exchange = exchange;
    m_exchangeList = nullptr;
    m_manager = TsubMgr::last();
    if (exchange.isEmpty() || !m_manager)
        return;
    TsubList *list = m_manager->listOf(exchange, true);
    if (!list)
        return;
    m_exchangeList = list;
    // A list in state 1 is used at once; otherwise the box waits for the completion callback,
    // which processSymbolList removes when it runs.
    if (list->State == 1)
        processSymbolList(list);
    else
        list->AddOnComplete(this, [this](TsubList *done) { processSymbolList(done); });
}

void TSymbolHistoryEdit::processSymbolList(TsubList *list)
{
    if (!list || !m_manager)
        return;
    list->DeleteOnComplete(this);
    for (const QString &symbol : std::as_const(list->Strings))
        if (!symbol.isEmpty() && !m_exchangeSymbols.contains(symbol))
            m_exchangeSymbols << symbol;
    m_exchangeSymbols.sort();
    const QString kept = getSymbolText();
    clear();
    for (const QString &symbol : std::as_const(m_exchangeSymbols)) {
        TsubItem *item = m_manager->SymbolOfStatic(symbol);
        QString name;
        if (item && item->State != 0)
            name = GetSymbolName(item);
        else if (item) {
            // Removing first leaves a single registration when a second pass meets an item that is
            // still waiting.
            item->DeleteOnData(this, &TSymbolHistoryEdit::ProductInfoUpdate);
            item->AddOnData(this, &TSymbolHistoryEdit::ProductInfoUpdate);
        }
        addItem(name.isEmpty() ? symbol : name + QStringLiteral(" - ") + symbol);
    }
    SetSymbolText(kept);
}

void TSymbolHistoryEdit::ProductInfoUpdate(TsubItem *item)
{
    if (!item)
        return;
    // One delivery is enough, so the registration goes even when no name came; the entry then
    // stays the bare symbol.
    item->DeleteOnData(this, &TSymbolHistoryEdit::ProductInfoUpdate);
    const QString name = GetSymbolName(item);
    if (name.isEmpty())
        return;
    const int at = int(m_exchangeSymbols.indexOf(item->Key()));
    if (at < 0 || at >= count())
        return;
    const bool selected = currentIndex() == at;
    setItemText(at, name + QStringLiteral(" - ") + m_exchangeSymbols.at(at));
    if (selected) {
        // Setting the same index again would be no change, so the selection passes through -1; the
        // edit field then holds the new entry text, which getSymbolText compares to recognise a
        // selection.
        setCurrentIndex(-1);
        setCurrentIndex(at);
    }
}

QString TSymbolHistoryEdit::GetSymbolName(const TsubItem *item)
{
    if (!item || item->State == 0)
        return QString();
    QString name;
    // The Language setting picks the field: 2 and 3 are decoded with code pages 950 (Traditional
    // Chinese) and 936 (Simplified Chinese). Another language or an empty name falls back to field
    // 21.
    switch (TUserConfigMgr::GetInstance()->GetIntValue(kClientApp, QStringLiteral("Language"))) {
    case 1:
        name = item->getValue(10);
        break;
    case 2:
        name = DeCodeChinese(platform::FromUnicode(item->getValue(36)), 950);
        break;
    case 3:
        name = DeCodeChinese(platform::FromUnicode(item->getValue(505)), 936);
        break;
    default:
        break;
    }
    return name.isEmpty() ? item->getValue(21) : name;
}

void TSymbolHistoryEdit::focusInEvent(QFocusEvent *event)
{
    TColorCombobox::focusInEvent(event);
    SetBackground("coEntryActiveBground");
    update();
    if (lineEdit())
        lineEdit()->selectAll();
    OnEnter(this);
}

void TSymbolHistoryEdit::focusOutEvent(QFocusEvent *event)
{
    TColorCombobox::focusOutEvent(event);
    // Switching windows or opening a popup is not leaving the field: the text stays as typed and
    // the active background remains.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    DoExit();
}

void TSymbolHistoryEdit::DoExit()
{
    SetBackground("coEntryInactiveBground");
    // The conversion receives the padded code, "5" as "00005", and its answer is padded too, as it
    // may again be a short number. OnExit comes last so that its handlers read the normalised
    // symbol.
    QString symbol = IsValidSymbol(getSymbolText());
    symbol = TConvertSymbolMgr::SymbolMapCtrl()->GetSymbol(symbol);
    SetSymbolText(IsValidSymbol(symbol));
    OnExit(this);
}

void TSymbolHistoryEdit::keyPressEvent(QKeyEvent *event)
{
    // Handlers see the key before the box does. Enter ends here, accepted, so it reaches neither
    // the combo box nor a parent such as a dialog with a default button.
    OnKeyDown(this, event->key());
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    TColorCombobox::keyPressEvent(event);
}
