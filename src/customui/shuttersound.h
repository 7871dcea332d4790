// The shutter sound: the compiled-in click played when a picture is taken, behind a replaceable
// player so that tests can count the plays without an audio device.
#ifndef SHUTTERSOUND_H
#define SHUTTERSOUND_H

#include <functional>

using ShutterSoundPlayer = std::function<void()>;

// Plays the sound once through the current player (by default ":/root/root/photoSound.wav"
// through Qt Multimedia). Does not look at the sound setting: the caller decides. GUI thread.
void playShutterSound();

// Replaces the player and returns the one before; an empty player restores the default.
ShutterSoundPlayer setShutterSoundPlayer(ShutterSoundPlayer player);

#endif // SHUTTERSOUND_H
