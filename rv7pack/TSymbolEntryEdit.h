#pragma once
// A symbol edit: upper-case text, numeric SEHK codes filled to five digits,
// an exchange suffix chosen from the embedded list (whose items are the known
// suffixes, the list itself hidden), and the symbol reported when the user
// leaves the edit. Entry colours come from the user's colour scheme.
#include "rv7pack/TComboEdit.h"

#include <QString>

namespace rv7pack {

class TSymbolEntryEdit : public TComboEdit
{
    Q_OBJECT
    Q_PROPERTY(bool CheckExchange MEMBER CheckExchange)

public:
    explicit TSymbolEntryEdit(QWidget *parent = nullptr);

    // The symbol with a numeric code filled with "0" to five characters;
    // with CheckExchange set, only on SEHK or with the "HK" suffix.
    QString IsValidSymbol(const QString &text) const;
    QString getsym() const { return IsValidSymbol(text()); }
    // The whole text; with CheckExchange set, a suffix after "." selects its
    // item of the list (or none).
    void setSymbol(const QString &symbol);
    // Shows the code before "." and selects the suffix after it in the list
    // when the list has it.
    void settext(const QString &symbol);
    QString gettext() const { return text(); }
    // The text with "." and the suffix attached, unless the suffix is blank
    // or the text holds a "." already.
    QString getSymbolText() const;
    void setExchagne(const QString &exchange) { m_exchange = exchange; }
    QString getExchange() const { return m_exchange; }
    // An empty suffix is kept as one blank. The suffix's item of the list is
    // selected, added first when the list lacks it.
    void setExchagneSuffix(const QString &suffix);
    QString getExchangeSuffix() const { return m_suffix.trimmed(); }
    void ClearView() { clear(); }

    bool CheckExchange = false;
    // (edit, symbol) when the user leaves the edit.
    tolvEvent<QObject *, const QString &> OnSymbolEnter;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void SelectSuffixItem(const QString &suffix, bool clearWhenMissing);
    void SetEntryColour(const char *name);

    QString m_exchange;
    QString m_suffix;
};

} // namespace rv7pack
