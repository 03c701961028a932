#include "SaveSystem/SaveFile.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "SaveSystem/Base64.h"
#include "SaveSystem/GameDataJson.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace {

// A save is a few kilobytes; a file over 1 MiB is not one of ours and is not even read into memory.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{1} << 20;

}  // namespace

std::string SaveFile::Encode(const GameData& record) {
    return Base64::Encode(GameDataJson::Write(record));
}

tl::expected<void, std::string> SaveFile::Write(const GameData& record, engine::DataFolder& folder,
                                                bool flush) {
    return folder.ReplaceAtomically(kFileName, Encode(record), flush);
}

tl::expected<GameData, std::string> SaveFile::Decode(std::string_view fileBytes) {
    if (fileBytes.size() > kMaxFileBytes) {
        return tl::unexpected("file of " + std::to_string(fileBytes.size()) + " bytes is over the limit");
    }
    std::optional<std::string> text = Base64::Decode(fileBytes);
    if (!text) {
        return tl::unexpected(std::string("file is not valid Base64"));
    }
    return GameDataJson::ParseLocal(*text);
}

std::string SaveFile::UnreadableName(std::chrono::system_clock::time_point now) {
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    return std::string(kFileName) + ".unreadable-" + stamp;
}

SaveFile::ReadResult SaveFile::Read(engine::DataFolder& folder, std::chrono::system_clock::time_point now) {
    ReadResult result;
    if (!folder.Exists(kFileName)) {
        return result;
    }
    std::string reason;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(folder.Path() / std::string(kFileName), ec);
    if (!ec && size > kMaxFileBytes) {
        // Not read at all: a huge file must not be pulled into memory.
        reason = "file of " + std::to_string(size) + " bytes is over the limit";
    } else if (auto bytes = folder.Read(kFileName); !bytes) {
        reason = bytes.error();
    } else if (auto record = Decode(*bytes); !record) {
        reason = record.error();
    } else {
        result.record = std::move(*record);
        return result;
    }

    const std::string base = UnreadableName(now);
    std::string aside = base;
    for (int n = 2; folder.Exists(aside) && n < 1000; ++n) {
        aside = base + "-" + std::to_string(n);
    }
    if (folder.Exists(aside) || !folder.Rename(kFileName, aside)) {
        engine::LogError(
            "save file {} is unreadable ({}) and could not be moved aside; it will not be saved over",
            std::string(kFileName), reason);
        result.mustNotOverwrite = true;
        return result;
    }
    engine::LogError("save file {} is unreadable ({}); kept as {} and a new game starts",
                     std::string(kFileName), reason, aside);
    result.setAsideName = aside;
    return result;
}
