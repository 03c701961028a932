/*
 * Turns the JSON tuning text into a GMTuning, driven by one table that pairs a key with a member
 * pointer and an accepted range. Load reads the file and passes its text to Parse, which looks up
 * the document's keys in the table and lets ReadField check and store the values. A refused value
 * is reported and its default stays, so the caller gets a complete tuning beside the list of
 * problems. Rules that tie two members together run after the loop, when both values are known.
 */
#include "Manager/GMTuning.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Manager/TuningText.h"
#include "engine/core/Excerpt.h"

namespace {

enum class Kind { Int, Float, Vec };

// Just the member pointer that matches `kind` is set and the other two stay null, so code must
// look at `kind` before using one.
struct Field {
    const char* name;
    Kind kind;
    int32_t GMTuning::*intField = nullptr;
    float GMTuning::*floatField = nullptr;
    engine::Vec2 GMTuning::*vecField = nullptr;
    // Both bounds are inclusive and kept as double, which holds every int32 and float value
    // exactly, so one range check serves all kinds.
    double min = 0.0;
    double max = std::numeric_limits<double>::max();
};

// Marks a row without an upper bound: Range leaves the maximum out of its text, and ReadField
// still applies the limit of the member's own type.
constexpr double kNoMax = std::numeric_limits<double>::max();

Field IntField(const char* name, int32_t GMTuning::*f, double min, double max = kNoMax) {
    return Field{name, Kind::Int, f, nullptr, nullptr, min, max};
}
Field FloatField(const char* name, float GMTuning::*f, double min, double max = kNoMax) {
    return Field{name, Kind::Float, nullptr, f, nullptr, min, max};
}
// Both components share the range 0 to 1.
Field VecField(const char* name, engine::Vec2 GMTuning::*f) {
    return Field{name, Kind::Vec, nullptr, nullptr, f, 0.0, 1.0};
}

// Built on the first call and kept for the rest of the program. A key without a row here is
// reported as unknown, so a new GMTuning member needs a row before a file can set it.
const std::vector<Field>& Fields() {
    static const std::vector<Field> fields = {
        IntField("indexPerAxeDamage", &GMTuning::indexPerAxeDamage, 0),
        FloatField("baseNotUsedSkinFactor", &GMTuning::baseNotUsedSkinFactor, 0),
        FloatField("baseJuicePowerFactor", &GMTuning::baseJuicePowerFactor, 0),
        FloatField("baseCookieAddCiriticalFactor", &GMTuning::baseCookieAddCiriticalFactor, 0, 100),
        IntField("baseJuiceExchangeFactor", &GMTuning::baseJuiceExchangeFactor, 1),
        IntField("baseCookieExchangeFactor", &GMTuning::baseCookieExchangeFactor, 1),
        IntField("baseGoldTreeCutScale", &GMTuning::baseGoldTreeCutScale, 0),
        IntField("baseGoldTreeHPScale", &GMTuning::baseGoldTreeHPScale, 1),
        FloatField("baseGoldTreeTime", &GMTuning::baseGoldTreeTime, 0.1),
        IntField("baseChallengeTreeCutScale", &GMTuning::baseChallengeTreeCutScale, 0),
        IntField("baseChallengeTreeHPScale", &GMTuning::baseChallengeTreeHPScale, 1),
        FloatField("baseChallengeTreeTime", &GMTuning::baseChallengeTreeTime, 0.1),
        IntField("baseCrystalTreeHPScale", &GMTuning::baseCrystalTreeHPScale, 1),
        FloatField("baseEshockDamageFactor", &GMTuning::baseEshockDamageFactor, 0, 1),
        FloatField("otterGiftGoldChance", &GMTuning::otterGiftGoldChance, 0, 100),
        FloatField("otterGiftJuiceChance", &GMTuning::otterGiftJuiceChance, 0, 100),
        FloatField("otterGiftCookieChance", &GMTuning::otterGiftCookieChance, 0, 100),
        FloatField("otterGiftAxeChance", &GMTuning::otterGiftAxeChance, 0, 100),
        FloatField("adsGiftAxeChance", &GMTuning::adsGiftAxeChance, 0, 100),
        FloatField("diaAxeGradeUpChance", &GMTuning::diaAxeGradeUpChance, 0, 100),
        IntField("otterBoxGoldMinScale", &GMTuning::otterBoxGoldMinScale, 0),
        IntField("otterBoxGoldMaxScale", &GMTuning::otterBoxGoldMaxScale, 0),
        IntField("maxOtterAdventPoint", &GMTuning::maxOtterAdventPoint, 1),
        FloatField("defaultApplDropRate", &GMTuning::defaultApplDropRate, 0, 100),
        VecField("rectTypeInnerMaxVec", &GMTuning::rectTypeInnerMaxVec),
        VecField("rectTypeInnerMinVec", &GMTuning::rectTypeInnerMinVec),
    };
    return fields;
}

// Worded to follow "must be": a row with bounds 0 and 1 gives "at least 0 and at most 1", a row
// with just the minimum 0.1 gives "at least 0.1".
std::string Range(const Field& f) {
    std::ostringstream out;
    out << "at least " << f.min;
    if (f.max != kNoMax) {
        out << " and at most " << f.max;
    }
    return out.str();
}

bool InRange(const Field& f, double v) {
    return std::isfinite(v) && v >= f.min && v <= f.max;
}

// Reads one field's value into the tuning; returns a problem text, or an empty string when it is good.
std::string ReadField(const Field& f, const nlohmann::json& value, GMTuning& tuning) {
    switch (f.kind) {
        case Kind::Int: {
            // The JSON library types 5.0 as a floating-point number, so it is refused here
            // although its value is whole.
            if (!value.is_number_integer()) {
                return "must be a whole number";
            }
            // An unsigned number past the int64 range turns negative in this conversion; the Int
            // rows have a minimum of 0 or 1, so InRange then refuses it.
            const auto v = value.get<int64_t>();
            // Compared while still 64 bits wide: 3000000000 is refused here instead of wrapping in
            // the cast to int32 below.
            if (v > std::numeric_limits<int32_t>::max() || !InRange(f, static_cast<double>(v))) {
                return "must be a whole number " + Range(f) + ", not " + value.dump();
            }
            tuning.*f.intField = static_cast<int32_t>(v);
            return {};
        }
        case Kind::Float: {
            // Whole numbers count too, so 1 is accepted for a float member.
            if (!value.is_number()) {
                return "must be a number";
            }
            const auto v = value.get<double>();
            // 1e39 is finite as a double but too large for a float, so rows without a maximum need
            // this second test before the narrowing.
            if (!InRange(f, v) || v > std::numeric_limits<float>::max()) {
                return "must be " + Range(f) + ", not " + value.dump();
            }
            tuning.*f.floatField = static_cast<float>(v);
            return {};
        }
        case Kind::Vec: {
            // The order matters: the elements may be indexed only once the value is known to be an
            // array of two.
            if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
                return "must be a pair of numbers [x, y]";
            }
            const auto x = value[0].get<double>();
            const auto y = value[1].get<double>();
            // Both components are checked before the store, so a pair is taken whole or not at
            // all.
            if (!InRange(f, x) || !InRange(f, y)) {
                return "must hold anchors " + Range(f) + ", not " + value.dump();
            }
            tuning.*f.vecField = engine::Vec2{static_cast<float>(x), static_cast<float>(y)};
            return {};
        }
    }
    return {};
}

}  // namespace

std::filesystem::path GMTuning::FilePath(const std::filesystem::path& contentDir) {
    return contentDir / "tuning" / "gm.json";
}

GMTuningLoad GMTuning::Parse(std::string_view text, const std::string& fileName) {
    GMTuningLoad load;
    const std::optional<nlohmann::json> parsed =
        TuningText::ParseObject(text, fileName, "tuning values", load.problems);
    // Without a JSON object there is nothing to look up, so the result keeps its defaults.
    if (!parsed) {
        return load;
    }
    const nlohmann::json& doc = *parsed;
    const auto& fields = Fields();
    // Walks the document and not the table, so a key left out keeps its default without a report.
    // The library iterates keys in sorted order, so problems follow key names and not their place
    // in the file.
    for (const auto& [key, value] : doc.items()) {
        // The init capture gives the key a plain name, because a structured binding cannot be
        // captured directly before C++20.
        const auto field = std::find_if(fields.begin(), fields.end(),
                                        [&name = key](const Field& f) { return name == f.name; });
        if (field == fields.end()) {
            load.problems.push_back({fileName, TuningText::LineOfKey(text, key),
                                     "unknown tuning value \"" + engine::Clip(key) + "\""});
            continue;
        }
        std::string problem = ReadField(*field, value, load.tuning);
        if (!problem.empty()) {
            load.problems.push_back(
                {fileName, TuningText::LineOfKey(text, key), std::string(key).append(" ").append(problem)});
        }
    }
    GMTuning& t = load.tuning;
    // Also compares a file value with a default: a file that sets just the minimum to 40 fails
    // against the default maximum of 30.
    if (t.otterBoxGoldMinScale > t.otterBoxGoldMaxScale) {
        load.problems.push_back({fileName, TuningText::LineOfKey(text, "otterBoxGoldMinScale"),
                                 "otterBoxGoldMinScale must not be above otterBoxGoldMaxScale"});
        // Both go back together, since resetting one could leave them crossed: with 50 and 5, a
        // minimum reset to 15 would still be above 5.
        t.otterBoxGoldMinScale = GMTuning{}.otterBoxGoldMinScale;
        t.otterBoxGoldMaxScale = GMTuning{}.otterBoxGoldMaxScale;
    }
    // Equal coordinates are refused too, so the rectangle keeps a width and height above zero. One
    // bad axis resets both corners.
    if (t.rectTypeInnerMinVec.x >= t.rectTypeInnerMaxVec.x ||
        t.rectTypeInnerMinVec.y >= t.rectTypeInnerMaxVec.y) {
        load.problems.push_back({fileName, TuningText::LineOfKey(text, "rectTypeInnerMinVec"),
                                 "rectTypeInnerMinVec must lie below and left of rectTypeInnerMaxVec"});
        t.rectTypeInnerMinVec = GMTuning{}.rectTypeInnerMinVec;
        t.rectTypeInnerMaxVec = GMTuning{}.rectTypeInnerMaxVec;
    }
    return load;
}

GMTuningLoad GMTuning::Load(const std::filesystem::path& file, const std::string& fileName) {
    // Binary mode hands Parse the file's bytes without newline translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        GMTuningLoad load;
        load.problems.push_back({fileName, 0, "cannot read the tuning file"});
        return load;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), fileName);
}
