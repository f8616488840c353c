// The animator: named integer parameters on a controller, and the clips they select.
//
// The controller (scene data from scenes/) maps (parameter, value) to a clip. The state is
// the parameter that most recently received a value other than 10 (10 means off) and still
// holds it; setting a parameter to such a value enters its state again. The state is
// resolved when the frame's animation is evaluated, so several parameters set in one step
// count as one change. Entering a state starts its clip from the beginning, cross-fading
// from the current pose; a one-shot clip holds its last pose. Clips move bones (descendant
// objects found by name), so trigger volumes riding on bones move with the pose, headless
// included.
//
// Evaluation runs every frame for every animated object, so the name work is done once:
// the first animator bound to a controller indexes it (bones, clips, parameters, the arc
// between each pair of keys) for every animator sharing it, and each animator finds its
// bone objects at its first evaluation, when the tree is complete. A frame after that is
// array walks and arithmetic, with no heap allocation. A controller is therefore filled
// before it is bound, and not changed afterwards.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"

namespace sd {

class SceneObject;

struct Keyframe {
    float time = 0.0f;
    Vec3 position{};
    Quat rotation{};

    // Keys are authored in Euler degrees (z, then x, then y) and kept as the rotation.
    static Keyframe euler(float time, Vec3 degrees, Vec3 position = {}) {
        return {time, position, Quat::euler(degrees)};
    }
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

struct ControllerIndex;

// Where a time falls in a track's keys: between keys a and b, eased u of the way.
struct KeySpan {
    std::uint32_t a = 0, b = 0;
    float u = 0.0f;
};

struct AnimatorController {
    std::string name;
    // Parameters and their values at start (10 = off).
    std::map<std::string, int> defaults;
    std::map<std::pair<std::string, int>, Clip> clips;
    // Played when no parameter holds a value other than 10.
    Clip rest;
    float blendSeconds = 0.15f;

private:
    friend class Animator;
    std::shared_ptr<const ControllerIndex> index() const;
    // Made on the first bind; a copy of the controller (to be edited) starts without it,
    // and so does one assigned over. The scenes' controllers are shared by every world, and
    // worlds on other threads may bind one first at the same moment: the lock is taken once
    // an animator, never a frame.
    struct IndexSlot {
        IndexSlot() = default;
        IndexSlot(const IndexSlot&) {}
        IndexSlot& operator=(const IndexSlot&) {
            std::lock_guard<std::mutex> lock(made);
            index.reset();
            return *this;
        }
        std::mutex made;
        std::shared_ptr<const ControllerIndex> index;
    };
    mutable IndexSlot index_;
};

class Animator {
public:
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    void setInteger(const std::string& name, int value);
    int getInteger(const std::string& name) const;

    // The state the last evaluation settled on: parameter and value, or empty for rest.
    const std::string& stateParameter() const;
    int stateValue() const { return stateValue_; }
    float stateTime() const { return stateTime_; }
    const AnimatorController& controller() const { return *controller_; }

    // Runs in the frame's animation phase.
    void evaluate(SceneObject& root, float dt);
    // From now on, poses only the bones that carry a trigger volume on or under them (a
    // world nobody draws: World::setPoseOnlyWhatTouches); the others keep their pose.
    void poseOnlyWhatTouches();

private:
    static constexpr int kNone = -1;
    static constexpr int kRestClip = 0;

    struct Parameter {
        std::string name;
        int value = kParameterOff;
        std::uint64_t order = 0;  // when it got its current non-10 value; 0 while off
        int indexed = kNone;      // its entry in the controller's index, if a clip uses it
    };
    struct Bone {
        SceneObject* object = nullptr;
        Vec3 restPosition;
        Quat restRotation;
        Vec3 fromPosition;  // the pose when the current state was entered
        Quat fromRotation;
    };

    int parameterIndex(const std::string& name) const;
    int clipIndex(int parameter, int value) const;
    void bind(SceneObject& root);
    void dropBonesThatTouchNothing();
    void enter(int clip);

    std::shared_ptr<const AnimatorController> controller_;
    std::shared_ptr<const ControllerIndex> index_;
    std::vector<Parameter> parameters_;
    std::vector<Bone> bones_;
    // This frame's spans and rotations of the clip, worked out once for all its tracks.
    std::vector<KeySpan> spans_;
    std::vector<Quat> rotations_;
    bool onlyTouching_ = false;
    std::uint64_t sequence_ = 0;
    int stateParam_ = kNone;
    int stateValue_ = kParameterOff;
    std::uint64_t stateSequence_ = 0;
    int stateClip_ = kRestClip;
    bool started_ = false;
    float stateTime_ = 0.0f;
    float blendTime_ = 0.0f;
};

}  // namespace sd
