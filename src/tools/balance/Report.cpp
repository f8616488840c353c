/*
 * Runs the report script as a child process and waits for it to end. The script is looked up
 * first, then the interpreter, and the arguments go straight to the child without a shell, so
 * spaces in paths need no quoting. Each failure puts its own message in `why`.
 */
#include "tools/balance/Report.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

extern char** environ;

namespace sd::balance {

namespace {

namespace fs = std::filesystem;

constexpr const char* kScriptName = "balance_report.py";

// Beside the executable (the build copies it there), else in the source tree it was built from.
fs::path findScript() {
    // With an error code the filesystem calls report trouble instead of throwing, so an unreadable
    // link just moves the search on to the source tree.
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && fs::exists(self.parent_path() / kScriptName, ec)) return self.parent_path() / kScriptName;
#ifdef SLAPDUEL_SOURCE_DIR
    const fs::path inTree = fs::path(SLAPDUEL_SOURCE_DIR) / "tools" / kScriptName;
    if (fs::exists(inTree, ec)) return inTree;
#endif
    return {};
}

// Debian's own interpreter is the one its python3-matplotlib serves; another python3
// earlier on PATH (a virtual environment, pyenv) may not have it.
std::string findPython() {
    // The spawn call searches PATH only for a name without a slash, so either result works.
    if (::access("/usr/bin/python3", X_OK) == 0) return "/usr/bin/python3";
    return "python3";
}

}  // namespace

bool makeReport(const std::vector<std::string>& csvs, const std::string& outDir, std::string& why) {
    const fs::path script = findScript();
    if (script.empty()) {
        why = std::string("cannot find ") + kScriptName + " beside the executable or in tools/";
        return false;
    }
    const std::string python = findPython();
    std::vector<std::string> args = {python, script.string()};
    // The script gets the CSVs in the order given and takes the last argument as the output
    // directory.
    args.insert(args.end(), csvs.begin(), csvs.end());
    args.push_back(outDir);
    // These pointers lead into the strings of args, so args must be complete before the loop and
    // stay unchanged until the spawn. The list has to end with a null.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    // The error comes back as the return value, not in errno. With no file actions the child
    // shares this process's standard streams.
    if (const int err = ::posix_spawnp(&pid, python.c_str(), nullptr, nullptr, argv.data(), environ); err != 0) {
        why = "cannot run " + python + ": " + std::strerror(err);
        return false;
    }
    int status = 0;
    // A signal can interrupt the wait while the child still runs; only other errors give up.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) {
            why = std::string("cannot wait for the report: ") + std::strerror(errno);
            return false;
        }
    // The exit status means something only if the child exited by itself, so that is tested first,
    // here and in the message.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    why = "the report script " + script.string() + " failed" +
          (WIFEXITED(status) ? " with status " + std::to_string(WEXITSTATUS(status)) : std::string(" (killed)"));
    return false;
}

}  // namespace sd::balance
