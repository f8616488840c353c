// An X server of the test's own (Xvfb), on a display number it picks itself
// (-displayfd), so servers started side by side never race for one. It has no name when
// there is no Xvfb or it did not start.
#pragma once

#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sd::test {

class VirtualDisplay {
public:
    // `options` are more of Xvfb's own, such as "-extension GLX".
    explicit VirtualDisplay(const std::string& options = "") {
        if (std::system("command -v Xvfb >/dev/null") != 0) return;
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, 1);
            dup2(quiet, 2);
            const std::string command =
                "exec Xvfb -displayfd " + std::to_string(fds[1]) + " -nolisten tcp -screen 0 640x480x24 " + options;
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The server writes its number once it takes clients; nothing when it dies first.
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) name_ = ":" + number;
    }
    ~VirtualDisplay() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", or empty.
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

}  // namespace sd::test
