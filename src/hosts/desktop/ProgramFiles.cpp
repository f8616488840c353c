/*
 * Keeps binary blobs on disk, one file a key, each behind a 20-byte header of magic, payload
 * length and checksum. save() goes through ready(), which makes the folder on first use, then
 * writes a temporary file and renames it into place. load() creates nothing: it reads the whole
 * file and checks the header against the payload before it touches the caller's vector. Callers
 * see a failed load as false and are not told of a failed save.
 */
#include "hosts/desktop/ProgramFiles.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/Services.h"
#include "hosts/common/UserFolders.h"

namespace sd::desktop {

namespace {

// 8 MiB with the header included, so save() allows a payload 20 bytes smaller and load() can read
// back whatever save() wrote.
constexpr std::size_t kMostBytes = 8u << 20;
constexpr char kMagic[4] = {'S', 'D', 'P', 'B'};
constexpr std::size_t kHeaderBytes = 4 + 8 + 8;  // magic, payload length, checksum

// 64-bit FNV-1a: the byte is XORed in before the multiply, which wraps modulo 2^64. A change here
// turns every stored file into a miss.
std::uint64_t checksum(const std::uint8_t* data, std::size_t n) {
    std::uint64_t h = 14695981039346656037ull;
    for (std::size_t i = 0; i < n; ++i) {
        h ^= data[i];
        h *= 1099511628211ull;
    }
    return h;
}

// Lowest byte first whatever the machine's own order: 0x0102 is stored as 02 01 and six zeros.
// getU64() must read the same order.
void putU64(std::uint8_t* at, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint64_t getU64(const std::uint8_t* at) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(at[i]) << (8 * i);
    return v;
}

// write() may take only part of the data, so the loop goes on from where it stopped and repeats an
// interrupted call. A return of 0 counts as failure, or the loop could spin.
bool writeWhole(int fd, const std::uint8_t* data, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, data, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        data += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

}  // namespace

ProgramFiles::ProgramFiles(Log* log, std::string folder)
    : log_(log), folder_(std::move(folder)), ownFolder_(folder_.empty()) {
    // If no cache folder is found, folder_ stays empty and load() misses at once.
    if (ownFolder_) {
        const std::string base = userFolder(UserFolder::Cache, false);
        if (!base.empty()) folder_ = base + "/programs";
    }
}

// Tries once and remembers the outcome, so later saves neither repeat the work nor log again.
bool ProgramFiles::ready() {
    if (!tried_) {
        tried_ = true;
        std::string error;
        // The user's cache folder is made as the other folders of the game are; the
        // programs' folder in it (or one named) is made alone.
        const bool base = !ownFolder_ || !userFolder(UserFolder::Cache, true, &error).empty();
        // EEXIST is the usual case after the first run; the stat below then tells a folder from a
        // file of that name.
        if (base && mkdir(folder_.c_str(), 0700) != 0 && errno != EEXIST)
            error = "cannot create " + folder_ + ": " + std::strerror(errno);
        struct stat st {};
        usable_ = base && error.empty() && stat(folder_.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        if (base && error.empty() && !usable_) error = folder_ + " is not a folder";
        if (!usable_ && log_) log_->write("renderer: no folder for compiled shaders (" + error + "); compiling them at every start");
    }
    return usable_;
}

std::string ProgramFiles::pathOf(const std::string& key) const { return folder_ + "/" + key + ".bin"; }

bool ProgramFiles::load(const std::string& key, std::vector<std::uint8_t>& bytes) {
    if (folder_.empty()) return false;
    const int fd = ::open(pathOf(key).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // Asked of the open descriptor, so type and size belong to the very file that is read. A file
    // of the header alone is refused too, since save() writes no empty payload.
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) > kHeaderBytes &&
              static_cast<std::size_t>(st.st_size) <= kMostBytes;
    std::vector<std::uint8_t> file(ok ? static_cast<std::size_t>(st.st_size) : 0);
    std::size_t got = 0;
    while (ok && got < file.size()) {
        const ssize_t r = ::read(fd, file.data() + got, file.size() - got);
        if (r < 0 && errno == EINTR) continue;
        // The end of the file before the size fstat gave means it shrank meanwhile: a miss.
        if (r <= 0) ok = false;
        else got += static_cast<std::size_t>(r);
    }
    ::close(fd);
    // ok means more than 20 bytes were read, so the magic, the length at 4 and the checksum at 12
    // all lie inside the buffer.
    if (!ok || std::memcmp(file.data(), kMagic, 4) != 0) return false;
    const std::uint64_t length = getU64(file.data() + 4);
    if (length != file.size() - kHeaderBytes ||
        getU64(file.data() + 12) != checksum(file.data() + kHeaderBytes, file.size() - kHeaderBytes))
        return false;
    bytes.assign(file.begin() + static_cast<std::ptrdiff_t>(kHeaderBytes), file.end());
    return true;
}

void ProgramFiles::save(const std::string& key, const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty() || bytes.size() > kMostBytes - kHeaderBytes || !ready()) return;
    std::vector<std::uint8_t> file(kHeaderBytes + bytes.size());
    std::memcpy(file.data(), kMagic, 4);
    putU64(file.data() + 4, bytes.size());
    putU64(file.data() + 12, checksum(bytes.data(), bytes.size()));
    std::memcpy(file.data() + kHeaderBytes, bytes.data(), bytes.size());
    const std::string path = pathOf(key);
    // The process id keeps two processes that save the same key out of each other's file; the
    // rename then swaps the whole file in at once, so a reader finds the old one or the new one.
    const std::string temporary = path + ".tmp" + std::to_string(getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const bool written = writeWhole(fd, file.data(), file.size());
    // close() stands first so that it runs even after a failed write. The rename happens only if
    // both succeeded; otherwise the temporary file is removed.
    if (::close(fd) != 0 || !written || ::rename(temporary.c_str(), path.c_str()) != 0) ::unlink(temporary.c_str());
}

}  // namespace sd::desktop
