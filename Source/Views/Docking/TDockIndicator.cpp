#include "Source/Views/Docking/TDockIndicator.h"

#include "Source/Views/Docking/TImageListDIB.h"

#include <QGuiApplication>
#include <QPainter>

#include <cmath>

TDockIndicator::TDockIndicator(const TImageListDIB *images, const TImageListDIB *activeImages, int index)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
                           | Qt::WindowTransparentForInput | Qt::NoDropShadowWindowHint)
    , m_images(images)
    , m_activeImages(activeImages)
    , m_index(index)
{
    setObjectName(QStringLiteral("DockIndicator%1").arg(index));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    m_fadeTimer.setInterval(FadeInterval);
    connect(&m_fadeTimer, &QTimer::timeout, this, &TDockIndicator::FadeDelayTimer);
    if (TransparencyAvailable()) {
        setAttribute(Qt::WA_TranslucentBackground);
    } else if (m_images) {
        // No per-pixel transparency: the window is cut to the image.
        setMask(m_images->CreateRegionFromItem(index));
    }
}

TDockIndicator::~TDockIndicator() = default;

bool TDockIndicator::TransparencyAvailable()
{
    // A Wayland compositor always blends windows. On X a compositing
    // manager may or may not run, and the program cannot tell without
    // talking to the server itself: the guides are cut to shape there,
    // which looks right either way.
    return QGuiApplication::platformName() == QLatin1String("wayland");
}

void TDockIndicator::SetActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    update();
}

void TDockIndicator::ApplyAlpha()
{
    if (TransparencyAvailable())
        setWindowOpacity(m_alpha / 255.0);
}

void TDockIndicator::Fade(std::uint8_t value, std::uint16_t time)
{
    m_fadeTimer.stop();
    if (time < FadeInterval)
        time = FadeInterval;
    if (value == m_alpha) {
        InternalShow(value > 0);
        return;
    }
    m_fadeCount = time / FadeInterval - 1;
    m_fadeStep = (double(m_alpha) - double(value)) * FadeInterval / time;
    m_fadeTarget = value;
    m_fadeTimer.start();
    InternalShow(true);
}

void TDockIndicator::FadeDelayTimer()
{
    // Halves round to even (lrint under the default rounding mode).
    const long step = std::lrint(m_fadeCount * m_fadeStep);
    m_alpha = std::uint8_t(((step + m_fadeTarget) % 256 + 256) % 256);
    ApplyAlpha();
    --m_fadeCount;
    if (m_fadeCount < 0) {
        m_fadeTimer.stop();
        if (m_alpha == 0)
            InternalShow(false);
    }
}

void TDockIndicator::MakeVisible(std::uint8_t alpha)
{
    m_fadeTimer.stop();
    m_alpha = alpha;
    ApplyAlpha();
    InternalShow(alpha != 0);
}

void TDockIndicator::InternalShow(bool show)
{
    update();
    if (show) {
        if (!isVisible())
            QWidget::show();
        raise();
    } else {
        hide();
    }
}

void TDockIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const TImageListDIB *list = m_active ? m_activeImages : m_images;
    if (list)
        list->Draw(painter, QPoint(0, 0), m_index);
}

void TDockIndicator::hideEvent(QHideEvent *event)
{
    m_fadeTimer.stop();
    QWidget::hideEvent(event);
}
