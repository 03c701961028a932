#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace test {

/// What a finished process left behind.
struct ProcessResult {
    int exitCode = -1;  ///< the exit status, or 128 + signal number when killed by a signal
    std::string out;    ///< everything written to standard output
    std::string err;    ///< everything written to standard error
};

/// Runs programs as child processes (the built `lumbrith` for command-line tests) and waits for them.
class ProcessRunner {
public:
    /// Runs `program` with `args`; `env` sets (value) or removes (nullopt) environment variables.
    static ProcessResult Run(const std::filesystem::path& program, const std::vector<std::string>& args,
                             const std::map<std::string, std::optional<std::string>>& env = {},
                             const std::filesystem::path& workingDir = {});
    /// Runs the built game binary with `args` (its path comes from the test program's LUMBRITH_BINARY).
    static ProcessResult RunLumbrith(const std::vector<std::string>& args,
                                     const std::map<std::string, std::optional<std::string>>& env = {});
};

// Defined here so that it sees the test program's own compile definition.
inline ProcessResult ProcessRunner::RunLumbrith(
    const std::vector<std::string>& args, const std::map<std::string, std::optional<std::string>>& env) {
#ifdef LUMBRITH_BINARY
    return Run(LUMBRITH_BINARY, args, env);
#else
    (void)args;
    (void)env;
    return ProcessResult{127, "", "LUMBRITH_BINARY is not defined for this test program"};
#endif
}

}  // namespace test
