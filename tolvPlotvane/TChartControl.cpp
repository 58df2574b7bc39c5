/*
 * Shows a stock chart in a widget and lets the mouse draw, copy and erase lines on it or zoom it.
 * The loader plots into its chart image; SaveChartToBuffer copies that and adds the user's
 * objects, giving m_buffer; RestoreChartFromBuffer copies the buffer to m_screen, which paintEvent
 * shows. Drag previews, highlights and the cross hair go onto temporary images and reach m_screen
 * through showImage, leaving the buffer as it was. Any change to the chart or the object list
 * therefore needs a save followed by a restore before it is seen.
 */
#include "tolvPlotvane/TChartControl.h"

#include "platform/CommaText.h"
#include "platform/DateTimeFormat.h"
#include "platform/NumberFormat.h"
#include "tolvPlotvane/PlotvaneClock.h"
#include "tolvPlotvane/TChartControlLoader.h"
#include "tolvPlotvane/TStockChart.h"
#include "tolvPlotvane/TStockData.h"
#include "tolvlib/tolvPriceText.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPixmap>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

using platform::TColor;

namespace {

constexpr TColor HighlightColor = 0x00FFFF; // yellow
constexpr TColor ValueBoxColor = 0x800000;  // navy
constexpr double MillisecondsPerDay = 86400000.0;

// A frame of inverted dots, as a focus rectangle is drawn: drawn twice it
// is gone. Right and bottom edges are left out.
void DrawFocusRect(QImage &image, int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top)
        return;
    auto invert = [&image](int x, int y) {
        // The parity test uses image coordinates, so the dots stay on one fixed checkerboard
        // wherever the frame starts.
        if (x < 0 || y < 0 || x >= image.width() || y >= image.height() || (x + y) % 2 != 0)
            return;
        // The XOR flips the three colour bytes and leaves alpha alone.
        image.setPixel(x, y, image.pixel(x, y) ^ 0x00FFFFFFu);
    };
    for (int x = left; x < right; ++x) {
        invert(x, top);
        invert(x, bottom - 1);
    }
    // The columns start one row in and stop one row short, because the corners were already
    // inverted with the rows and a second inversion would undo them.
    for (int y = top + 1; y < bottom - 1; ++y) {
        invert(left, y);
        invert(right - 1, y);
    }
}

bool IsDrawingMode(TInteractionMode mode)
{
    return mode == imLineDrawing || mode == imFibonacci || mode == imGannAngles || mode == imFibTimeZone;
}

TChartRect Moved(const TChartRect &r, int dx, int dy)
{
    return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

} // namespace

QString TChartControl::LoadingMessage()
{
    return QCoreApplication::translate("TChartControl", "Data Loading in Progress ...");
}

QString TChartControl::ComputingMessage()
{
    return QCoreApplication::translate("TChartControl", "Computing Chart Data ...");
}

QString TChartControl::RecordNotFoundMessage()
{
    return QCoreApplication::translate("TChartControl", "Record not found.");
}

QString TChartControl::DefaultDataURL()
{
    return QStringLiteral("http://127.0.0.1/chartdata/history");
}

TChartControl::TChartControl(QWidget *parent) : TChartControl(std::make_unique<TChartControlLoader>(), parent)
{
}

TChartControl::TChartControl(std::unique_ptr<TChartLoaderInterface> loader, QWidget *parent)
    : QWidget(parent), m_loader(std::move(loader))
{
    // Without tracking Qt sends moves only while a button is held, and the cross hair and the
    // highlights for copying and erasing need moves with no button down.
    setMouseTracking(true);
    // Qt then skips clearing the background before a paint, which avoids flicker; paintEvent has
    // to cover the widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_loader->SetDataURL(DefaultDataURL());
    TChartLoaderEvents events;
    events.OnStartDataLoading = [this] { DataLoadStartHandler(); };
    events.OnDataLoadCompleted = [this] { DataLoadCompleteHandler(); };
    events.OnDataNotFound = [this] { DataNotFoundHandler(); };
    events.OnDataUpdate = [this] { DataUpdateHandler(); };
    events.OnForcePlot = [this] { ForcePlot(); };
    m_loader->SetEvents(std::move(events));
    SetInteractionMode(imNone);
}

TChartControl::~TChartControl()
{
    // The loader goes with the control; nothing it does on its way out may
    // call back into a half-destroyed control.
    m_loader->SetEvents({});
    m_newObject.reset();
    // The visible list holds raw pointers into m_objects, so it is emptied before the owners are.
    m_visibleObjects.clear();
    m_objects.clear();
}

TChartLoader *TChartControl::ChartLoader() const
{
    // Null when the control was built with another kind of loader, so callers have to test the
    // result.
    auto *own = dynamic_cast<TChartControlLoader *>(m_loader.get());
    return own ? &own->Loader() : nullptr;
}

QCursor TChartControl::CursorFor(TInteractionMode mode)
{
    auto fromResource = [](const char *name) {
        const QPixmap pixmap(QStringLiteral(":/tolvPlotvane/") + QLatin1String(name));
        // A missing image falls back to the cross cursor. The hot spot is at pixel (7, 7) of the
        // picture.
        return pixmap.isNull() ? QCursor(Qt::CrossCursor) : QCursor(pixmap, 7, 7);
    };
    switch (mode) {
    case imLineDrawing:
        return QCursor(Qt::CrossCursor);
    case imFibonacci:
        return fromResource("CURFIBONACCI");
    case imGannAngles:
        return fromResource("CURGANNANGLE");
    case imLineErasing:
        return fromResource("CURERASER");
    case imFibTimeZone:
        return fromResource("CURFIBTIMEZONE");
    case imZoom:
        return QCursor(Qt::DragMoveCursor);
    case imNone:
    case imCross:
    case imLineCopying:
        break;
    }
    return QCursor(Qt::ArrowCursor);
}

void TChartControl::SetInteractionMode(TInteractionMode mode)
{
    // Leaving cross mode has to redraw the legend in the chart image, rebuild the buffer from it
    // and show that, or the last cross hair would stay on the screen.
    if (m_mode == imCross) {
        m_loader->StockChart().RedrawLegendAtX(0);
        SaveChartToBuffer();
        RestoreChartFromBuffer();
    }
    // An object being placed or copied belongs to the tool it was pressed
    // with.
    m_newObject.reset();
    m_selectedLine = nullptr;
    m_mode = mode;
    setCursor(CursorFor(mode));
    // Runs one move at the origin, so the legend and screen take on cross mode at once instead of
    // at the next mouse move.
    if (mode == imCross)
        MouseMove(Qt::NoButton, 0, 0);
}

// ---------------------------------------------------------------------------
// Plotting and the back buffer

void TChartControl::Plot()
{
    // Records the loader's range as the one a zoom returns to. Plot(bool) leaves these dates
    // alone, which is why the zoom code calls that overload.
    m_savedStartDate = m_loader->StartDate();
    m_savedEndDate = m_loader->EndDate();
    Plot(true);
}

void TChartControl::Plot(bool reload)
{
    // Cleared before the load, so that the test below reflects this load and not an earlier one.
    m_recordNotFound = false;
    ensureScreenSize();
    // A download waits for its reply by processing window messages, which
    // may close the window this control lives in.
    const QPointer<TChartControl> alive(this);
    // Note the argument order: height comes before width.
    m_loader->Plot(m_screen, height(), width(), reload);
    if (!alive)
        return;
    SaveChartToBuffer();
    RestoreChartFromBuffer();
    // The message comes last because it is drawn on m_screen, which the restore above overwrites.
    if (m_recordNotFound)
        DrawMessageBox(RecordNotFoundMessage());
}

void TChartControl::SaveChartToBuffer()
{
    // The deep copy keeps the user's objects out of the chart's own image, so they can be redrawn
    // or erased without plotting again.
    m_buffer = m_loader->StockChart().Image().copy();
    TChartCanvas canvas(&m_buffer);
    DrawUserLines(canvas);
}

void TChartControl::RestoreChartFromBuffer()
{
    ensureScreenSize();
    {
        QPainter painter(&m_screen);
        painter.drawImage(0, 0, m_buffer);
    }
    requestRepaint();
}

void TChartControl::showImage(const QImage &image)
{
    ensureScreenSize();
    {
        QPainter painter(&m_screen);
        painter.drawImage(0, 0, image);
    }
    requestRepaint();
}

void TChartControl::ensureScreenSize()
{
    // At least one pixel each way, because a QImage of size zero is null and cannot be painted on.
    // A new image stays black until something is copied in.
    const QSize wanted(std::max(1, width()), std::max(1, height()));
    if (m_screen.size() != wanted) {
        m_screen = QImage(wanted, QImage::Format_RGB32);
        m_screen.fill(Qt::black);
    }
}

void TChartControl::DrawUserLines(TChartCanvas &canvas)
{
    // Rebuilds the list that hit tests search. Objects of another symbol, or whose panel is not
    // shown, stay in m_objects but cannot be picked until a later call draws them again.
    m_visibleObjects.clear();
    const QString symbol = m_loader->Symbol();
    for (const auto &object : m_objects) {
        if (object->Name != symbol)
            continue;
        // A panel without series is not laid out: its geometry is stale.
        TMultiChartPanel *panel = PanelOf(*object);
        if (!panel || !panel->Visible)
            continue;
        object->Invalidate();
        canvas.Brush.Color = m_loader->BackgroundColor();
        canvas.Brush.Style = bsSolid;
        object->Draw(canvas, boundsOf(panel));
        m_visibleObjects.push_back(object.get());
    }
}

void TChartControl::DrawMessageBox(const QString &text)
{
    // Starts from the buffer, so a new message replaces an earlier one instead of overlapping it.
    // As the box is drawn on m_screen alone, the next restore removes it.
    RestoreChartFromBuffer();
    const TColor background = m_loader->BackgroundColor();
    TChartCanvas canvas(&m_screen);
    QFont font = TChartCanvas::MakeFont(QStringLiteral("Arial"), 12);
    font.setBold(true);
    canvas.Font = font;
    canvas.FontColor = background;
    canvas.Pen = {background, psSolid};
    // The box has the background's complement: white 0xFFFFFF gives black, 0x800000 gives
    // 0x7FFFFF. Text and frames use the background colour itself.
    canvas.Brush = {TColor(background ^ 0xFFFFFF), bsSolid};
    // The margins are 20 pixels on both sides and 10 above and below; the two frames at 2 and 4
    // pixels fit inside them.
    const int w = canvas.TextWidth(text) + 40;
    const int h = canvas.TextHeight(text) + 20;
    const int left = (width() - w) / 2;
    const int top = (height() - h) / 2;
    canvas.FillRect(left, top, left + w, top + h);
    canvas.Rectangle(left + 2, top + 2, left + w - 2, top + h - 2);
    canvas.Rectangle(left + 4, top + 4, left + w - 4, top + h - 4);
    canvas.TextOut(left + (w - canvas.TextWidth(text)) / 2, top + (h - canvas.TextHeight(text)) / 2, text);
    requestRepaint();
}

// ---------------------------------------------------------------------------
// Objects, panels and the mapping functions

TFuncPanelType TChartControl::panelTypeOf(const TMultiChartPanel *panel) const
{
    // Panel 0 is the main panel and has no function type. Panels from 1 up correspond to the
    // loader's function slots from 0 up, hence the -1.
    if (!panel || panel->Index == 0)
        return ftNone;
    return m_loader->FunctionPanelType(panel->Index - 1);
}

TMultiChartPanel *TChartControl::PanelOf(const TDrawingObject &object) const
{
    TStockChart &chart = m_loader->StockChart();
    if (object.PanelType == ftNone)
        return chart.GetPanel(0);
    // The reverse of panelTypeOf: a type found in slot 1 gives panel 2, and the first matching
    // slot wins. Null means no slot has the type at present, and DrawUserLines then skips the
    // object without deleting it.
    for (int i = 0; i < 3; ++i) {
        if (m_loader->FunctionPanelType(i) == object.PanelType)
            return chart.GetPanel(i + 1);
    }
    return nullptr;
}

TMultiChartPanel *TChartControl::panelAt(int x, int y) const
{
    return m_loader->StockChart().GetPanelAt(x, y);
}

TChartRect TChartControl::boundsOf(const TMultiChartPanel *panel)
{
    // One pixel in from the value area's edges, so that objects do not paint over its border.
    return {panel->ValueLeft + 1, panel->ValueTop + 1, panel->ValueRight - 1, panel->ValueBottom - 1};
}

TDrawingObject *TChartControl::userObjectAt(int x, int y, const std::function<bool(TDrawingObject *)> &ofClass)
{
    TMultiChartPanel *panel = panelAt(x, y);
    if (!panel)
        return nullptr;
    const TChartRect bounds = boundsOf(panel);
    // The list follows the order in m_objects, so where objects overlap the earliest added is
    // found first.
    for (TDrawingObject *object : m_visibleObjects) {
        if (ofClass(object) && object->CheckCollision(x, y, bounds))
            return object;
    }
    return nullptr;
}

double TChartControl::tickWidth() const
{
    return double(m_loader->StockChart().GetTickWidth());
}

TDrawingMapping TChartControl::mapping()
{
    // The functions capture this control, so an object holding them must not outlive it; the
    // destructor drops the objects for that reason.
    TDrawingMapping m;
    m.GetValueByX = [this](TDrawingObject *, int x, double &err) {
        TStockChart &chart = m_loader->StockChart();
        const double t = chart.GetTimeByX(x);
        err = 0;
        const int w = chart.GetTickWidth();
        // err keeps the distance from the bar as a fraction of the tick width. With ticks 8 wide
        // and the bar at x 100, pixel 103 gives 3 / 8 = 0.375. A width of zero leaves err at 0 and
        // avoids the division.
        if (w > 0)
            err = double(x - chart.GetXByTime(t)) / w;
        return t;
    };
    m.GetXByValue = [this](TDrawingObject *, double value, double err) {
        TStockChart &chart = m_loader->StockChart();
        int x = chart.GetXByTime(value);
        // Adds the fraction back at the current scale: 0.375 is 3 pixels at tick width 8 and 6
        // pixels at 16, so an end keeps its place between bars after a zoom.
        if (err != 0)
            x += ChartRound(chart.GetTickWidth() * err);
        return x;
    };
    m.GetValueByY = [this](TDrawingObject *sender, int y, double &err) {
        err = 0;
        // The panel is looked up at each call, since an object's type may sit in another slot by
        // then. With no sender or panel the result is 0.
        TMultiChartPanel *panel = sender ? PanelOf(*sender) : nullptr;
        return panel ? panel->GetValueByY(nullptr, y) : 0.0;
    };
    m.GetYByValue = [this](TDrawingObject *sender, double value, double) {
        TMultiChartPanel *panel = sender ? PanelOf(*sender) : nullptr;
        return panel ? panel->GetYByValue(nullptr, value) : 0;
    };
    return m;
}

QString TChartControl::GetUserLineData(const QString &symbol) const
{
    QStringList records;
    for (const auto &object : m_objects) {
        // An empty symbol selects the objects of all symbols.
        if (symbol.isEmpty() || object->Name == symbol)
            records << object->GetAsString();
    }
    return platform::ToCommaText(records);
}

void TChartControl::SetUserLineData(const QString &, const QString &data)
{
    // Replaces the whole list, whatever symbol the objects belong to. m_selectedLine and the
    // visible list point into m_objects and must be dropped before it is cleared. Nothing is
    // redrawn here: the new objects appear, and can be picked, after the next SaveChartToBuffer.
    m_newObject.reset();
    m_selectedLine = nullptr;
    m_visibleObjects.clear();
    m_objects.clear();
    TStockData *master = m_loader->StockChart().GetStockData();
    for (const QString &record : platform::FromCommaText(data)) {
        auto object = CreateDrawingObject(record, mapping(), [this] { return tickWidth(); });
        // A record that yields no object is skipped and the rest still load.
        if (!object)
            continue;
        if (auto *fibonacci = dynamic_cast<TFibonacci *>(object.get()))
            fibonacci->PriceData = master;
        m_objects.push_back(std::move(object));
    }
}

// ---------------------------------------------------------------------------
// Mouse

void TChartControl::MouseDown(Qt::MouseButton button, int x, int y)
{
    // In zoom mode a right click undoes the zoom by giving the loader the saved range again;
    // without a pending zoom it does nothing.
    if (button == Qt::RightButton && m_mode == imZoom && m_zoomPending) {
        m_loader->SetStartDate(m_savedStartDate);
        m_loader->SetEndDate(m_savedEndDate);
        Plot(true);
        m_zoomPending = false;
        return;
    }
    if (button != Qt::LeftButton)
        return;
    // The press point anchors the whole drag: later moves and the release measure from it and look
    // up the panel under it.
    m_downX = x;
    m_downY = y;

    if (IsDrawingMode(m_mode)) {
        m_newObject.reset();
        TMultiChartPanel *panel = panelAt(x, y);
        // A press outside the panels leaves m_newObject empty, which makes the following moves and
        // the release do nothing.
        if (!panel)
            return;
        const QString symbol = m_loader->Symbol();
        const TFuncPanelType type = panelTypeOf(panel);
        const TColor color = m_loader->DrawLineColor();
        switch (m_mode) {
        case imLineDrawing:
            m_newObject = std::make_unique<TUserLine>(symbol, type, color, ExtendedLength, mapping());
            break;
        case imFibonacci: {
            auto fibonacci = std::make_unique<TFibonacci>(symbol, type, color, mapping());
            fibonacci->PriceData = m_loader->StockChart().GetStockData();
            m_newObject = std::move(fibonacci);
            break;
        }
        case imGannAngles:
            m_newObject = std::make_unique<TGannAngles>(symbol, type, color, mapping());
            break;
        // Of the modes IsDrawingMode lets through, just imFibTimeZone is left for this branch.
        default:
            m_newObject =
                std::make_unique<TFibonacciTimeZones>(symbol, type, color, mapping(), [this] { return tickWidth(); });
            break;
        }
        m_newObject->Denominator = m_loader->Denominator();
    } else if (m_mode == imLineCopying) {
        m_newObject.reset();
        // The selected line stays owned by m_objects. The copy takes its symbol, panel type,
        // colour and extension; its position comes with the drag.
        m_selectedLine = GetUserObjectAt<TUserLine>(x, y);
        if (m_selectedLine) {
            m_newObject = std::make_unique<TUserLine>(m_selectedLine->Name, m_selectedLine->PanelType,
                                                      m_selectedLine->Color, m_selectedLine->Extended, mapping());
            m_newObject->Denominator = m_loader->Denominator();
        }
    }
}

void TChartControl::MouseMove(Qt::MouseButtons buttons, int x, int y)
{
    // Feedback drawn during a load would overwrite the loading message on m_screen.
    if (m_isLoading)
        return;
    const bool leftHeld = buttons.testFlag(Qt::LeftButton);
    switch (m_mode) {
    case imCross:
        drawCrossHair(x, y);
        break;
    case imLineDrawing:
    case imFibonacci:
    case imGannAngles:
    case imFibTimeZone: {
        // The panel is the one under the press, so dragging into another panel still draws within
        // the bounds of the first.
        TMultiChartPanel *panel = panelAt(m_downX, m_downY);
        if (!leftHeld || !m_newObject || !panel)
            break;
        QImage image = feedbackImage();
        TChartCanvas canvas(&image);
        canvas.Pen = {m_loader->DrawLineColor(), psSolid};
        canvas.Brush = {m_loader->BackgroundColor(), bsSolid};
        if (m_mode == imLineDrawing)
            TDrawingObject::DrawCrossMark(canvas, m_downX, m_downY, 5);
        m_newObject->SetPosition({m_downX, m_downY, x, y});
        m_newObject->Draw(canvas, boundsOf(panel));
        showImage(image);
        break;
    }
    case imLineCopying: {
        QImage image = feedbackImage();
        TChartCanvas canvas(&image);
        canvas.Brush = {m_loader->BackgroundColor(), bsSolid};
        // Before the press the line under the pointer is highlighted; during the drag the shifted
        // copy is. Other combinations, such as a drag that began beside a line, leave the screen
        // alone.
        if (!leftHeld && !m_selectedLine) {
            TUserLine *line = GetUserObjectAt<TUserLine>(x, y);
            if (line)
                line->Draw(canvas, boundsOf(panelAt(x, y)), HighlightColor);
        } else if (leftHeld && m_selectedLine && m_newObject) {
            TMultiChartPanel *panel = panelAt(m_downX, m_downY);
            if (!panel)
                break;
            // Both ends shift by the pointer's travel: pressed at (50, 40) and now at (60, 35),
            // the copy lies 10 pixels right of and 5 above the source.
            m_newObject->SetPosition(Moved(m_selectedLine->DrawnRect, x - m_downX, y - m_downY));
            m_newObject->Draw(canvas, boundsOf(panel), HighlightColor);
        } else {
            break;
        }
        showImage(image);
        break;
    }
    case imLineErasing: {
        QImage image = feedbackImage();
        TChartCanvas canvas(&image);
        canvas.Brush = {m_loader->BackgroundColor(), bsSolid};
        // A hit implies a panel under the pointer, because userObjectAt returns null without one,
        // so boundsOf gets a valid panel.
        if (TDrawingObject *object = GetUserObjectAt(x, y))
            object->Draw(canvas, boundsOf(panelAt(x, y)), HighlightColor);
        showImage(image);
        break;
    }
    case imZoom: {
        if (!leftHeld)
            break;
        QImage image = feedbackImage();
        TStockChart &chart = m_loader->StockChart();
        for (int i = 0; i < chart.GetPanelCount(); ++i) {
            const TMultiChartPanel *panel = chart.GetPanel(i);
            if (!panel->Visible)
                continue;
            // The same horizontal span is marked in the visible panels, kept 2 pixels inside each.
            // If the span lies wholly outside a panel, left is not below right and DrawFocusRect
            // draws nothing.
            DrawFocusRect(image, std::max(std::min(m_downX, x), panel->ValueLeft + 2), panel->ValueTop + 2,
                          std::min(std::max(m_downX, x), panel->ValueRight - 2), panel->ValueBottom - 2);
        }
        showImage(image);
        break;
    }
    case imNone:
        break;
    }
}

void TChartControl::MouseUp(Qt::MouseButton button, int x, int y)
{
    if (button != Qt::LeftButton)
        return;
    if (IsDrawingMode(m_mode)) {
        if (m_newObject && panelAt(m_downX, m_downY)) {
            // The release point is set and committed before ownership moves to m_objects. The save
            // then draws the object with the others and makes it available to hit tests.
            m_newObject->SetPosition({m_downX, m_downY, x, y});
            m_newObject->CommitPosition();
            m_objects.push_back(std::move(m_newObject));
            SaveChartToBuffer();
            RestoreChartFromBuffer();
        }
        // Also discards an object whose release was not accepted, so it cannot turn up in the next
        // drag.
        m_newObject.reset();
    } else if (m_mode == imLineCopying) {
        if (m_selectedLine && m_newObject && panelAt(m_downX, m_downY)) {
            // The position depends on the source line, so m_selectedLine is cleared after this and
            // not before.
            m_newObject->SetPosition(Moved(m_selectedLine->DrawnRect, x - m_downX, y - m_downY));
            m_newObject->CommitPosition();
            m_objects.push_back(std::move(m_newObject));
            m_selectedLine = nullptr;
            SaveChartToBuffer();
            RestoreChartFromBuffer();
        }
        m_newObject.reset();
        m_selectedLine = nullptr;
        setCursor(Qt::ArrowCursor);
    } else if (m_mode == imLineErasing) {
        if (TDrawingObject *object = GetUserObjectAt(x, y)) {
            // The raw pointer leaves the visible list first, since erasing the owner below
            // destroys the object.
            std::erase(m_visibleObjects, object);
            std::erase_if(m_objects, [object](const auto &o) { return o.get() == object; });
        }
        // Runs even when nothing was hit, so that the screen is rebuilt without the erasing
        // highlight.
        SaveChartToBuffer();
        RestoreChartFromBuffer();
    } else if (m_mode == imZoom) {
        zoomByDrag(x);
    }
}

void TChartControl::MouseLeaveHandler()
{
    // Removes a cross hair or highlight left on the screen by the last move.
    RestoreChartFromBuffer();
    if (OnChartMouseLeave)
        OnChartMouseLeave();
}

void TChartControl::drawCrossHair(int x, int y)
{
    TStockChart &chart = m_loader->StockChart();
    // The edges count as outside. There the legend is redrawn for x = -1 and the chart is shown
    // without a cross hair.
    if (!(x > chart.PlotLeft && x < chart.PlotRight && y > chart.PlotTop && y < chart.PlotBottom)) {
        chart.RedrawLegendAtX(-1);
        SaveChartToBuffer();
        RestoreChartFromBuffer();
        return;
    }
    chart.RedrawLegendAtX(x);
    // The legend is part of the chart image, so the buffer has to be rebuilt before the cross hair
    // is drawn on a picture of it.
    SaveChartToBuffer();
    QImage image = feedbackImage();
    TChartCanvas canvas(&image);
    const TColor lineColor = m_loader->DrawLineColor();
    canvas.Pen = {lineColor, psSolid};
    TMultiChartPanel *valuePanel = nullptr;
    for (int i = 0; i < chart.GetPanelCount(); ++i) {
        TMultiChartPanel *panel = chart.GetPanel(i);
        if (!panel->Visible)
            continue;
        canvas.Line(x, panel->ValueTop + 1, x, panel->ValueBottom - 1);
        // The vertical line crosses every visible panel, but the horizontal line and the value box
        // belong to the one containing y. Between panels there is none, and the vertical lines
        // appear alone.
        if (!valuePanel && y > panel->ValueTop && y < panel->ValueBottom)
            valuePanel = panel;
    }
    if (valuePanel) {
        canvas.Line(valuePanel->ValueLeft + 1, y, valuePanel->ValueRight - 1, y);

        const double time = chart.GetTimeByX(x);
        const QString xText = QStringLiteral("x = ") +
                              platform::FormatDateTime(chart.TickDensity == ttdHour ? QStringLiteral("hh:nn")
                                                                                    : QStringLiteral("yyyy-mm-dd"),
                                                       platform::DoubleToDateTime(time));
        const double value = valuePanel->GetValueByY(nullptr, y);
        const int denominator = m_loader->Denominator();
        QString yText;
        // Bond notation is for the main panel, and not with a denominator of 0 or -1. Other cases
        // use the data's number format, or two decimals when there is no data.
        if (valuePanel->Name == QLatin1String("MAIN") && denominator != 0 && denominator != -1) {
            yText = QStringLiteral("y = %1").arg(BondFormatPrice(value, denominator, true));
        } else {
            const TStockData *master = chart.GetStockData();
            yText = QStringLiteral("y = ") +
                    platform::FormatFloat(master ? master->DataFormat() : QStringLiteral("0.00"), value);
        }

        QFont font = TChartCanvas::MakeFont(QStringLiteral("Arial"), 8);
        font.setBold(true);
        canvas.Font = font;
        canvas.FontColor = platform::clWhite;
        canvas.Pen = {lineColor, psSolid};
        canvas.Brush = {ValueBoxColor, bsSolid};
        const int w = std::max(canvas.TextWidth(xText), canvas.TextWidth(yText));
        // The box flips to the left when it would pass the right edge. With width 400 and w 60, x
        // 300 gives 385, which fits, so left is 315; x 330 gives 415, so left is 250 and the box
        // ends 10 pixels before the pointer.
        const int left = x + 15 + 10 + w > width() ? x - 20 - w : x + 15;
        const int top = y + 10;
        canvas.Rectangle(left, top, left + 10 + w, top + 4 + canvas.TextHeight(yText) + canvas.TextHeight(xText));
        canvas.TextOut(left + 5, top + 2, yText);
        canvas.TextOut(left + 5, top + 16, xText);
    }
    showImage(image);
}

void TChartControl::zoomByDrag(int x)
{
    TStockChart &chart = m_loader->StockChart();
    const TMultiChartPanel *panel0 = chart.GetPanel(0);
    if (!panel0)
        return;
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp does
    // not allow.
    const int clamped = std::clamp(x, panel0->ValueLeft, std::max(panel0->ValueLeft, panel0->ValueRight));
    const double t1 = chart.GetTimeByX(clamped);
    const double t0 = chart.GetTimeByX(m_downX);
    // A zero time at either end makes the product 0 and stops the zoom; written as a negation, the
    // test also stops on NaN.
    if (!(t0 * t1 > 0))
        return;
    // Just the first of several zooms saves the range, so a right click returns to the view before
    // all of them and not to the previous step.
    if (!m_zoomPending) {
        m_savedStartDate = m_loader->StartDate();
        m_savedEndDate = m_loader->EndDate();
    }
    // Ordering the two times lets a drag from right to left work as well.
    m_loader->SetStartDate(std::min(t0, t1));
    m_loader->SetEndDate(std::max(t0, t1));
    // A zoom reaching the newest bar keeps the saved end, so live bars stay
    // in view.
    const TStockData *master = chart.GetStockData();
    if (master && m_loader->EndDate() == master->LastDate())
        m_loader->SetEndDate(m_savedEndDate);
    Plot(true);
    m_zoomPending = true;
}

// ---------------------------------------------------------------------------
// Wheel

bool TChartControl::MouseWheel(int wheelDelta)
{
    // False tells wheelEvent to pass the event on. The wheel acts in imNone alone, so it cannot
    // change the scale under a drag or a cross hair.
    if (m_mode != imNone || wheelDelta == 0)
        return false;
    const bool up = wheelDelta > 0;
    if (m_loader->IsTickChart()) {
        if (!m_loader->StockChart().GetStockData())
            return false;
        wheelTicks(up);
    } else if (up) {
        wheelZoomIn();
    } else {
        // wheelZoomOut reads the stock data without testing it, so this check has to come first.
        // Zooming in has its own path for missing data.
        if (!m_loader->StockChart().GetStockData())
            return false;
        wheelZoomOut();
    }
    return true;
}

void TChartControl::wheelTicks(bool up)
{
    TStockData *store = m_loader->StockChart().GetStockData();
    const int window = store->TickWindow();
    // The window moves in steps of 20 and stays above 50 and below 500: 71 shrinks to 51 but 70
    // stays, and 479 grows to 499 but 480 stays.
    if (up && window - 20 > 50)
        store->SetTickWindow(window - 20);
    else if (!up && window + 20 < 500)
        store->SetTickWindow(window + 20);
    Plot(true);
}

void TChartControl::wheelZoomIn()
{
    TStockChart &chart = m_loader->StockChart();
    // Marks a zoom as pending without saving the current dates, so the saved range stays as it was
    // and a right click in zoom mode can return to it.
    m_zoomPending = true;
    const double start = m_loader->StartDate();
    const double end = m_loader->EndDate();
    if (const TStockData *master = chart.GetStockData()) {
        // The end stays put and the start moves to the middle bar: a count of 100 makes index 100
        // / 2 + 1 = 51 the new start.
        const int n = master->IndexByDate(start, end, end);
        // A window without bars has no later half to keep; the window must
        // not open up to the whole history (date 0).
        const double later = master->DateByIndex(start, end, n / 2 + 1);
        if (later > 0)
            m_loader->SetStartDate(later);
    } else if (const TMultiChartPanel *panel0 = chart.GetPanel(0)) {
        // Without stock data the new start is the time halfway between the plot's two edges.
        m_loader->SetStartDate((chart.GetTimeByX(panel0->ValueLeft) + chart.GetTimeByX(panel0->ValueRight)) / 2);
    }
    Plot(true);
}

void TChartControl::wheelZoomOut()
{
    TStockChart &chart = m_loader->StockChart();
    const TStockData *master = chart.GetStockData();
    const TMultiChartPanel *panel0 = chart.GetPanel(0);
    if (!panel0)
        return;
    const int iL = master->SearchIndex(chart.GetTimeByX(panel0->ValueLeft));
    const int iR = master->SearchIndex(chart.GetTimeByX(panel0->ValueRight));
    // Moves the start back by the visible span, 2 * iL - iR = iL - (iR - iL): from 100 and 150 it
    // goes to 50. With equal indexes that would not move at all, so it steps back one bar.
    int index = (iL == iR && iL > 0) ? iL - 1 : 2 * iL - iR;
    // From 20 and 150 the formula gives -110, which becomes the first bar.
    index = std::max(index, 0);
    // The saved start is the limit, so the wheel cannot zoom out past the range that was recorded.
    m_loader->SetStartDate(std::max(master->DateByAbsIndex(index), m_savedStartDate));
    Plot(true);
}

// ---------------------------------------------------------------------------
// Loader events

void TChartControl::DataLoadStartHandler()
{
    if (OnDataLoadStart)
        OnDataLoadStart();
    DrawMessageBox(LoadingMessage());
    // From here until DataLoadCompleteHandler mouse moves are ignored, which keeps the message
    // intact.
    m_isLoading = true;
}

void TChartControl::DataLoadCompleteHandler()
{
    if (OnDataLoadCompleted)
        OnDataLoadCompleted();
    // This message stays until Plot restores the buffer over it, once the loader has finished
    // plotting.
    DrawMessageBox(ComputingMessage());
    m_isLoading = false;
}

void TChartControl::DataUpdateHandler()
{
    const double now = PlotvaneNowValue();
    // Whole milliseconds, so that a clock step of exactly the interval is
    // not taken for a little more or less.
    if (std::llround((now - m_lastPlotTime) * MillisecondsPerDay) > RealTimeDrawInterval) {
        Plot(true);
        // The time was read before plotting, so the interval runs from the start of the last plot
        // and not from its end.
        m_lastPlotTime = now;
    }
}

// ---------------------------------------------------------------------------
// Widget events

void TChartControl::requestRepaint()
{
    // A replot inside a paint is painted by that paint.
    if (!m_inPaint)
        update();
}

void TChartControl::paintEvent(QPaintEvent *)
{
    if (m_needsReplot) {
        // Cleared before plotting, so that a resize arriving during the plot sets it again and is
        // not lost.
        m_needsReplot = false;
        m_inPaint = true;
        Plot(false);
        m_inPaint = false;
    }
    // The painter opens after the replot, so it shows the finished m_screen.
    QPainter painter(this);
    painter.drawImage(0, 0, m_screen);
    // Ended before the callback, because Qt allows one active painter on a widget and the handler
    // may want its own.
    painter.end();
    if (OnChartPaint)
        OnChartPaint();
}

void TChartControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The replot waits for the next paint, so several resizes in a row cost one plot, done without
    // reloading.
    m_needsReplot = true;
}

void TChartControl::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    MouseDown(event->button(), p.x(), p.y());
}

void TChartControl::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    // Passes the set of buttons held, since a move event has no single button of its own as press
    // and release do.
    MouseMove(event->buttons(), p.x(), p.y());
}

void TChartControl::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    MouseUp(event->button(), p.x(), p.y());
}

void TChartControl::wheelEvent(QWheelEvent *event)
{
    // Just the sign of the vertical delta matters. A purely horizontal scroll gives 0, is refused
    // by MouseWheel and goes on to the parent widget.
    if (MouseWheel(event->angleDelta().y()))
        event->accept();
    else
        event->ignore();
}

void TChartControl::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    MouseLeaveHandler();
}
