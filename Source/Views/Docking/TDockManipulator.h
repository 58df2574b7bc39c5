#pragma once
// The dock guides of one drag: four at the edges of the desktop, the fill
// guide in the middle of an empty centre, and the diamond of five around
// the docked window under the pointer. It places the ten guide windows,
// tells which guide lies under a screen point and highlights the hot one.
// It lives for one drag; its guide windows go with it.
//
// Guide indices, and where a drop on them docks the window:
//   0 left edge, 1 top edge, 2 right edge, 3 bottom edge, 4 the empty
//   centre, 5 left of, 6 above, 7 right of, 8 below the target window,
//   9 into the target's tab group; 10 is no guide.
//
// While the Control key is held no guide is made, moved or shown.
//
// Main thread only.
#include "Source/Views/Docking/TImageListDIB.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <array>
#include <cstdint>
#include <memory>

class QDockWidget;
class TDockIndicator;
class TRv7DockDesktop;

class TDockManipulator : public QObject
{
    Q_OBJECT
public:
    static constexpr int GuideCount = 10;
    static constexpr std::uint8_t NoGuide = 10;
    // Where a guide that is not shown lies.
    static const QRect OffScreen;

    // dragged: the window being dragged (not owned). hostRect: the bounds of
    // the main window; hostOrigin: the screen position of its client
    // origin. The desktop tells which areas hold windows and where the
    // centre lies; its main window's resizes keep hostRect up to date.
    TDockManipulator(QWidget *dragged, const QRect &hostRect, QPoint hostOrigin, TRv7DockDesktop *desktop);
    ~TDockManipulator() override;

    std::uint8_t FindDockStyle(QPoint screenPoint) const;
    void SetActiveStyle(std::uint8_t index);
    std::uint8_t ActiveStyle() const { return m_activeStyle; }
    // The docked window (a dock widget) or the centre panel under the
    // pointer; container: the panel that holds it.
    void SetTargetControl(QWidget *control);
    QWidget *TargetControl() const { return m_targetControl.data(); }
    QWidget *TargetContainer = nullptr;
    void RefreshDockIndicators();
    QRect GetDockRect(int index) const;
    bool StyleEnabled(int index) const;
    void Show(std::uint8_t alpha);
    void Hide();
    void OnHostResize(const QRect &bounds) { HostRect = bounds; }

    // The guide window of an index; nullptr before it is made.
    TDockIndicator *Indicator(int index) const;
    static bool ControlDown();

    QRect HostRect;
    QPoint HostOrigin;
    // The centre panel in host client coordinates.
    QRect CentreRect;
    QRect TargetRect;
    QPoint TargetOrigin;
    bool EmptyTarget = true;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_dragged;
    TRv7DockDesktop *m_desktop;
    TImageListDIB m_images;
    TImageListDIB m_activeImages;
    std::array<std::unique_ptr<TDockIndicator>, GuideCount> m_indicators;
    std::uint8_t m_activeStyle = NoGuide;
    QPointer<QWidget> m_targetControl;
    QPointer<QWidget> m_host;
};
