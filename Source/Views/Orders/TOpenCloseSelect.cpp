/*
 * A fixed-choice box that maps its rows to order codes and back, and whose fourth row exists only
 * for certain exchanges. The constructor reads those exchanges once from the configuration, and
 * SetExchange rebuilds the rows from them. Since code 4 needs the fourth row, SetExchange has to
 * run before SetValue(4). Focus changes only swap the background colour.
 */
#include "Source/Views/Orders/TOpenCloseSelect.h"

#include "Source/Core/Config/TUserConfigMgr.h"

#include <QFocusEvent>

namespace {

const QString kClientApp = QStringLiteral("CLIENT APP");

QString NotSpecifyText() { return TOpenCloseSelect::tr("Not Specify"); }
QString OpenText() { return TOpenCloseSelect::tr("Open"); }
QString CloseText() { return TOpenCloseSelect::tr("Close"); }
QString CloseTodayText() { return TOpenCloseSelect::tr("Close Today"); }

} // namespace

TOpenCloseSelect::TOpenCloseSelect(QWidget *owner) : TColorCombobox(owner)
{
    setEditable(false);
    for (const QString &market :
         TUserConfigMgr::GetInstance()->GetStrValue(kClientApp, QStringLiteral("CloseTodayMarket")).split(u','))
        if (!market.trimmed().isEmpty())
            m_closeTodayMarkets << market.trimmed();
    // Added only when the configuration does not list it in some letter case, so it never stands
    // twice.
    if (!m_closeTodayMarkets.contains(QStringLiteral("SHFE"), Qt::CaseInsensitive))
        m_closeTodayMarkets << QStringLiteral("SHFE");
    SetSchemeBackground("coEntryInactiveBground");
    addItems({NotSpecifyText(), OpenText(), CloseText()});
    setCurrentIndex(0);
}

TOpenCloseSelect::~TOpenCloseSelect() = default;

void TOpenCloseSelect::AddOnce(const QString &text)
{
    if (findText(text) < 0)
        addItem(text);
}

void TOpenCloseSelect::SetExchange(const QString &exchange)
{
    if (!parentWidget())
        return;
    // clear() drops the selection, so the row is noted first. It is the row number that is kept,
    // not the text: with row 3 selected and a new list of three rows, 3 < 3 fails and row 0 is
    // chosen.
    const int selected = currentIndex();
    clear();
    AddOnce(NotSpecifyText());
    AddOnce(OpenText());
    AddOnce(CloseText());
    const QString code = exchange.trimmed();
    if (!code.isEmpty() && m_closeTodayMarkets.contains(code, Qt::CaseInsensitive)) {
        AddOnce(CloseTodayText());
    } else if (const int at = findText(CloseTodayText()); at >= 0) {
        removeItem(at);
    }
    setCurrentIndex(selected >= 0 && selected < count() ? selected : 0);
}

int TOpenCloseSelect::GetValue() const
{
    // Rows and codes agree up to 2, then row 3 stands for code 4. Having no selection (-1) reads
    // as 0, like the first row.
    switch (currentIndex()) {
    case 1:
        return 1;
    case 2:
        return 2;
    case 3:
        return 4;
    default:
        return 0;
    }
}

void TOpenCloseSelect::SetValue(int value)
{
    switch (value) {
    case 1:
    case 2:
        setCurrentIndex(value);
        break;
    case 4:
        // A count above 3 means that the close-today row is present.
        if (count() > 3)
            setCurrentIndex(3);
        break;
    default:
        setCurrentIndex(0);
        break;
    }
}

void TOpenCloseSelect::SetSchemeBackground(const char *key)
{
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString scheme = config->GetStrValue(kClientApp, QStringLiteral("color"));
    // A scheme without the colour keeps what the palette gave: a missing key
    // would otherwise read as black under black text.
    if (!scheme.isEmpty() && !config->GetStrValue(scheme, QString::fromLatin1(key)).isEmpty())
        SetColor(config->GetIntValue(scheme, QString::fromLatin1(key)));
}

void TOpenCloseSelect::focusInEvent(QFocusEvent *event)
{
    // The colour is set before the base class handles the event, here and in focusOutEvent.
    SetSchemeBackground("coEntryActiveBground");
    TColorCombobox::focusInEvent(event);
}

void TOpenCloseSelect::focusOutEvent(QFocusEvent *event)
{
    // Opening the drop-down list moves the focus into the list for as long
    // as it is open: the user is still in the box.
    if (event->reason() != Qt::PopupFocusReason)
        SetSchemeBackground("coEntryInactiveBground");
    TColorCombobox::focusOutEvent(event);
}
