// Drawing-object records as the chart settings keep them. Any text either
// names no object or rebuilds one; a rebuilt object's record reads back to
// the same record (after the first rewrite has settled values it could not
// keep), and the object draws and answers hit tests within its value area
// whatever its numbers are.
#include "tests/fuzz/FuzzCheck.h"
#include "tolvPlotvane/TChartCanvas.h"
#include "tolvPlotvane/TDrawingObject.h"

#include <QGuiApplication>
#include <QImage>

#include <cmath>

namespace {

TDrawingMapping Mapping()
{
    TDrawingMapping m;
    m.GetValueByX = [](TDrawingObject *, int x, double &err) {
        err = 0;
        return double(x);
    };
    m.GetValueByY = [](TDrawingObject *, int y, double &err) {
        err = 0;
        return 500.0 - y;
    };
    m.GetXByValue = [](TDrawingObject *, double v, double err) { return ChartRound(v * 10 + err * 10); };
    m.GetYByValue = [](TDrawingObject *, double v, double) { return ChartRound(500.0 - v); };
    return m;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp<QGuiApplication>();
    const uint8_t mode = fuzz::TakeByte(data, size);
    const double tickWidth = (mode & 0x0F) * 0.75;
    const QString text = QString::fromUtf8(fuzz::Bytes(data, size));
    const auto width = [tickWidth] { return tickWidth; };

    std::unique_ptr<TDrawingObject> object = CreateDrawingObject(text, Mapping(), width);
    if (!object)
        return 0;
    const QString first = object->GetAsString();
    std::unique_ptr<TDrawingObject> again = CreateDrawingObject(first, Mapping(), width);
    FUZZ_CHECK(again != nullptr);
    const QString second = again->GetAsString();
    std::unique_ptr<TDrawingObject> third = CreateDrawingObject(second, Mapping(), width);
    FUZZ_CHECK(third != nullptr && third->GetAsString() == second);

    QImage image(120, 90, QImage::Format_RGB32);
    image.fill(Qt::black);
    TChartCanvas canvas(&image);
    canvas.Font = TChartCanvas::MakeFont(QStringLiteral("Arial"), 8);
    const TChartRect bounds{5, 5, 114, 84};
    object->Denominator = (mode & 0x10) ? 32 : -1;
    if (mode & 0x20)
        object->SetPosition({int(mode) - 100, 40, 60, int(mode) % 90});
    object->Draw(canvas, bounds);
    for (int y = 0; y < 90; y += 7)
        for (int x = 0; x < 120; x += 7)
            object->CheckCollision(x, y, bounds);
    return 0;
}
