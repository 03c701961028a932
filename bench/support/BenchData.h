#pragma once

// Data folders for benchmark runs: each run boots the game in a folder of its own, optionally
// starting from the saved game whose terms are accepted.

#include <cstdlib>  // ::mkdtemp, the POSIX part of the C library header
#include <filesystem>
#include <string>
#include <system_error>

namespace bench {

inline constexpr const char* kSaveFileName = "R2FtZURhdGE=";  // Base64 of "GameData"

// A fresh folder under `base`, removed with everything in it when this goes. `path` stays empty
// when the folder cannot be made.
class TempDataFolder {
public:
    explicit TempDataFolder(const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
        std::string pattern = (base / "lumbrith-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            path = pattern;
        }
    }
    ~TempDataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    std::filesystem::path path;
};

// Puts the test fixture's saved game `name` (tests/fixtures/saves/) into `dataDir`; false when it cannot be
// copied.
inline bool CopyFixtureSave(const std::filesystem::path& dataDir, const char* name) {
    const std::filesystem::path fixture =
        std::filesystem::path(LUMBRITH_CONTENT_DIR) / ".." / "tests" / "fixtures" / "saves" / name;
    std::error_code ec;
    std::filesystem::copy_file(fixture, dataDir / kSaveFileName, ec);
    return !ec;
}

// Puts the test fixture's terms-accepted save into `dataDir`; false when it cannot be copied.
inline bool CopyTermsAcceptedSave(const std::filesystem::path& dataDir) {
    return CopyFixtureSave(dataDir, "terms-accepted.sav");
}

}  // namespace bench
