#pragma once
// One dock guide: a borderless top-most window that paints one guide image
// and fades its opacity in 25 ms steps. It never takes the focus or the
// mouse, so the drag under it goes on. Where windows have no per-pixel
// transparency (no compositor: Xvfb, offscreen) its shape is the image's
// opaque pixels.
//
// Main thread only.
#include <QTimer>
#include <QWidget>

#include <cstdint>

class TImageListDIB;

class TDockIndicator : public QWidget
{
    Q_OBJECT
public:
    static constexpr int FadeInterval = 25;

    // The lists are the manipulator's (borrowed); index is the guide's.
    TDockIndicator(const TImageListDIB *images, const TImageListDIB *activeImages, int index);
    ~TDockIndicator() override;

    int Index() const { return m_index; }
    // Paint the highlighted image.
    void SetActive(bool active);
    bool Active() const { return m_active; }
    // The window's opacity, 0-255.
    std::uint8_t Alpha() const { return m_alpha; }

    // Fades the opacity to value within about time ms.
    void Fade(std::uint8_t value, std::uint16_t time);
    // Stops a fade and sets the opacity at once; shown unless 0.
    void MakeVisible(std::uint8_t alpha);
    void InternalShow(bool show);
    // One step of a running fade (the timer's tick).
    void FadeDelayTimer();
    bool Fading() const { return m_fadeTimer.isActive(); }
    int FadeCount() const { return m_fadeCount; }

    // Windows of this screen can be partly transparent.
    static bool TransparencyAvailable();

protected:
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void ApplyAlpha();

    const TImageListDIB *m_images;
    const TImageListDIB *m_activeImages;
    int m_index;
    bool m_active = false;
    std::uint8_t m_alpha = 255;
    QTimer m_fadeTimer;
    double m_fadeStep = 0;
    std::uint8_t m_fadeTarget = 0;
    int m_fadeCount = 0;
};
