// The order book view's exports: the rows it shows as a web page (opened in
// the user's browser) or as comma-separated text, and the post-trade file
// of the selected orders' fills.
#include "Source/Views/Orders/TOrderBookFlyTreeView.h"

#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Views/Orders/OrderbookPrint.h"
#include "Source/Views/Orders/TOrderBookGridModel.h"
#include "platform/CodePage.h"
#include "platform/FileNameSeam.h"
#include "platform/ShellSeam.h"
#include "tickpanes/RV7Dialogs.h"
#include "ui_TOrderBookFlyTreeView.h"
#include "Source/Views/Orders/TOrderBookGrid.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QHeaderView>
#include <QPointer>
#include <QSaveFile>
#include <QUrl>

namespace {

// A free function has no class translation context of its own, so the view's class name is given
// here and the texts are looked up beside the view's other strings.
QString OrderBookFlyTreeViewExportTr(const char *text)
{
    return QCoreApplication::translate("TOrderBookFlyTreeView", text);
}

// Without a session the result is empty, and the proposed file names then end in the dash after
// the time stamp.
QString LoginId()
{
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    return session ? session->GetLoginID() : QString();
}

platform::TColor ToTColor(const QColor &color)
{
    return platform::RGB(color.red(), color.green(), color.blue());
}

// Walks the tree depth first, each parent before its children, and appends to rows and indexes
// together, so that rows[i] always describes indexes[i]. Hidden rows are added too, marked not
// visible, which keeps the two lists in step and leaves the choice to the exporter.
void AddRows(const QAbstractItemModel &model, const TOrderBookGrid &grid, const QModelIndex &parent, int level,
             bool parentShown, QVector<TOrderbookPrintRow> &rows, QVector<QModelIndex> &indexes)
{
    for (int r = 0; r < model.rowCount(parent); ++r) {
        const QModelIndex index = model.index(r, 0, parent);
        const bool shown = parentShown && !grid.isRowHidden(r, parent);
        TOrderbookPrintRow row;
        row.Level = level;
        row.Visible = shown;
        rows << row;
        indexes << index;
        // A child counts as shown only when its parent is shown and expanded. Under a collapsed
        // row at level 0, a child at level 1 and a grandchild at level 2 are both added with
        // Visible false.
        AddRows(model, grid, index, level + 1, shown && grid.isExpanded(index), rows, indexes);
    }
}

// A post-trade field: quoted when it holds a separator, a quote or a line
// break; a remark that a spreadsheet would read as a formula is kept text.
QString PostField(QString text, bool remark)
{
    // The apostrophe goes in before the quoting below, so it ends up inside the quotes: the remark
    // =1,2 becomes "'=1,2".
    if (remark && !text.isEmpty() && QStringLiteral("=+-@").contains(text.front()))
        text.prepend(u'\'');
    // Inner quotes are doubled before the outer pair is added: a"b is written as "a""b".
    if (text.contains(u',') || text.contains(u'"') || text.contains(u'\r') || text.contains(u'\n'))
        return u'"' + text.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    return text;
}

} // namespace

void TOrderBookFlyTreeView::printScreens()
{
    platform::FileNameRequest request;
    request.save = true;
    request.fileName = QStringLiteral("ORDER BOOK-") +
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss-")) + LoginId();
    request.defaultExt = QStringLiteral("htm");
    request.filter = QStringLiteral("Web Page(*.htm)|*.htm|CSV(Comma delimited)(*.csv)|*.csv");
    request.overwritePrompt = true;
    request.parent = this;
    // The view can be destroyed while the dialog runs its own event loop. The guard is tested
    // before any member is touched again, and a cancelled dialog leaves by the same return.
    const QPointer<TOrderBookFlyTreeView> self(this);
    if (!platform::ShowFileNameRequest(request) || !self)
        return;
    const QString fileName = request.fileName;
    // Everything the grid shows, read once the dialog is closed.
    TOrderbookPrintGrid print;
    const TOrderBookGrid *grid = ui->OrderGrid;
    const QHeaderView *header = grid->header();
    const int columns = m_model->columnCount();
    QVector<int> logical;
    // Going by visual position makes the export follow the order the user dragged the columns
    // into. With the visual order 2, 0, 1 and column 0 hidden, logical becomes {2, 1}: it turns an
    // exported column's position into its model column.
    for (int visual = 0; visual < columns; ++visual) {
        const int c = header->logicalIndex(visual);
        if (c < 0 || header->isSectionHidden(c))
            continue;
        logical << c;
        TOrderbookPrintColumn column;
        column.Width = header->sectionSize(c);
        column.Caption = m_model->headerData(c, Qt::Horizontal).toString();
        column.Alignment = m_model->Columns().value(c).Alignment;
        print.Columns << column;
    }
    // A position among the exported columns, not a model column. It is -1 when the tree's column
    // is hidden, and the row texts below are then left unset.
    print.StructureColumn = int(logical.indexOf(grid->treePosition() < 0 ? 0 : grid->treePosition()));
    print.FontName = grid->font().family();
    // A font sized in pixels reports a point size of -1; 8 is used in that case.
    print.FontSize = grid->font().pointSize() > 0 ? grid->font().pointSize() : 8;
    print.Color = ToTColor(grid->palette().color(QPalette::Base));
    print.FixedColor = ToTColor(header->palette().color(QPalette::Button));
    print.HeaderUsesFixedColor = true;
    QVector<QModelIndex> indexes;
    AddRows(*m_model, *grid, QModelIndex(), 0, true, print.Rows, indexes);
    for (int r = 0; r < print.Rows.size(); ++r)
        if (print.StructureColumn >= 0)
            print.Rows[r].Text = indexes[r].siblingAtColumn(logical[print.StructureColumn]).data().toString();
    // The callback captures this function's locals by reference, so print may be used only until
    // the function returns. Both exporters below run within that time.
    print.CellText = [&](int column, int row) {
        return indexes[row].siblingAtColumn(logical[column]).data().toString();
    };
    QStringList lines;
    // The file's type follows the name the user ended up with, not the filter chosen in the
    // dialog. Case does not matter, and ".html" matches as well.
    const bool html = fileName.toUpper().contains(QLatin1String(".HTM"));
    if (html)
        ExporttoHTML(print, lines, 0, 0, true, true);
    else
        ExporttoCSV(print, lines);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // export leaves an existing file of that name as it was.
    QSaveFile file(fileName);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        // The UTF-8 byte order mark comes first so that a spreadsheet reads the text as UTF-8
        // instead of the local code page.
        QByteArray bytes("\xEF\xBB\xBF");
        for (const QString &line : std::as_const(lines))
            bytes += line.toUtf8() + "\r\n";
        // A short write counts as a failure, and commit is reached only when the whole buffer was
        // accepted.
        written = file.write(bytes) == bytes.size() && file.commit();
    }
    if (!written) {
        RV7MessageDlg(OrderBookFlyTreeViewExportTr("Can not open file!"), TMsgDlgType::Information, platform::mbOK, 0);
        return;
    }
    if (html)
        platform::ShellOpen(QUrl::fromLocalFile(fileName));
}

bool TOrderBookFlyTreeView::postTradeFile()
{
    GetOrderGridSelectedNodeList();
    // The fills to write, gathered before the dialog: the store may change
    // while it is open, so only texts are kept.
    QStringList lines;
    // One line is written per fill, reached through the order's exchange orders: an order with two
    // exchange orders of three fills and one fill gives four lines. Rows that are not orders and
    // hidden rows are passed over.
    for (const TOrderBookNode *row : SelectedRows()) {
        const TtolvOrder *order =
            row && row->Kind == TOrderBookNode::Order ? dynamic_cast<const TtolvOrder *>(row->Record) : nullptr;
        if (!order || row->Hidden || !order->exchOrderList())
            continue;
        const TRecordList<TexchOrder> *exchOrders = order->exchOrderList();
        for (int e = 0; e < exchOrders->Count(); ++e) {
            const TexchOrder *exch = exchOrders->Item(e);
            if (!exch || !exch->tradeList())
                continue;
            for (int t = 0; t < exch->tradeList()->Count(); ++t) {
                const TtolvTrade *trade = exch->tradeList()->Item(t);
                if (!trade)
                    continue;
                // The fields must stay in the order of the header list further down. The price
                // takes the fewest digits that read back to the same number, so 12.5 stays 12.5
                // without trailing zeros.
                lines << QStringList{PostField(order->TolvOrderNo, false),
                                     PostField(order->Account, false),
                                     PostField(order->Symbol, false),
                                     PostField(order->GetBuySellText(), false),
                                     PostField(QString::number(double(trade->FillPrice), 'g', QLocale::FloatingPointShortest), false),
                                     PostField(QString::number(qint64(trade->FillQty)), false),
                                     PostField(trade->statusMessage(), false),
                                     PostField(trade->TradeNo, false),
                                     PostField(TOLVHttpDecode(order->Remark), true)}
                             .join(u',');
            }
        }
    }
    // With no fills the user is not asked for a file name at all.
    if (lines.isEmpty())
        return false;
    platform::FileNameRequest request;
    request.save = true;
    request.fileName = QStringLiteral("POSTTRADE-") +
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss-")) + LoginId() +
                       QStringLiteral(".csv");
    request.defaultExt = QStringLiteral("csv");
    request.filter = QStringLiteral("CSV(Comma delimited)(*.csv)|*.csv");
    request.overwritePrompt = true;
    request.parent = this;
    if (!platform::ShowFileNameRequest(request))
        return false;
    QFile file(request.fileName);
    // Unlike the print export, the text goes through platform::FromUnicode and gets no byte order
    // mark. Flushing after each line lets a device error show up at that line.
    const auto writeLine = [&file](const QString &line) {
        const QByteArray bytes = platform::FromUnicode(line) + "\r\n";
        return file.write(bytes) == bytes.size() && file.flush();
    };
    const QStringList header{OrderBookFlyTreeViewExportTr("Order No"),    OrderBookFlyTreeViewExportTr("Account"),   OrderBookFlyTreeViewExportTr("Symbol"),       OrderBookFlyTreeViewExportTr("B/S"),    OrderBookFlyTreeViewExportTr("Trade Price"),
                             OrderBookFlyTreeViewExportTr("Trade Qty"),   OrderBookFlyTreeViewExportTr("Trade Status"), OrderBookFlyTreeViewExportTr("Trade No"), OrderBookFlyTreeViewExportTr("Remarks")};
    // The header goes out right after opening, and a failure of either step is reported with the
    // same message.
    if (!file.open(QIODevice::WriteOnly) || !writeLine(header.join(u','))) {
        RV7MessageDlg(OrderBookFlyTreeViewExportTr("Can not open file!"), TMsgDlgType::Information, platform::mbOK, 0);
        return false;
    }
    // The first line that fails ends the export. A plain QFile has no rollback, so the lines
    // before it stay in the file.
    for (const QString &line : std::as_const(lines))
        if (!writeLine(line)) {
            RV7MessageDlg(OrderBookFlyTreeViewExportTr("Can not write file!"), TMsgDlgType::Information, platform::mbOK, 0);
            return false;
        }
    return false;
}
