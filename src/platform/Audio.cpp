/*
 * Holds no playback state: each call goes through the owner's world to that world's audio.
 */
#include "platform/Audio.h"

#include "platform/SceneObject.h"
#include "platform/World.h"

namespace sd {

void AudioSource::play() { owner_->world().audio().play(*this); }
void AudioSource::stop() { owner_->world().audio().stop(*this); }
bool AudioSource::isPlaying() const { return owner_->world().audio().isPlaying(*this); }

}  // namespace sd
