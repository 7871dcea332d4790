// The shutter sound and its replaceable player.
#include "customui/shuttersound.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace {

ShutterSoundPlayer& currentPlayer()
{
    static ShutterSoundPlayer player;
    return player;
}

// One effect, loaded on first use and owned by the application object, so it goes before it.
void playResourceSound()
{
    static QPointer<QSoundEffect> effect;
    if (!effect) {
        effect = new QSoundEffect(QCoreApplication::instance());
        effect->setSource(QUrl(QStringLiteral("qrc:/root/root/photoSound.wav")));
    }
    effect->play();
}

} // namespace

void playShutterSound()
{
    const ShutterSoundPlayer& player = currentPlayer();
    if (player)
        player();
    else
        playResourceSound();
}

ShutterSoundPlayer setShutterSoundPlayer(ShutterSoundPlayer player)
{
    ShutterSoundPlayer previous = std::move(currentPlayer());
    currentPlayer() = std::move(player);
    return previous;
}
