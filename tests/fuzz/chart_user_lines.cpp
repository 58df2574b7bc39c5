// The drawing objects of the chart settings as the chart control takes them:
// comma text of records of any symbol and panel. Whatever the text, the
// control keeps only objects it can rebuild, writes them back as records that
// read back to the same text, and draws and hit-tests them over a chart
// without leaving its panels' value areas unguarded.
#include "tests/fuzz/FuzzCheck.h"
#include "tolvPlotvane/TChartControl.h"
#include "tolvPlotvane/TStockChart.h"

#include <QApplication>
#include <QPainter>

namespace {

// A chart of one symbol with forty daily bars and one indicator panel type.
class FuzzLoader : public TChartLoaderInterface
{
public:
    FuzzLoader()
    {
        chart.AddPanel(QStringLiteral("MAIN"), 100, true);
        for (int i = 0; i < 3; ++i)
            chart.AddPanel(QStringLiteral("FUNC%1").arg(i), 40, true);
        for (int i = 0; i < 40; ++i)
            chart.AddData(QStringLiteral("00005"), 46000 + i, 11 + i % 3, 9 - i % 2, 10, 10 + (i % 5) * 0.2, 100, -1);
        chart.WindowStart = 46000;
        chart.WindowEnd = 46039;
        chart.AddHLCSeries(QStringLiteral("00005"), QStringLiteral("00005"), QStringLiteral("MAIN"), smCandle,
                           {platform::clWhite, platform::clRed, platform::clLime}, false, false, smSuperior);
        chart.AddVolumeSeries(QStringLiteral("Volume"), QStringLiteral("00005"), QStringLiteral("FUNC0"),
                              platform::clYellow, smLeftMajor);
    }
    TStockChart chart;
    TStockChart &StockChart() override { return chart; }
    QString Symbol() const override { return QStringLiteral("00005"); }
    double StartDate() const override { return 46000; }
    void SetStartDate(double) override {}
    double EndDate() const override { return 46039; }
    void SetEndDate(double) override {}
    bool IsTickChart() const override { return false; }
    platform::TColor BackgroundColor() const override { return platform::clBlack; }
    platform::TColor DrawLineColor() const override { return platform::clYellow; }
    int Denominator() const override { return -1; }
    TFuncPanelType FunctionPanelType(int i) const override { return i == 0 ? ftVolume : ftNone; }
    void SetDataURL(const QString &) override {}
    void Plot(QImage &target, int height, int width, bool) override
    {
        chart.SetSize(width, height);
        chart.Plot();
        QPainter painter(&target);
        painter.drawImage(0, 0, chart.Image());
    }
    void SetEvents(TChartLoaderEvents) override {}
};

TChartControl &Control()
{
    static TChartControl *control = [] {
        auto *c = new TChartControl(std::make_unique<FuzzLoader>());
        c->resize(300, 200);
        return c;
    }();
    return *control;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp<QApplication>();
    const uint8_t mode = fuzz::TakeByte(data, size);
    const QString text = QString::fromUtf8(fuzz::Bytes(data, size));
    TChartControl &control = Control();

    control.SetUserLineData(QString(), text);
    const QString first = control.GetUserLineData(QString());
    control.Plot(false);
    FUZZ_CHECK(control.VisibleObjects().size() <= control.Objects().size());
    for (const TDrawingObject *object : control.VisibleObjects())
        FUZZ_CHECK(object->Name == QLatin1String("00005") && control.PanelOf(*object) != nullptr);
    // Hit tests anywhere answer an object that is shown, or none.
    const int x = (mode * 7) % 300, y = (mode * 13) % 200;
    if (TDrawingObject *hit = control.GetUserObjectAt(x, y)) {
        bool shown = false;
        for (const TDrawingObject *object : control.VisibleObjects())
            shown = shown || object == hit;
        FUZZ_CHECK(shown);
    }

    // What was written reads back to the same objects.
    control.SetUserLineData(QString(), first);
    FUZZ_CHECK(control.GetUserLineData(QString()) == first);
    return 0;
}
