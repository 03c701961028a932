#pragma once

#include "engine/runtime/EngineConfig.h"

/// Fills in what the game adds to any run: its first scene and its content folder.
void ConfigureGame(engine::EngineConfig& config);

/// The game itself: parses the command line, starts the engine and runs it. Returns the exit code.
int RunGame(int argc, char** argv);
