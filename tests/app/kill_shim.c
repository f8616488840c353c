/* Preloaded into the headless driver by tests/app/KillDuringSaves_test.cpp: counts the file
 * calls the program makes on files in one folder (open, write, fsync, close, rename, link,
 * unlink) and kills the program with SIGKILL just before, or just after, the Nth of them.
 *
 *   SLAPDUEL_SHIM_DIR=/path/      the folder whose files are counted (a prefix of their paths)
 *   SLAPDUEL_SHIM_KILL_AT=N       SIGKILL at the Nth counted call (0 or unset: never)
 *   SLAPDUEL_SHIM_AFTER=1         ...once that call has returned, rather than before it
 *   SLAPDUEL_SHIM_NO_LINKS=1      link() fails with EPERM, as on a file system without them
 *   SLAPDUEL_SHIM_LOG=FILE        one line per counted call: "N op path"
 *   SLAPDUEL_SHIM_SNAPS=DIR/      at each rename of X.tmp over X, a copy of X.tmp as DIR/K
 *                                 (K counting those renames from 1)
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <unistd.h>

enum { kMaxFd = 4096 };
static char watched[kMaxFd];
static long counted;
static long renames;

static const char* env(const char* name) {
    const char* v = getenv(name);
    return v && *v ? v : NULL;
}

static int inFolder(const char* path) {
    const char* dir = env("SLAPDUEL_SHIM_DIR");
    return dir && path && strncmp(path, dir, strlen(dir)) == 0;
}

static void logLine(const char* op, const char* path) {
    const char* file = env("SLAPDUEL_SHIM_LOG");
    if (!file) return;
    char line[4200];
    int n = snprintf(line, sizeof line, "%ld %s %s\n", counted, op, path ? path : "");
    int fd = (int)syscall(SYS_openat, AT_FDCWD, file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    if (n > 0) syscall(SYS_write, fd, line, (size_t)(n < (int)sizeof line ? n : (int)sizeof line - 1));
    syscall(SYS_close, fd);
}

static long killAt(void) {
    const char* v = env("SLAPDUEL_SHIM_KILL_AT");
    return v ? atol(v) : 0;
}

/* Called before every counted call; returns whether to kill after it. */
static int before(const char* op, const char* path) {
    ++counted;
    logLine(op, path);
    if (killAt() == counted) {
        if (!env("SLAPDUEL_SHIM_AFTER")) raise(SIGKILL);
        return 1;
    }
    return 0;
}

static void after(int killNow) {
    if (killNow) raise(SIGKILL);
}

static void snapshot(const char* tmp) {
    const char* dir = env("SLAPDUEL_SHIM_SNAPS");
    if (!dir) return;
    char out[4200];
    snprintf(out, sizeof out, "%s%ld", dir, ++renames);
    int in = (int)syscall(SYS_openat, AT_FDCWD, tmp, O_RDONLY | O_CLOEXEC);
    int to = (int)syscall(SYS_openat, AT_FDCWD, out, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    char buf[8192];
    long n;
    while (in >= 0 && to >= 0 && (n = (long)syscall(SYS_read, in, buf, sizeof buf)) > 0) syscall(SYS_write, to, buf, (size_t)n);
    if (in >= 0) syscall(SYS_close, in);
    if (to >= 0) syscall(SYS_close, to);
}

#define NEXT(type, name, args) ((type(*) args)dlsym(RTLD_NEXT, name))

static int openCommon(const char* name, int dirfd, const char* path, int flags, mode_t mode) {
    int counts = inFolder(path);
    int k = counts ? before("open", path) : 0;
    int fd;
    if (dirfd == -1)
        fd = NEXT(int, name, (const char*, int, ...))(path, flags, mode);
    else
        fd = NEXT(int, name, (int, const char*, int, ...))(dirfd, path, flags, mode);
    if (counts && fd >= 0 && fd < kMaxFd) watched[fd] = 1;
    after(k);
    return fd;
}

static mode_t modeOf(int flags, va_list ap) { return (flags & (O_CREAT | O_TMPFILE)) ? (mode_t)va_arg(ap, int) : 0; }

int open(const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    mode_t mode = modeOf(flags, ap);
    va_end(ap);
    return openCommon("open", -1, path, flags, mode);
}
int open64(const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    mode_t mode = modeOf(flags, ap);
    va_end(ap);
    return openCommon("open64", -1, path, flags, mode);
}
int openat(int dirfd, const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    mode_t mode = modeOf(flags, ap);
    va_end(ap);
    return openCommon("openat", dirfd, path, flags, mode);
}

static int watchedFd(int fd) { return fd >= 0 && fd < kMaxFd && watched[fd]; }

ssize_t write(int fd, const void* buf, size_t n) {
    int k = watchedFd(fd) ? before("write", NULL) : 0;
    ssize_t r = NEXT(ssize_t, "write", (int, const void*, size_t))(fd, buf, n);
    after(k);
    return r;
}

int fsync(int fd) {
    int k = watchedFd(fd) ? before("fsync", NULL) : 0;
    int r = NEXT(int, "fsync", (int))(fd);
    after(k);
    return r;
}

int close(int fd) {
    int k = 0;
    if (watchedFd(fd)) {
        k = before("close", NULL);
        watched[fd] = 0;
    }
    int r = NEXT(int, "close", (int))(fd);
    after(k);
    return r;
}

int rename(const char* from, const char* to) {
    int counts = inFolder(from) || inFolder(to);
    int k = counts ? before("rename", to) : 0;
    size_t lf = strlen(from), lt = strlen(to);
    if (counts && lf == lt + 4 && strncmp(from, to, lt) == 0 && strcmp(from + lt, ".tmp") == 0) snapshot(from);
    int r = NEXT(int, "rename", (const char*, const char*))(from, to);
    after(k);
    return r;
}

int link(const char* from, const char* to) {
    int counts = inFolder(from) || inFolder(to);
    int k = counts ? before("link", to) : 0;
    int r;
    if (counts && env("SLAPDUEL_SHIM_NO_LINKS")) {
        errno = EPERM;
        r = -1;
    } else {
        r = NEXT(int, "link", (const char*, const char*))(from, to);
    }
    after(k);
    return r;
}

int unlink(const char* path) {
    int counts = inFolder(path);
    int k = counts ? before("unlink", path) : 0;
    int r = NEXT(int, "unlink", (const char*))(path);
    after(k);
    return r;
}
