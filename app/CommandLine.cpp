/*
 * Turns the program's arguments into an engine configuration, or into a stop with an exit code and
 * a message. The helpers named Problem run as CLI11 validators during parsing: an empty string
 * accepts the text, anything else becomes the error. Parse binds most options to local strings,
 * lets CLI11 fill them, and only then converts the accepted text to numbers, so those conversions
 * lean on the validators. The caller's options are written last, on success only.
 */
#include "CommandLine.h"

#include <charconv>
#include <cmath>
#include <regex>

#include <CLI/CLI.hpp>

namespace {

std::string SizeProblem(const std::string& text) {
    static const std::regex pattern("([0-9]{1,5})x([0-9]{1,5})");
    std::smatch match;
    if (!std::regex_match(text, match, pattern)) {
        return "expected WIDTHxHEIGHT such as 540x960, got '" + text + "'";
    }
    // At most five digits got past the pattern, so stoi cannot overflow and throw. 99999x20
    // matches the pattern but fails the range below.
    int width = std::stoi(match[1]);
    int height = std::stoi(match[2]);
    if (width < 16 || height < 16 || width > 8192 || height > 8192) {
        return "width and height must be 16 to 8192 pixels, got '" + text + "'";
    }
    return {};
}

// Checks the shape only: en-us is refused, while zz-ZZ passes although no such culture need exist.
std::string LocaleProblem(const std::string& text) {
    static const std::regex pattern("[a-z]{2}-[A-Z]{2}");
    if (!std::regex_match(text, pattern)) {
        return "expected a culture such as en-US or ja-JP (ll-RR), got '" + text + "'";
    }
    return {};
}

std::string SecondsProblem(const std::string& text) {
    double value = 0.0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so 5s would read as 5 if the end were
    // not compared. It also accepts inf and nan as numbers, which isfinite turns away.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0.0) {
        return "expected seconds of game time, 0 or more, got '" + text + "'";
    }
    return {};
}

std::string SeedProblem(const std::string& text) {
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Reading into an unsigned type refuses a minus sign, so -1 fails instead of wrapping round.
    // One more than the largest value sets ec to out of range.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        return "expected a whole number from 0 to 18446744073709551615, got '" + text + "'";
    }
    return {};
}

// Keeps an error message on a single line: each line break becomes a space, and spaces at the end
// are dropped, so "a\nb\n" gives "a b".
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

}  // namespace

tl::expected<engine::EngineConfig, CommandLineStop> CommandLine::Parse(int argc, const char* const* argv,
                                                                       GameRunOptions* options) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return Parse(args, options);
}

tl::expected<engine::EngineConfig, CommandLineStop> CommandLine::Parse(const std::vector<std::string>& args,
                                                                       GameRunOptions* options) {
    CLI::App app{"Lumbrith: an idle game of a hero, an axe and a tree.", "lumbrith"};
    app.footer(
        "Designers' tools:\n"
        "  lumbrith balance ...      economy tables and curves\n"
        "  lumbrith check-content    check the content tables");

    engine::EngineConfig config;
    // These stay empty when their option is not given, which leaves the matching defaults of
    // config alone. CLI11 holds references to them, so they must live until parse has run.
    std::string dataDir, seconds, seed, size, screenshot, script;
    app.add_flag("--headless", config.headless, "No window and no sound; the game runs on simulated time");
    app.add_option("--data-dir", dataDir, "Folder of the save file (default: the game's private data folder)")
        ->type_name("DIR");
    app.add_option("--seconds", seconds, "Stop after S seconds of game time (0: draw the first frame)")
        ->type_name("S")
        ->check(CLI::Validator(SecondsProblem, ""));
    app.add_option("--seed", seed, "Seed of the random source, for replays")
        ->type_name("N")
        ->check(CLI::Validator(SeedProblem, ""));
    app.add_option("--locale", config.locale, "Device culture, e.g. ja-JP")
        ->type_name("ll-RR")
        ->check(CLI::Validator(LocaleProblem, ""));
    app.add_option("--size", size, "Window and safe-area size in pixels (default 540x960)")
        ->type_name("WxH")
        ->check(CLI::Validator(SizeProblem, ""));
    app.add_option("--screenshot", screenshot, "Write the last frame as PNG when the run ends")
        ->type_name("FILE.png");
    app.add_option("--script", script, "Input script of taps, holds, presses and back keys at game times")
        ->type_name("FILE");
    bool listControls = false;
    app.add_flag("--list-controls", listControls,
                 "When the run ends, print each control a tap could reach: name, centre x and y as fractions "
                 "of the screen");

    // CLI11 wants argv order reversed when given a vector.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        return tl::unexpected(CommandLineStop{0, app.help()});
    } catch (const CLI::ParseError& e) {
        return tl::unexpected(CommandLineStop{2, "error: " + OneLine(e.what())});
    }

    // An empty folder means the default one to the rest of the game, so an explicit empty argument
    // must stop here rather than quietly open the default save. Only count tells it from an absent
    // option.
    if (app.count("--data-dir") > 0 && dataDir.empty()) {
        return tl::unexpected(CommandLineStop{2, "error: --data-dir: expected a folder, got ''"});
    }
    config.dataDir = dataDir;
    if (!seconds.empty()) {
        double value = 0.0;
        // The result goes unchecked because SecondsProblem has already accepted this same text.
        std::from_chars(seconds.data(), seconds.data() + seconds.size(), value);
        config.seconds = value;
    }
    if (!seed.empty()) {
        std::uint64_t value = 0;
        std::from_chars(seed.data(), seed.data() + seed.size(), value);
        config.seed = value;
    }
    if (!size.empty()) {
        // SizeProblem guarantees exactly one x with digits on both sides: 540x960 splits at index
        // 3 into 540 and 960.
        size_t x = size.find('x');
        config.width = std::stoi(size.substr(0, x));
        config.height = std::stoi(size.substr(x + 1));
    }
    if (app.count("--screenshot") > 0 && screenshot.empty()) {
        return tl::unexpected(CommandLineStop{2, "error: --screenshot: expected a file name, got ''"});
    }
    config.screenshot = screenshot;
    if (app.count("--script") > 0 && script.empty()) {
        return tl::unexpected(CommandLineStop{2, "error: --script: expected a file name, got ''"});
    }
    config.scriptPath = script;
    // Reached only when nothing failed, so after an error the caller's options keep their old
    // values.
    if (options != nullptr) {
        options->listControls = listControls;
    }
    return config;
}
