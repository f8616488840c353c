// The rules a settings store keeps, whatever holds its text (a file and its companions, a
// browser key and its): the text of SettingsText.h in a main copy, the previous good text
// as a backup, a text that did not read kept aside as a corrupt copy, and, on a medium
// that writes a replacement before putting it in place, that temporary copy.
//
// One copy of the game writes at a time. The medium's claim (a lock held for the life of
// the store) decides whether this one may; a store that is not the holder still loads, so
// it can show the progress, but never writes: it would put back values it read before the
// other copy saved. Where the medium has no lock, a save first checks that the main copy
// still holds what this store last read or wrote, and stops saving for good if not.
//
// Loading takes the newest good copy: a complete temporary copy (a save stopped before it
// took its place), which at once becomes the main copy, else the main copy, else the
// backup. A main copy that does not read is never written over until it is kept aside;
// one with a few values no setting can hold gives its other values, the others coming
// from a good backup or else reading as their defaults. Keys the game does not use (when
// the store is told which it uses) are left out the same way. A main copy that cannot be
// read at all is left alone: this store then never writes.
//
// A save that fails keeps the game on the values in memory and says so once. A failure for
// room frees what the store itself keeps beside the main copy (its corrupt copy, then its
// backup) and tries once more. It is tried again after 1 s, then after twice as long each
// time up to a minute; flushNow() tries at once (a new scene, the player leaving, the end
// of the run).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/Services.h"
#include "engine/Settings.h"
#include "hosts/common/SettingsText.h"

namespace sd {

class SettingsMedium {
public:
    enum class Copy { Main, Backup, Temporary, Corrupt };
    enum class Claim {
        Held,       // this copy of the game, alone, may write
        Pending,    // not known yet: nothing is written until it is
        Elsewhere,  // another copy holds it
        Unguarded,  // the medium has no lock: every save checks the main copy first
    };
    struct Read {
        enum class Status { Found, Missing, Failed } status = Status::Missing;
        std::string text;   // Found
        std::string error;  // Failed: why, in the medium's words
    };

    // `mainName` names the main copy; the others add ".bak", ".tmp" and ".corrupt" to it.
    explicit SettingsMedium(std::string mainName) : mainName_(std::move(mainName)) {}
    virtual ~SettingsMedium() = default;

    // Asked at load and, while Pending, before each save. `why` says who holds it, when
    // it is held elsewhere.
    virtual Claim claim(std::string& why) = 0;
    virtual Read read(Copy copy) = 0;
    // Puts `text` in the main copy's place so that a stop at any moment leaves the old or
    // the new text readable. `previous`, the main copy's text, becomes the backup; without
    // it the backup stays as it is. `damaged`: the main copy is a damaged text not yet
    // kept aside, to be kept as the corrupt copy as it is replaced. False (and `why`) when
    // the main copy is unchanged; true with a `warning` when the text is in place but
    // something less went wrong.
    virtual bool replace(const std::string& text, const std::string* previous, bool damaged, std::string& why,
                         std::string& warning) = 0;
    virtual bool keepCorrupt(const std::string& text, std::string& why) = 0;
    // A complete temporary copy becomes the main copy as it is. False when it cannot, or
    // the medium has none.
    virtual bool promoteTemporary(std::string& why) {
        why = "no temporary copy";
        return false;
    }
    // After a failed replace: frees what the store keeps beside the main copy when the
    // failure was for room, and says what in `freed`; false when nothing was freed.
    virtual bool makeRoom(std::string& freed) { return (void)freed, false; }
    // The line that says the main copy cannot be read; empty when the host says it.
    virtual std::string unreadable(const std::string& error) const = 0;

    // The copy's name, in the log and in storage ("settings.json.bak").
    std::string name(Copy copy) const;

private:
    std::string mainName_;
};

class StoredSettings : public MemorySettings {
public:
    enum class LoadOutcome {
        FirstRun,       // nothing stored yet
        Loaded,         // the main copy, whole
        LoadedInPart,   // the main copy but for its bad values; it is kept aside
        FromTemporary,  // a complete save that had not yet taken the main copy's place
        FromBackup,     // the main copy is damaged (and kept aside) or missing
        Defaults,       // the main copy is damaged and no other copy is good
        Unreadable,     // the main copy cannot be read; it is left alone and never written
        InUse,          // another copy of the game holds the store: loaded, never written (the
                        // host says so: loadError())
    };
    // Seconds on any steady clock; empty: the system's.
    using Clock = std::function<double()>;
    // The keys the game uses; empty: every key is kept.
    using KeyFilter = SettingsKeyFilter;
    // A sentence for the player when saving stops (`lasting`: shown until another) or
    // starts again (shown a while); the log has the detail.
    using Notice = void (*)(const std::string& sentence, bool lasting);
    static constexpr double kFirstRetrySeconds = 1.0;
    static constexpr double kLongestRetrySeconds = 60.0;

    // `log` takes the one-line diagnostics; it may be null.
    StoredSettings(std::unique_ptr<SettingsMedium> medium, Log* log, Clock clock = {});

    void setKeyFilter(KeyFilter filter) { filter_ = filter; }
    void setNotice(Notice notice) { notice_ = notice; }

    LoadOutcome load();
    // Why the main copy could not be read (Unreadable), or who holds the store (InUse).
    const std::string& loadError() const { return loadError_; }
    // Writes when something changed since the last good save, unless a failure is being
    // waited out.
    void flush() override;
    void flushNow() override;

    // The last save failed: the values live on in memory only.
    bool writeFailing() const { return failing_; }
    // Another copy of the game writes the store: this one never will.
    bool heldElsewhere() const { return elsewhere_; }

protected:
    SettingsMedium& medium() { return *medium_; }

private:
    void say(const std::string& line) const;
    void tell(const std::string& sentence, bool lasting = true) const;
    void attempt();
    bool settleClaim();
    bool mayWrite();
    void stopWriting(const std::string& line);
    void failed(const std::string& line);
    double now() const;

    std::unique_ptr<SettingsMedium> medium_;
    Log* log_;
    Clock clock_;
    KeyFilter filter_ = nullptr;
    Notice notice_ = nullptr;
    SettingsMedium::Claim claim_ = SettingsMedium::Claim::Pending;
    // The claim came after the load: the store is checked once before the first save.
    bool settledLate_ = false;
    std::string loadError_;
    std::optional<std::string> mainText_;  // the main copy's text, when it is a good one
    std::optional<std::string> seenMain_;  // what the main copy held when last read or written
    std::optional<std::string> unkept_;    // a damaged main copy not yet kept aside
    bool promote_ = false;                 // the temporary copy is to become the main copy
    bool rewrite_ = false;                 // the main copy is to be written even unchanged
    bool refused_ = false;
    bool elsewhere_ = false;
    bool failing_ = false;
    bool warned_ = false;
    double retryAt_ = 0.0;
    double retryDelay_ = kFirstRetrySeconds;
};

}  // namespace sd
