#pragma once

/// `lumbrith balance ...`: the designers' economy tool. argv[0] is "balance". Returns the exit code.
int RunBalance(int argc, char** argv);
