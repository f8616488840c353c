#include "engine/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "engine/SceneObject.h"

namespace sd {

// The controller by index: what every animator bound to it reads each frame, clip by
// clip as flat lists. Tracks of a clip with the same key times fall between the same keys
// at every time, and those with the same rotations too sample the same rotation: each such
// span and rotation is worked out once a frame (a crowd clip moves many figures a few
// ways). Keys are read where the controller keeps them.
struct ControllerIndex {
    struct Span {  // a distinct sequence of key times
        const Keyframe* keys;
        std::uint32_t count;
    };
    struct Sample {  // a distinct sequence of key rotations, over one span
        const Keyframe* keys;
        std::uint32_t span;
        std::uint32_t firstArc;  // into arcs: the arc from key i to key i + 1
    };
    static constexpr std::uint32_t kNoSample = ~std::uint32_t{0};
    struct Step {  // a track with keys, in the clip's order
        std::uint32_t bone;
        std::uint32_t span;
        std::uint32_t sample;     // kNoSample: the bone's rest rotation
        const Keyframe* moves;    // keys whose positions it takes, or null: the rest place
    };
    struct ClipEntry {
        const Clip* clip;
        std::uint32_t firstSpan, spanCount;
        std::uint32_t firstSample, sampleCount;
        std::uint32_t firstStep, stepCount;
        std::uint32_t firstIdle, idleCount;  // bones the clip does not key
    };
    struct ParameterEntry {
        std::string name;
        std::vector<std::pair<int, int>> clips;  // (value, clip)
    };
    std::vector<const std::string*> bones;  // names, in the controller's tracks
    std::unordered_map<std::string_view, std::uint32_t> boneByName;
    std::vector<ClipEntry> clips;           // the rest clip first
    std::vector<Span> spans;
    std::vector<Sample> samples;
    std::vector<Step> steps;
    std::vector<std::uint32_t> idle;
    std::vector<SlerpArc> arcs;
    std::vector<ParameterEntry> parameters;
    std::uint32_t mostSpans = 0, mostSamples = 0;  // in any one clip

    explicit ControllerIndex(const AnimatorController& c);
};

namespace {

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool sameTimes(const Track& a, const Track& b) {
    if (a.keys.size() != b.keys.size()) return false;
    for (std::size_t k = 0; k < a.keys.size(); ++k)
        if (!sameBits(a.keys[k].time, b.keys[k].time)) return false;
    return true;
}

bool sameRotations(const Track& a, const Track& b) {
    if (!sameTimes(a, b)) return false;
    for (std::size_t k = 0; k < a.keys.size(); ++k) {
        const Quat& x = a.keys[k].rotation;
        const Quat& y = b.keys[k].rotation;
        if (!sameBits(x.w, y.w) || !sameBits(x.x, y.x) || !sameBits(x.y, y.y) || !sameBits(x.z, y.z)) return false;
    }
    return true;
}

// The first of `seen` (tracks of the clip) that `same` matches with `track`, else none.
template <typename Same>
std::uint32_t findLike(const std::vector<std::pair<const Track*, std::uint32_t>>& seen, const Track& track,
                       Same same) {
    for (auto [other, at] : seen)
        if (same(*other, track)) return at;
    return ControllerIndex::kNoSample;
}

}  // namespace

ControllerIndex::ControllerIndex(const AnimatorController& c) {
    auto bone = [&](const std::string& name) {
        auto [it, added] = boneByName.try_emplace(name, static_cast<std::uint32_t>(bones.size()));
        if (added) bones.push_back(&name);
        return it->second;
    };
    // Every bone first, so each clip can list the ones it leaves alone.
    for (const Track& track : c.rest.tracks) bone(track.bone);
    for (auto& [key, clip] : c.clips)
        for (const Track& track : clip.tracks) bone(track.bone);

    auto add = [&](const Clip& clip) {
        ClipEntry e{&clip,
                    static_cast<std::uint32_t>(spans.size()), 0,
                    static_cast<std::uint32_t>(samples.size()), 0,
                    static_cast<std::uint32_t>(steps.size()), 0,
                    static_cast<std::uint32_t>(idle.size()), 0};
        std::vector<std::pair<const Track*, std::uint32_t>> timed, turned;  // first of each span, sample
        std::vector<bool> keyed(bones.size(), false);
        for (const Track& track : clip.tracks) {
            if (track.keys.empty()) continue;
            const std::uint32_t b = boneByName.at(track.bone);
            keyed[b] = true;
            std::uint32_t span = findLike(timed, track, sameTimes);
            if (span == kNoSample) {
                span = static_cast<std::uint32_t>(spans.size()) - e.firstSpan;
                spans.push_back({track.keys.data(), static_cast<std::uint32_t>(track.keys.size())});
                timed.emplace_back(&track, span);
            }
            std::uint32_t sample = kNoSample;
            if (track.animatesRotation) {
                sample = findLike(turned, track, sameRotations);
                if (sample == kNoSample) {
                    sample = static_cast<std::uint32_t>(samples.size()) - e.firstSample;
                    samples.push_back({track.keys.data(), span, static_cast<std::uint32_t>(arcs.size())});
                    for (std::size_t k = 1; k < track.keys.size(); ++k)
                        arcs.emplace_back(track.keys[k - 1].rotation, track.keys[k].rotation);
                    turned.emplace_back(&track, sample);
                }
            }
            steps.push_back({b, span, sample, track.animatesPosition ? track.keys.data() : nullptr});
        }
        for (std::uint32_t b = 0; b < bones.size(); ++b)
            if (!keyed[b]) idle.push_back(b);
        e.spanCount = static_cast<std::uint32_t>(spans.size()) - e.firstSpan;
        e.sampleCount = static_cast<std::uint32_t>(samples.size()) - e.firstSample;
        e.stepCount = static_cast<std::uint32_t>(steps.size()) - e.firstStep;
        e.idleCount = static_cast<std::uint32_t>(idle.size()) - e.firstIdle;
        mostSpans = std::max(mostSpans, e.spanCount);
        mostSamples = std::max(mostSamples, e.sampleCount);
        clips.push_back(e);
    };
    clips.reserve(c.clips.size() + 1);
    add(c.rest);
    for (auto& [key, clip] : c.clips) {
        if (parameters.empty() || parameters.back().name != key.first) parameters.push_back({key.first, {}});
        parameters.back().clips.emplace_back(key.second, static_cast<int>(clips.size()));
        add(clip);
    }
}

std::shared_ptr<const ControllerIndex> AnimatorController::index() const {
    std::lock_guard<std::mutex> lock(index_.made);
    if (!index_.index) index_.index = std::make_shared<const ControllerIndex>(*this);
    return index_.index;
}

namespace {

// Eases each segment so keyed motions start and stop softly.
float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

KeySpan spanAt(const Keyframe* keys, std::uint32_t n, float t) {
    KeySpan s;
    for (std::uint32_t i = 0; i < n; ++i) {
        if (keys[i].time <= t) s.a = i;
        s.b = i;
        if (keys[i].time >= t) break;
    }
    const Keyframe& ka = keys[s.a];
    const Keyframe& kb = keys[s.b];
    if (kb.time > ka.time) s.u = smooth(clamp01((t - ka.time) / (kb.time - ka.time)));
    return s;
}

// `arcs` are the track's own, from each key to the next.
Quat rotationAt(const Keyframe* keys, const SlerpArc* arcs, const KeySpan& s) {
    return s.b == s.a + 1 ? arcs[s.a].at(s.u) : slerp(keys[s.a].rotation, keys[s.b].rotation, s.u);
}

const std::string kNoParameter;

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)), index_(controller_->index()) {
    for (std::size_t i = 0; i < index_->parameters.size(); ++i)
        parameters_.push_back({index_->parameters[i].name, kParameterOff, 0, static_cast<int>(i)});
    bones_.resize(index_->bones.size());
    spans_.resize(index_->mostSpans);
    rotations_.resize(index_->mostSamples);
    for (auto& [name, value] : controller_->defaults) setInteger(name, value);
}

int Animator::parameterIndex(const std::string& name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return kNone;
}

void Animator::setInteger(const std::string& name, int value) {
    int i = parameterIndex(name);
    if (i == kNone) {
        // Not one a clip is keyed on: it still holds a value, and a state that plays rest.
        parameters_.push_back({name, kParameterOff, 0, kNone});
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
    const int indexed = parameters_[static_cast<std::size_t>(parameter)].indexed;
    if (indexed == kNone) return kRestClip;
    for (auto [v, clip] : index_->parameters[static_cast<std::size_t>(indexed)].clips)
        if (v == value) return clip;
    return kRestClip;
}

void Animator::bind(SceneObject& root) {
    // Every bone the controller animates, in its rest pose as the scene placed it: the
    // root, else the first descendant of that name depth first (as findChild finds it),
    // all found in one walk of the tree.
    auto take = [&](SceneObject& o) {
        auto it = index_->boneByName.find(o.name);
        if (it == index_->boneByName.end()) return;
        Bone& b = bones_[it->second];
        if (b.object) return;
        b.object = &o;
        b.restPosition = o.localPosition;
        b.restRotation = o.localRotation;
    };
    take(root);
    auto walk = [&](auto& self, SceneObject& o) -> void {
        for (SceneObject* child : o.children()) {
            take(*child);
            self(self, *child);
        }
    };
    walk(walk, root);
    if (onlyTouching_) dropBonesThatTouchNothing();
}

void Animator::poseOnlyWhatTouches() {
    if (onlyTouching_) return;
    onlyTouching_ = true;
    if (started_) dropBonesThatTouchNothing();
}

void Animator::dropBonesThatTouchNothing() {
    for (Bone& b : bones_)
        if (b.object && !b.object->carriesTrigger()) b.object = nullptr;
    // An index of this animator's own, without the tracks of the dropped bones or the
    // rotations only they read: the evaluation then does none of their work.
    using X = ControllerIndex;
    const X& from = *index_;
    auto narrow = std::make_shared<X>(from);
    narrow->samples.clear();
    narrow->steps.clear();
    narrow->idle.clear();
    for (std::size_t c = 0; c < from.clips.size(); ++c) {
        const X::ClipEntry& was = from.clips[c];
        X::ClipEntry& is = narrow->clips[c];
        is.firstSample = static_cast<std::uint32_t>(narrow->samples.size());
        is.firstStep = static_cast<std::uint32_t>(narrow->steps.size());
        is.firstIdle = static_cast<std::uint32_t>(narrow->idle.size());
        std::vector<std::uint32_t> renumbered(was.sampleCount, X::kNoSample);
        for (std::uint32_t i = 0; i < was.stepCount; ++i) {
            X::Step step = from.steps[was.firstStep + i];
            if (!bones_[step.bone].object) continue;
            if (step.sample != X::kNoSample) {
                std::uint32_t& to = renumbered[step.sample];
                if (to == X::kNoSample) {
                    to = static_cast<std::uint32_t>(narrow->samples.size()) - is.firstSample;
                    narrow->samples.push_back(from.samples[was.firstSample + step.sample]);
                }
                step.sample = to;
            }
            narrow->steps.push_back(step);
        }
        for (std::uint32_t i = 0; i < was.idleCount; ++i)
            if (const std::uint32_t bone = from.idle[was.firstIdle + i]; bones_[bone].object) narrow->idle.push_back(bone);
        is.sampleCount = static_cast<std::uint32_t>(narrow->samples.size()) - is.firstSample;
        is.stepCount = static_cast<std::uint32_t>(narrow->steps.size()) - is.firstStep;
        is.idleCount = static_cast<std::uint32_t>(narrow->idle.size()) - is.firstIdle;
    }
    index_ = std::move(narrow);
}

void Animator::enter(int clip) {
    stateClip_ = clip;
    for (Bone& b : bones_) {
        if (!b.object) continue;
        b.fromPosition = b.object->localPosition;
        b.fromRotation = b.object->localRotation;
    }
}

// Out of line for the WebAssembly engine, as the world's passes are.
[[gnu::noinline]] void Animator::evaluate(SceneObject& root, float dt) {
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

    const ControllerIndex::ClipEntry& entry = index_->clips[static_cast<std::size_t>(stateClip_)];
    const Clip& clip = *entry.clip;
    float t = stateTime_;
    if (clip.loop && clip.duration > 0.0f)
        t = std::fmod(t, clip.duration);
    else if (t > clip.duration)
        t = clip.duration;

    const float blendSeconds = controller_->blendSeconds;
    const float blend = blendSeconds > 0.0f ? clamp01(blendTime_ / blendSeconds) : 1.0f;
    // Each list read through a local pointer: the stores into the bones below could
    // otherwise alias the vectors' members and have them loaded again for every bone.
    const ControllerIndex& x = *index_;
    KeySpan* const spans = spans_.data();
    Quat* const rotations = rotations_.data();
    const ControllerIndex::Span* const clipSpans = x.spans.data() + entry.firstSpan;
    for (std::uint32_t i = 0, n = entry.spanCount; i < n; ++i)
        spans[i] = spanAt(clipSpans[i].keys, clipSpans[i].count, t);
    const ControllerIndex::Sample* const samples = x.samples.data() + entry.firstSample;
    const SlerpArc* const arcs = x.arcs.data();
    for (std::uint32_t i = 0, n = entry.sampleCount; i < n; ++i)
        rotations[i] = rotationAt(samples[i].keys, arcs + samples[i].firstArc, spans[samples[i].span]);

    Bone* const bones = bones_.data();
    const ControllerIndex::Step* const steps = x.steps.data() + entry.firstStep;
    const std::uint32_t* const idle = x.idle.data() + entry.firstIdle;
    const std::uint32_t stepCount = entry.stepCount, idleCount = entry.idleCount;
    auto keyedPosition = [&](const ControllerIndex::Step& step, const Bone& b) {
        if (!step.moves) return b.restPosition;
        const KeySpan& span = spans[step.span];
        return lerp(step.moves[span.a].position, step.moves[span.b].position, span.u);
    };
    auto keyedRotation = [&](const ControllerIndex::Step& step, const Bone& b) {
        return step.sample == ControllerIndex::kNoSample ? b.restRotation : rotations[step.sample];
    };
    if (blend < 1.0f) {
        for (std::uint32_t i = 0; i < stepCount; ++i) {
            const ControllerIndex::Step& step = steps[i];
            Bone& b = bones[step.bone];
            if (!b.object) continue;
            const Vec3 position = lerp(b.fromPosition, keyedPosition(step, b), blend);
            const Quat rotation = slerp(b.fromRotation, keyedRotation(step, b), blend);
            b.object->localPosition = position;
            b.object->localRotation = rotation;
        }
        // Bones this clip leaves alone ease back to their rest pose.
        for (std::uint32_t i = 0; i < idleCount; ++i) {
            Bone& b = bones[idle[i]];
            if (!b.object) continue;
            b.object->localPosition = lerp(b.fromPosition, b.restPosition, blend);
            b.object->localRotation = slerp(b.fromRotation, b.restRotation, blend);
        }
        return;
    }
    for (std::uint32_t i = 0; i < stepCount; ++i) {
        const ControllerIndex::Step& step = steps[i];
        Bone& b = bones[step.bone];
        if (SceneObject* o = b.object) {
            o->localPosition = keyedPosition(step, b);
            o->localRotation = keyedRotation(step, b);
        }
    }
    for (std::uint32_t i = 0; i < idleCount; ++i) {
        Bone& b = bones[idle[i]];
        if (SceneObject* o = b.object) {
            o->localPosition = b.restPosition;
            o->localRotation = b.restRotation;
        }
    }
}

}  // namespace sd
