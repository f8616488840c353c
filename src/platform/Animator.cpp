#include "platform/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "platform/SceneObject.h"

namespace sd {

// The controller by index: what every animator bound to it reads each frame.
struct ControllerIndex {
    struct ClipEntry {
        const Clip* clip;
        std::uint32_t firstTrack;  // into tracks
    };
    struct TrackEntry {
        std::uint32_t bone;      // into bones
        std::uint32_t firstArc;  // into arcs: the arc from key i to key i + 1
        // The clip's first track (counted from the clip's first) with the same key times and
        // rotations: both sample the same rotation at every time, so it is worked out once.
        // A crowd clip moves many figures with a few distinct motions.
        std::uint32_t rotationLike;
    };
    struct ParameterEntry {
        std::string name;
        std::vector<std::pair<int, int>> clips;  // (value, clip)
    };
    std::vector<const std::string*> bones;  // names, in the controller's tracks
    std::unordered_map<std::string_view, std::uint32_t> boneByName;
    std::vector<ClipEntry> clips;           // the rest clip first
    std::vector<TrackEntry> tracks;
    std::vector<SlerpArc> arcs;
    std::vector<ParameterEntry> parameters;
    std::size_t mostTracks = 0;  // in any one clip

    explicit ControllerIndex(const AnimatorController& c);
};

namespace {

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool sameRotations(const Track& a, const Track& b) {
    if (!a.animatesRotation || !b.animatesRotation || a.keys.size() != b.keys.size()) return false;
    for (std::size_t k = 0; k < a.keys.size(); ++k) {
        const Keyframe& x = a.keys[k];
        const Keyframe& y = b.keys[k];
        if (!sameBits(x.time, y.time) || !sameBits(x.rotation.w, y.rotation.w) || !sameBits(x.rotation.x, y.rotation.x) ||
            !sameBits(x.rotation.y, y.rotation.y) || !sameBits(x.rotation.z, y.rotation.z))
            return false;
    }
    return true;
}

}  // namespace

ControllerIndex::ControllerIndex(const AnimatorController& c) {
    auto add = [&](const Clip& clip) {
        clips.push_back({&clip, static_cast<std::uint32_t>(tracks.size())});
        mostTracks = std::max(mostTracks, clip.tracks.size());
        // Tracks alike in rotation, grouped by their first key's rotation.
        std::unordered_multimap<std::uint32_t, std::uint32_t> byFirstKey;
        for (std::uint32_t i = 0; i < clip.tracks.size(); ++i) {
            const Track& track = clip.tracks[i];
            auto [it, added] = boneByName.try_emplace(track.bone, static_cast<std::uint32_t>(bones.size()));
            if (added) bones.push_back(&track.bone);
            std::uint32_t like = i;
            if (!track.keys.empty()) {
                std::uint32_t key;
                std::memcpy(&key, &track.keys[0].rotation.x, sizeof key);
                auto [from, to] = byFirstKey.equal_range(key);
                for (; from != to; ++from)
                    if (sameRotations(clip.tracks[from->second], track)) {
                        like = from->second;
                        break;
                    }
                if (like == i) byFirstKey.emplace(key, i);
            }
            tracks.push_back({it->second, static_cast<std::uint32_t>(arcs.size()), like});
            for (std::size_t k = 1; k < track.keys.size(); ++k)
                arcs.emplace_back(track.keys[k - 1].rotation, track.keys[k].rotation);
        }
    };
    clips.reserve(c.clips.size() + 1);
    add(c.rest);
    for (auto& [key, clip] : c.clips) {
        if (parameters.empty() || parameters.back().name != key.first) parameters.push_back({key.first, {}});
        parameters.back().clips.emplace_back(key.second, static_cast<int>(clips.size()));
        add(clip);
    }
}

const std::shared_ptr<const ControllerIndex>& AnimatorController::index() const {
    // Built at the first call and kept, so clips added to the controller later are not seen.
    if (!index_.index) index_.index = std::make_shared<const ControllerIndex>(*this);
    return index_.index;
}

namespace {

// Eases each segment so keyed motions start and stop softly.
float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Where time t falls in a track: between keys a and b, eased u of the way.
struct KeySpan {
    std::size_t a = 0, b = 0;
    float u = 0.0f;
};

KeySpan spanAt(const Track& track, float t) {
    KeySpan s;
    const std::size_t n = track.keys.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (track.keys[i].time <= t) s.a = i;
        s.b = i;
        if (track.keys[i].time >= t) break;
    }
    const Keyframe& ka = track.keys[s.a];
    const Keyframe& kb = track.keys[s.b];
    if (kb.time > ka.time) s.u = smooth(clamp01((t - ka.time) / (kb.time - ka.time)));
    return s;
}

// The rotation of a track over a span; `arcs` are the track's own, from each key to the next.
Quat rotationAt(const Track& track, const SlerpArc* arcs, const KeySpan& s) {
    return s.b == s.a + 1 ? arcs[s.a].at(s.u) : slerp(track.keys[s.a].rotation, track.keys[s.b].rotation, s.u);
}

const std::string kNoParameter;

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)), index_(controller_->index()) {
    for (std::size_t i = 0; i < index_->parameters.size(); ++i)
        parameters_.push_back({index_->parameters[i].name, kParameterOff, 0, static_cast<int>(i)});
    bones_.resize(index_->bones.size());
    rotations_.resize(index_->mostTracks);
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
    // Setting the same value again still gives a new stamp, which restarts the clip. Off gives 0,
    // handing control back to the next newest: with toss stamped 1 and idle 2, turning idle off
    // returns to toss.
    p.order = value != kParameterOff ? ++sequence_ : 0;
}

int Animator::getInteger(const std::string& name) const {
    int i = parameterIndex(name);
    return i == kNone ? kParameterOff : parameters_[static_cast<std::size_t>(i)].value;
}

const std::string& Animator::stateParameter() const {
    return stateParam_ == kNone ? kNoParameter : parameters_[static_cast<std::size_t>(stateParam_)].name;
}

// A parameter no clip is keyed on, or a value without a clip, plays the rest clip.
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
        // The first match keeps the bone. One that is never found stays null, and evaluate passes
        // over it.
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
}

void Animator::enter(int clip) {
    stateClip_ = clip;
    for (Bone& b : bones_) {
        b.keyed = false;
        if (!b.object) continue;
        // Blending starts from the pose now on the bones, even halfway through another blend, so a
        // change of clip causes no jump.
        b.fromPosition = b.object->localPosition;
        b.fromRotation = b.object->localRotation;
    }
    const ControllerIndex::ClipEntry& entry = index_->clips[static_cast<std::size_t>(clip)];
    const std::vector<Track>& tracks = entry.clip->tracks;
    for (std::size_t i = 0; i < tracks.size(); ++i)
        if (!tracks[i].keys.empty()) bones_[index_->tracks[entry.firstTrack + i].bone].keyed = true;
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

    const ControllerIndex::ClipEntry& entry = index_->clips[static_cast<std::size_t>(stateClip_)];
    const Clip& clip = *entry.clip;
    float t = stateTime_;
    if (clip.loop && clip.duration > 0.0f)
        t = std::fmod(t, clip.duration);
    else if (t > clip.duration)
        t = clip.duration;

    const float blendSeconds = controller_->blendSeconds;
    const float blend = blendSeconds > 0.0f ? clamp01(blendTime_ / blendSeconds) : 1.0f;
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        const Track& track = clip.tracks[i];
        if (track.keys.empty()) continue;
        const ControllerIndex::TrackEntry& te = index_->tracks[entry.firstTrack + i];
        Bone& b = bones_[te.bone];
        const bool first = te.rotationLike == i;
        // A first of its kind is sampled even without its bone: the tracks like it read it.
        if (!b.object && !first) continue;
        Vec3 position = b.restPosition;
        Quat rotation = b.restRotation;
        const bool sampled = track.animatesPosition || (track.animatesRotation && first);
        const KeySpan span = sampled ? spanAt(track, t) : KeySpan{};
        if (track.animatesPosition) {
            const Keyframe& ka = track.keys[span.a];
            const Keyframe& kb = track.keys[span.b];
            position = lerp(ka.position, kb.position, span.u);
        }
        if (track.animatesRotation) {
            if (first) rotations_[i] = rotationAt(track, index_->arcs.data() + te.firstArc, span);
            rotation = rotations_[te.rotationLike];
        }
        if (!b.object) continue;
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
