#pragma once
// The four pictures custom-drawn button sections show (images, not pixmaps,
// so that they may outlive the application object). One instance for the
// process, made on first use and kept until the program ends.
#include "knobed/KnobTypes.h"

#include <QImage>
#include <array>

class TTolvPlug
{
public:
    static TTolvPlug &GetInstanse();
    // None for oiNull.
    const QImage *GetImage(TTolvPlugImageType type) const;

private:
    TTolvPlug();
    std::array<QImage, 4> m_images;    // Cancel, Active, Inactive, Adjust
};
