#pragma once

#include <string>
#include <string_view>
#include <vector>

// One fault found in the designers' content, reported as "file:line: message" (line 0: the whole file).
struct ContentProblem {
    std::string file;
    int line = 0;
    std::string message;

    std::string ToString() const { return file + ":" + std::to_string(line) + ": " + message; }

    // The one way the game logs content faults: each as an error line, followed by what the game does
    // about it ("the default is used") when `outcome` is given.
    static void Report(const std::vector<ContentProblem>& problems, std::string_view outcome = {});
    static void Report(const ContentProblem& problem, std::string_view outcome = {});
};
