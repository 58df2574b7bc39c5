// The order book's exports: the HTML and CSV writers against golden files,
// the widths and style texts, the view's export through the save dialog,
// and the post-trade file of the selected orders' fills.
#include "tests/Source/Views/Orders/OrderBookSite.h"

#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "Source/Views/Orders/OrderbookPrint.h"
#include "Source/Views/Orders/TOrderBookGridModel.h"
#include "platform/FileNameSeam.h"
#include "platform/MessageSeam.h"
#include "platform/ShellSeam.h"

#include <QFile>
#include <QTemporaryDir>

namespace orderbooktest {
namespace {

// Checks the order book's exports from the bare writers up to the saved file. The writer functions
// turn a hand-made grid into lines, which are compared with stored golden files. The fixture then
// drives a view: orders go into its store, the view shows them, and an export asks for a file
// name, which a responder answers with a path in a temporary folder. The tests read that file back
// as bytes. Responders and tests share the fixture's members, so answerName has to be set before
// an export and the recorded lists cleared between cases.
QString Golden(const char *name)
{
    QFile file(QStringLiteral(ZORVAL_GOLDEN_DIR "/") + QString::fromLatin1(name));
    // A golden that cannot be opened gives a text of its own, so the failed comparison shows the
    // cause.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("(missing)");
}

// Colour markup, angle brackets and inner quotes stand in the cells, so one grid exercises markup
// and quoting in both formats. A change here needs the three golden files changed with it.
TOrderbookPrintGrid SampleGrid()
{
    TOrderbookPrintGrid grid;
    grid.Columns = {{100, "Order No", Qt::AlignLeft}, {100, "B/S", Qt::AlignHCenter}, {50, "", Qt::AlignRight}};
    grid.FontName = "Courier";
    grid.FontSize = 11;
    grid.Color = platform::RGB(255, 255, 255);
    grid.FixedColor = platform::RGB(192, 192, 192);
    grid.HeaderUsesFixedColor = true;
    grid.Rows = {
        {0, true, "O1", {"", "<Color=clRed>SELL", "<b>x</b>"}},
        {1, false, "EXCH - E1", {"", "", "hidden"}},
        {1, true, "EXCH - E2", {"", "", ""}},
        {2, true, "TRADE - T1", {"", "<font color=red>SELL", "say \"hi\""}},
    };
    return grid;
}

TEST(OrderbookPrintTest, WidthsStylesAndColours)
{
    const auto shares = [](std::initializer_list<int> widths) {
        QVector<TOrderbookPrintColumn> columns;
        for (const int w : widths)
            columns.append({w, QString(), Qt::AlignLeft});
        return PercentWidths(columns);
    };
    // The widths add up to 250: 100 of it is 40 per cent, 50 is 20.
    EXPECT_EQ(shares({100, 100, 50}), (QVector<int>{40, 40, 20}));
    // A third is 33.3 per cent; the last column takes what the others leave, 100 - 33 - 33 = 34,
    // so the shares still add up to 100.
    EXPECT_EQ(shares({1, 1, 1}), (QVector<int>{33, 33, 34}));
    // With a total of zero there is nothing to divide by, and the columns share equally: 100 / 4 =
    // 25.
    EXPECT_EQ(shares({0, 0, 0, 0}), (QVector<int>{25, 25, 25, 25}));
    EXPECT_EQ(GetHC(platform::RGB(0, 0, 0)), "#000000");
    // Red comes first and each part keeps two digits: 255 is ff, 16 is 10 and 1 is 01.
    EXPECT_EQ(GetHC(platform::RGB(255, 16, 1)), "#ff1001");
    EXPECT_EQ(GetStyleStr(false, false, 0, 1), "");
    // The style text ends with the tag's closing bracket; with neither flag set, as above, the
    // bracket is absent too.
    EXPECT_EQ(GetStyleStr(true, false, 0, 2),
              " Style=\" border-left: 2 solid #000000; border-right:2 solid #000000;\">");
    EXPECT_EQ(GetStyleStr(false, true, 0, 1),
              " Style=\" border-top: 1 solid #000000; border-bottom:1 solid #000000;\">");
}

TEST(OrderbookPrintTest, HtmlAndCsvGoldens)
{
    const TOrderbookPrintGrid grid = SampleGrid();
    // The goldens match only if the writer replaces what the list held, so it starts with a stray
    // line and is reused for the later exports.
    QStringList lines{"left over"};
    ExporttoHTML(grid, lines, 0, 0, true, true);
    EXPECT_EQ(lines.join(u'\n') + u'\n', Golden("orderbook_print.html"));
    ExporttoHTML(grid, lines, 1, 2, false, false);
    EXPECT_EQ(lines.join(u'\n') + u'\n', Golden("orderbook_print_plain.html"));
    EXPECT_TRUE(ExporttoCSV(grid, lines));
    EXPECT_EQ(lines.join(u'\n') + u'\n', Golden("orderbook_print.csv"));
}

class OrderBookExportTest : public OrderBookTest
{
protected:
    void SetUp() override
    {
        // The store becomes the shared order list for the length of one test.
        OrderBookTest::SetUp();
        TTOLVOrderBaseList::SetInstance(&store);
    }
    void TearDown() override
    {
        // The base is torn down while the shared list is still set; the pointer is then cleared
        // because the store dies with the fixture.
        OrderBookTest::TearDown();
        TTOLVOrderBaseList::SetInstance(nullptr);
    }
    TTOLVOrderList store;
    TOrderBookBaseView::TOrderList list;
    QTemporaryDir dir;
    QStringList asked;
    QStringList boxes;
    QList<QUrl> opened;
    QString answerName;
    // The responders capture the fixture and are declared after the members they use. Members are
    // destroyed in reverse order, so the responders go first.
    platform::ScopedFileNameResponder files{[this](platform::FileNameRequest &request) {
        asked << request.fileName + u'|' + request.defaultExt + u'|' + request.filter;
        // An empty answerName plays the user's cancel; the request has been recorded by then.
        if (answerName.isEmpty())
            return false;
        request.fileName = dir.filePath(answerName);
        return true;
    }};
    platform::ScopedMessageResponder messages{[this](platform::MessageRequest &request) {
        boxes << request.text;
        return int(platform::mrOk);
    }};
    platform::ScopedShellOpenResponder shell{[this](const QUrl &url) {
        // The address is recorded and reported as opened, so no browser starts.
        opened << url;
        return true;
    }};
};

TEST_F(OrderBookExportTest, PrintScreensChoosesByName)
{
    auto order = Order("O1", "A1", "U1");
    order->TolvOrderNo = "O1";
    order->UserRef = "<b>x</b>";
    order->Status = 1;
    list << store.AddOrder(std::move(order));
    TOrderBookFlyTreeView &view = View();
    view.setColumnHeader({"ORDER_NO", "ACCOUNT", "USER_REF"});
    view.ViewShown = true;
    view.displayAll(list);
    // The extension decides, whatever its case: HtMl gives a web page, while csv or no extension
    // at all gives CSV.
    const struct {
        const char *name;
        bool html;
    } cases[] = {{"book.HtMl", true}, {"orders.csv", false}, {"noextension", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        opened.clear();
        answerName = QString::fromLatin1(c.name);
        view.printScreens();
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].startsWith("ORDER BOOK-")) << asked[0].toStdString();
        EXPECT_TRUE(asked[0].endsWith("-alice|htm|Web Page(*.htm)|*.htm|CSV(Comma delimited)(*.csv)|*.csv"));
        QFile file(dir.filePath(answerName));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Both formats start with the three bytes of the UTF-8 byte order mark.
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        EXPECT_EQ(bytes.contains("<table"), c.html);
        // A web page is handed to the shell after saving, a CSV file is not.
        EXPECT_EQ(opened.size(), c.html ? 1 : 0);
        if (c.html)
            EXPECT_TRUE(bytes.contains("&lt;b&gt;x&lt;/b&gt;")) << bytes.toStdString();
        else
            EXPECT_TRUE(bytes.contains("\"\tO1\",\"\tA1\""));
    }
    // Cancelled: nothing written.
    answerName.clear();
    // The opened list needs no clearing here: the last case was a CSV export and left it empty.
    asked.clear();
    view.printScreens();
    EXPECT_EQ(asked.size(), 1);
    EXPECT_TRUE(opened.isEmpty());
}

// The fields of one CSV line as a spreadsheet reads them: a field in quotes
// runs to its closing quote, a doubled quote inside it standing for one.
QStringList ReadCsvLine(const QString &line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        // Two quotes in a row count as one only inside a quoted field. The length is tested before
        // the look ahead, so a quote ending the line is taken as a closing one.
        if (quoted && c == u'"' && i + 1 < line.size() && line.at(i + 1) == u'"') {
            field += u'"';
            ++i;
        } else if (c == u'"') {
            // A lone quote switches the state and is not kept. For a cell holding one quote, the
            // file has quote, tab, three quotes: the first two of the three give the text, the
            // third closes.
            quoted = !quoted;
        } else if (c == u',' && !quoted) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    // No comma follows the last field, so it is added here; an empty line gives one empty field.
    return fields << field;
}

// Free texts holding quotes and commas (the order's reference as the user
// typed it) read back from the CSV file as the cells they are, each field
// still quote, tab, text, quote.
TEST_F(OrderBookExportTest, CsvTextsWithQuotesReadBackAsTheirCells)
{
    const char *const references[] = {"say \"hi\"", "\"quoted\", then more", "\"", "\"\"", "end \"", ","};
    int n = 0;
    for (const char *reference : references) {
        SCOPED_TRACE(reference);
        // The view is given one order per pass, so its row is the line after the header. The store
        // keeps the earlier orders, hence the new number each time.
        list.clear();
        const QString no = QStringLiteral("Q%1").arg(++n);
        auto order = Order(no, "A1", "U1");
        order->TolvOrderNo = no;
        order->UserRef = QString::fromLatin1(reference);
        order->Status = 1;
        list << store.AddOrder(std::move(order));
        TOrderBookFlyTreeView &view = View();
        // The free text stands in the middle column, so a wrongly ended field would also spoil the
        // account after it.
        view.setColumnHeader({"ORDER_NO", "USER_REF", "ACCOUNT"});
        view.ViewShown = true;
        view.displayAll(list);
        answerName = QStringLiteral("quotes%1.csv").arg(n);
        view.printScreens();
        QFile file(dir.filePath(answerName));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Skips the three bytes of the byte order mark.
        const QStringList lines = QString::fromUtf8(file.readAll().mid(3)).split(QStringLiteral("\r\n"));
        ASSERT_GE(lines.size(), 2);
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral("\"\t"))) << lines[1].toStdString();
        EXPECT_EQ(ReadCsvLine(lines[1]), (QStringList{u'\t' + no, u'\t' + QString::fromLatin1(reference), "\tA1"}))
            << lines[1].toStdString();
    }
}

TEST_F(OrderBookExportTest, PostTradeFile)
{
    const auto add = [&](const char *no, const char *remark) {
        auto order = Order(QString::fromLatin1(no), "A1", "U1");
        order->TolvOrderNo = QString::fromLatin1(no);
        order->Remark = QString::fromLatin1(remark);
        order->Side = 0;
        order->Status = 2;
        list << store.AddOrder(std::move(order));
    };
    add("O1", "a,b");
    add("O2", "=1+1");
    add("O3", "no fills");
    const auto fill = [&](const char *exch, const char *orderNo, const char *trade, double price) {
        // T1 and T2 both belong to E1, so the sub-order is made for the first fill and found again
        // for the second. The order itself must have been added before, as the look-up's result is
        // used unchecked.
        if (!store.getOrderByOrderNum(QString::fromLatin1(orderNo))->exchOrderList() ||
            !store.getOrderByOrderNum(QString::fromLatin1(orderNo))->exchOrderList()->Find(QString::fromLatin1(exch))) {
            auto sub = std::make_unique<TexchOrder>();
            sub->OrderNo = QString::fromLatin1(exch);
            sub->TolvOrderNo = QString::fromLatin1(orderNo);
            store.AddExchOrder(std::move(sub));
        }
        auto t = std::make_unique<TtolvTrade>();
        t->TradeNo = QString::fromLatin1(trade);
        // A trade names its sub-order and not the order, so the sub-order goes into the store
        // first.
        t->ExchNo = QString::fromLatin1(exch);
        t->FillQty = 100;
        t->FillPrice = price;
        store.AddTrade(std::move(t));
    };
    fill("E1", "O1", "T1", 10.5);
    fill("E1", "O1", "T2", 10.25);
    fill("E2", "O2", "T3", 3);
    TOrderBookFlyTreeView &view = View();
    view.setColumnHeader({"ORDER_NO"});
    view.ViewShown = true;
    view.displayAll(list);
    const auto select = [&](const QStringList &numbers) {
        // Select adds to what is selected, so the old selection is cleared first.
        view.OrderGrid()->selectionModel()->clearSelection();
        for (const QString &no : numbers)
            view.OrderGrid()->selectionModel()->select(view.GridModel()->IndexOf(view.FindOrderNode(no)),
                                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    // No fills: no dialog.
    select({"O3"});
    answerName = "post.csv";
    EXPECT_FALSE(view.postTradeFile());
    EXPECT_TRUE(asked.isEmpty());
    // O3 has no fills and adds no line beside the others.
    select({"O1", "O2", "O3"});
    view.postTradeFile();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith("POSTTRADE-"));
    EXPECT_TRUE(asked[0].endsWith("-alice.csv|csv|CSV(Comma delimited)(*.csv)|*.csv"));
    QFile file(dir.filePath("post.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), 5); // header, three trades, the end
    // Splitting at the line feed leaves the carriage return on each line. The header starts at the
    // first byte: this file has no byte order mark, unlike the view's other export.
    EXPECT_EQ(lines[0], "Order No,Account,Symbol,B/S,Trade Price,Trade Qty,Trade Status,Trade No,Remarks\r");
    EXPECT_TRUE(lines[1].startsWith("O1,A1,00005,")) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(",10.5,100,")) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith(",T1,\"a,b\"\r")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains(",10.25,100,"));
    // A remark starting with an equals sign gets an apostrophe in front, so a spreadsheet does not
    // read it as a formula.
    EXPECT_TRUE(lines[3].endsWith(",T3,'=1+1\r")) << lines[3].toStdString();
    // The file cannot be made: reported.
    boxes.clear();
    // The folder does not exist in the temporary one, so opening fails. The selection made above
    // still holds; without fills selected the dialog would not come.
    answerName = "missing-folder/post.csv";
    view.postTradeFile();
    EXPECT_EQ(boxes, QStringList{"Can not open file!"});
}

} // namespace
} // namespace orderbooktest
