#pragma once
// The quick search "Search For What": finds the rows of a grid whose cells
// contain a text, selects every match and scrolls to the topmost one; or,
// for a view with a search of its own, hands the text to that view's
// routine. The dialog stays open for the next search.
//
// Tests answer the dialog through SetResponder instead of a modal loop.
#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class TQuickSearch : public QDialog
{
    Q_OBJECT
public:
    // Stands in for the modal loop: gets the shown dialog, may type and
    // search, and returns when the dialog would close.
    using TResponder = std::function<void(TQuickSearch &search)>;
    static TResponder SetResponder(TResponder responder);

    // The search routine of a view: (sender, trimmed text) -> found.
    using THandler = std::function<bool(QObject *sender, const QString &text)>;

    explicit TQuickSearch(QWidget *owner = nullptr);
    ~TQuickSearch() override;

    void SetSearchFormCaption(const QString &text);
    QString SearchCaption() const { return m_caption; }
    // Shows the dialog modally (or hands it to the responder).
    void Execute();

    // "Search": true when something matched; with nothing found the
    // "No Matching Record." warning is shown.
    bool BitBtn1Click();
    void Edit1Exit();
    void Edit1KeyDown(int key);

    // A digit-only symbol of one to four digits is padded to five, the
    // exchange's form.
    static QString Convertsymbol(const QString &text);
    // Selects the visible rows of the grid holding the text in any cell
    // (case-insensitive); returns the topmost matching row, -1 for none.
    static int SearchGrid(QTableView &grid, const QString &text);

    THandler SearchHandler;
    bool UseSearchHandler = false;
    bool ConvertSearchText = false;
    QTableView *SearchView = nullptr;

    QLineEdit *Edit() const { return m_edit; }
    QPushButton *SearchButton() const { return m_search; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void updateColor();

    QString m_caption;
    QLabel *m_label = nullptr;
    QLineEdit *m_edit = nullptr;
    QPushButton *m_search = nullptr;
};
