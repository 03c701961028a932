#pragma once

#include <string>

// One fault found in the designers' content, reported as "file:line: message".
struct ContentProblem {
    std::string file;
    int line = 0;
    std::string message;

    std::string ToString() const { return file + ":" + std::to_string(line) + ": " + message; }
};
