// Sections: one career; in this process; the workers; the parent.
#include "tools/balance/CareerPool.h"

#include <poll.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "hosts/common/Printable.h"

namespace sd::balance {

namespace {

// ---- one career ----------------------------------------------------------------------------

// Plays plan[index]; false and `why` when it failed.
bool playOne(const CareerSpec& spec, const CareerRules& rules, const std::function<void(const MatchRecord&)>& onMatch,
             std::string& why) {
    Career career(spec, rules);
    if (career.play(onMatch)) return true;
    why = "career " + std::to_string(spec.index) + " (seed " + std::to_string(spec.seed) + "): " + career.why();
    return false;
}

// ---- in this process -----------------------------------------------------------------------

PoolResult playHere(const std::vector<CareerSpec>& plan, const std::vector<int>& order, const CareerRules& rules,
                    const std::function<void(const PoolProgress&)>& progress) {
    PoolResult result;
    result.rows.resize(plan.size());
    PoolProgress p{.careersTotal = static_cast<int>(plan.size())};
    for (int index : order) {
        auto onMatch = [&](const MatchRecord& m) {
            result.rows[index].push_back(csvRow(m));
            ++p.matches;
            progress(p);
        };
        if (!playOne(plan[index], rules, onMatch, result.why)) return result;
        ++p.careersDone;
        progress(p);
    }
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

[[noreturn]] void workerMain(const std::vector<CareerSpec>& plan, const CareerRules& rules, int tasks, int results) {
    std::int32_t index = 0;
    while (readIndex(tasks, index)) {
        if (index < 0 || static_cast<std::size_t>(index) >= plan.size()) _exit(3);
        bool written = true;
        auto onMatch = [&](const MatchRecord& m) { written = written && writeAll(results, "r " + csvRow(m) + "\n"); };
        std::string why;
        const bool ok = playOne(plan[index], rules, onMatch, why);
        // A parent that went away leaves nobody to play for.
        if (!written || !writeAll(results, ok ? std::string("d\n") : "f " + printable(why) + "\n")) _exit(4);
    }
    _exit(0);
}

// ---- the parent ----------------------------------------------------------------------------

struct Worker {
    pid_t pid = -1;
    int tasks = -1;    // we write career indices here
    int results = -1;  // and read its lines here
    int career = -1;   // the one it is playing, or -1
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
    Pool(const std::vector<CareerSpec>& plan, const std::vector<int>& order, const CareerRules& rules,
         const std::function<void(const PoolProgress&)>& progress)
        : plan_(plan), order_(order), rules_(rules), progress_(progress) {
        result_.rows.resize(plan.size());
        p_.careersTotal = static_cast<int>(plan.size());
    }

    PoolResult run(int jobs) {
        // A worker that dies must not take the parent with it on the next write.
        struct sigaction ignore {};
        struct sigaction before {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &ignore, &before);
        if (spawn(jobs)) {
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
            if (result_.why.empty() && w.career >= 0) result_.why = "a worker " + exitText(status);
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
                workerMain(plan_, rules_, tasks[0], results[1]);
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
        w.career = -1;
        if (next_ >= order_.size()) {
            closeFd(w.tasks);  // the end of its tasks
            return;
        }
        const std::int32_t index = order_[next_++];
        std::string bytes(reinterpret_cast<const char*>(&index), sizeof index);
        if (!writeAll(w.tasks, bytes)) return;  // its results pipe will tell why
        w.career = index;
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
        char buf[1 << 14];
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
            if (!line(w, std::string_view(w.pending).substr(start, end - start))) break;
        w.pending.erase(0, start);
    }

    bool line(Worker& w, std::string_view text) {
        if (w.career < 0) {
            result_.why = "a worker wrote without a career to play";
            return false;
        }
        if (text.rfind("r ", 0) == 0) {
            result_.rows[w.career].emplace_back(text.substr(2));
            ++p_.matches;
        } else if (text == "d") {
            ++p_.careersDone;
            handOut(w);
        } else if (text.rfind("f ", 0) == 0) {
            result_.why = std::string(text.substr(2));
            return false;
        } else {
            result_.why = "a worker wrote a line of no known kind";
            return false;
        }
        progress_(p_);
        return true;
    }

    const std::vector<CareerSpec>& plan_;
    const std::vector<int>& order_;
    const CareerRules& rules_;
    const std::function<void(const PoolProgress&)>& progress_;
    std::vector<Worker> workers_;
    std::size_t next_ = 0;
    PoolProgress p_;
    PoolResult result_;
};

}  // namespace

PoolResult playCareers(const std::vector<CareerSpec>& plan, const std::vector<int>& order, const CareerRules& rules,
                       int jobs, const std::function<void(const PoolProgress&)>& progress) {
    if (jobs > static_cast<int>(order.size())) jobs = static_cast<int>(order.size());
    if (jobs <= 1) return playHere(plan, order, rules, progress);
    return Pool(plan, order, rules, progress).run(jobs);
}

}  // namespace sd::balance
