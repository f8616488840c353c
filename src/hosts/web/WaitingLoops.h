// The looping tracks asked to play while the browser still keeps audio locked: they wait,
// and start when the first gesture unlocks it. One-shot effects are not kept (a slap heard
// seconds late would be wrong); a track stopped meanwhile, or whose object has gone with
// its scene, is let go.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/Audio.h"
#include "engine/SceneObject.h"

namespace sd::web {

class WaitingLoops {
public:
    void ask(const AudioSource& source) {
        if (!source.loop) return;
        const SceneObject* o = &source.object();
        if (std::none_of(waiting_.begin(), waiting_.end(), [o](const ObjectRef& w) { return w.get() == o; }))
            waiting_.emplace_back(o);
    }
    void cancel(const AudioSource& source) {
        const SceneObject* o = &source.object();
        std::erase_if(waiting_, [o](const ObjectRef& w) { return !w.get() || w.get() == o; });
    }
    void clear() { waiting_.clear(); }
    // The tracks still waiting, once: the list is empty afterwards.
    std::vector<AudioSource*> take() {
        std::vector<AudioSource*> out;
        for (const ObjectRef& w : waiting_)
            if (SceneObject* o = w.get(); o && o->audio() && o->audio()->loop) out.push_back(o->audio());
        waiting_.clear();
        return out;
    }

private:
    std::vector<ObjectRef> waiting_;
};

}  // namespace sd::web
