// Sections: load(); saving.
#include "hosts/common/StoredSettings.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "hosts/common/SettingsText.h"

namespace sd {

using Copy = SettingsMedium::Copy;
using Claim = SettingsMedium::Claim;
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

void StoredSettings::tell(const std::string& sentence, bool lasting) const {
    if (notice_) notice_(sentence, lasting);
}

double StoredSettings::now() const {
    if (clock_) return clock_();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// ---- load()

namespace {

constexpr const char* kElsewhereNotice =
    "Slap Duel is open in another tab or window: progress made here is not saved.";

struct Candidate {
    SettingsMedium::Read read;
    std::optional<SettingsRead> parsed;
    std::string why;  // why it did not parse

    Candidate(SettingsMedium::Read r, StoredSettings::KeyFilter keep) : read(std::move(r)) {
        if (read.status == Status::Found) parsed = parseSettingsText(read.text, why, keep);
    }
    bool found() const { return read.status == Status::Found; }
    bool whole() const { return parsed && parsed->leftOut.empty(); }
};

// The first few reasons: a file of a million bad keys still makes one short line.
std::string joined(const std::vector<std::string>& parts) {
    constexpr std::size_t kShown = 3;
    std::string out;
    for (std::size_t i = 0; i < parts.size() && i < kShown; ++i) out += (out.empty() ? "" : "; ") + parts[i];
    if (parts.size() > kShown) out += "; and " + std::to_string(parts.size() - kShown) + " more";
    return out;
}

}  // namespace

StoredSettings::LoadOutcome StoredSettings::load() {
    replaceAll({});
    markClean();
    mainText_.reset();
    seenMain_.reset();
    unkept_.reset();
    loadError_.clear();
    promote_ = rewrite_ = refused_ = elsewhere_ = failing_ = warned_ = false;
    retryDelay_ = kFirstRetrySeconds;

    std::string holder;
    claim_ = medium_->claim(holder);
    Candidate main(medium_->read(Copy::Main), filter_);
    if (main.read.status == Status::Failed) {
        loadError_ = main.read.error;
        if (const std::string line = medium_->unreadable(main.read.error); !line.empty()) say(line);
        refused_ = true;
        return LoadOutcome::Unreadable;
    }
    if (main.found()) seenMain_ = main.read.text;
    const Candidate temporary(medium_->read(Copy::Temporary), filter_);
    const Candidate backup(medium_->read(Copy::Backup), filter_);
    const std::string mainName = medium_->name(Copy::Main);
    auto take = [this](const std::map<std::string, SettingValue>& values) {
        replaceAll(values);
        markClean();
    };

    // Another copy writes: the newest good values, to show, and nothing done on disk.
    if (claim_ == Claim::Elsewhere) {
        elsewhere_ = true;
        loadError_ = holder;
        const Candidate* best = temporary.parsed ? &temporary : main.parsed ? &main : backup.parsed ? &backup : nullptr;
        if (best) take(best->parsed->values);
        tell(kElsewhereNotice);
        return LoadOutcome::InUse;
    }
    const bool writable = claim_ == Claim::Held || claim_ == Claim::Unguarded;

    // What the main copy is, for the one line that says what was done.
    std::string mainState;
    if (!main.found()) {
        mainState = "is missing";
    } else if (!main.whole()) {
        std::string why;
        std::string kept = "kept as " + medium_->name(Copy::Corrupt);
        if (!writable) {
            kept += " at the first save";
            unkept_ = main.read.text;
        } else if (!medium_->keepCorrupt(main.read.text, why)) {
            kept = "to be kept aside at the first save (" + why + ")";
            unkept_ = main.read.text;
        }
        mainState = main.parsed ? "has values no setting can hold (" + joined(main.parsed->leftOut) + "), " + kept
                                : "is damaged (" + main.why + "), " + kept;
    } else {
        mainText_ = main.read.text;
    }

    if (temporary.parsed) {
        take(temporary.parsed->values);
        // The save that stopped is finished at once, by putting its file in place: were it
        // rewritten instead, a stop half-way would leave neither it nor anything newer.
        std::string why;
        if (writable && !unkept_ && medium_->promoteTemporary(why)) {
            mainText_ = seenMain_ = temporary.read.text;
            rewrite_ = !temporary.whole();
        } else {
            rewrite_ = true;
        }
        say("settings: " + mainName + (mainState.empty() ? " was not yet replaced by a complete save" : " " + mainState) +
            "; restored from " + medium_->name(Copy::Temporary));
        return LoadOutcome::FromTemporary;
    }
    if (main.whole()) {
        take(main.parsed->values);
        return LoadOutcome::Loaded;
    }
    if (main.parsed) {
        // The keys left out come from a good backup where it has them.
        std::map<std::string, SettingValue> values = main.parsed->values;
        std::size_t fromBackup = 0;
        if (backup.parsed)
            for (const std::string& key : main.parsed->leftOutKeys)
                if (auto it = backup.parsed->values.find(key); !key.empty() && it != backup.parsed->values.end())
                    fromBackup += values.emplace(key, it->second).second;
        take(values);
        rewrite_ = true;
        say("settings: " + mainName + " " + mainState +
            (fromBackup ? "; those keys read from " + medium_->name(Copy::Backup) : "; those keys read as their defaults"));
        return LoadOutcome::LoadedInPart;
    }
    if (backup.parsed) {
        take(backup.parsed->values);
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
    // A claim still being decided is looked at every flush, so a copy that turns out to be
    // the second says so at once, not at its first change.
    if (claim_ == Claim::Pending && !elsewhere_) settleClaim();
    if (failing_ && now() < retryAt_) return;
    flushNow();
}

void StoredSettings::flushNow() {
    if (refused_ || elsewhere_ || !(dirty() || rewrite_)) return;
    attempt();
}

void StoredSettings::stopWriting(const std::string& line) {
    elsewhere_ = true;
    say(line);
    tell(kElsewhereNotice);
}

// Asks the medium again; false while it is still deciding or another copy holds the store.
bool StoredSettings::settleClaim() {
    std::string holder;
    claim_ = medium_->claim(holder);
    if (claim_ == Claim::Pending) return false;
    if (claim_ == Claim::Elsewhere) {
        stopWriting("settings: " + holder + "; this copy will not save");
        return false;
    }
    settledLate_ = true;
    return true;
}

bool StoredSettings::mayWrite() {
    if (claim_ == Claim::Pending && !settleClaim()) return false;
    if (claim_ == Claim::Elsewhere) return false;
    if (claim_ == Claim::Held && !settledLate_) return true;
    // Nothing keeps another copy out (or did not until now): the main copy must still be
    // what this one last read or wrote.
    const SettingsMedium::Read r = medium_->read(Copy::Main);
    if (r.status == Status::Failed) {
        failed("cannot read " + medium_->name(Copy::Main) + " to check it before saving (" + r.error + ")");
        return false;
    }
    const std::optional<std::string> current = r.status == Status::Found ? std::optional(r.text) : std::nullopt;
    if (current != seenMain_) {
        stopWriting("settings: " + medium_->name(Copy::Main) +
                    " was changed by another copy of the game; this copy stops saving so as not to undo it");
        return false;
    }
    settledLate_ = false;  // held from now on, and checked once
    return true;
}

void StoredSettings::attempt() {
    if (!mayWrite()) return;
    std::string why;
    if (unkept_ && medium_->keepCorrupt(*unkept_, why)) unkept_.reset();
    const std::string text = settingsText(all());
    std::string warning;
    // A main copy that was not good never becomes the backup.
    auto replace = [&] { return medium_->replace(text, mainText_ ? &*mainText_ : nullptr, unkept_.has_value(), why, warning); };
    bool done = replace();
    std::string freed;
    if (!done && medium_->makeRoom(freed)) {
        say("settings: " + freed + " to make room");
        done = replace();
    }
    if (!done) {
        failed(why + "; keeping the values in memory and retrying");
        return;
    }
    mainText_ = seenMain_ = text;
    unkept_.reset();
    markClean();
    rewrite_ = false;
    if (failing_) {
        say("settings: saved " + medium_->name(Copy::Main) + " again");
        tell("Progress is being saved again.", false);
    }
    failing_ = false;
    retryDelay_ = kFirstRetrySeconds;
    // Once while it lasts, as a failure.
    if (!warning.empty() && !warned_) say("settings: " + warning);
    warned_ = !warning.empty();
}

void StoredSettings::failed(const std::string& line) {
    // Once per streak of failures, not once a try.
    if (!failing_) {
        say("settings: " + line);
        tell("Progress cannot be saved right now; the game goes on and keeps trying.");
    }
    failing_ = true;
    retryAt_ = now() + retryDelay_;
    retryDelay_ = std::min(retryDelay_ * 2.0, kLongestRetrySeconds);
}

}  // namespace sd
