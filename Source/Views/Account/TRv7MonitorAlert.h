#pragma once
// "Margin Mon Alert Setting": the alert levels of a fund monitor, one row
// (TRV7MMAlertDetailEditorFrm) per watched column. Apply hands the
// conditions to the monitor and closes the dialog; the conditions can also
// be saved to and loaded from a file the user picks. Only columns the
// monitor shows can be chosen, each once; a file's lines for other columns
// are left out when it loads and kept when it is saved over.
//
// The dialog is never registered: only a monitor opens it (Execute), in a
// window of its own, modally. Main thread only.
#include "Source/Views/Account/TMMAlertDetailRecord.h"
#include "Source/Views/Account/TMonitorAlertLevels.h"
#include "Source/Views/TFrameRv7Base.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace Ui {
class TRv7MonitorAlert;
}
class QCheckBox;
class QPushButton;
class TRV7MMAlertDetailEditorFrm;

class TRv7MonitorAlert : public TFrameRv7Base
{
    Q_OBJECT
public:
    static constexpr int DialogWidth = 670;
    // Above and below the rows: buttons, captions and the window's margins.
    static constexpr int ChromeHeight = 140;

    explicit TRv7MonitorAlert(QWidget *owner = nullptr);
    ~TRv7MonitorAlert() override;

    QString GetFrameName() const override { return QStringLiteral("Margin Mon Alert Setting"); }
    std::uint8_t GetFrameCategory() const override { return 0; }
    bool GetIsDialog() const override { return true; }
    bool GetIsSingleInstance() const override { return false; }
    bool GetIsVisible() const override { return true; }
    TBorderIcons GetBorderIcons() const override { return biSystemMenu; }
    QString GetTitleCaption() const override;
    QString GetMenuCaption() const override { return GetTitleCaption(); }
    QRect GetDefaultSize() const override { return m_size; }

    // Opens the dialog for a monitor: its shown columns, its conditions when
    // it has applied some or holds any (else the file pre-fills the dialog),
    // and what Apply does. Answers the window's modal result.
    static int Execute(QWidget *owner, const QList<TMonitorColumn> &columns, const TMonitorAlertLevels &monitor,
                       const QString &fileName, std::function<void(const TMMAlertInfo &)> apply);

    // --- set up by the monitor
    // The monitor's shown columns (labels and attributes).
    void SetColumns(const QList<TMonitorColumn> &columns) { m_columns = columns; }
    // The labels rows may choose, as a comma list.
    void SetDefAlertFieldList(const QString &labels);
    // Rows from the conditions; without them, from the file when one is
    // named.
    void InitialAlertInfo(const TMMAlertInfo *info, const QString &fileName);

    // --- rows
    TRV7MMAlertDetailEditorFrm *AddNewAlertFieldEditor();
    TRV7MMAlertDetailEditorFrm *CreateAlertDetailEditor(QWidget *parent);
    // Frees every row.
    void ClearAlertInfo();
    // The Clear button: no marks, no columns, "Alert Below", no thresholds.
    void ClearEditor();
    // The conditions of the rows, into AlertInfo.
    void CollectAlertInfo();
    // The attribute of the last shown column of exactly that label; -1.
    int GetAttrViaResource(const QString &label) const;
    void HandleAlertFieldExit(TRV7MMAlertDetailEditorFrm *row);
    // Nothing for a missing file or one without a line for a shown column;
    // otherwise its conditions replace the rows.
    void LoadFromFile(const QString &fileName);
    bool IsAlertInfoValid() const { return true; }
    void updateColor();

    // --- buttons
    void btnApplyClick();
    void btnClearClick();
    void cbAllClick();
    void btnAddAlertFieldClick();
    void btnDeleteAlertFieldClick();
    void BtnSaveClick();
    void BtnLoadClick();

    // --- parts, for the monitor and tests
    const TMMAlertInfo &AlertInfo() const { return m_info; }
    const std::vector<TRV7MMAlertDetailEditorFrm *> &Rows() const { return m_rows; }
    QPushButton *Button(const QString &name) const;
    QCheckBox *AllBox() const;
    const QStringList &AlertFieldList() const { return m_labels; }

    // Raised by Apply with the dialog's conditions.
    tolvEvent<const TMMAlertInfo &> OnApply;

private:
    void ResizeToRows();
    void BuildRows(const TMMAlertInfo &info);
    bool Shown(int fieldId) const;

    std::unique_ptr<Ui::TRv7MonitorAlert> ui;
    std::vector<TRV7MMAlertDetailEditorFrm *> m_rows; // children of the rows panel
    TMMAlertInfo m_info;
    QStringList m_labels;
    QString m_labelText;
    QList<TMonitorColumn> m_columns;
    QRect m_size{0, 0, DialogWidth, 160};
    bool m_newCategoryStyle = false;
};
