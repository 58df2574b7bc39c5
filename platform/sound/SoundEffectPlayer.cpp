// The real player behind the sound seam. Each call gets an effect of its
// own, so that sounds may overlap; the effect frees itself once it has
// played or failed. The effects belong to the application object, so none
// outlives it.
#include "platform/SoundSeam.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace platform {

namespace {

bool PlayWithSoundEffect(const QString &path)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || !QFileInfo(path).isFile())
        return false;
    auto *effect = new QSoundEffect(app);
    QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
        if (effect->status() == QSoundEffect::Error)
            effect->deleteLater();
    });
    QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect] {
        if (!effect->isPlaying() && effect->status() != QSoundEffect::Loading)
            effect->deleteLater();
    });
    effect->setSource(QUrl::fromLocalFile(path));
    // Loading goes on in the background; the effect plays once it is loaded.
    effect->play();
    return true;
}

[[maybe_unused]] const bool g_installed = [] {
    SetSoundPresenter(&PlayWithSoundEffect);
    return true;
}();

} // namespace

} // namespace platform
