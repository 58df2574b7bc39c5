#pragma once
// A window of its own for one price list ("MultiQuote"). Its form data is
// the list's own with the rows' symbols added; it also reads the older form
// data that held only the symbols. It frees itself when closed.
#include <QWidget>
#include <memory>

class TmultiPriceFr;
namespace Ui {
class TMultiPriceFm;
}

class TMultiPriceFm : public QWidget
{
    Q_OBJECT
public:
    explicit TMultiPriceFm(QWidget *parent = nullptr);
    ~TMultiPriceFm() override;

    // The list's form data (comma text of name=value entries) with
    // "Symbols" = the rows' symbols as comma text.
    QString getFormData() const;
    // Hands the text to the list, then fills the rows from its "Symbols"
    // entry; text without "SecondaryColor" is an older bare symbol list.
    void setFormData(const QString &text);
    void SetLoadColWidth(bool on);
    bool GetLoadColWidth() const { return m_loadColWidth; }

    TmultiPriceFr *priceFrame() const;

    // The form data of a list and its symbols, and the symbols (comma text)
    // a stored form data gives the rows.
    static QString JoinFormData(const QString &listFormData, const QString &commaSymbols);
    static QString FormDataSymbols(const QString &text);

private:
    std::unique_ptr<Ui::TMultiPriceFm> m_ui;
    bool m_loadColWidth = false;
};
