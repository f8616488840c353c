// Sections: load(); saving.
#include "hosts/common/StoredSettings.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "hosts/common/SettingsText.h"

namespace sd {

using Copy = SettingsMedium::Copy;
using Status = SettingsMedium::Read::Status;

std::string SettingsMedium::name(Copy copy) const {
    switch (copy) {
        case Copy::Main: break;
        case Copy::Backup: return mainName_ + ".bak";
        case Copy::Temporary: return mainName_ + ".tmp";
        case Copy::Corrupt: return mainName_ + ".corrupt";
    }
    return mainName_;
}

StoredSettings::StoredSettings(std::unique_ptr<SettingsMedium> medium, Log* log, Clock clock)
    : medium_(std::move(medium)), log_(log), clock_(std::move(clock)) {}

void StoredSettings::say(const std::string& line) const {
    if (log_) log_->write(line);
}

double StoredSettings::now() const {
    if (clock_) return clock_();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// ---- load()

namespace {

struct Candidate {
    SettingsMedium::Read read;
    std::optional<SettingsRead> parsed;
    std::string why;  // why it did not parse

    explicit Candidate(SettingsMedium::Read r) : read(std::move(r)) {
        if (read.status == Status::Found) parsed = parseSettingsText(read.text, why);
    }
    bool found() const { return read.status == Status::Found; }
    bool whole() const { return parsed && parsed->leftOut.empty(); }
};

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : "; ") + p;
    return out;
}

}  // namespace

StoredSettings::LoadOutcome StoredSettings::load() {
    replaceAll({});
    markClean();
    mainText_.reset();
    unkept_.reset();
    rewrite_ = refused_ = failing_ = warned_ = false;
    retryDelay_ = kFirstRetrySeconds;

    Candidate main(medium_->read(Copy::Main));
    if (main.read.status == Status::Failed) {
        say(medium_->unreadable(main.read.error));
        refused_ = true;
        return LoadOutcome::Unreadable;
    }
    const Candidate temporary(medium_->read(Copy::Temporary));
    const Candidate backup(medium_->read(Copy::Backup));
    const std::string mainName = medium_->name(Copy::Main);

    // What the main copy is, for the one line that says what was done.
    std::string mainState;
    if (!main.found()) {
        mainState = "is missing";
    } else if (!main.whole()) {
        std::string why;
        std::string kept = "kept as " + medium_->name(Copy::Corrupt);
        if (!medium_->keepCorrupt(main.read.text, why)) {
            kept = "could not be kept aside yet (" + why + ")";
            unkept_ = main.read.text;
        }
        mainState = main.parsed ? "has values no setting can hold (" + joined(main.parsed->leftOut) + "), " + kept
                                : "is damaged (" + main.why + "), " + kept;
    } else {
        mainText_ = main.read.text;
    }

    auto take = [this](const SettingsRead& r) {
        replaceAll(r.values);
        markClean();
    };
    if (temporary.parsed) {
        take(*temporary.parsed);
        rewrite_ = true;  // finish the save that stopped
        say("settings: " + mainName + (mainState.empty() ? " was not yet replaced by a complete save" : " " + mainState) +
            "; restored from " + medium_->name(Copy::Temporary));
        return LoadOutcome::FromTemporary;
    }
    if (main.whole()) {
        take(*main.parsed);
        return LoadOutcome::Loaded;
    }
    if (main.parsed) {
        take(*main.parsed);
        rewrite_ = true;
        say("settings: " + mainName + " " + mainState + "; those keys read as their defaults");
        return LoadOutcome::LoadedInPart;
    }
    if (backup.parsed) {
        take(*backup.parsed);
        rewrite_ = true;  // put a good main copy back
        say("settings: " + mainName + " " + mainState + "; restored from " + medium_->name(Copy::Backup));
        return LoadOutcome::FromBackup;
    }
    if (!main.found()) return LoadOutcome::FirstRun;
    rewrite_ = true;
    say("settings: " + mainName + " " + mainState + "; no good backup, using defaults");
    return LoadOutcome::Defaults;
}

// ---- saving

void StoredSettings::flush() {
    if (failing_ && now() < retryAt_) return;
    flushNow();
}

void StoredSettings::flushNow() {
    if (refused_ || !(dirty() || rewrite_)) return;
    attempt();
}

void StoredSettings::attempt() {
    std::string why;
    if (unkept_) {
        if (!medium_->keepCorrupt(*unkept_, why)) {
            failed("cannot keep the damaged " + medium_->name(Copy::Main) + " aside (" + why + "); not writing over it yet");
            return;
        }
        unkept_.reset();
    }
    const std::string text = settingsText(all());
    std::string warning;
    // A main copy that was not good never becomes the backup.
    if (!medium_->replace(text, mainText_ ? &*mainText_ : nullptr, why, warning)) {
        failed(why + "; keeping the values in memory and retrying");
        return;
    }
    mainText_ = text;
    markClean();
    rewrite_ = false;
    if (failing_) say("settings: saved " + medium_->name(Copy::Main) + " again");
    failing_ = false;
    retryDelay_ = kFirstRetrySeconds;
    // Once while it lasts, as a failure.
    if (!warning.empty() && !warned_) say("settings: " + warning);
    warned_ = !warning.empty();
}

void StoredSettings::failed(const std::string& line) {
    // Once per streak of failures, not once a try.
    if (!failing_) say("settings: " + line);
    failing_ = true;
    retryAt_ = now() + retryDelay_;
    retryDelay_ = std::min(retryDelay_ * 2.0, kLongestRetrySeconds);
}

}  // namespace sd
