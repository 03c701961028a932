#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <tl/expected.hpp>

namespace engine {

/// Reads a whole file into memory in one read; the error names the path and what failed.
tl::expected<std::vector<std::uint8_t>, std::string> ReadFileBytes(const std::string& path);

}  // namespace engine
