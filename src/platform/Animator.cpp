#include "platform/Animator.h"

#include <cmath>
#include <set>

#include "platform/SceneObject.h"

namespace sd {

namespace {

struct Pose {
    Vec3 position;
    Quat rotation;
};

// Eases each segment so keyed motions start and stop softly.
float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

bool sampleTrack(const Track& track, float t, Pose& pose) {
    if (track.keys.empty()) return false;
    const Keyframe* a = &track.keys.front();
    const Keyframe* b = a;
    for (std::size_t i = 0; i < track.keys.size(); ++i) {
        if (track.keys[i].time <= t) a = &track.keys[i];
        if (track.keys[i].time >= t) {
            b = &track.keys[i];
            break;
        }
        b = &track.keys[i];
    }
    float u = 0.0f;
    if (b->time > a->time) u = smooth(clamp01((t - a->time) / (b->time - a->time)));
    if (track.animatesPosition) pose.position = lerp(a->position, b->position, u);
    if (track.animatesRotation) pose.rotation = slerp(Quat::euler(a->euler), Quat::euler(b->euler), u);
    return true;
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : controller_(std::move(controller)) {
    for (auto& [name, value] : controller_->defaults) setInteger(name, value);
}

void Animator::setInteger(const std::string& name, int value) {
    values_[name] = value;
    if (value != kParameterOff)
        setOrder_[name] = ++sequence_;
    else
        setOrder_.erase(name);
}

int Animator::getInteger(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? kParameterOff : it->second;
}

const Clip* Animator::clipFor(const std::string& param, int value) const {
    if (param.empty()) return &controller_->rest;
    auto it = controller_->clips.find({param, value});
    return it == controller_->clips.end() ? &controller_->rest : &it->second;
}

SceneObject* Animator::bone(SceneObject& root, const std::string& name) {
    auto it = bones_.find(name);
    if (it != bones_.end()) return it->second;
    SceneObject* b = root.name == name ? &root : root.findChild(name);
    bones_[name] = b;
    if (b) restPose_[name] = {b->localPosition, b->localRotation};
    return b;
}

void Animator::capturePose(SceneObject& root, const Clip* next) {
    (void)next;
    blendFrom_.clear();
    for (auto& [name, b] : bones_)
        if (b) blendFrom_[name] = {b->localPosition, b->localRotation};
    (void)root;
}

void Animator::evaluate(SceneObject& root, float dt) {
    if (!started_) {
        // Learn every bone the controller animates, in its rest pose as the scene placed it.
        auto learn = [&](const Clip& c) {
            for (const Track& t : c.tracks) bone(root, t.bone);
        };
        learn(controller_->rest);
        for (auto& [key, clip] : controller_->clips) learn(clip);
    }

    std::string param;
    unsigned long seq = 0;
    for (auto& [name, order] : setOrder_)
        if (order > seq) {
            seq = order;
            param = name;
        }
    int value = param.empty() ? kParameterOff : values_[param];

    if (!started_ || param != stateParam_ || seq != stateSequence_) {
        const Clip* next = clipFor(param, value);
        capturePose(root, next);
        blendTime_ = started_ ? 0.0f : controller_->blendSeconds;
        stateParam_ = param;
        stateValue_ = value;
        stateSequence_ = seq;
        stateTime_ = 0.0f;
        started_ = true;
    } else {
        stateTime_ += dt;
        blendTime_ += dt;
    }

    const Clip* clip = clipFor(stateParam_, stateValue_);
    float t = stateTime_;
    if (clip->loop && clip->duration > 0.0f)
        t = std::fmod(t, clip->duration);
    else if (t > clip->duration)
        t = clip->duration;

    float blend = controller_->blendSeconds > 0.0f ? clamp01(blendTime_ / controller_->blendSeconds) : 1.0f;
    std::set<std::string> keyed;
    for (const Track& track : clip->tracks) {
        SceneObject* b = bone(root, track.bone);
        if (!b) continue;
        Pose pose{restPose_[track.bone].position, restPose_[track.bone].rotation};
        if (!sampleTrack(track, t, pose)) continue;
        keyed.insert(track.bone);
        auto from = blendFrom_.find(track.bone);
        if (blend < 1.0f && from != blendFrom_.end()) {
            pose.position = lerp(from->second.position, pose.position, blend);
            pose.rotation = slerp(from->second.rotation, pose.rotation, blend);
        }
        b->localPosition = pose.position;
        b->localRotation = pose.rotation;
    }
    // Bones this clip leaves alone ease back to their rest pose.
    for (auto& [name, b] : bones_) {
        if (!b || keyed.count(name)) continue;
        const BonePose& rest = restPose_[name];
        auto from = blendFrom_.find(name);
        if (blend < 1.0f && from != blendFrom_.end()) {
            b->localPosition = lerp(from->second.position, rest.position, blend);
            b->localRotation = slerp(from->second.rotation, rest.rotation, blend);
        } else {
            b->localPosition = rest.position;
            b->localRotation = rest.rotation;
        }
    }
}

}  // namespace sd
