#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

#include "SaveSystem/Serialized/GameData.h"

// The save record's JSON text: compact, keys in the record's field order, every 64-bit value exact.
// Reading is forgiving about the record (keys in any order, unknown keys ignored, whole numbers beyond a
// field's range saturate to it, a number with a fraction in an integer field counts as the wrong type) and
// strict about the text (size, nesting, UTF-8, a JSON object).
class GameDataJson {
public:
    // A save is a few kilobytes; anything larger is not ours.
    static constexpr std::size_t kMaxTextBytes = std::size_t{1} << 20;
    // The record nests three deep (object, array, achievement object); allow some slack, refuse the rest.
    static constexpr int kMaxDepth = 8;

    // The record's compact JSON text. Non-ASCII text is written as \u escapes, so the text is pure ASCII.
    static std::string Write(const GameData& record);

    // Parses a cloud save's text, or says why it is not a record. The text must be at most kMaxTextBytes
    // of UTF-8, nest at most kMaxDepth deep, be a JSON object, and hold the core fields playerGrade,
    // language and upgradeLevels with their JSON types: taking a text without them would replace the
    // player's game with an empty one. A missing key or one of the wrong type reads as zero/false/empty.
    static tl::expected<GameData, std::string> Parse(std::string_view text);

    // A local save read field by field, and the fields it could not take as stored.
    struct LocalRecord {
        GameData record;
        // "twig (wrong type)", "axeCounts (missing)", "upgradeLevels[3] (wrong type)", ...
        std::vector<std::string> notTaken;
    };

    // Parses the local save file's text with what it has: the same checks of the text, then any object
    // holding at least one of the record's keys. Every field is read on its own over `newGame`: a field
    // the text lacks or holds with the wrong type keeps newGame's value, and so does an array entry or an
    // achievement's field of the wrong type (entries past newGame's arrays take zero). Nothing is logged:
    // the caller names what was not taken, with whatever else it mends, in one line.
    static tl::expected<LocalRecord, std::string> ReadLocal(std::string_view text, const GameData& newGame);
    // ReadLocal over the new-game scalars with no arrays (arrays the text lacks stay absent).
    static tl::expected<GameData, std::string> ParseLocal(std::string_view text);
    // The new-game values of the scalar fields, arrays absent (language 0: the device's is not known here).
    static GameData NewGameScalars();

    // True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
    static bool IsValidUtf8(std::string_view bytes);

    // The deepest nesting of arrays and objects in a JSON text, stopping early once past `limit`.
    static int NestingDepth(std::string_view text, int limit);
};
