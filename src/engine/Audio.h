// An audio source on a scene object: plays its clip from the start, or stops it. The
// host's AudioOut makes the sound (or records it, headless).
#pragma once

#include <string>

namespace sd {

class SceneObject;

class AudioSource {
public:
    AudioSource(SceneObject& owner, std::string clipName) : clip(std::move(clipName)), owner_(&owner) {}

    void play();  // restarts when already playing
    void stop();
    bool isPlaying() const;
    SceneObject& object() const { return *owner_; }

    std::string clip;
    bool loop = false;
    float volume = 1.0f;

private:
    SceneObject* owner_;
};

}  // namespace sd
