/*
 * Forwards each call to the audio output of the owner's world, keeping no playback state here.
 */
#include "engine/Audio.h"

#include "engine/SceneObject.h"
#include "engine/World.h"

namespace sd {

void AudioSource::play() { owner_->world().audio().play(*this); }
void AudioSource::stop() { owner_->world().audio().stop(*this); }
bool AudioSource::isPlaying() const { return owner_->world().audio().isPlaying(*this); }

}  // namespace sd
