#pragma once
// "Multi Filter": combines several conditions (accounts, symbol, exchange,
// source, side, instruction) into the multi filter of an order book view's
// filter. The view hands it its filter, shows it modally and, once it
// closes, reads from the filter whether a multi filter is in force.
//
// A comma inside a field is stored as "~", because the multi filter is
// itself a comma list. Tests answer the dialog through SetResponder
// instead of a modal loop.
#include <QDialog>
#include <QString>

#include <functional>

class TFilterControl;

namespace Ui {
class TMultiFilterFrm;
}

// A field's text as the multi filter stores it: every "," becomes "~".
QString getStoreText(const QString &text);

class TMultiFilterFrm : public QDialog
{
    Q_OBJECT
public:
    // Stands in for the modal loop: gets the shown dialog and returns when
    // the dialog would close.
    using TResponder = std::function<void(TMultiFilterFrm &form)>;
    static TResponder SetResponder(TResponder responder);

    explicit TMultiFilterFrm(QWidget *owner = nullptr);
    ~TMultiFilterFrm() override;

    // Fills the fields from FilterControl and shows the dialog modally.
    void Execute();

    void FormShow();
    void bOKClick();
    void bClearClick();
    // Enter in the exchange, source, side or instruction field.
    void pressEnter();
    // Enter in the symbol or account field: normalised and checked first.
    void DownEnter(QObject *sender);
    void FocusAccount();
    void updateColor();
    void UpdateFilterList();
    // The instruction name shown in the list and its key in the filter's
    // instruction list ("Cash" in the user's language and "Cash").
    QString MapKey(const QString &name) const;
    QString MapResource(const QString &name) const;

    // Whether Apply, Enter or Clear closed it.
    bool Closed() const { return m_closed; }

    TFilterControl *FilterControl = nullptr;

    // The parts, for the view and tests.
    QWidget *Field(const char *name) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Close();
    void PaintEntry(QWidget *editor, bool active);

    Ui::TMultiFilterFrm *ui;
    bool m_closed = false;
};
