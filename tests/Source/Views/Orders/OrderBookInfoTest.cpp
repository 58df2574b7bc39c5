// The stored description of an order book view: the text form taken from a
// grid and a tree view (byte for byte), read back, given back to a view,
// and the damaged and hand-made texts a layout may hold.
#include "tests/Source/Views/Orders/OrderBookSite.h"

#include "Source/Orders/TFilterControl.h"
#include "Source/Views/Orders/TOrderBookInfo.h"
#include "tolvlib/tolvLog.h"

#include <QFile>

namespace orderbooktest {
namespace {

// A function-local static is built on first use and outlives each test, so CaptureLog, a plain
// function with no state of its own, and the tests share one list. Lines stay in it until the next
// LogCapture clears them.
QStringList &LogLines()
{
    static QStringList lines;
    return lines;
}

void CaptureLog(const QString &line, tolvLogLevel level)
{
    if (level == tolvLogError)
        LogLines() << line;
}

// Collects error lines from its construction to the end of its scope. The sink is global and the
// destructor sets it to null instead of restoring an earlier one, so two captures must not
// overlap.
struct LogCapture {
    LogCapture()
    {
        LogLines().clear();
        tolvLogSetSink(&CaptureLog);
    }
    ~LogCapture() { tolvLogSetSink(nullptr); }
};

// Opened without QIODevice::Text, so the file's CR LF pairs survive and a difference in line ends
// shows in the comparison. EXPECT stands here because the ASSERT macros need a function returning
// void.
QString Golden(const char *name)
{
    QFile file(QStringLiteral(ZORVAL_GOLDEN_DIR "/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(file.readAll());
}

// For texts the reader must accept. A failure is recorded with the reader's own message and the
// test goes on, so the returned list may then be shorter than expected.
std::vector<std::unique_ptr<TOrderBookInfo>> Read(const QString &text)
{
    std::vector<std::unique_ptr<TOrderBookInfo>> infos;
    QString error;
    EXPECT_TRUE(TOrderBookInfo::ReadViewSet(text, infos, &error)) << error.toStdString();
    return infos;
}

class InfoTest : public OrderBookTest
{
protected:
    void SetUp() override
    {
        OrderBookTest::SetUp();
        // The preference holds the name of a section, and the font or colour is looked up there:
        // FontStyle leads to BookFonts and its TitleFont.
        // MissingFontsAreTheDefaultAndTheConfiguredTitleFont relies on these values for a block
        // without fonts.
        Set("Preference", "FontStyle", "BookFonts");
        Set("BookFonts", "TitleFont", "\"Arial\",1,9");
        Set("Preference", "Color", "BookColors");
        Set("BookColors", "TitleFontColor", "clNavy");
    }

public:
    // Public, unlike SetUp: each TEST_F body is a class derived from this one, and C++ refuses it
    // a member pointer such as &InfoTest::GridView to a protected method. The values set here are
    // mirrored in the golden file and have to change with it.
    TOrderBookFlyTreeView &GridView()
    {
        TOrderBookFlyTreeView &view = View();
        view.setGeometry(0, 0, 640, 300);
        view.ViewName = "All Orders";
        view.setfont(QFont("Lucida Console", 8));
        view.SetTitleFont(QFont("Arial", 9), platform::clBlack);
        view.setColumnHeader({"ORDER_NO", "ACCOUNT", "SYMBOL", "QTY", "PRICE"});
        view.isNeedSort = false;
        return view;
    }
    TOrderBookFlyTreeView &TreeView()
    {
        TOrderBookFlyTreeView &view = View({"RUser", "RAccount"});
        view.setGeometry(4, 2, 500, 240);
        // The name holds a quote and a character beyond Latin-1, two things the text form cannot
        // store as they stand.
        view.ViewName = QString::fromUtf8("Desk 'A' \u4E2D");
        // The values hold the separators themselves: a comma inside the quoted RSymbol entry, and
        // in "FilterState==" an equals sign that is the value.
        view.Filter()->fromString("\"RSymbol=00005,00011\",\"FilterState==\",\"FIsMultiFilter=False\","
                                  "\"MultiFilterState=\",\"MultiFilter=\";INAC,COMP");
        QFont data("Courier New", 10);
        data.setBold(true);
        data.setItalic(true);
        view.setfont(data);
        view.SetTitleFont(QFont("Lucida Console", 8), platform::RGB(1, 2, 3));
        view.setColumnHeader({"ORDER_NO", "USER", "SIDE", "FILL_QTY"});
        view.setColWidth({"120", "40", "33", "70"});
        view.isNeedSort = true;
        view.FMultiSortAsc = false;
        return view;
    }
};

// Each view goes from view to text, to the golden comparison, back through the reader and to text
// again. Equal texts at the end show that reading loses nothing the writer puts out.
TEST_F(InfoTest, GridAndTreeTextsByteForByte)
{
    const struct {
        const char *golden;
        TOrderBookFlyTreeView &(InfoTest::*make)();
    } cases[] = {{"orderbook_grid_view.txt", &InfoTest::GridView}, {"orderbook_tree_view.txt", &InfoTest::TreeView}};
    for (const auto &c : cases) {
        TOrderBookFlyTreeView &view = (this->*c.make)();
        const TOrderBookInfo info(nullptr, &view);
        const QString text = info.ToText();
        EXPECT_EQ(text, Golden(c.golden)) << c.golden << "\n" << text.toStdString();
        EXPECT_EQ(info.SourceView(), &view);
        const auto back = Read(text);
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0]->ToText(), text);
        // The line break and two spaces tie the search to a property called just Name; ViewName
        // and OBFont.Name do not match it.
        EXPECT_FALSE(text.contains("\n  Name = ")) << "the component has no name";
    }
}

TEST_F(InfoTest, SetupGivesBackBoundsFilterNameAndFonts)
{
    TOrderBookFlyTreeView &source = TreeView();
    const auto infos = Read(TOrderBookInfo(nullptr, &source).ToText());
    ASSERT_EQ(infos.size(), 1u);
    // A second view grouped by the same two fields, but with none of the source's other settings,
    // so what is found on it below came through the text.
    TOrderBookFlyTreeView &target = View({"RUser", "RAccount"});
    infos[0]->setup(&target);
    EXPECT_EQ(target.geometry(), QRect(4, 2, 500, 240));
    EXPECT_EQ(target.ViewName, source.ViewName);
    EXPECT_EQ(target.Filter()->toString(), source.Filter()->toString());
    EXPECT_EQ(target.getfont().family(), "Courier New");
    EXPECT_EQ(target.getfont().pointSize(), 10);
    EXPECT_TRUE(target.getfont().bold());
    EXPECT_TRUE(target.getfont().italic());
    EXPECT_EQ(target.GetTitleFont().pointSize(), 8);
    EXPECT_EQ(target.GetTitleFontColor(), platform::RGB(1, 2, 3));
    // Columns, widths and sorting are checked on the info object, not on the target view. The
    // descending sort set in TreeView is read back as the entry ";DES".
    EXPECT_EQ(infos[0]->ColNames, QStringList({"ORDER_NO", "USER", "SIDE", "FILL_QTY"}));
    EXPECT_EQ(infos[0]->ColWidth, QStringList({"120", "40", "33", "70"}));
    EXPECT_EQ(infos[0]->SortOrder, QStringList({";DES"}));
    EXPECT_EQ(infos[0]->ViewType, vTree);
    EXPECT_TRUE(infos[0]->isNeedSort);
    EXPECT_FALSE(infos[0]->FMultiSortAsc);
}

TEST_F(InfoTest, MissingFontsAreTheDefaultAndTheConfiguredTitleFont)
{
    const auto infos = Read("object TOrderBookInfo\r\n  ViewType = vGrid\r\nend\r\n");
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_FALSE(infos[0]->ToText().contains("HeadFont.Name = 'MS Sans Serif'"));
    EXPECT_EQ(infos[0]->OBFont(), TStoredFont());
    const TStoredFont head = infos[0]->HeadFont();
    EXPECT_EQ(head.Name, "Arial");
    // Style and height come from the configured "Arial",1,9: style 1 is taken over, and 9 points
    // at 96 dpi give 9 * 96 / 72 = 12 pixels, stored as a negative height.
    EXPECT_EQ(head.Style, 1);
    EXPECT_EQ(head.Height, -12);
    EXPECT_EQ(head.Color, platform::clNavy);
    EXPECT_TRUE(infos[0]->ColNames.isEmpty());
    EXPECT_TRUE(infos[0]->Filter.isEmpty());
}

TEST_F(InfoTest, ClassNameIsNotAppliedAndOtherFormTypesAreHarmless)
{
    TOrderBookFlyTreeView &view = GridView();
    const QStringList columns = view.getColumnHeader();
    const auto infos = Read("object TOrderBookInfo\n  ViewType = vTree\n  OBClassName = 'TSomeOtherView'\n"
                            "  Formtype = ftQuick\nend\n");
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0]->OBClassName, "TSomeOtherView");
    EXPECT_EQ(infos[0]->Formtype, ftQuick);
    infos[0]->setup(&view);
    EXPECT_STREQ(view.metaObject()->className(), "TOrderBookFlyTreeView");
    EXPECT_EQ(view.FormType(), ftQuick);
    // The block has no ColNames, and an absent list leaves the view's columns alone instead of
    // emptying them.
    EXPECT_EQ(view.getColumnHeader(), columns);
}

TEST_F(InfoTest, OneBadBlockAmongThreeIsSkippedAndLogged)
{
    const QString good = "object TOrderBookInfo\r\n  ViewType = vGrid\r\n  ViewName = 'One'\r\nend\r\n";
    // An unknown property after a valid ViewName: the block has to go as a whole, so the name
    // 'Bad' must not turn up in the result. The other bad block has a known property with a value
    // of the wrong kind.
    const QString badName = "object TOrderBookInfo\r\n  ViewName = 'Bad'\r\n  Colour = 3\r\nend\r\n";
    const QString badKind = "object TOrderBookInfo\r\n  Top = 'high'\r\nend\r\n";
    const QString third = "object TOrderBookInfo\r\n  ViewType = vTree\r\n  ViewName = 'Three'\r\nend\r\n";
    for (const QString &bad : {badName, badKind}) {
        // Made anew for each bad block, since its constructor clears the list and exactly one line
        // is expected per pass.
        LogCapture log;
        const auto infos = Read(good + bad + third);
        ASSERT_EQ(infos.size(), 2u);
        EXPECT_EQ(infos[0]->ViewName, "One");
        EXPECT_EQ(infos[1]->ViewName, "Three");
        ASSERT_EQ(LogLines().size(), 1);
        EXPECT_TRUE(LogLines()[0].contains("Cannot convert object from stream: ")) << LogLines()[0].toStdString();
    }
}

TEST_F(InfoTest, InstalledLayoutsWithContinuedTexts)
{
    // A plus sign at the line end joins the next piece, so 'ORDER_' and 'NO' make one column,
    // while 'ACCOUNT' without a plus before it starts a new one. Characters may be given by code,
    // decimal as in #39 or hexadecimal as in #$5B8B.
    const QString text = "object TOrderBookInfo\r\n"
                         "  ViewType = vGrid\r\n"
                         "  Filter = \r\n"
                         "    '\"RSymbol=00005,00011\",\"FilterState==\",\"FIsMultiFilter=False\",\"Mu' +\r\n"
                         "    'ltiFilterState=\",\"MultiFilter=\";INAC,COMP'\r\n"
                         "  ViewName = 'It'#39's'#13#10'two'\r\n"
                         "  ColNames.Strings = (\r\n"
                         "    'ORDER_' +\r\n"
                         "      'NO'\r\n"
                         "    'ACCOUNT')\r\n"
                         "  OBFont.Charset = CHINESEBIG5_CHARSET\r\n"
                         "  OBFont.Color = -16777208\r\n"
                         "  OBFont.Size = 9\r\n"
                         "  OBFont.Name = #$5B8B'Ti'\r\n"
                         "  OBFont.Style = [fsBold, fsUnderline]\r\n"
                         "end\r\n";
    const auto infos = Read(text);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0]->Filter, "\"RSymbol=00005,00011\",\"FilterState==\",\"FIsMultiFilter=False\","
                                "\"MultiFilterState=\",\"MultiFilter=\";INAC,COMP");
    EXPECT_EQ(infos[0]->ViewName, "It's\r\ntwo");
    EXPECT_EQ(infos[0]->ColNames, QStringList({"ORDER_NO", "ACCOUNT"}));
    EXPECT_EQ(infos[0]->OBFont().Charset, 136);
    // -16777208 is 0xFF000008, the system colour flag with index 8, which is the window text
    // colour.
    EXPECT_EQ(infos[0]->OBFont().Color, platform::clWindowText);
    EXPECT_EQ(infos[0]->OBFont().Height, -12);
    EXPECT_EQ(infos[0]->OBFont().Name, QString::fromUtf8("\u5B8BTi"));
    // The style set becomes a sum of bits: bold 1 plus underline 4 is 5.
    EXPECT_EQ(infos[0]->OBFont().Style, 5);
    const QString written = infos[0]->ToText();
    // The writer has one spelling of its own: #39 comes back as a doubled quote, and #$5B8B as
    // decimal 23435. The text therefore differs from the one read, but is stable from then on, as
    // the last check shows.
    EXPECT_TRUE(written.contains("  ViewName = 'It''s'#13#10'two'\r\n")) << written.toStdString();
    EXPECT_TRUE(written.contains("  OBFont.Name = #23435'Ti'\r\n")) << written.toStdString();
    EXPECT_EQ(Read(written)[0]->ToText(), written);
}

TEST_F(InfoTest, TextNotInTheFormIsReported)
{
    // No object header, a property without a value, and a string left open. Unlike a block with a
    // wrong property, which is skipped, a break in the form fails the whole read and leaves no
    // infos.
    for (const QString &text : {QString("hello"), QString("object TOrderBookInfo\n  Top = \nend"),
                                QString("object TOrderBookInfo\n  ViewName = 'open\nend\n")}) {
        std::vector<std::unique_ptr<TOrderBookInfo>> infos;
        QString error;
        EXPECT_FALSE(TOrderBookInfo::ReadViewSet(text, infos, &error)) << text.toStdString();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(infos.empty());
    }
}

TEST_F(InfoTest, ViewSetOfSeveralBlocks)
{
    TOrderBookFlyTreeView &grid = GridView();
    TOrderBookFlyTreeView &tree = TreeView();
    std::vector<std::unique_ptr<TOrderBookInfo>> infos;
    infos.push_back(std::make_unique<TOrderBookInfo>(nullptr, &grid));
    infos.push_back(std::make_unique<TOrderBookInfo>(nullptr, &tree));
    const QString text = TOrderBookInfo::WriteViewSet(infos);
    // The set is the plain joining of its blocks in list order, with no header or separator
    // between them.
    EXPECT_EQ(text, Golden("orderbook_grid_view.txt") + Golden("orderbook_tree_view.txt"));
    const auto back = Read(text);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(TOrderBookInfo::WriteViewSet(back), text);
}

} // namespace
} // namespace orderbooktest
