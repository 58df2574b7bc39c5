/*
 * Edits a symbol code and joins it with an exchange suffix held apart from the text. Typing is put
 * into upper case at once, while filling with zeros, attaching the suffix and mapping the symbol
 * wait until the focus leaves. That exit then reports the finished symbol through OnSymbolEnter.
 * The embedded list shows the suffix, but the one attached to the code comes from m_suffix, which
 * setExchagneSuffix sets.
 */
#include "rv7pack/TSymbolEntryEdit.h"

#include "Source/Core/Accounts/TUserProfile.h"
#include "platform/Colors.h"
#include "tolvlib/TConvertSymbolMgr.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QRegularExpression>
#include <QTimer>

namespace rv7pack {

TSymbolEntryEdit::TSymbolEntryEdit(QWidget *parent) : TComboEdit(parent)
{
    setComboVisible(false);
    // Typed text is upper case, as the symbols are.
    connect(this, &QLineEdit::textEdited, this, [this](const QString &typed) {
        const QString upper = typed.toUpper();
        if (upper == typed)
            return;
        // setText moves the caret to the end, so its place is saved for edits in the middle of the
        // text. It emits no textEdited, so this handler does not call itself again.
        const int cursor = cursorPosition();
        setText(upper);
        setCursorPosition(cursor);
    });
}

QString TSymbolEntryEdit::IsValidSymbol(const QString &text) const
{
    if (CheckExchange && m_exchange != QLatin1String("SEHK") && m_suffix != QLatin1String("HK"))
        return text;
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    if (!wholeNumber.match(text).hasMatch() || text.size() >= 5)
        return text;
    // "700" becomes "00700"; text with letters or with five or more characters was returned
    // unchanged above.
    return QString(5 - text.size(), u'0') + text;
}

void TSymbolEntryEdit::setSymbol(const QString &symbol)
{
    const qsizetype dot = symbol.indexOf(u'.');
    if (CheckExchange && dot >= 0)
        SelectSuffixItem(symbol.mid(dot + 1).toUpper(), true);
    setText(symbol);
}

void TSymbolEntryEdit::settext(const QString &symbol)
{
    const qsizetype dot = symbol.indexOf(u'.');
    setText(symbol.left(qMax<qsizetype>(dot, 0)));
    SelectSuffixItem(symbol.mid(dot + 1).toUpper(), false);
}

QString TSymbolEntryEdit::getSymbolText() const
{
    const QString code = text();
    if (!m_suffix.trimmed().isEmpty() && !code.contains(u'.'))
        return code + u'.' + m_suffix;
    return code;
}

void TSymbolEntryEdit::setExchagneSuffix(const QString &suffix)
{
    // The blank gives "no suffix" an item of its own in the list; readers trim it before testing
    // for empty.
    m_suffix = suffix.isEmpty() ? QStringLiteral(" ") : suffix;
    QComboBox *list = Combo();
    // MatchFixedString ignores letter case, so "hk" finds an existing "HK" item instead of adding
    // a second one.
    const int at = list->findText(m_suffix, Qt::MatchFixedString);
    if (at < 0) {
        list->addItem(m_suffix);
        list->setCurrentIndex(list->count() - 1);
    } else {
        list->setCurrentIndex(at);
    }
}

void TSymbolEntryEdit::SelectSuffixItem(const QString &suffix, bool clearWhenMissing)
{
    // This match is case-sensitive, which is why both callers pass the suffix in upper case. A
    // missing item gives -1, and setting that index clears the selection; otherwise the old
    // selection stays.
    const int at = Combo()->findText(suffix, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (at >= 0 || clearWhenMissing)
        Combo()->setCurrentIndex(at);
}

void TSymbolEntryEdit::SetEntryColour(const char *name)
{
    if (!TUserProfile::IsInstalled())
        return;
    const QColor colour = platform::ToQColor(TUserProfile::GetInstance()->getCustomColor(QLatin1String(name)));
    for (QWidget *w : {static_cast<QWidget *>(this), static_cast<QWidget *>(Combo())}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, colour);
        w->setPalette(p);
    }
}

void TSymbolEntryEdit::focusInEvent(QFocusEvent *event)
{
    TComboEdit::focusInEvent(event);
    SetEntryColour("coEntryActiveBground");
    // After the click that brought the focus has placed the caret.
    QTimer::singleShot(0, this, [this] { selectAll(); });
}

void TSymbolEntryEdit::focusOutEvent(QFocusEvent *event)
{
    SetEntryColour("coEntryInactiveBground");
    // The code is filled before the suffix goes on: filling the text with the
    // suffix attached would leave "5.HK" as it is.
    const QString code = text().contains(u'.') ? text() : IsValidSymbol(text());
    QString symbol = code;
    if (!m_suffix.trimmed().isEmpty() && !code.contains(u'.'))
        symbol = code + u'.' + m_suffix;
    // With the suffix "HK" and CheckExchange off, "5" is filled to "00005" and looked up as
    // "00005.HK"; the edit then shows whatever the map returns.
    setText(TConvertSymbolMgr::SymbolMapCtrl()->GetSymbol(symbol));
    // Reads the text again after mapping, so a mapped symbol without a "." is reported with the
    // suffix attached.
    OnSymbolEnter(this, getSymbolText());
    TComboEdit::focusOutEvent(event);
}

} // namespace rv7pack
