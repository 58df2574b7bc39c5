#pragma once
// Where the open views sit on the screen, as the view registry needs it to
// cycle through a group of views and to bring a view forward. The hosting
// windows and the docking desktop know it; the registry reads it through
// this interface, installed on it by whoever builds the windows.
#include <QRect>

#include <optional>

class TFrameRv7Base;

class TRv7FrameGeometry
{
public:
    virtual ~TRv7FrameGeometry() = default;

    // The rectangle of the view's hosting window on the screen; none when it
    // cannot be read (no window, window not yet placed).
    virtual std::optional<QRect> WindowRect(const TFrameRv7Base *frame) const = 0;
    // When the view's window is a page of a tabbed dock host: that host's
    // identity and the page index; nullptr otherwise.
    virtual const void *TabHost(const TFrameRv7Base *frame, int *pageIndex) const = 0;
    // The view sits in a hosting window.
    virtual bool IsHosted(const TFrameRv7Base *frame) const = 0;
    // Brings the view's hosting window forward and gives it the focus.
    virtual void ActivateHost(TFrameRv7Base *frame) = 0;
};
