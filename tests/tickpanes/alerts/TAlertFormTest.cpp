/*
 * Drives TAlert_Form through its child widgets, its table model and the files it reads and writes.
 * The fixture moves the process into a temporary folder with a configuration file, a local HTTP
 * server and a stubbed item lookup, so that tests start from known settings. A test usually writes
 * the option and the alert file first, then constructs the form with both paths, acts on widgets
 * found by object name and checks the model or the alerts. Tests of saving close the form and read
 * the files back. Current folder, environment, item lookup and language are process-wide, so they
 * are put back or reset afterwards.
 */
#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "platform/MessageSeam.h"
#include "platform/Colors.h"
#include "platform/Locations.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LocalHttpServer.h"
#include "tickpanes/QuoteAttrMap.h"
#include "tickpanes/TAlertStream.h"
#include "tickpanes/TAlert_Form.h"
#include "tickpanes/TPropertySetting.h"
#include "jyxComponent/TColorCheckBox.h"
#include "jyxComponent/TColorRadioButton.h"
#include "jyxComponent/TjyxButton.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// A limit of 0 is also what an emptied cell and the clear button leave behind.
TAlert AlertFormAlert(const QString &symbol, double high, double low)
{
    TAlert a;
    a.symbol = symbol;
    a.high = high;
    a.low = low;
    return a;
}

// The lookup goes by object name and yields null when nothing matches. Callers use the result
// unchecked, so renaming the widget in the form crashes these tests instead of failing them
// cleanly.
QTableView *Grid(TAlert_Form &f) { return f.findChild<QTableView *>("grid"); }
// W may be a base class: asking for a QRadioButton also finds a TColorRadioButton of that name,
// because findChild accepts derived types.
template <class W>
W *Child(TAlert_Form &f, const char *name)
{
    return f.findChild<W *>(name);
}

// A quote source that answers id 0 with the symbol, id 3 with the last price and other ids with
// nothing. Symbol and price are captured by value, so the source stays valid after the arguments
// are gone.
TQuoteAttrSource Item(const QString &symbol, const QByteArray &last)
{
    return {symbol, [symbol, last](int id) {
                if (id == 0)
                    return symbol.toLatin1();
                return id == 3 ? last : QByteArray();
            }, 1};
}

class AlertForm : public ::testing::Test
{
protected:
    // The old folder and environment value are saved before the first ASSERT. A failing ASSERT
    // leaves SetUp early, but TearDown still runs and needs both values.
    void SetUp() override
    {
        ini = dir.filePath("tolv.ini");
        file = dir.filePath("alert.alt");
        // Configuration files are looked up in the current folder first; one
        // found nowhere is asked of a configuration host on this machine only.
        oldCwd = QDir::currentPath();
        // qgetenv gives a null array for an unset variable; TearDown relies on that to choose
        // between unsetting it and restoring a value.
        oldWin = qgetenv("ZORVAL_WINDOWS_DIR");
        QDir::setCurrent(dir.path());
        QDir().mkpath(dir.filePath("windows"));
        qputenv("ZORVAL_WINDOWS_DIR", dir.filePath("windows").toLocal8Bit());
        ASSERT_TRUE(http.Listen());
        // Makes the local server the configuration host, so a test can tell from
        // http.RequestCount() whether a lookup went past the current folder.
        ASSERT_TRUE(WriteRegistryString("Software\\Halvex", "iniServer", http.HostPort()));
        // An unrelated key makes the file exist even in tests that write no option; otherwise
        // looking for it could reach the host and upset the request counts.
        ASSERT_TRUE(IniFile(ini).WriteString("Other", "k", "v"));
        // Only 00005 is known here. Its two names, id 21 in English and id 36 as code page 950
        // bytes, are expected together in one Name cell.
        SetStaticItemLookup([](const QString &symbol) -> std::optional<TQuoteAttrSource> {
            if (symbol != "00005")
                return std::nullopt;
            return TQuoteAttrSource{symbol, [](int id) {
                                        if (id == 21)
                                            return QByteArray("HSBC HOLDINGS ");
                                        if (id == 36)
                                            return FromUnicode(QString::fromUtf8("匯豐控股"), 950);
                                        return QByteArray();
                                    }, 1};
        });
    }
    // Leaves the temporary folder before the fixture's members are destroyed, since dir removes
    // that folder in its destructor and some platforms refuse to delete the current one.
    void TearDown() override
    {
        SetStaticItemLookup(nullptr);
        QDir::setCurrent(oldCwd);
        if (oldWin.isNull())
            qunsetenv("ZORVAL_WINDOWS_DIR");
        else
            qputenv("ZORVAL_WINDOWS_DIR", oldWin);
    }

    void WriteOption(const QString &value) { IniFile(ini).WriteString("priceAlert", "alert", value); }
    void WriteAlerts(const std::vector<TAlert> &alerts)
    {
        // WriteAlertFile takes pointers. They point into the caller's vector, which outlives this
        // call.
        std::vector<const TAlert *> list;
        for (const TAlert &a : alerts)
            list.push_back(&a);
        // An ASSERT in a helper returns from the helper only; the test is marked as failed but
        // carries on.
        ASSERT_TRUE(WriteAlertFile(file, list, true));
    }
    // Reads the display role, so the result is the formatted text, such as "1,234.5", and not the
    // number.
    QString Cell(TAlert_Form &f, int row, int col)
    {
        QAbstractItemModel *m = Grid(f)->model();
        return m->data(m->index(row, col)).toString();
    }

    // Members are destroyed in reverse order, so the server goes before the folder is removed.
    QTemporaryDir dir;
    QString ini, file;
    QString oldCwd;
    QByteArray oldWin;
    testsupport::LocalHttpServer http;
};

} // namespace

TEST_F(AlertForm, ListsTheAlertsOfTheFileInSymbolOrder)
{
    WriteOption("prompt");
    // Written with 00700 first on purpose: the rows must come out sorted, 00005 in row 0 and 00700
    // in row 1.
    WriteAlerts({AlertFormAlert("00700", 500, 0), AlertFormAlert("00005", 1234.5, 60)});
    TAlert_Form f(nullptr, ini, file);
    // Constructing a form is enough to make it the one that Alert_Form() returns.
    EXPECT_EQ(Alert_Form(), &f);
    EXPECT_EQ(f.windowTitle(), "Pricing Alert List");
    EXPECT_TRUE(f.isPromptWindow());
    EXPECT_FALSE(f.isChangeColorOnly());
    ASSERT_EQ(Grid(f)->model()->rowCount(), 2);
    EXPECT_EQ(Cell(f, 0, 0), "1");
    EXPECT_EQ(Cell(f, 0, 1), "00005");
    EXPECT_EQ(Cell(f, 0, 2), QString::fromUtf8("HSBC HOLDINGS 匯豐控股"));
    EXPECT_EQ(Cell(f, 0, 3), "1,234.5");
    EXPECT_EQ(Cell(f, 0, 4), "60");
    EXPECT_EQ(Cell(f, 1, 1), "00700");
    EXPECT_EQ(Cell(f, 1, 4), "0");
    // FindCode gives the position in sorted order, the same as the grid row here, and -1 for a
    // symbol without an alert.
    EXPECT_EQ(f.FindCode("00700"), 1);
    EXPECT_EQ(f.FindCode("00001"), -1);
    const QStringList headers = {"Seq", "Symbol", "Name", "Higher Than", "Lower Than"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Grid(f)->model()->headerData(i, Qt::Horizontal).toString(), headers[i]);
    EXPECT_EQ(Grid(f)->horizontalHeader()->sectionSize(2), 124);
}

TEST_F(AlertForm, OptionFromTheConfiguration)
{
    WriteOption("color");
    {
        TAlert_Form f(nullptr, ini, file);
        EXPECT_TRUE(f.isChangeColorOnly());
    }
    // An empty option selects neither mode, so both getters are false.
    WriteOption("");
    TAlert_Form f(nullptr, ini, file);
    EXPECT_FALSE(f.isChangeColorOnly());
    EXPECT_FALSE(f.isPromptWindow());
    EXPECT_EQ(f.alternateColor(), f.palette().color(QPalette::Window));
}

TEST_F(AlertForm, EditSymbolAddsSelectsAndShows)
{
    TAlert_Form f(nullptr, ini, file);
    EXPECT_EQ(Grid(f)->model()->rowCount(), 1); // header and one empty row
    EXPECT_EQ(Cell(f, 0, 1), "");
    // An empty symbol must neither add an alert nor show the window.
    f.editSymbol("");
    EXPECT_EQ(f.alertCount(), 0);
    EXPECT_FALSE(f.isVisible());
    f.editSymbol("00700");
    f.editSymbol("00005");
    f.editSymbol("00700"); // no second alert
    EXPECT_EQ(f.alertCount(), 2);
    EXPECT_TRUE(f.isVisible());
    // Sorted, 00005 is row 0 and 00700 is row 1. The repeated call for 00700 adds nothing but
    // still moves the selection back from row 0 to row 1.
    EXPECT_EQ(Grid(f)->currentIndex().row(), 1);
    f.hide();
}

TEST_F(AlertForm, EditingLimits)
{
    TAlert_Form f(nullptr, ini, file);
    f.editSymbol("00005");
    f.hide();
    QAbstractItemModel *m = Grid(f)->model();
    // This pointer is used across all the edits below, so setData has to change the alert in place
    // and not replace it.
    TAlert *a = f.alertOf("00005");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(m->flags(m->index(0, 3)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);

    // Surrounding spaces and the thousands separator are accepted: " 1,000 " becomes 1000.0.
    EXPECT_TRUE(m->setData(m->index(0, 3), " 1,000 "));
    EXPECT_EQ(a->high, 1000.0);
    // A price equal to the limit counts as reached. Emptying the cell afterwards must reset the
    // flag along with the limit.
    a->fitAlertLast("1000");
    EXPECT_TRUE(a->highReached);
    EXPECT_TRUE(m->setData(m->index(0, 3), ""));
    EXPECT_EQ(a->high, 0.0);
    EXPECT_FALSE(a->highReached);

    std::vector<MessageRequest> seen;
    // Answers message requests in place of a real dialog and records them, so that the single
    // message can be counted and inspected.
    ScopedMessageResponder r([&](MessageRequest &req) {
        seen.push_back(req);
        return int(mrNone);
    });
    EXPECT_TRUE(m->setData(m->index(0, 4), "55.5"));
    // Rejected text makes setData return false and leaves the 55.5 of the previous edit in place;
    // only this edit raises a message.
    EXPECT_FALSE(m->setData(m->index(0, 4), "abc"));
    EXPECT_EQ(a->low, 55.5);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Invalid alert limit");
    EXPECT_TRUE(seen[0].modeless);
}

TEST_F(AlertForm, ClearAllAndDelete)
{
    WriteAlerts({AlertFormAlert("00005", 10, 5), AlertFormAlert("00700", 500, 400)});
    TAlert_Form f(nullptr, ini, file);
    // 11 is above the limit of 10, which sets highReached and gives the clear button a flag to
    // reset.
    f.alertOf("00005")->fitAlertLast("11");
    Child<QPushButton>(f, "clearButton")->click();
    EXPECT_EQ(f.alertCount(), 2);
    EXPECT_EQ(f.alertOf("00005")->high, 0.0);
    EXPECT_EQ(f.alertOf("00700")->low, 0.0);
    EXPECT_FALSE(f.alertOf("00005")->highReached);

    // Delete works on the current row, so a row is selected anew before each click.
    Grid(f)->setCurrentIndex(Grid(f)->model()->index(0, 1));
    Child<QPushButton>(f, "deleteButton")->click();
    EXPECT_EQ(f.alertCount(), 1);
    Grid(f)->setCurrentIndex(Grid(f)->model()->index(0, 1));
    Child<QPushButton>(f, "deleteButton")->click();
    EXPECT_EQ(f.alertCount(), 0);
    // With no alerts left the model still reports one row, the empty one.
    EXPECT_EQ(Grid(f)->model()->rowCount(), 1);
}

TEST_F(AlertForm, FitAlertOfAnItem)
{
    WriteAlerts({AlertFormAlert("00005", 10, 0)});
    TAlert_Form f(nullptr, ini, file);
    EXPECT_EQ(f.fitAlert(Item("00005", "10")), alHigh);
    // 9.99 is below the limit of 10, so this call reports nothing, yet highReached stays set from
    // the call before.
    EXPECT_EQ(f.fitAlert(Item("00005", "9.99")), alNone);
    EXPECT_TRUE(f.alertOf("00005")->highReached);
    EXPECT_EQ(f.fitAlert(Item("00700", "10")), alNone);
}

TEST_F(AlertForm, CloseWithoutSaveLimitsWritesNothing)
{
    WriteOption("prompt");
    // Taken after WriteOption, so the byte comparison at the end catches any later write to the
    // file, even one that leaves the option unchanged.
    const QByteArray iniBefore = [&] { QFile f(ini); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    {
        TAlert_Form f(nullptr, ini, file);
        f.editSymbol("00005");
        // Changes the option from prompt, so a form that saved regardless would be noticed.
        Child<QRadioButton>(f, "colorRadio")->setChecked(true);
        Child<QCheckBox>(f, "saveCheck")->setChecked(false);
        f.close();
        EXPECT_FALSE(f.isVisible());
    }
    EXPECT_FALSE(QFile::exists(file));
    QFile i(ini);
    ASSERT_TRUE(i.open(QIODevice::ReadOnly));
    EXPECT_EQ(i.readAll(), iniBefore);
}

TEST_F(AlertForm, CloseWithSaveLimitsWritesFileAndOption)
{
    {
        // The save box is not touched here, so this test also depends on it being checked when the
        // form opens.
        TAlert_Form f(nullptr, ini, file);
        f.editSymbol("00005");
        f.alertOf("00005")->high = 70;
        Child<QRadioButton>(f, "colorRadio")->setChecked(true);
        f.close();
    }
    EXPECT_EQ(IniFile(ini).ReadString("priceAlert", "alert"), "color");
    const TAlertFileContent c = ReadAlertFile(file);
    ASSERT_EQ(c.alerts.size(), 1u);
    EXPECT_EQ(c.alerts[0].high, 70.0);
}

TEST_F(AlertForm, ADamagedFileLoadsWhatItCanAndIsKept)
{
    // Puts stray bytes between two well-formed components; the reader has to get past them to find
    // 00700 as well.
    QByteArray bytes = WriteAlertComponent(AlertFormAlert("00005", 10, 0)) + "TPF0 damaged" + WriteAlertComponent(AlertFormAlert("00700", 1, 0));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    {
        TAlert_Form f(nullptr, ini, file);
        EXPECT_EQ(f.alertCount(), 2);
        // Closing saves: the alert file is then complete again with both alerts, while the
        // original bytes remain in the .damaged file beside it.
        f.close();
    }
    QFile kept(file + ".damaged");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), bytes);
    EXPECT_EQ(ReadAlertFile(file).alerts.size(), 2u);
    EXPECT_TRUE(ReadAlertFile(file).complete);
}

TEST_F(AlertForm, RetranslatesOnALanguageSwitch)
{
    TAlert_Form f(nullptr, ini, file);
    TPropertySetting::ChangeLanguage(2);
    // Lets the event loop run before the texts are checked.
    testsupport::Pump(20);
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("價格提示列表"));
    EXPECT_EQ(Grid(f)->model()->headerData(3, Qt::Horizontal).toString(), QString::fromUtf8("高於"));
    TPropertySetting::ChangeLanguage(1);
    testsupport::Pump(20);
    EXPECT_EQ(f.windowTitle(), "Pricing Alert List");
    // The language is global and outlives the form, so it is reset for the tests that follow.
    CurrentLangID = 0;
}

// Picture writers (suites named *Screens) run under scripts/screens, not as tests.
class AlertFormScreens : public AlertForm
{};

TEST_F(AlertFormScreens, WithThreeAlerts)
{
    WriteOption("prompt");
    WriteAlerts({AlertFormAlert("00005", 70.25, 60), AlertFormAlert("00700", 520, 480.5), AlertFormAlert("02800", 0, 25.1)});
    TAlert_Form f(nullptr, ini, file);
    f.show();
    // Gives the shown window time to lay out and paint before it is grabbed.
    testsupport::Pump(50);
    const QString folder = QStringLiteral(ZORVAL_SCREENS_DIR);
    QDir().mkpath(folder);
    EXPECT_TRUE(f.grab().save(folder + "/TAlert_Form.png"));
    f.hide();
}

TEST_F(AlertForm, OptionOfTheMainConfigurationFoundByTheLookup)
{
    WriteOption("color");
    {
        // With an empty path the form finds the main configuration by itself. That is tolv.ini in
        // the current folder, and closing must write the changed option back to that same file.
        TAlert_Form f(nullptr, QString(), file);
        EXPECT_TRUE(f.isChangeColorOnly());
        Child<QRadioButton>(f, "promptRadio")->setChecked(true);
        f.close();
    }
    EXPECT_EQ(IniFile(ini).ReadString("priceAlert", "alert"), "prompt");
    EXPECT_EQ(http.RequestCount(), 0) << "nothing downloaded while the file is in the current folder";
}

// With the palette as it starts (every colour black) and no colour scheme,
// the option boxes still show their state: box, frame and mark differ.
TEST_F(AlertForm, OptionBoxesShowTheirStateWithoutAColourScheme)
{
    WriteOption("prompt");
    TAlert_Form f(nullptr, ini, file);
    // Samples 8 pixels from the left edge at half height, where the box or circle is drawn, not
    // the middle of the whole widget.
    auto centre = [](QWidget *w) {
        const QImage image = w->grab().toImage();
        return image.pixelColor(8, image.height() / 2);
    };
    auto *checked = Child<TColorRadioButton>(f, "promptRadio");
    auto *unchecked = Child<TColorRadioButton>(f, "colorRadio");
    auto *box = Child<TColorCheckBox>(f, "saveCheck");
    ASSERT_TRUE(checked->isChecked());
    ASSERT_FALSE(unchecked->isChecked());
    // Unchecked, so that the sampled pixel shows the background of the box and not its mark.
    box->setChecked(false);
    EXPECT_NE(unchecked->BoxBackColor(), unchecked->BorderColor());
    EXPECT_NE(checked->TickColor(), checked->BoxBackColor());
    EXPECT_NE(centre(unchecked), centre(checked));
    EXPECT_NE(centre(unchecked), QColor(Qt::black));
    EXPECT_NE(centre(box), QColor(Qt::black));
}

TEST_F(AlertForm, ColouredControlsOfTheForm)
{
    TAlert_Form f(nullptr, ini, file);
    // The lookup by base class would accept a plain radio button; the cast is what demands the
    // coloured type. It also gives null, and so fails, when the child is missing.
    EXPECT_TRUE(qobject_cast<TColorRadioButton *>(Child<QRadioButton>(f, "promptRadio")));
    EXPECT_TRUE(qobject_cast<TColorRadioButton *>(Child<QRadioButton>(f, "colorRadio")));
    EXPECT_TRUE(qobject_cast<TColorCheckBox *>(Child<QCheckBox>(f, "saveCheck")));
    for (const char *name : {"closeButton", "deleteButton", "clearButton"})
        EXPECT_TRUE(qobject_cast<TjyxButton *>(Child<QPushButton>(f, name))) << name;
    // The label click selects the option, as the caption is part of the control.
    auto *color = Child<TColorRadioButton>(f, "colorRadio");
    color->show();
    color->click();
    // The getter follows the button at once, without the form being closed or saved.
    EXPECT_TRUE(f.isChangeColorOnly());
}

TEST_F(AlertForm, ColourSchemeFromTheProfile)
{
    IniFile profile(dir.filePath("tolvProfile.ini"));
    ASSERT_TRUE(profile.WriteString("Dark", "coLabelBground", "clRed"));
    // Colour numbers are in blue, green, red order: $00800000 is blue 128, hence QColor(0, 0,
    // 128), and $00302010 below is QColor(0x10, 0x20, 0x30).
    ASSERT_TRUE(profile.WriteString("Dark", "coUIBground", "$00800000"));
    ASSERT_TRUE(profile.WriteString("Dark", "coBground", "$00302010"));
    ASSERT_TRUE(profile.WriteString("Dark", "coFground", "clWhite"));
    ASSERT_TRUE(profile.WriteString("Dark", "LabelFontColor", "clYellow"));
    ASSERT_TRUE(profile.WriteString("DefaultColor", "coUIBground", "not a colour"));
    WriteAlerts({AlertFormAlert("00005", 70, 0), AlertFormAlert("00700", 500, 0)});
    TAlert_Form f(nullptr, ini, file);
    // Kept from before any scheme, because the default section must bring the label colour back to
    // this and not to the window colour of the Dark scheme.
    const QColor windowBefore = f.palette().color(QPalette::Window);

    f.setColorScheme("Dark");
    EXPECT_EQ(f.colorScheme(), "Dark");
    EXPECT_EQ(f.labelColor(), QColor(255, 0, 0));
    EXPECT_EQ(f.alternateColor(), QColor(255, 0, 0));
    // Row 1 is an alternate row, so it takes the label colour as its background.
    EXPECT_EQ(Grid(f)->model()->data(Grid(f)->model()->index(1, 0), Qt::BackgroundRole).value<QColor>(),
              QColor(255, 0, 0));
    EXPECT_EQ(f.palette().color(QPalette::Window), QColor(0, 0, 128));
    EXPECT_EQ(f.palette().color(QPalette::WindowText), QColor(255, 255, 255));
    EXPECT_EQ(Grid(f)->palette().color(QPalette::Base), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(Grid(f)->palette().color(QPalette::Text), QColor(255, 255, 255));
    for (const char *name : {"promptRadio", "colorRadio"}) {
        EXPECT_EQ(Child<TColorRadioButton>(f, name)->FontColor(), clYellow) << name;
        EXPECT_EQ(Child<TColorRadioButton>(f, name)->Color(), RGB(0, 0, 128)) << name;
    }
    EXPECT_EQ(Child<TColorCheckBox>(f, "saveCheck")->FontColor(), clYellow);

    // The default section: no label colours (system window colour, black
    // labels); a value that is no colour changes nothing.
    f.setColorScheme("");
    EXPECT_EQ(f.colorScheme(), "DefaultColor");
    EXPECT_EQ(f.labelColor(), windowBefore);
    EXPECT_EQ(f.alternateColor(), windowBefore);
    // Still the blue set by Dark: "not a colour" cannot be read as a colour, so the previous
    // window colour stays.
    EXPECT_EQ(f.palette().color(QPalette::Window), QColor(0, 0, 128));
    EXPECT_EQ(Child<TColorCheckBox>(f, "saveCheck")->FontColor(), clBlack);
}

TEST_F(AlertForm, NoColourSchemeWithoutAProfile)
{
    TAlert_Form f(nullptr, ini, file);
    const QColor label = f.labelColor();
    // tolv.ini exists in the current folder but no profile does, so the one request counted below
    // comes from looking for the profile. The scheme name stays empty and the colours are left
    // alone.
    f.setColorScheme("Dark");
    EXPECT_EQ(f.colorScheme(), "");
    EXPECT_EQ(f.labelColor(), label);
    EXPECT_EQ(http.RequestCount(), 1) << "the lookup asked the configuration host once";
}
