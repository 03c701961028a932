#pragma once

#include <spdlog/logger.h>

#include <utility>

namespace engine {

/// The game's one logger, named "lumbrith" (console sink), created on first use.
spdlog::logger& Logger();

/// Logs a debug line through the game's logger.
template <class... Args>
void LogDebug(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    Logger().debug(fmt, std::forward<Args>(args)...);
}
/// Logs an information line through the game's logger.
template <class... Args>
void LogInfo(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    Logger().info(fmt, std::forward<Args>(args)...);
}
/// Logs a warning through the game's logger.
template <class... Args>
void LogWarn(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    Logger().warn(fmt, std::forward<Args>(args)...);
}
/// Logs an error through the game's logger.
template <class... Args>
void LogError(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    Logger().error(fmt, std::forward<Args>(args)...);
}

}  // namespace engine
