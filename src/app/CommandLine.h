// The command lines of slapduel, slapduel-headless and slapduel-balance, read with CLI11:
// `--opt value` and `--opt=value` alike, --help and --version, and the same words for the
// same mistake in all. CLI11 finds the options; the values are checked here, so every message says what
// the option needs and what it got, in one line.
//
//     CommandLine cl("slapduel-headless", "Plays the game without a window.");
//     addSeedOption(cl, seed);
//     ParseResult r = cl.parse({argv + 1, argv + argc});
//     if (!r.run) return report(r);
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sd::app {

// What main() does once its command line is read.
struct ParseResult {
    bool run = false;  // go on with the options
    int exitCode = 0;  // otherwise: 0 after --help or --version, 2 for a bad command line
    std::string text;  // the help or the version, or the one-line error
};

class CommandLine {
public:
    CommandLine(std::string program, std::string summary);
    ~CommandLine();
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    // An option with a value, shown in the help as `--name TYPE`. `take` reads the value
    // into the option's variable and says whether it could; when it cannot, the error
    // says the option needs `needs` ("a whole number from 0 to 16").
    void value(const std::string& name, const std::string& type, const std::string& help, std::string needs,
               std::function<bool(const std::string&)> take);
    // The same, given any number of times: `take` hears each value in turn.
    void values(const std::string& name, const std::string& type, const std::string& help, std::string needs,
                std::function<bool(const std::string&)> take);
    void flag(const std::string& name, const std::string& help, bool& on);
    // A check across options once every one is read: empty, or what is wrong.
    void rule(std::function<std::string()> check);
    void footer(const std::string& text);

    // The arguments without the program's name. An option given twice keeps its last value.
    ParseResult parse(const std::vector<std::string>& args);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The options the executables share, spelled, explained and checked alike.
void addScriptOption(CommandLine& cl, std::string& path, const std::string& help);
void addTraceOption(CommandLine& cl, std::string& path);
void addSettingsOption(CommandLine& cl, std::string& path, const std::string& help);
void addSeedOption(CommandLine& cl, std::optional<std::uint64_t>& seed);
void addAdsOption(CommandLine& cl, bool& fill);
void addOfflineOption(CommandLine& cl, bool& offline);
// --lang CODE: a language the game speaks (engine/Languages.h).
void addLanguageOption(CommandLine& cl, std::string& code);
// --dt SECONDS, the headless fixed step.
void addStepOption(CommandLine& cl, float& seconds, const std::string& help);

// Readers for `take`: the whole text must be the number; false otherwise.
bool readWhole(const std::string& text, std::uint64_t& out);
bool readFiniteReal(const std::string& text, double& out);

// Prints what a parse that does not run asks for (the help or version on standard output,
// the error on standard error) and returns its exit code.
int report(const ParseResult& result);
// "program: text" on standard error, in one line whatever the text holds.
void printError(const std::string& program, const std::string& text);

}  // namespace sd::app
