#pragma once
// The "Sort" dialog of an order book view: "Quick Sort" (the plain header
// click sort) or "Multiple Sort" with the sort columns picked in order from
// the columns offered, and the direction. "OK" hands the choice to the
// creator through OnSortCase before the dialog closes; "Cancel" puts back
// what the dialog was opened with. One instance per use.
//
// Tests answer the dialog through SetResponder instead of a modal loop.
#include "tolvlib/tolvEvent.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QListWidget;

namespace Ui {
class TMultiSortView;
}

class TMultiSortView : public QDialog
{
    Q_OBJECT
public:
    // Stands in for the modal loop: gets the shown dialog and returns true
    // to press OK, false to cancel.
    using TResponder = std::function<bool(TMultiSortView &form)>;
    static TResponder SetResponder(TResponder responder);

    explicit TMultiSortView(QWidget *owner = nullptr);
    ~TMultiSortView() override;

    // Fills and shows the dialog modally; the lists are comma-separated
    // column titles.
    void ShowCustomForm(bool multi, bool ascending, const QString &headList, const QString &sortList);
    void setHeadList(const QString &commaText);
    QString getSortList() const;
    QString getHeadList() const;
    void setContainerPanel(bool multi);
    void updateColor();

    void Left2RightBtnClick();
    void Right2LeftBtnClick();
    void UpBtnClick();
    void DownBtnClick();
    void OkBtnClick();
    void CancBtnClick();
    void RBtnQuickSortClick();
    void RBtnMultiSortClick();
    void ResetMultiSort();

    // The result: (multiple sort, ascending, sort titles, offered titles).
    tolvEvent<bool, bool, const QString &, const QString &> OnSortCase;
    // Whether the dialog closed with "OK".
    bool Confirmed() const { return m_confirmed; }
    bool Ascending() const { return m_ascending; }

    // --- parts, for tests
    QListWidget *HeadListBox() const;
    QListWidget *SortListBox() const;
    bool IsMultiSort() const;
    void SetMultiSort(bool multi);
    int Direction() const;
    void SetDirection(int index);

private:
    Ui::TMultiSortView *ui;
    bool m_savedMulti = false;
    bool m_savedAscending = true;
    bool m_confirmed = false;
    bool m_ascending = true;
};
