#pragma once
// A one-line input dialog with a choice of input kind, built in code: the
// order book's message action lets the dealer enter a free message ("Edit
// Message") or an investor id of exactly ten letters and digits ("Investor
// ID"). Each kind has its own offered text (the options text, "|"
// separated). The whole dialog runs inside the constructor; the caller
// reads what it gave back through the references.
//
// Tests answer the dialog through SetResponder instead of a modal loop.
#include <QDialog>
#include <QPointer>
#include <QSize>
#include <QStringList>

#include <functional>

class QFontMetrics;
class QLabel;
class TColorCombobox;
class TColorEdit;
class TjyxButton;

class TTOLVInputBox
{
public:
    // Stands in for the modal loop: gets the shown box and acts on its
    // controls (press OK or Cancel through them). A box still open when it
    // returns counts as cancelled.
    using TResponder = std::function<void(TTOLVInputBox &box)>;
    static TResponder SetResponder(TResponder responder);

    // Runs the dialog: value starts as option 0; on OK value is the edit's
    // text, kindIndex the chosen kind and accepted true; on Cancel value
    // and kindIndex are left as they were.
    TTOLVInputBox(const QString &caption, const QString &prompt, const QString &options, const QStringList &kinds,
                  QString &value, int &kindIndex, bool &accepted);
    ~TTOLVInputBox();
    TTOLVInputBox(const TTOLVInputBox &) = delete;
    TTOLVInputBox &operator=(const TTOLVInputBox &) = delete;

    // The options of an options text: without "|", the whole text trimmed
    // and decoded; else one per piece, the piece after the last "|" only
    // when it is not empty. Never empty.
    static QStringList SplitOptions(const QString &options);
    // Exactly ten letters or digits (ASCII).
    static bool IsInvestorID(const QString &text);
    // What the key filter of the investor id lets through.
    static bool InvestorKeyAllowed(QChar c);

    const QString &OptionsText() const { return m_optionsText; }
    const QStringList &Options() const { return m_options; }

    void RV7InputQueryL(const QString &caption, const QString &prompt, const QStringList &kinds, QString &value,
                        int &kindIndex, bool &accepted);
    void updateColor();
    // Average letter width and height of the font.
    static QSize GetAveCharSize(const QFontMetrics &metrics);
    void ComboBoxChange(QObject *sender);
    // The key filter; false drops the character.
    bool EditKeyPress(QChar key);
    bool CheckInput();
    void BtnOnClick();

    // While the dialog runs (nullptr before and after).
    QDialog *Form() const { return m_form; }
    QLabel *PromptLabel() const { return m_label; }
    TColorEdit *Edit() const { return m_edit; }
    TColorCombobox *ComboBox() const { return m_combo; }
    TjyxButton *OkButton() const { return m_ok; }
    TjyxButton *CancelButton() const { return m_cancel; }

private:
    QString m_optionsText;
    QPointer<QDialog> m_form;
    QLabel *m_label = nullptr;
    TColorEdit *m_edit = nullptr;
    TColorCombobox *m_combo = nullptr;
    TjyxButton *m_ok = nullptr;
    TjyxButton *m_cancel = nullptr;
    QStringList m_options;
};
