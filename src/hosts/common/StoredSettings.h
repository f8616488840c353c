// The rules a settings store keeps, whatever holds its text (a file and its companions, a
// browser key and its): the text of SettingsText.h in a main copy, the previous good text
// as a backup, a text that did not read kept aside as a corrupt copy, and, on a medium
// that writes a replacement before putting it in place, that temporary copy.
//
// Loading takes the newest good copy: a complete temporary copy (a save stopped before it
// took its place), else the main copy, else the backup. A main copy that does not read is
// never written over until it is kept aside; one with a few values no setting can hold
// gives its other values, the others reading as their defaults. A main copy that cannot be
// read at all is left alone: this store then never writes.
//
// A save that fails keeps the game on the values in memory and says so once. It is tried
// again after 1 s, then after twice as long each time up to a minute; flushNow() tries at
// once (a new scene, the player leaving, the end of the run).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/Services.h"
#include "engine/Settings.h"

namespace sd {

class SettingsMedium {
public:
    enum class Copy { Main, Backup, Temporary, Corrupt };
    struct Read {
        enum class Status { Found, Missing, Failed } status = Status::Missing;
        std::string text;   // Found
        std::string error;  // Failed: why, in the medium's words
    };

    // `mainName` names the main copy; the others add ".bak", ".tmp" and ".corrupt" to it.
    explicit SettingsMedium(std::string mainName) : mainName_(std::move(mainName)) {}
    virtual ~SettingsMedium() = default;
    virtual Read read(Copy copy) = 0;
    // Puts `text` in the main copy's place so that a stop at any moment leaves the old or
    // the new text readable. `previous`, the main copy's text, becomes the backup; without
    // it the backup stays as it is. False (and `why`) when the main copy is unchanged;
    // true with a `warning` when the text is in place but something less went wrong.
    virtual bool replace(const std::string& text, const std::string* previous, std::string& why,
                         std::string& warning) = 0;
    virtual bool keepCorrupt(const std::string& text, std::string& why) = 0;
    // The line that says the main copy cannot be read.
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
    };
    // Seconds on any steady clock; empty: the system's.
    using Clock = std::function<double()>;
    static constexpr double kFirstRetrySeconds = 1.0;
    static constexpr double kLongestRetrySeconds = 60.0;

    // `log` takes the one-line diagnostics; it may be null.
    StoredSettings(std::unique_ptr<SettingsMedium> medium, Log* log, Clock clock = {});

    LoadOutcome load();
    // Writes when something changed since the last good save, unless a failure is being
    // waited out.
    void flush() override;
    void flushNow() override;

    // The last save failed: the values live on in memory only.
    bool writeFailing() const { return failing_; }

protected:
    SettingsMedium& medium() { return *medium_; }

private:
    void say(const std::string& line) const;
    void attempt();
    void failed(const std::string& line);
    double now() const;

    std::unique_ptr<SettingsMedium> medium_;
    Log* log_;
    Clock clock_;
    std::optional<std::string> mainText_;  // the main copy's text, when it is a good one
    std::optional<std::string> unkept_;    // a damaged main copy not yet kept aside
    bool rewrite_ = false;                 // the main copy is to be written even unchanged
    bool refused_ = false;
    bool failing_ = false;
    bool warned_ = false;
    double retryAt_ = 0.0;
    double retryDelay_ = kFirstRetrySeconds;
};

}  // namespace sd
