#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// A whole number with the culture's thousands separators and no decimals ("{0:N0}"): "1,234,567" for
/// ko-KR, en-US, ja-JP and zh-CN, "1.234.567" for de-DE. `culture` is a tag such as "ja-JP"; an empty or
/// unknown one groups the English way.
std::string FormatNumberN0(std::int64_t value, std::string_view culture);

}  // namespace engine
