#pragma once
// The "Pricing Alert List" window: lists the alerts of every symbol, edits
// their limits and keeps them in "alert.alt"; the chosen alert option lives
// in the configuration file. The price list asks it, on every update of a
// row, whether the row's symbol reached a limit.
#include "tickpanes/TAlert.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

namespace Ui {
class TAlert_Form;
}
class TAlert_Form;
struct TQuoteAttrSource;

// The grid's model: borrows the alerts of the window, one row each in
// symbol order, or one empty row when there are none.
class TAlertListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { colSeq, colSymbol, colName, colHigh, colLow, colCount };
    explicit TAlertListModel(TAlert_Form &form);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    void Reset(std::vector<TAlert *> rows);
    TAlert *alertAt(int row) const;
    void RetranslateHeader() { emit headerDataChanged(Qt::Horizontal, 0, colCount - 1); }

private:
    TAlert_Form &m_form;
    std::vector<TAlert *> m_rows;
};

class TAlert_Form : public QWidget
{
    Q_OBJECT
public:
    // Reads the option from the main configuration file (found through the
    // configuration lookup; configFile names another file to look up) and
    // the alerts from "alert.alt" (or the given file).
    explicit TAlert_Form(QWidget *parent = nullptr, const QString &configFile = QString(),
                         const QString &alertFile = QString());
    ~TAlert_Form() override;

    TAlert *alertOf(const QString &symbol) const;
    // The check of the alert of the item's symbol (attribute 0); 0 without one.
    int fitAlert(const TQuoteAttrSource &item);
    // Adds an alert without limits when the symbol has none, selects it and
    // shows the window (not modal). An empty symbol does nothing.
    void editSymbol(const QString &symbol);
    // A box that does not wait, one per call.
    void showMessage(const QString &text);
    // Position of the symbol in symbol order, -1 when it has no alert.
    int FindCode(const QString &symbol) const;
    int alertCount() const { return int(m_alerts.size()); }

    bool isPromptWindow() const;
    bool isChangeColorOnly() const;
    void setAlternateColor(const QColor &colour);
    void setLabelColor(const QColor &colour);
    QColor alternateColor() const { return m_alternateColor; }
    QColor labelColor() const { return m_labelColor; }
    // Colours of the named section of "tolvProfile.ini" (found through the
    // configuration lookup; nothing changes when there is none). An empty
    // name means "DefaultColor".
    void setColorScheme(const QString &name);
    const QString &colorScheme() const { return m_colorScheme; }

    const QString &fileName() const { return m_fileName; }
    // Sets a limit from typed text (column colHigh or colLow of a row);
    // false, with a message, when the text is not a number.
    bool editLimit(int row, int column, const QString &text);

    void ClearAll();
    void DeleteSelected();
    void LoadAlerts();
    bool SaveAlerts();
    void ReadOption();
    void SaveOption();

    Ui::TAlert_Form &ui() { return *m_ui; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void showAlert();

    struct NoCase {
        bool operator()(const QString &a, const QString &b) const { return a.compare(b, Qt::CaseInsensitive) < 0; }
    };
    std::unique_ptr<Ui::TAlert_Form> m_ui;
    std::map<QString, std::unique_ptr<TAlert>, NoCase> m_alerts;
    TAlertListModel *m_model;
    QString m_configFile;
    QString m_fileName;
    bool m_fileReadComplete = true;
    QColor m_alternateColor;
    QColor m_labelColor;
    QString m_colorScheme;
};

// The window the program created last (nullptr when none lives).
TAlert_Form *Alert_Form();
