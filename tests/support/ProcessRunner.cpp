/*
 * Runs a program as a child process, waits for it to end and returns its exit code with everything
 * it wrote. The child sends its output to two files in a temporary folder, and the parent reads
 * them after the wait, before the folder goes out of scope.
 */
#include "tests/support/ProcessRunner.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support/TempFolder.h"

namespace test {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // A file that could not be opened yields an empty string.
    text << in.rdbuf();
    return text.str();
}

}  // namespace

ProcessResult ProcessRunner::Run(const std::filesystem::path& program, const std::vector<std::string>& args,
                                 const std::map<std::string, std::optional<std::string>>& env,
                                 const std::filesystem::path& workingDir) {
    // Output goes to files, not pipes: nothing can deadlock on a full pipe.
    TempFolder capture("lumbrith-proc");
    const std::string outPath = (capture / "out").string();
    const std::string errPath = (capture / "err").string();

    std::vector<std::string> argvStrings{program.string()};
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argvStrings) {
        // These pointers refer into argvStrings, which must not change from here on, as growing it
        // could move the strings.
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) {
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // A child that reads its input gets end of file at once instead of waiting on the
        // terminal.
        const int in = ::open("/dev/null", O_RDONLY);
        // Failed setup ends with 126 and a failed exec with 127. _exit skips the exit handlers and
        // buffered output inherited from the parent.
        if (out < 0 || err < 0 || in < 0) {
            ::_exit(126);
        }
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        ::dup2(in, STDIN_FILENO);
        // A value sets the variable, nullopt removes it, and variables not named are inherited.
        for (const auto& [name, value] : env) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
        // This happens before execv, so a relative program path is resolved from workingDir.
        if (!workingDir.empty() && ::chdir(workingDir.c_str()) != 0) {
            ::_exit(126);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    ProcessResult result;
    // Death by signal is reported as a shell would: signal 9 gives 137.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = ReadAll(outPath);
    result.err = ReadAll(errPath);
    return result;
}

}  // namespace test
