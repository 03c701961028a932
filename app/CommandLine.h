#pragma once

#include <string>
#include <vector>

#include <tl/expected.hpp>

#include "engine/runtime/EngineConfig.h"

/// Why the game's command line did not give a run: a bad argument (exit code 2) or --help (exit code 0).
struct CommandLineStop {
    int exitCode = 2;
    std::string message;
};

/// The game's command line: lumbrith [--headless] [--data-dir DIR] [--seconds S] [--seed N]
/// [--locale ll-RR] [--size WxH] [--screenshot FILE.png] [--script FILE].
class CommandLine {
public:
    /// Parses the arguments (argv[0] is the program) into a run configuration.
    static tl::expected<engine::EngineConfig, CommandLineStop> Parse(int argc, const char* const* argv);
    /// Same, from a list of arguments without the program name (tests).
    static tl::expected<engine::EngineConfig, CommandLineStop> Parse(const std::vector<std::string>& args);
};
