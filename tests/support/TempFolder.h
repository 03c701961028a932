#pragma once

#include <filesystem>
#include <string_view>

namespace test {

/// A fresh, empty folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    /// Creates the folder; `prefix` names it for whoever finds a leftover.
    explicit TempFolder(std::string_view prefix = "lumbrith");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// The folder's path.
    const std::filesystem::path& Path() const { return path; }
    /// A path inside the folder.
    std::filesystem::path operator/(std::string_view name) const { return path / name; }

private:
    std::filesystem::path path;
};

}  // namespace test
