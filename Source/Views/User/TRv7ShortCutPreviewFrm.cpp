/*
 * Turns a style's config section into a two-column table. SetShortCutPreview reads the section
 * line by line into rows, hands them to the table model in one go and then fits the first column
 * to its texts. The model holds copies, so a later config change shows after another call.
 */
#include "Source/Views/User/TRv7ShortCutPreviewFrm.h"

#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Views/User/Rv7ShortcutShares.h"
#include "ui_TRv7ShortCutPreviewFrm.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>

void TShortCutPreviewModel::SetRows(QList<Row> rows)
{
    // The reset must enclose the swap: it makes the grid drop its old indexes and read the row
    // count again.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int TShortCutPreviewModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TShortCutPreviewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant TShortCutPreviewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    if (role == Qt::DisplayRole)
        return index.column() == 0 ? row.function : row.shortCut;
    // The hint belongs to the function column; with an empty hint no tooltip appears.
    if (role == Qt::ToolTipRole && index.column() == 0 && !row.hint.isEmpty())
        return row.hint;
    return {};
}

QVariant TShortCutPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? tr("Function") : tr("Shortcut Key");
}

TRv7ShortCutPreviewFrm::TRv7ShortCutPreviewFrm(QWidget *owner)
    : TFrameRv7Base(owner), ui(std::make_unique<Ui::TRv7ShortCutPreviewFrm>())
{
    ui->setupUi(this);
    // Owned by the grid, so it is not deleted here.
    m_model = new TShortCutPreviewModel(ui->grdPreview);
    ui->grdPreview->setModel(m_model);
    ui->grdPreview->setColumnWidth(0, 140);
    ui->grdPreview->setColumnWidth(1, 100);
}

// Defined here because unique_ptr needs the complete Ui class to delete it, and the header only
// declares it.
TRv7ShortCutPreviewFrm::~TRv7ShortCutPreviewFrm() = default;

QTableView *TRv7ShortCutPreviewFrm::grid() const { return ui->grdPreview; }

TFrameRv7Base *TRv7ShortCutPreviewFrm::Clone()
{
    // The copy starts empty; it needs its own SetShortCutPreview call.
    return new TRv7ShortCutPreviewFrm;
}

void TRv7ShortCutPreviewFrm::SetShortCutPreview(const QString &style)
{
    // An empty name keeps whatever preview is already shown.
    if (style.isEmpty())
        return;
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const bool captions = config->GetBooleanValue(QStringLiteral("CLIENT APP"), QStringLiteral("NewShortCutLayout"));
    const TKeyStringList *section = config->GetSections(style);
    QList<TShortCutPreviewModel::Row> rows;
    for (int i = 0; i < section->Count(); ++i) {
        TShortCutPreviewModel::Row row;
        const QString name = section->Names(i);
        // A line without a name still adds a blank row, so row numbers match the section's lines.
        if (!name.isEmpty()) {
            const QString caption =
                captions ? Rv7ShortcutShares::GetShortcutCaptionByTag(Rv7ShortcutShares::GetPresetShortCutTagByName(name))
                         : QString();
            // A key with no caption falls back to its name, so the cell is not left blank.
            row.function = captions && !caption.isEmpty() ? caption : name;
            row.hint = captions ? name : QString();
            row.shortCut = section->ValueFromIndex(i);
        }
        rows.append(row);
    }
    m_model->SetRows(std::move(rows));
    // Back to the designed widths first, so a wide column from the last style can shrink. A
    // longest text of 150 pixels gives 162 with the margin and widens the column; one of 120 gives
    // 132, and 140 stays.
    ui->grdPreview->setColumnWidth(0, 140);
    ui->grdPreview->setColumnWidth(1, 100);
    // Widened to fit its texts, never narrower than designed.
    const QFontMetrics metrics(ui->grdPreview->font());
    int fit = 0;
    for (int row = 0; row < m_model->rowCount(); ++row)
        fit = std::max(fit, metrics.horizontalAdvance(m_model->index(row, 0).data().toString()) + 12);
    if (fit > ui->grdPreview->columnWidth(0))
        ui->grdPreview->setColumnWidth(0, fit);
}
