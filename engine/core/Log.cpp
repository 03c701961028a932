/*
 * Hands out one shared spdlog logger, initialised once even when threads race.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>

namespace engine {

spdlog::logger& Logger() {
    static const std::shared_ptr<spdlog::logger> logger = [] {
        // Reuses a registered logger, because spdlog throws on duplicate names.
        if (auto existing = spdlog::get("lumbrith")) {
            return existing;
        }
        return spdlog::stderr_color_mt("lumbrith");
    }();
    return *logger;
}

}  // namespace engine
