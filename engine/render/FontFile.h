#pragma once

#include <string>

#include <tl/expected.hpp>

namespace engine {

/// The file of an installed font family ("NanumGothic", "WenQuanYi Micro Hei") found through fontconfig;
/// an error naming the Debian package to install when the family is not on the machine.
tl::expected<std::string, std::string> FindFontFile(const std::string& family);

}  // namespace engine
