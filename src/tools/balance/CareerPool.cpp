// Sections: one career; in order; in this process; the workers; the parent.
#include "tools/balance/CareerPool.h"

#include <poll.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include "hosts/common/Printable.h"

namespace sd::balance {

namespace {

// ---- one career ----------------------------------------------------------------------------

CareerOutput playOne(const CareerSpec& spec, const CareerRules& rules, bool slaps,
                     const std::function<void()>& onMatch = {}) {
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
// turn wait here, and no career more than kAhead places ahead of the next to go out is
// started, so what waits stays bounded however long the run.
class InOrder {
public:
    static constexpr std::size_t kAhead = 256;

    InOrder(const std::function<void(const CareerOutput&)>& write) : write_(write) {}
    bool mayStart(std::size_t position) const { return position < next_ + kAhead; }
    void finished(std::size_t position, CareerOutput out) {
        waiting_.emplace(position, std::move(out));
        for (auto it = waiting_.begin(); it != waiting_.end() && it->first == next_; it = waiting_.erase(it)) {
            write_(it->second);
            ++next_;
        }
    }

private:
    const std::function<void(const CareerOutput&)>& write_;
    std::map<std::size_t, CareerOutput> waiting_;
    std::size_t next_ = 0;
};

// ---- in this process -----------------------------------------------------------------------

PoolResult playHere(const PoolTask& t, const std::function<void(const CareerOutput&)>& write,
                    const std::function<void(const PoolProgress&)>& progress) {
    PoolResult result;
    PoolProgress p{.careersTotal = t.careers.end - t.careers.first};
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
    result.ok = true;
    return result;
}

// ---- on threads ----------------------------------------------------------------------------

PoolResult playOnThreads(const PoolTask& t, const std::function<void(const CareerOutput&)>& write,
                         const std::function<void(const PoolProgress&)>& progress) {
    PoolResult result;
    PoolProgress p{.careersTotal = t.careers.end - t.careers.first};
    const std::size_t total = static_cast<std::size_t>(p.careersTotal);
    InOrder inOrder(write);
    std::mutex m;
    std::condition_variable turn;
    std::size_t next = 0;
    auto work = [&] {
        std::unique_lock lock(m);
        for (;;) {
            turn.wait(lock, [&] { return next >= total || inOrder.mayStart(next); });
            if (next >= total) return;
            const std::size_t position = next++;
            lock.unlock();
            CareerOutput out = playOne(t.plan.at(t.careers.first + static_cast<int>(position)), t.rules, t.slaps);
            const long long matches = std::count(out.rows.begin(), out.rows.end(), '\n');
            lock.lock();
            result.careersFailed += out.failed;
            p.matches += matches;
            ++p.careersDone;
            inOrder.finished(position, std::move(out));
            progress(p);
            turn.notify_all();
        }
    };
    std::vector<std::thread> threads;
    for (int k = 0; k < t.jobs; ++k) threads.emplace_back(work);
    for (std::thread& th : threads) th.join();
    result.ok = true;
    return result;
}

// ---- the workers ---------------------------------------------------------------------------

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Reads a whole career index; false at the end of the tasks.
bool readIndex(int fd, std::int32_t& index) {
    char* at = reinterpret_cast<char*>(&index);
    std::size_t got = 0;
    while (got < sizeof index) {
        const ssize_t n = ::read(fd, at + got, sizeof index - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// Every line prefixed by its kind: "r " for a match, "s " for a slap.
std::string tagged(const std::string& lines, char kind) {
    std::string out;
    out.reserve(lines.size() + lines.size() / 16);
    std::size_t start = 0;
    for (std::size_t end; (end = lines.find('\n', start)) != std::string::npos; start = end + 1) {
        out.push_back(kind);
        out.push_back(' ');
        out.append(lines, start, end - start + 1);
    }
    return out;
}

[[noreturn]] void workerMain(const PoolTask& t, int tasks, int results) {
    std::int32_t index = 0;
    while (readIndex(tasks, index)) {
        if (index < 0 || index >= t.plan.size()) _exit(3);
        const CareerOutput out = playOne(t.plan.at(index), t.rules, t.slaps);
        // A parent that went away leaves nobody to play for.
        if (!writeAll(results, tagged(out.slaps, 's') + tagged(out.rows, 'r') + (out.failed ? "x\n" : "d\n")))
            _exit(4);
    }
    _exit(0);
}

// ---- the parent ----------------------------------------------------------------------------

struct Worker {
    pid_t pid = -1;
    int tasks = -1;    // we write career indices here
    int results = -1;  // and read its lines here
    std::size_t position = 0;  // of the career it plays, in the order
    bool busy = false;
    CareerOutput out;
    std::string pending;  // a line not yet ended
};

void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

std::string exitText(int status) {
    if (WIFSIGNALED(status)) return std::string("was killed by signal ") + std::to_string(WTERMSIG(status));
    if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
    return "stopped";
}

class Pool {
public:
    Pool(const PoolTask& t, const std::function<void(const CareerOutput&)>& write,
         const std::function<void(const PoolProgress&)>& progress)
        : t_(t), inOrder_(write), progress_(progress) {
        p_.careersTotal = t.careers.end - t.careers.first;
    }

    PoolResult run() {
        // A worker that dies must not take the parent with it on the next write.
        struct sigaction ignore {};
        struct sigaction before {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &ignore, &before);
        if (spawn(t_.jobs)) {
            for (Worker& w : workers_) handOut(w);
            while (result_.why.empty() && anyOpen()) readSome();
        }
        for (Worker& w : workers_) {
            closeFd(w.tasks);
            closeFd(w.results);
            // After a failure the others need not finish their careers.
            if (!result_.why.empty()) ::kill(w.pid, SIGTERM);
            int status = 0;
            while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
            }
            if (result_.why.empty() && w.busy) result_.why = "a worker " + exitText(status);
        }
        sigaction(SIGPIPE, &before, nullptr);
        result_.ok = result_.why.empty() && p_.careersDone == p_.careersTotal;
        if (!result_.ok && result_.why.empty()) result_.why = "the workers stopped before every career was played";
        return std::move(result_);
    }

private:
    bool spawn(int jobs) {
        std::fflush(nullptr);  // nothing buffered is written twice
        for (int k = 0; k < jobs; ++k) {
            int tasks[2];
            int results[2];
            if (::pipe(tasks) != 0) return failed("cannot make a pipe");
            if (::pipe(results) != 0) {
                ::close(tasks[0]);
                ::close(tasks[1]);
                return failed("cannot make a pipe");
            }
            const pid_t pid = ::fork();
            if (pid < 0) {
                for (int fd : {tasks[0], tasks[1], results[0], results[1]}) ::close(fd);
                return failed("cannot start a worker");
            }
            if (pid == 0) {
                // Only its own ends: another worker's task pipe must see its end when the
                // parent closes it.
                for (Worker& w : workers_) {
                    closeFd(w.tasks);
                    closeFd(w.results);
                }
                ::close(tasks[1]);
                ::close(results[0]);
                workerMain(t_, tasks[0], results[1]);
            }
            ::close(tasks[0]);
            ::close(results[1]);
            Worker& w = workers_.emplace_back();
            w.pid = pid;
            w.tasks = tasks[1];
            w.results = results[0];
        }
        return true;
    }

    bool failed(const std::string& what) {
        result_.why = what + ": " + std::strerror(errno);
        return false;
    }

    void handOut(Worker& w) {
        w.busy = false;
        if (next_ >= static_cast<std::size_t>(p_.careersTotal)) {
            closeFd(w.tasks);  // the end of its tasks
            return;
        }
        if (!inOrder_.mayStart(next_)) {
            idle_.push_back(&w);
            return;
        }
        const std::int32_t index = t_.careers.first + static_cast<std::int32_t>(next_);
        std::string bytes(reinterpret_cast<const char*>(&index), sizeof index);
        if (!writeAll(w.tasks, bytes)) return;  // its results pipe will tell why
        w.position = next_++;
        w.busy = true;
        w.out = CareerOutput();
        w.out.index = index;
    }

    bool anyOpen() const {
        for (const Worker& w : workers_)
            if (w.results >= 0) return true;
        return false;
    }

    void readSome() {
        std::vector<pollfd> fds;
        std::vector<Worker*> of;
        for (Worker& w : workers_)
            if (w.results >= 0) {
                fds.push_back({.fd = w.results, .events = POLLIN, .revents = 0});
                of.push_back(&w);
            }
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno != EINTR) failed("cannot wait for the workers");
            return;
        }
        for (std::size_t i = 0; i < fds.size(); ++i)
            if (fds[i].revents) readFrom(*of[i]);
    }

    void readFrom(Worker& w) {
        char buf[1 << 16];
        const ssize_t n = ::read(w.results, buf, sizeof buf);
        if (n < 0 && errno == EINTR) return;
        if (n <= 0) {
            // Its end: expected once it has no career, a death otherwise (said after waitpid).
            closeFd(w.results);
            return;
        }
        w.pending.append(buf, static_cast<std::size_t>(n));
        std::size_t start = 0;
        for (std::size_t end; (end = w.pending.find('\n', start)) != std::string::npos; start = end + 1)
            if (!line(w, std::string_view(w.pending).substr(start, end - start + 1))) break;
        w.pending.erase(0, start);
    }

    // `text` ends with its line end.
    bool line(Worker& w, std::string_view text) {
        if (!w.busy) {
            result_.why = "a worker wrote without a career to play";
            return false;
        }
        if (text.rfind("r ", 0) == 0) {
            w.out.rows.append(text.substr(2));
            ++p_.matches;
        } else if (text.rfind("s ", 0) == 0) {
            w.out.slaps.append(text.substr(2));
        } else if (text == "d\n" || text == "x\n") {
            w.out.failed = text[0] == 'x';
            result_.careersFailed += w.out.failed;
            ++p_.careersDone;
            inOrder_.finished(w.position, std::move(w.out));
            handOut(w);
            // A career gone out may let the idle ones start.
            std::vector<Worker*> idle;
            idle.swap(idle_);
            for (Worker* i : idle) handOut(*i);
        } else {
            result_.why = "a worker wrote a line of no known kind";
            return false;
        }
        progress_(p_);
        return true;
    }

    const PoolTask& t_;
    InOrder inOrder_;
    const std::function<void(const PoolProgress&)>& progress_;
    std::vector<Worker> workers_;
    std::vector<Worker*> idle_;
    std::size_t next_ = 0;
    PoolProgress p_;
    PoolResult result_;
};

}  // namespace

PoolResult playCareers(const PoolTask& task, const std::function<void(const CareerOutput&)>& write,
                       const std::function<void(const PoolProgress&)>& progress) {
    PoolTask t = task;
    t.jobs = std::min(t.jobs, t.careers.end - t.careers.first);
    if (t.jobs <= 1) return playHere(t, write, progress);
    if (const char* w = std::getenv("SLAPDUEL_BALANCE_WORKERS"); w && std::string(w) == "threads")
        return playOnThreads(t, write, progress);
    return Pool(t, write, progress).run();
}

}  // namespace sd::balance
