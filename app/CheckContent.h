#pragma once

/// `lumbrith check-content`: checks the designers' content tables. argv[0] is "check-content".
/// Returns the exit code.
int RunCheckContent(int argc, char** argv);
