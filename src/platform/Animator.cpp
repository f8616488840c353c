#include "platform/Animator.h"

#include <cmath>
#include <string_view>
#include <unordered_map>

#include "platform/SceneObject.h"

namespace sd {

namespace {

// Eases each segment so keyed motions start and stop softly.
float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// The pose of a track at time t, over the bone's rest pose for what it does not animate.
void sampleTrack(const Track& track, float t, Vec3& position, Quat& rotation) {
    const Keyframe* a = &track.keys.front();
    const Keyframe* b = a;
    for (const Keyframe& k : track.keys) {
        if (k.time <= t) a = &k;
        b = &k;
        if (k.time >= t) break;
    }
    float u = 0.0f;
    if (b->time > a->time) u = smooth(clamp01((t - a->time) / (b->time - a->time)));
    if (track.animatesPosition) position = lerp(a->position, b->position, u);
    if (track.animatesRotation) rotation = slerp(a->rotation, b->rotation, u);
}

const std::string kNoParameter;

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : controller_(std::move(controller)) {
    const AnimatorController& c = *controller_;
    std::unordered_map<std::string_view, std::uint32_t> boneIndex;
    auto bindClip = [&](const Clip& clip) {
        clips_.push_back({&clip, static_cast<std::uint32_t>(trackBones_.size())});
        for (const Track& track : clip.tracks) {
            auto [it, added] = boneIndex.try_emplace(track.bone, static_cast<std::uint32_t>(boneNames_.size()));
            if (added) boneNames_.push_back(&track.bone);
            trackBones_.push_back(it->second);
        }
    };
    clips_.reserve(c.clips.size() + 1);
    bindClip(c.rest);
    for (auto& [key, clip] : c.clips) {
        int p = parameterIndex(key.first);
        if (p == kNone) {
            parameters_.push_back({key.first, kParameterOff, 0, {}});
            p = static_cast<int>(parameters_.size()) - 1;
        }
        parameters_[static_cast<std::size_t>(p)].clips.emplace_back(key.second, static_cast<int>(clips_.size()));
        bindClip(clip);
    }
    bones_.resize(boneNames_.size());
    for (auto& [name, value] : c.defaults) setInteger(name, value);
}

int Animator::parameterIndex(const std::string& name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return kNone;
}

void Animator::setInteger(const std::string& name, int value) {
    int i = parameterIndex(name);
    if (i == kNone) {
        // Not one the controller knows: it still holds a value, and a state without a clip.
        parameters_.push_back({name, kParameterOff, 0, {}});
        i = static_cast<int>(parameters_.size()) - 1;
    }
    Parameter& p = parameters_[static_cast<std::size_t>(i)];
    p.value = value;
    p.order = value != kParameterOff ? ++sequence_ : 0;
}

int Animator::getInteger(const std::string& name) const {
    int i = parameterIndex(name);
    return i == kNone ? kParameterOff : parameters_[static_cast<std::size_t>(i)].value;
}

const std::string& Animator::stateParameter() const {
    return stateParam_ == kNone ? kNoParameter : parameters_[static_cast<std::size_t>(stateParam_)].name;
}

int Animator::clipIndex(int parameter, int value) const {
    if (parameter == kNone) return kRestClip;
    for (auto [v, clip] : parameters_[static_cast<std::size_t>(parameter)].clips)
        if (v == value) return clip;
    return kRestClip;
}

void Animator::bind(SceneObject& root) {
    // Every bone the controller animates, in its rest pose as the scene placed it.
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const std::string& name = *boneNames_[i];
        Bone& b = bones_[i];
        b.object = root.name == name ? &root : root.findChild(name);
        if (!b.object) continue;
        b.restPosition = b.object->localPosition;
        b.restRotation = b.object->localRotation;
    }
}

void Animator::enter(int clip) {
    stateClip_ = clip;
    for (Bone& b : bones_) {
        b.keyed = false;
        if (!b.object) continue;
        b.fromPosition = b.object->localPosition;
        b.fromRotation = b.object->localRotation;
    }
    const BoundClip& bound = clips_[static_cast<std::size_t>(clip)];
    const std::vector<Track>& tracks = bound.clip->tracks;
    for (std::size_t i = 0; i < tracks.size(); ++i)
        if (!tracks[i].keys.empty()) bones_[trackBones_[bound.firstTrack + i]].keyed = true;
}

void Animator::evaluate(SceneObject& root, float dt) {
    if (!started_) bind(root);

    int param = kNone;
    std::uint64_t seq = 0;
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].order > seq) {
            seq = parameters_[i].order;
            param = static_cast<int>(i);
        }

    if (!started_ || param != stateParam_ || seq != stateSequence_) {
        stateValue_ = param == kNone ? kParameterOff : parameters_[static_cast<std::size_t>(param)].value;
        enter(clipIndex(param, stateValue_));
        blendTime_ = started_ ? 0.0f : controller_->blendSeconds;
        stateParam_ = param;
        stateSequence_ = seq;
        stateTime_ = 0.0f;
        started_ = true;
    } else {
        stateTime_ += dt;
        blendTime_ += dt;
    }

    const BoundClip& bound = clips_[static_cast<std::size_t>(stateClip_)];
    const Clip& clip = *bound.clip;
    float t = stateTime_;
    if (clip.loop && clip.duration > 0.0f)
        t = std::fmod(t, clip.duration);
    else if (t > clip.duration)
        t = clip.duration;

    const float blendSeconds = controller_->blendSeconds;
    const float blend = blendSeconds > 0.0f ? clamp01(blendTime_ / blendSeconds) : 1.0f;
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        const Track& track = clip.tracks[i];
        Bone& b = bones_[trackBones_[bound.firstTrack + i]];
        if (!b.object || track.keys.empty()) continue;
        Vec3 position = b.restPosition;
        Quat rotation = b.restRotation;
        sampleTrack(track, t, position, rotation);
        if (blend < 1.0f) {
            position = lerp(b.fromPosition, position, blend);
            rotation = slerp(b.fromRotation, rotation, blend);
        }
        b.object->localPosition = position;
        b.object->localRotation = rotation;
    }
    // Bones this clip leaves alone ease back to their rest pose.
    for (Bone& b : bones_) {
        if (!b.object || b.keyed) continue;
        if (blend < 1.0f) {
            b.object->localPosition = lerp(b.fromPosition, b.restPosition, blend);
            b.object->localRotation = slerp(b.fromRotation, b.restRotation, blend);
        } else {
            b.object->localPosition = b.restPosition;
            b.object->localRotation = b.restRotation;
        }
    }
}

}  // namespace sd
