// Sections: the parser; the shared options; printing.
#include "app/CommandLine.h"

#include "engine/Languages.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "hosts/common/Printable.h"
#include "hosts/headless/Driver.h"  // the step's bounds

#ifndef SLAPDUEL_VERSION
#error "the build defines SLAPDUEL_VERSION"
#endif

namespace sd::app {

// ---- the parser --------------------------------------------------------------------------

struct CommandLine::Impl {
    // One option that carries a value: what `parse` needs to check it after CLI11 has stored its
    // raw text.
    struct Value {
        std::string name;
        std::string needs;
        // Called from `parse`, long after registration, so what it captures by reference must
        // outlive that call.
        std::function<bool(const std::string&)> take;
        // Owned by `app`. Its count tells an option that was not given from one given without a
        // value.
        CLI::Option* option = nullptr;
        std::string text;
        bool repeats = false;
        std::vector<std::string> texts;  // of one that repeats
    };

    CLI::App app;
    std::string program;
    // Held by pointer because CLI11 keeps references to `text` and `texts`: a vector of plain
    // `Value` would move them as it grows and leave those references dangling.
    std::vector<std::unique_ptr<Value>> values;  // CLI11 writes into their texts
    // Names as registered, kept only to word the error for a flag written as `--name=value`.
    std::vector<std::string> flags;
    std::vector<std::function<std::string()>> rules;

    ParseResult bad(const std::string& what) const {
        return {.run = false, .exitCode = 2, .text = program + ": " + what + " (see --help)"};
    }
};

CommandLine::CommandLine(std::string program, std::string summary) : impl_(std::make_unique<Impl>()) {
    // Copied, not moved, since the name is used again for CLI11 and the version line below.
    impl_->program = program;
    impl_->app.name(program);
    impl_->app.description(std::move(summary));
    // Unknown words are ours to name, in our words.
    impl_->app.allow_extras();
    impl_->app.set_version_flag("--version", program + " " + SLAPDUEL_VERSION, "Print the version and exit");
}

// Defined here, where `Impl` is complete; the header only declares it, and `unique_ptr` cannot
// delete an incomplete type.
CommandLine::~CommandLine() = default;

void CommandLine::value(const std::string& name, const std::string& type, const std::string& help, std::string needs,
                        std::function<bool(const std::string&)> take) {
    auto v = std::make_unique<Impl::Value>();
    v->name = name;
    v->needs = std::move(needs);
    v->take = std::move(take);
    // Zero or one value, so that a missing one reaches the checks below and gets our words.
    v->option = impl_->app.add_option(name, v->text, help)
                    ->type_name(type)
                    ->expected(0, 1)
                    ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    impl_->values.push_back(std::move(v));
}

// Differs from `value` in keeping every use: `--x a --x b` leaves "a" and "b" in `texts`, in that
// order, where `value` would keep only "b".
void CommandLine::values(const std::string& name, const std::string& type, const std::string& help,
                         std::string needs, std::function<bool(const std::string&)> take) {
    auto v = std::make_unique<Impl::Value>();
    v->name = name;
    v->needs = std::move(needs);
    v->take = std::move(take);
    v->repeats = true;
    v->option = impl_->app.add_option(name, v->texts, help)
                    ->type_name(type)
                    ->expected(0, 1)
                    ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    impl_->values.push_back(std::move(v));
}

void CommandLine::flag(const std::string& name, const std::string& help, bool& on) {
    // CLI11 sets `on` itself, with no `take`. Without the override disabled, `--name=false` would
    // be accepted as a value; with it, that is a parse error which `parse` puts into words.
    impl_->app.add_flag(name, on, help)->disable_flag_override();
    impl_->flags.push_back(name);
}

// Rules run in the order they were added, and the first that returns a text ends the parse.
void CommandLine::rule(std::function<std::string()> check) { impl_->rules.push_back(std::move(check)); }

void CommandLine::footer(const std::string& text) { impl_->app.footer(text); }

// Works in stages: CLI11 sorts the words, leftovers are refused, each given value goes to its
// `take` in registration order, then the rules run. The first failure returns at once, and
// variables filled before it stay changed, so they mean nothing unless `run` is true.
ParseResult CommandLine::parse(const std::vector<std::string>& args) {
    Impl& m = *impl_;
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        // CLI11 reports help and version by throwing, before any `take` is called, so `--seed x
        // --help` still prints the help. Both exceptions derive from `ParseError`, so their
        // handlers must stay ahead of the general one.
        m.app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        return {.run = false, .exitCode = 0, .text = m.app.help()};
    } catch (const CLI::CallForVersion& e) {
        return {.run = false, .exitCode = 0, .text = std::string(e.what()) + "\n"};
    } catch (const CLI::ParseError& e) {
        // With values taking zero or one, only a flag given a value ends up here.
        for (const std::string& a : args)
            for (const std::string& f : m.flags)
                if (a.rfind(f + "=", 0) == 0) return m.bad("option " + f + " takes no value, got '" + a + "'");
        return m.bad(e.what());
    }

    bool endOfOptions = false;  // past `--`, every word is an argument, whatever it looks like
    for (const std::string& extra : m.app.remaining()) {
        if (extra == "--" && !endOfOptions) {
            endOfOptions = true;
            continue;
        }
        // A lone `-` is too short to be an option and is reported as an unexpected argument.
        if (!endOfOptions && extra.size() > 1 && extra[0] == '-') {
            // Cuts at the first `=`, so `--sed=5` is reported as `--sed`; without one, the whole
            // word is kept.
            const std::string name = extra.substr(0, extra.find('='));
            return m.bad("unknown option '" + name + "'");
        }
        return m.bad("unexpected argument '" + extra + "'");
    }
    for (const auto& v : m.values) {
        // An option that was not given never reaches `take`, so its variable keeps the caller's
        // default.
        if (v->option->count() == 0) continue;
        if (v->repeats) {
            // Fewer stored texts than CLI11 counted means that one use came without a value.
            if (v->texts.size() < v->option->count()) return m.bad("option " + v->name + " needs a value");
            for (const std::string& t : v->texts)
                if (t.empty() || !v->take(t)) return m.bad("option " + v->name + " needs " + v->needs + ", got '" + t + "'");
            continue;
        }
        // Catches a bare `--seed` at the end of the line, so `take` can count on a text that is
        // not empty.
        if (v->text.empty()) return m.bad("option " + v->name + " needs a value");
        if (!v->take(v->text)) return m.bad("option " + v->name + " needs " + v->needs + ", got '" + v->text + "'");
    }
    // Last, because a rule compares variables that are final only once every `take` has run.
    for (const auto& rule : m.rules)
        if (std::string why = rule(); !why.empty()) return m.bad(why);
    return {.run = true, .exitCode = 0, .text = {}};
}

// ---- the shared options --------------------------------------------------------------------

bool readWhole(const std::string& text, std::uint64_t& out) {
    const char* end = text.data() + text.size();
    // `from_chars` skips no spaces and takes no sign for an unsigned number, so " 5", "+5" and
    // "-5" fail. "12x" stops at the x, short of `end`, and 18446744073709551616 is out of range.
    // After "12x" `out` already holds 12, which is why callers read into a local first.
    auto res = std::from_chars(text.data(), end, out);
    return res.ec == std::errc() && res.ptr == end;
}

bool readFiniteReal(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto res = std::from_chars(text.data(), end, out);
    // `from_chars` also reads "inf" and "nan", hence the last test. It ignores the locale, so
    // "0,5" always stops at the comma and fails.
    return res.ec == std::errc() && res.ptr == end && std::isfinite(out);
}

namespace {

// Any text names a file; only an empty one is refused, before `take` is asked.
void pathOption(CommandLine& cl, const std::string& name, const std::string& type, const std::string& help,
                std::string& path) {
    cl.value(name, type, help, "a file name", [&path](const std::string& v) {
        path = v;
        return true;
    });
}

}  // namespace

void addScriptOption(CommandLine& cl, std::string& path, const std::string& help) {
    pathOption(cl, "--script", "FILE|-", help, path);
}

void addTraceOption(CommandLine& cl, std::string& path) {
    pathOption(cl, "--trace", "FILE|-", "Write the trace, one JSON event a line, to FILE (- for standard output)", path);
}

void addSettingsOption(CommandLine& cl, std::string& path, const std::string& help) {
    pathOption(cl, "--settings", "FILE", help, path);
}

void addSeedOption(CommandLine& cl, std::optional<std::uint64_t>& seed) {
    cl.value("--seed", "N", "Seed of the game's random draws", "a whole number from 0 to 18446744073709551615",
             [&seed](const std::string& v) {
                 // The optional is set only on success, so the caller can tell `--seed 0` from no
                 // seed at all.
                 std::uint64_t n = 0;
                 if (!readWhole(v, n)) return false;
                 seed = n;
                 return true;
             });
}

void addAdsOption(CommandLine& cl, bool& fill) {
    cl.value("--ads", "fill|nofill", "Whether house ads load (fill, the default) or fail to (nofill)",
             "fill or nofill", [&fill](const std::string& v) {
                 // Tested before the assignment, so a wrong word leaves `fill` as it was.
                 if (v != "fill" && v != "nofill") return false;
                 fill = v == "fill";
                 return true;
             });
}

void addOfflineOption(CommandLine& cl, bool& offline) {
    cl.flag("--offline", "Play as if the internet could not be reached", offline);
}

void addLanguageOption(CommandLine& cl, std::string& code) {
    std::string codes;
    // Builds the list for the error message from the language table, so a language added there
    // appears without a change here.
    for (const LanguageInfo& l : languages()) codes += (codes.empty() ? "" : ", ") + std::string(l.code);
    cl.value("--lang", "CODE", "Show and announce the game's texts in this language (es, pt-BR, ar, ...)",
             "one of " + codes, [&code](const std::string& v) {
                 const LanguageInfo* l = findLanguage(v);
                 if (!l) return false;
                 // Stores the code as the table spells it, not the text that was typed.
                 code = std::string(l->code);
                 return true;
             });
}

void addStepOption(CommandLine& cl, float& seconds, const std::string& help) {
    cl.value("--dt", "SECONDS", help, "a number of seconds from 0.001 to 1", [&seconds](const std::string& v) {
        double d = 0.0;
        if (!readFiniteReal(v, d)) return false;
        // Checked as the driver will use it: 1e-50 is a fine double and a zero float.
        const float f = static_cast<float>(d);
        // The bounds live with the driver, but the "0.001 to 1" in the message above is plain text
        // and must be changed along with them.
        if (!headless::acceptableStep(f)) return false;
        seconds = f;
        return true;
    });
}

// ---- printing ------------------------------------------------------------------------------

int report(const ParseResult& result) {
    if (result.exitCode == 0) {
        // Printed as it stands, since the help has many lines and ends its own last one. Errors
        // quote what the user typed, so they go through `printable`.
        std::fputs(result.text.c_str(), stdout);
    } else {
        std::fprintf(stderr, "%s\n", printable(result.text).c_str());
    }
    return result.exitCode;
}

void printError(const std::string& program, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), printable(text).c_str());
}

}  // namespace sd::app
