// The animator: named integer parameters on a controller, and the clips they select.
//
// The controller (scene data from content/) maps (parameter, value) to a clip. The state is
// the parameter that most recently received a value other than 10 (10 means off) and still
// holds it; setting a parameter to such a value enters its state again. The state is
// resolved when the frame's animation is evaluated, so several parameters set in one step
// count as one change. Entering a state starts its clip from the beginning, cross-fading
// from the current pose; a one-shot clip holds its last pose. Clips move bones (descendant
// objects found by name), so trigger volumes riding on bones move with the pose, headless
// included.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Math.h"

namespace sd {

class SceneObject;

struct Keyframe {
    float time = 0.0f;
    Vec3 position{};
    Vec3 euler{};  // degrees, z then x then y
};

struct Track {
    std::string bone;
    bool animatesPosition = false;
    bool animatesRotation = true;
    std::vector<Keyframe> keys;  // sorted by time
};

struct Clip {
    std::string name;
    float duration = 1.0f;
    bool loop = false;
    std::vector<Track> tracks;
};

constexpr int kParameterOff = 10;

struct AnimatorController {
    std::string name;
    // Parameters and their values at start (10 = off).
    std::map<std::string, int> defaults;
    std::map<std::pair<std::string, int>, Clip> clips;
    // Played when no parameter holds a value other than 10.
    Clip rest;
    float blendSeconds = 0.15f;
};

class Animator {
public:
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    void setInteger(const std::string& name, int value);
    int getInteger(const std::string& name) const;

    // The state the last evaluation settled on: parameter and value, or empty for rest.
    const std::string& stateParameter() const { return stateParam_; }
    int stateValue() const { return stateValue_; }
    float stateTime() const { return stateTime_; }
    const AnimatorController& controller() const { return *controller_; }

    // Runs in the frame's animation phase.
    void evaluate(SceneObject& root, float dt);

private:
    struct BonePose {
        Vec3 position;
        Quat rotation;
    };
    const Clip* clipFor(const std::string& param, int value) const;
    void capturePose(SceneObject& root, const Clip* next);
    SceneObject* bone(SceneObject& root, const std::string& name);

    std::shared_ptr<const AnimatorController> controller_;
    std::map<std::string, int> values_;
    std::map<std::string, unsigned long> setOrder_;  // when each got its current non-10 value
    unsigned long sequence_ = 0;
    std::string stateParam_;
    int stateValue_ = kParameterOff;
    unsigned long stateSequence_ = 0;
    bool started_ = false;
    float stateTime_ = 0.0f;
    float blendTime_ = 0.0f;
    std::map<std::string, BonePose> blendFrom_;
    std::map<std::string, SceneObject*> bones_;
    std::map<std::string, BonePose> restPose_;
};

}  // namespace sd
