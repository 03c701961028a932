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

/// What the game itself does around a run, beyond the engine's configuration.
struct GameRunOptions {
    /// Print the controls a tap could reach when the run ends.
    bool listControls = false;
};

/// The game's command line: lumbrith [--headless] [--data-dir DIR] [--seconds S] [--seed N]
/// [--locale ll-RR] [--size WxH] [--screenshot FILE.png] [--script FILE] [--list-controls].
class CommandLine {
public:
    /// Parses the arguments (argv[0] is the program) into a run configuration; the game's own options go
    /// to `options` when given.
    static tl::expected<engine::EngineConfig, CommandLineStop> Parse(int argc, const char* const* argv,
                                                                     GameRunOptions* options = nullptr);
    /// Same, from a list of arguments without the program name (tests).
    static tl::expected<engine::EngineConfig, CommandLineStop> Parse(const std::vector<std::string>& args,
                                                                     GameRunOptions* options = nullptr);
};
