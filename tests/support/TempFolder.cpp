/*
 * Ties a uniquely named directory on disk to an object's lifetime: the constructor makes it and
 * the destructor deletes it.
 */
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace test {

TempFolder::TempFolder(std::string_view prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp replaces the X characters inside pattern itself.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder from " + pattern);
    }
    path = pattern;
}

TempFolder::~TempFolder() {
    // Keeps filesystem errors from throwing during destruction.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

}  // namespace test
