/*
 * Turns the save record into compact JSON text and back. Both directions run on VisitStoredFields,
 * which hands a callback the fields with their names; overloads of WriteValue, ReadValue and Field
 * then choose the handling by the field's type. Parse and ReadLocal first send the text through
 * ParseObject and read no field unless it succeeds. Parse then demands three core fields and fills
 * a default record, while ReadLocal needs one known key, lays the values over a new-game record
 * and lists what it could not take.
 */
#include "SaveSystem/GameDataJson.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// ---- writing ----

void WriteInt(std::string& out, int64_t v) {
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars has room for any
    // input and its error code needs no check.
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
}

void WriteFloat(std::string& out, float v) {
    if (std::isnan(v)) {
        v = 0.0f;  // JSON has no NaN; no rule ever produces one
    } else if (std::isinf(v)) {
        // JSON has no infinity either, so it is stored as the largest finite float of the same
        // sign.
        v = v > 0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
    }
    char buf[40];
    // Shortest text that names this float.
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    // The reader takes the number as a double and rounds that to a float; for a rare float (7.038531e-26)
    // the shortest text's double rounds to its neighbour. The double's own shortest text reads back exact.
    double asRead = 0.0;
    std::from_chars(buf, res.ptr, asRead);
    if (static_cast<float>(asRead) != v) {
        res = std::to_chars(buf, buf + sizeof buf, static_cast<double>(v));
    }
    std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    // The file always shows a point in the digits: "0.0", "1.0e-05", never "1e-05".
    const std::size_t exponent = text.find('e');
    // Without an exponent, find gives npos and substr takes the whole text. For 1e-05 the digits
    // are "1", so "1", ".0" and "e-05" are appended in turn.
    const std::string_view digits = text.substr(0, exponent);
    out.append(digits);
    if (digits.find('.') == std::string_view::npos) {
        out.append(".0");
    }
    if (exponent != std::string_view::npos) {
        out.append(text.substr(exponent));
    }
}

void WriteEscapedCodePoint(std::string& out, uint32_t cp) {
    static constexpr char kHex[] = "0123456789abcdef";
    auto unit = [&](uint32_t u) {
        out.append("\\u");
        out.push_back(kHex[(u >> 12) & 15]);
        out.push_back(kHex[(u >> 8) & 15]);
        out.push_back(kHex[(u >> 4) & 15]);
        out.push_back(kHex[u & 15]);
    };
    if (cp >= 0x10000) {
        cp -= 0x10000;
        unit(0xD800 + (cp >> 10));
        unit(0xDC00 + (cp & 0x3FF));
    } else {
        unit(cp);
    }
}

// Decodes one UTF-8 sequence at s[i]; on a malformed sequence yields U+FFFD and consumes one byte.
uint32_t NextCodePoint(std::string_view s, std::size_t& i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    int len = 0;
    uint32_t cp = 0;
    // The smallest code point that needs this sequence length. A result below it is an overlong
    // form: C0 80 decodes to 0, which is under 0x80, and is refused.
    uint32_t min = 0;
    if (c < 0x80) {
        ++i;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        len = 2, cp = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3, cp = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4, cp = c & 0x07, min = 0x10000;
    } else {
        ++i;
        return 0xFFFD;
    }
    // The sequence would run past the end. This has to be known before the loop, which reads len -
    // 1 further bytes unchecked.
    if (i + static_cast<std::size_t>(len) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k < len; ++k) {
        const unsigned char cc = b(i + static_cast<std::size_t>(k));
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (cc & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<std::size_t>(len);
    return cp;
}

void WriteString(std::string& out, std::string_view s) {
    out.push_back('"');
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(c));
            ++i;
        } else if (c >= 0x20 && c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
        } else if (c < 0x20) {
            WriteEscapedCodePoint(out, c);
            ++i;
        } else {
            // NextCodePoint moves i itself, by one to four bytes, so this branch has no ++i of its
            // own.
            WriteEscapedCodePoint(out, NextCodePoint(s, i));
        }
    }
    out.push_back('"');
}

void WriteValue(std::string& out, bool v) {
    out.append(v ? "true" : "false");
}
void WriteValue(std::string& out, int32_t v) {
    WriteInt(out, v);
}
void WriteValue(std::string& out, int64_t v) {
    WriteInt(out, v);
}
void WriteValue(std::string& out, float v) {
    WriteFloat(out, v);
}
void WriteValue(std::string& out, const std::string& v) {
    WriteString(out, v);
}

void WriteValue(std::string& out, const std::vector<int32_t>& v) {
    out.push_back('[');
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i > 0) {
            out.push_back(',');
        }
        WriteInt(out, v[i]);
    }
    out.push_back(']');
}

// Declared early because objects and arrays of objects call each other: the overload below needs
// WriteObject, whose body needs that overload.
template <class Record>
void WriteObject(std::string& out, const Record& record);

void WriteValue(std::string& out, const std::vector<ArchievementData>& v) {
    out.push_back('[');
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i > 0) {
            out.push_back(',');
        }
        WriteObject(out, v[i]);
    }
    out.push_back(']');
}

// Fields come out in the order VisitStoredFields yields them. A WriteValue overload for a further
// field type has to stand above this body, since the call in it finds only the overloads of this
// namespace declared before it.
template <class Record>
void WriteObject(std::string& out, const Record& record) {
    out.push_back('{');
    bool first = true;
    Record::VisitStoredFields(
        [&](const char* name, const auto& field) {
            if (!first) {
                out.push_back(',');
            }
            first = false;
            out.push_back('"');
            out.append(name);  // field names are plain identifiers
            out.append("\":");
            WriteValue(out, field);
        },
        record);
    out.push_back('}');
}

// ---- reading ----

template <class Int>
bool ReadInt(const Json& j, Int& out) {
    if (j.is_number_float()) {
        // Whole numbers written with a point or exponent, or too large for 64 bits, still count;
        // a fraction does not.
        const double d = j.get<double>();
        // 3e2 passes as 300; 2.5 is refused with out left as it was.
        if (d != std::trunc(d)) {
            return false;
        }
        constexpr auto kMin = static_cast<double>(std::numeric_limits<Int>::min());
        constexpr auto kMax = static_cast<double>(std::numeric_limits<Int>::max());
        // Saturates before the cast, since converting an out-of-range double to an integer is
        // undefined. The 64-bit maximum rounds up to 2^63 as a double, hence >= and not >. Read
        // into 32 bits, 1e10 gives 2147483647.
        out = d <= kMin ? std::numeric_limits<Int>::min()
                        : (d >= kMax ? std::numeric_limits<Int>::max() : static_cast<Int>(d));
        return true;
    }
    if (!j.is_number_integer()) {
        return false;
    }
    // The parser keeps non-negative integers as unsigned. They are compared as uint64_t because a
    // value over the signed 64-bit maximum would turn negative if fetched as int64_t.
    if (j.is_number_unsigned()) {
        const uint64_t u = j.get<uint64_t>();
        out = u > static_cast<uint64_t>(std::numeric_limits<Int>::max()) ? std::numeric_limits<Int>::max()
                                                                         : static_cast<Int>(u);
    } else {
        const int64_t s = j.get<int64_t>();
        if (s > std::numeric_limits<Int>::max()) {
            out = std::numeric_limits<Int>::max();
        } else if (s < std::numeric_limits<Int>::min()) {
            out = std::numeric_limits<Int>::min();
        } else {
            out = static_cast<Int>(s);
        }
    }
    return true;
}

// Each ReadValue answers whether the JSON value had the field's type; when not, the field is untouched.
bool ReadValue(const Json& j, bool& out) {
    if (!j.is_boolean()) {
        return false;
    }
    out = j.get<bool>();
    return true;
}
bool ReadValue(const Json& j, int32_t& out) {
    return ReadInt(j, out);
}
bool ReadValue(const Json& j, int64_t& out) {
    return ReadInt(j, out);
}

bool ReadValue(const Json& j, float& out) {
    if (!j.is_number()) {
        return false;
    }
    const double d = j.get<double>();
    constexpr double kMax = std::numeric_limits<float>::max();
    // Clamps before narrowing, so a huge number gives the largest float and not infinity. That
    // float's own shortest text, 3.4028235e+38, is slightly above it as a double, and the clamp
    // brings it back exact.
    out = static_cast<float>(d > kMax ? kMax : (d < -kMax ? -kMax : d));
    return true;
}

bool ReadValue(const Json& j, std::string& out) {
    if (!j.is_string()) {
        return false;
    }
    out = j.get<std::string>();
    return true;
}

bool ReadValue(const Json& j, std::vector<int32_t>& out) {
    if (!j.is_array()) {
        return false;
    }
    // The array takes the length of the JSON array, whatever the field held before.
    out.assign(j.size(), 0);
    std::size_t i = 0;
    for (const Json& e : j) {
        ReadInt(e, out[i++]);  // an entry of the wrong type stays 0, keeping the others at their index
    }
    return true;
}

// The stored fields an object lacked or held with the wrong type.
struct FieldsNotTaken {
    std::vector<std::string_view> missing;
    std::vector<std::string_view> wrongType;
    int fields = 0;
};

template <class Record>
FieldsNotTaken ReadObject(const Json& j, Record& record);

bool ReadValue(const Json& j, std::vector<ArchievementData>& out) {
    if (!j.is_array()) {
        return false;
    }
    // An entry that is not an object stays a default achievement, and the ones after it keep their
    // index.
    out.assign(j.size(), ArchievementData{});
    std::size_t i = 0;
    for (const Json& e : j) {
        ReadObject(e, out[i++]);
    }
    return true;
}

// Fills the record in place and leaves a field alone when its key is absent or has the wrong type,
// so the caller's starting values show through. When j is not an object, every visited field
// counts as missing.
template <class Record>
FieldsNotTaken ReadObject(const Json& j, Record& record) {
    FieldsNotTaken notTaken;
    Record::VisitStoredFields(
        [&](const char* name, auto& field) {
            ++notTaken.fields;
            auto it = j.is_object() ? j.find(name) : j.end();
            if (it == j.end()) {
                notTaken.missing.emplace_back(name);
            } else if (!ReadValue(*it, field)) {
                notTaken.wrongType.emplace_back(name);
            }
        },
        record);
    return notTaken;
}

// ---- reading a local save field by field, over the new-game values ----

class LocalReader {
public:
    // One text per field or entry that was replaced, in visiting order; ReadLocal moves the list
    // out when reading is done.
    std::vector<std::string> notTaken;

    // Walks record and fresh in step, so field and freshField are the same member of each. Both
    // callers have made sure that j is an object. The prefix is empty at the top level and
    // "archievementDatas[2]." inside an entry, which gives paths like
    // "archievementDatas[2].count".
    template <class Record>
    void Object(const Json& j, const std::string& prefix, Record& record, const Record& fresh) {
        Record::VisitStoredFields(
            [&](const char* name, auto& field, const auto& freshField) {
                const std::string path = prefix + name;
                auto it = j.find(name);
                if (it == j.end()) {
                    field = freshField;
                    Note(path, "missing");
                } else {
                    Field(*it, path, field, freshField);
                }
            },
            record, fresh);
    }

private:
    void Note(const std::string& path, const char* why) { notTaken.push_back(path + " (" + why + ")"); }

    // Serves the field types without an overload of their own; for the two vector types the
    // non-template overloads below win.
    template <class Scalar>
    void Field(const Json& j, const std::string& path, Scalar& field, const Scalar& fresh) {
        if (!ReadValue(j, field)) {
            field = fresh;
            Note(path, "wrong type");
        }
    }

    void Field(const Json& j, const std::string& path, std::vector<int32_t>& field,
               const std::vector<int32_t>& fresh) {
        if (!j.is_array()) {
            field = fresh;
            Note(path, "wrong type");
            return;
        }
        field.assign(j.size(), 0);
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!ReadInt(j[i], field[i])) {
                // Falls back by index: with two entries in fresh, a bad entry 1 takes fresh[1] and
                // a bad entry 5 takes 0.
                field[i] = i < fresh.size() ? fresh[i] : 0;
                Note(path + "[" + std::to_string(i) + "]", "wrong type");
            }
        }
    }

    void Field(const Json& j, const std::string& path, std::vector<ArchievementData>& field,
               const std::vector<ArchievementData>& fresh) {
        if (!j.is_array()) {
            field = fresh;
            Note(path, "wrong type");
            return;
        }
        field.assign(j.size(), ArchievementData{});
        for (std::size_t i = 0; i < j.size(); ++i) {
            // Past the end of fresh the fallback is a default achievement, so a longer stored
            // array keeps its extra entries.
            const ArchievementData base = i < fresh.size() ? fresh[i] : ArchievementData{};
            const std::string entry = path + "[" + std::to_string(i) + "]";
            if (!j[i].is_object()) {
                field[i] = base;
                Note(entry, "wrong type");
                continue;
            }
            // Goes back into Object with base as the new-game record, so a bad field costs that
            // field alone and not the whole achievement.
            Object(j[i], entry + ".", field[i], base);
        }
    }
};

}  // namespace

std::string GameDataJson::Write(const GameData& record) {
    std::string out;
    // Only a starting capacity; a longer text still grows the string.
    out.reserve(2048 + 64 * record.archievementDatas.size());
    WriteObject(out, record);
    return out;
}

bool GameDataJson::IsValidUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        const uint32_t cp = NextCodePoint(bytes, i);
        // NextCodePoint consumes a single byte exactly when the sequence is malformed.
        if (cp == 0xFFFD && i == start + 1) {
            // A correctly encoded U+FFFD is three bytes long, so the length consumed tells it
            // apart from an error.
            return false;
        }
    }
    return true;
}

// Counts brackets without parsing and passes over those inside strings: {"a":[1,"["]} gives 2.
// Whether the brackets match is left to the JSON parser.
int GameDataJson::NestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > deepest) {
                deepest = depth;
                // Depth grows by one at a time, so the early result is limit + 1, enough for the
                // caller's > test.
                if (deepest > limit) {
                    return deepest;
                }
            }
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

namespace {

// The checks every record's text passes: size, UTF-8, nesting, JSON, an object.
tl::expected<Json, std::string> ParseObject(std::string_view text) {
    // The size test costs nothing and spares the next two checks a walk through an oversized text.
    // The nesting test has to come before the parse, as its purpose is to keep deep text away from
    // it.
    if (text.size() > GameDataJson::kMaxTextBytes) {
        return tl::unexpected("text of " + std::to_string(text.size()) + " bytes is over the " +
                              std::to_string(GameDataJson::kMaxTextBytes) + "-byte limit");
    }
    if (!GameDataJson::IsValidUtf8(text)) {
        return tl::unexpected(std::string("text is not valid UTF-8"));
    }
    if (GameDataJson::NestingDepth(text, GameDataJson::kMaxDepth) > GameDataJson::kMaxDepth) {
        return tl::unexpected("JSON nests deeper than " + std::to_string(GameDataJson::kMaxDepth) +
                              " levels");
    }
    // With exceptions off, a syntax error comes back as a discarded value, which the next test
    // picks up.
    Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        return tl::unexpected(std::string("text is not valid JSON"));
    }
    if (!root.is_object()) {
        return tl::unexpected(std::string("JSON is not an object"));
    }
    return root;
}

}  // namespace

tl::expected<GameData, std::string> GameDataJson::Parse(std::string_view text) {
    tl::expected<Json, std::string> parsed = ParseObject(text);
    if (!parsed) {
        return tl::unexpected(std::move(parsed.error()));
    }
    const Json& root = *parsed;
    const auto has = [&](const char* key, auto test) {
        auto it = root.find(key);
        return it != root.end() && test(*it);
    };
    // Uses ReadInt so that the core test agrees with how the fields are read later: 3.0 counts as
    // an integer, 3.5 and true do not.
    const auto isInteger = [](const Json& j) {
        int64_t ignored = 0;
        return ReadInt(j, ignored);
    };
    const auto isArray = [](const Json& j) { return j.is_array(); };
    if (!has("playerGrade", isInteger) || !has("language", isInteger) || !has("upgradeLevels", isArray)) {
        return tl::unexpected(
            std::string("JSON lacks the core fields playerGrade, language and upgradeLevels"));
    }
    GameData record;
    ReadObject(root, record);
    return record;
}

// Fields not set here, the arrays among them, keep GameData's defaults. ParseLocal uses the result
// as the fallback for whatever a text lacks.
GameData GameDataJson::NewGameScalars() {
    GameData record;
    record.playerGrade = 1;
    record.isBGM = record.isSFX = record.isShakeCam = 1;
    record.premiumRewardDay = record.rewardDay = record.refreshHuntingPassAdsPerDay = 260;
    record.id.assign(1, '0');
    record.forestGrade = 1;
    record.infinityGrade = 1;
    record.huntingPassAdsPerDayCount = 3;
    return record;
}

tl::expected<GameDataJson::LocalRecord, std::string> GameDataJson::ReadLocal(std::string_view text,
                                                                             const GameData& newGame) {
    tl::expected<Json, std::string> parsed = ParseObject(text);
    if (!parsed) {
        return tl::unexpected(std::move(parsed.error()));
    }
    int known = 0;
    GameData::VisitStoredFields(
        [&](const char* name, const auto&) { known += parsed->contains(name) ? 1 : 0; }, newGame);
    // Without this test, {} or an unrelated object would be accepted and read as a plain new game.
    if (known == 0) {
        return tl::unexpected(std::string("JSON object holds none of the record's fields"));
    }
    // Object sets each visited field, from the text or from newGame; starting from a copy means
    // that a member it does not visit holds newGame's value too.
    LocalRecord local{newGame, {}};
    LocalReader reader;
    reader.Object(*parsed, "", local.record, newGame);
    local.notTaken = std::move(reader.notTaken);
    return local;
}

tl::expected<GameData, std::string> GameDataJson::ParseLocal(std::string_view text) {
    // The list of fields not taken is dropped here; a caller that wants to report them needs
    // ReadLocal.
    auto local = ReadLocal(text, NewGameScalars());
    if (!local) {
        return tl::unexpected(std::move(local.error()));
    }
    return std::move(local->record);
}
