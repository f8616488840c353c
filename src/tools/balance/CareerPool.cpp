// Sections: one career; in order; in this thread; on threads.
#include "tools/balance/CareerPool.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace sd::balance {

namespace {

// ---- one career ----------------------------------------------------------------------------

CareerOutput playOne(const CareerSpec& spec, const CareerRules& rules, bool slaps,
                     const std::function<void()>& onMatch = {}) {
    // Everything is gathered in this local output and no shared state is written here, which is
    // why playOnThreads can call it without holding its lock. The onMatch callback runs after the
    // match's row has been added.
    CareerOutput out;
    out.index = spec.index;
    Career career(spec, rules);
    std::function<void(const SlapRecord&)> onSlap;
    if (slaps) onSlap = [&out](const SlapRecord& s) { out.slaps += csvRow(s) + "\n"; };
    out.failed = !career.play(
        [&](const MatchRecord& m) {
            out.rows += csvRow(m) + "\n";
            if (onMatch) onMatch();
        },
        onSlap);
    return out;
}

// ---- in order ------------------------------------------------------------------------------

// Careers finish in any order; they go out in the plan's. Those finished ahead of their
// turn wait here, and no career more than a few hundred places ahead of the next to go
// out is started, so what waits stays bounded however long the run.
class InOrder {
public:
    // The window is 256 places, or 8 a thread once that is more: 40 threads give 320. `write` is
    // kept by reference, so it must outlive this object.
    InOrder(const std::function<void(const CareerOutput&)>& write, int jobs)
        : write_(write), ahead_(std::max<std::size_t>(256, 8 * static_cast<std::size_t>(jobs))) {}
    // With nothing written yet and a window of 256, positions 0 to 255 may start. The class has no
    // lock of its own; callers on several threads must hold theirs around both methods.
    bool mayStart(std::size_t position) const { return position < next_ + ahead_; }
    void finished(std::size_t position, CareerOutput out) {
        waiting_.emplace(position, std::move(out));
        // The map is sorted, so its first entry is the lowest position waiting. If 1 and 2 finish
        // first they stay; when 0 arrives all three are written and the loop stops at the next
        // gap.
        for (auto it = waiting_.begin(); it != waiting_.end() && it->first == next_; it = waiting_.erase(it)) {
            write_(it->second);
            ++next_;
        }
    }

private:
    const std::function<void(const CareerOutput&)>& write_;
    std::size_t ahead_;
    std::map<std::size_t, CareerOutput> waiting_;
    std::size_t next_ = 0;
};

// ---- in this thread -----------------------------------------------------------------------

PoolResult playHere(const PoolTask& t, const std::function<void(const CareerOutput&)>& write,
                    const std::function<void(const PoolProgress&)>& progress) {
    PoolResult result;
    PoolProgress p{.careersTotal = t.careers.end - t.careers.first};
    // Careers are played in the plan's order here, so each is written at once without InOrder.
    // Progress is reported after each match as well as after each career.
    for (int index = t.careers.first; index < t.careers.end; ++index) {
        CareerOutput out = playOne(t.plan.at(index), t.rules, t.slaps, [&] {
            ++p.matches;
            progress(p);
        });
        result.careersFailed += out.failed;
        write(out);
        ++p.careersDone;
        progress(p);
    }
    return result;
}

// ---- on threads ----------------------------------------------------------------------------

PoolResult playOnThreads(const PoolTask& t, const std::function<void(const CareerOutput&)>& write,
                         const std::function<void(const PoolProgress&)>& progress) {
    PoolResult result;
    PoolProgress p{.careersTotal = t.careers.end - t.careers.first};
    const std::size_t total = static_cast<std::size_t>(p.careersTotal);
    InOrder inOrder(write, t.jobs);
    // Guards next, p, result and inOrder. Since `write` and `progress` are also called under it,
    // their calls never overlap, but a slow one holds up the other threads.
    std::mutex m;
    std::condition_variable turn;
    std::size_t next = 0;
    auto work = [&] {
        std::unique_lock lock(m);
        for (;;) {
            // This cannot wait for ever: if the window is shut, the career next to be written has
            // already been taken by some thread, and its finish moves the window on.
            turn.wait(lock, [&] { return next >= total || inOrder.mayStart(next); });
            if (next >= total) return;
            const std::size_t position = next++;
            // The lock is dropped for the play itself, the long part; otherwise the careers would
            // run one at a time.
            lock.unlock();
            CareerOutput out = playOne(t.plan.at(t.careers.first + static_cast<int>(position)), t.rules, t.slaps);
            // Each row ends in one line end and holds no other, so counting them counts the
            // matches. Here the total grows a career at a time.
            const long long matches = std::count(out.rows.begin(), out.rows.end(), '\n');
            lock.lock();
            result.careersFailed += out.failed;
            p.matches += matches;
            ++p.careersDone;
            inOrder.finished(position, std::move(out));
            progress(p);
            // One finish can release a whole run of waiting careers and so open several places,
            // hence all waiting threads are woken.
            turn.notify_all();
        }
    };
    std::vector<std::thread> threads;
    for (int k = 0; k < t.jobs; ++k) threads.emplace_back(work);
    // The threads use this function's locals by reference, so they must all end before it returns.
    for (std::thread& th : threads) th.join();
    return result;
}

}  // namespace

PoolResult playCareers(const PoolTask& task, const std::function<void(const CareerOutput&)>& write,
                       const std::function<void(const PoolProgress&)>& progress) {
    PoolTask t = task;
    // No more threads than careers: 8 jobs for 3 careers start 3. An empty stretch gives 0 and
    // goes to playHere, whose loop then does nothing.
    t.jobs = std::min(t.jobs, t.careers.end - t.careers.first);
    if (t.jobs <= 1) return playHere(t, write, progress);
    return playOnThreads(t, write, progress);
}

}  // namespace sd::balance
