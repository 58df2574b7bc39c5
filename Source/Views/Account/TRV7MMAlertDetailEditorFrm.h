#pragma once
// One row of the monitor alert dialog: a check box (marks the row for
// Delete Row), the column, the side ("Alert Below", "Alert Above") and the
// three thresholds. Thresholds are checked as they are left: a side must be
// chosen first, and the entered ones must fall strictly (below: 1st > 2nd >
// 3rd; above: 1st < 2nd < 3rd); a threshold out of order is emptied and
// gets the focus again. Changing the side empties all three when they are
// out of order for it. Leaving the column tells the dialog, which checks
// that no other row watches the same column. Main thread only.
#include "Source/Views/Account/TMMAlertDetailRecord.h"
#include "tolvlib/tolvEvent.h"

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class TRV7MMAlertDetailEditorFrm;
}
class QCheckBox;
class QComboBox;
class TPriceEntryEdit;

class TRV7MMAlertDetailEditorFrm : public QWidget
{
    Q_OBJECT
public:
    static constexpr int RowWidth = 648;
    static constexpr int RowHeight = 28;

    explicit TRV7MMAlertDetailEditorFrm(QWidget *owner = nullptr);
    ~TRV7MMAlertDetailEditorFrm() override;

    // Adds each label of the comma list to the column box.
    void SetAlertField(const QString &labels);
    // The record's column (none selected when absent), side (none when out
    // of range) and each entered threshold; the check box stays as it is.
    void SetAlertDetailInfo(const TMMAlertDetailRecord &record);

    QString GetAlertField() const;
    // 0 below, 1 above, -1 none.
    int GetAlertSide() const;
    bool GetIsChecked() const;
    void SetChecked(bool checked);
    bool GetFirstLvlEnabled() const;
    bool GetSndLvlEnabled() const;
    bool GetThirdLvlEnabled() const;
    double GetFirstLvlValue() const;
    double GetSndLvlValue() const;
    double GetThirdLvlValue() const;

    // The entered thresholds are in order for the side.
    bool CompareLvlValid(int side) const;
    bool IsValidAlertSide() const;

    // What leaving a field does (0, 1, 2: first, second, third threshold).
    void HandleLvlExit(int level);
    void HandleAlertSideChanged();
    void HandleAlertFieldExit();
    // Back to no column, "Alert Below" and empty thresholds.
    void ClearRow();
    void ClearAlertField();

    void updateColor();

    // --- parts, for the dialog and tests
    QCheckBox *chkAlertField() const;
    QComboBox *cbbAlertField() const;
    QComboBox *cbbAlertSide() const;
    TPriceEntryEdit *LevelEdit(int level) const;

    // Raised with the row when the column box loses the focus.
    tolvEvent<TRV7MMAlertDetailEditorFrm *> OnFieldExit;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Ui::TRV7MMAlertDetailEditorFrm> ui;
    // A box is open about this row: the focus moves it causes are no exits.
    bool m_telling = false;
};
