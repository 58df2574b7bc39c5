#pragma once
// The on-screen chart. It owns the chart loader, shows the loader's stock
// chart through a back buffer that also carries the user's drawing objects,
// and turns mouse input into the chart's tools: cross-hair with a value box,
// drawing of trend lines, Fibonacci retracements, Gann fans and Fibonacci
// time zones, copying and erasing objects, zooming by dragging (right click
// undoes) and with the wheel. Live updates replot at most once per redraw
// interval. Main thread only.
#include "tolvPlotvane/TChartCanvas.h"
#include "tolvPlotvane/TChartLoaderInterface.h"
#include "tolvPlotvane/TDrawingObject.h"

#include <QCursor>
#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class TChartLoader;
class TMultiChartPanel;

enum TInteractionMode {
    imNone,
    imCross,
    imLineDrawing,
    imLineCopying,
    imFibonacci,
    imGannAngles,
    imLineErasing,
    imFibTimeZone,
    imZoom
};

class TChartControl : public QWidget
{
public:
    // The messages shown over the chart, in the package's language.
    static QString LoadingMessage();
    static QString ComputingMessage();
    static QString RecordNotFoundMessage();
    // The history address the loader starts with; the chart frame sets the
    // real one.
    static QString DefaultDataURL();

    // With its own chart loader (a TChartControlLoader).
    explicit TChartControl(QWidget *parent = nullptr);
    // The control owns the loader.
    explicit TChartControl(std::unique_ptr<TChartLoaderInterface> loader, QWidget *parent = nullptr);
    ~TChartControl() override;

    TChartLoaderInterface &Loader() const { return *m_loader; }
    // The chart loader the frame configures; null when the control was given
    // another kind of loader.
    TChartLoader *ChartLoader() const;
    TInteractionMode InteractionMode() const { return m_mode; }
    void SetInteractionMode(TInteractionMode mode);
    // The cursor each mode shows.
    static QCursor CursorFor(TInteractionMode mode);

    // New trend lines run across the whole value area.
    bool ExtendedLength = true;
    // Live updates replot only when more than this many milliseconds have
    // passed since the last live replot.
    int RealTimeDrawInterval = 0;

    bool IsLoading() const { return m_isLoading; }
    bool RecordNotFound() const { return m_recordNotFound; }
    bool ZoomPending() const { return m_zoomPending; }
    double SavedStartDate() const { return m_savedStartDate; }
    double SavedEndDate() const { return m_savedEndDate; }
    double LastPlotTime() const { return m_lastPlotTime; }

    // The last plotted chart with the drawing objects on it.
    const QImage &Buffer() const { return m_buffer; }
    // What the control shows: the buffer with any feedback drawn over it.
    const QImage &Screen() const { return m_screen; }

    // Every object in creation order (owned), and those drawn into the
    // buffer at its last save, in drawing order (borrowed).
    const std::vector<std::unique_ptr<TDrawingObject>> &Objects() const { return m_objects; }
    const std::vector<TDrawingObject *> &VisibleObjects() const { return m_visibleObjects; }

    std::function<void()> OnDataLoadStart;
    std::function<void()> OnDataLoadCompleted;
    std::function<void()> OnChartMouseLeave;
    std::function<void()> OnChartPaint;

    // Remembers the loader's period (the zoom undo returns to it), then
    // reloads and plots.
    void Plot();
    void Plot(bool reload);
    void ForcePlot() { Plot(); }
    void SaveChartToBuffer();
    void RestoreChartFromBuffer();
    void Refresh() { RestoreChartFromBuffer(); }
    void DrawUserLines(TChartCanvas &canvas);
    void DrawMessageBox(const QString &text);

    // The panel an object belongs on while this chart is shown; null when no
    // panel shows its indicator type.
    TMultiChartPanel *PanelOf(const TDrawingObject &object) const;
    // The first drawn object of type T (or any type for TDrawingObject)
    // hit at (x, y); null for none.
    template <class T = TDrawingObject> T *GetUserObjectAt(int x, int y)
    {
        return dynamic_cast<T *>(userObjectAt(x, y, [](TDrawingObject *o) { return dynamic_cast<T *>(o); }));
    }

    // The "#" records of the symbol's objects (of every object for an empty
    // symbol), in creation order, as comma text.
    QString GetUserLineData(const QString &symbol) const;
    // Replaces every object by those of the records; each keeps the symbol
    // of its record, unknown records are skipped.
    void SetUserLineData(const QString &symbol, const QString &data);

    // The mouse, in the chart's own terms (the widget's events call these).
    void MouseDown(Qt::MouseButton button, int x, int y);
    void MouseMove(Qt::MouseButtons buttons, int x, int y);
    void MouseUp(Qt::MouseButton button, int x, int y);
    // True when the wheel acted.
    bool MouseWheel(int wheelDelta);
    void MouseLeaveHandler();

    // The loader's events.
    void DataLoadStartHandler();
    void DataLoadCompleteHandler();
    void DataNotFoundHandler() { m_recordNotFound = true; }
    void DataUpdateHandler();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    TDrawingMapping mapping();
    double tickWidth() const;
    TFuncPanelType panelTypeOf(const TMultiChartPanel *panel) const;
    TMultiChartPanel *panelAt(int x, int y) const;
    static TChartRect boundsOf(const TMultiChartPanel *panel);
    TDrawingObject *userObjectAt(int x, int y, const std::function<bool(TDrawingObject *)> &ofClass);
    // A copy of the buffer to draw feedback on, and showing it.
    QImage feedbackImage() const { return m_buffer.copy(); }
    void showImage(const QImage &image);
    void requestRepaint();
    void ensureScreenSize();
    void drawCrossHair(int x, int y);
    void zoomByDrag(int x);
    void wheelTicks(bool up);
    void wheelZoomIn();
    void wheelZoomOut();

    std::unique_ptr<TChartLoaderInterface> m_loader;
    TInteractionMode m_mode = imNone;
    QImage m_buffer;
    QImage m_screen;
    bool m_isLoading = false;
    bool m_recordNotFound = false;
    int m_downX = 0;
    int m_downY = 0;
    double m_savedStartDate = 0;
    double m_savedEndDate = 0;
    bool m_zoomPending = false;
    bool m_needsReplot = false;
    bool m_inPaint = false;
    double m_lastPlotTime = 0;
    std::vector<std::unique_ptr<TDrawingObject>> m_objects;
    std::vector<TDrawingObject *> m_visibleObjects;
    TUserLine *m_selectedLine = nullptr;
    std::unique_ptr<TDrawingObject> m_newObject;
};
