/*
 * Turns the CSV files in the content folder's tables directory into the typed rows of
 * ContentTables, checking ranges, names, duplicates and row counts on the way. Load runs the
 * loaders one after another; a loader opens a TableSheet on its file, reads the rows cell by cell
 * into a struct and then checks the row count or, for the keyed table, the missing keys. They
 * share one problem list, and a fault is added there instead of stopping the load. Numbered rows
 * are kept even when faulty, because a row's position is its number in the game. The achievements
 * must be read after the upgrades, whose count they use.
 */
#include "SaveSystem/Scriptable/ContentTables.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "SaveSystem/Scriptable/TableSheet.h"

namespace {

// Passed as the upper bound where a column has no tighter limit than its field type, so a larger
// number in the file is a range fault and not a wrapped value.
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

// These lists pair a cell's text with its enum value and also decide which values a column may
// hold: upgrades are priced in GOLD, APPLE or DARKGEM, so GEM is no valid upgrade currency
// although PriceType has it. At namespace scope the list's backing array lives as long as the
// program, so passing the list around is sound.
const std::initializer_list<std::pair<std::string_view, PriceType>> kUpgradeCurrencies = {
    {"GOLD", PriceType::GOLD}, {"APPLE", PriceType::APPLE}, {"DARKGEM", PriceType::DARKGEM}};
// GOLD and DARKGEM are left out on purpose of the check: a quest may pay only these four, and
// LoadQuests names GEM as the value for a cell that matches none of them.
const std::initializer_list<std::pair<std::string_view, PriceType>> kQuestRewards = {
    {"APPLE", PriceType::APPLE},
    {"GEM", PriceType::GEM},
    {"BOX", PriceType::BOX},
    {"UPBOX", PriceType::UPBOX}};
// The text on the left is what quests.csv has to contain, so the spelling, POWERSWINGCHACE
// included, is part of the file format; changing it here without changing the table makes those
// rows fail.
const std::initializer_list<std::pair<std::string_view, QuestType>> kQuestTypes = {
    {"NORMAL", QuestType::NORMAL},
    {"CRITICALCHANCE", QuestType::CRITICALCHANCE},
    {"POWERSWINGCHACE", QuestType::POWERSWINGCHACE},
    {"GETARTIFACT", QuestType::GETARTIFACT},
    {"ENHANCEDLIGHTNING", QuestType::ENHANCEDLIGHTNING},
    {"CRITICALMULTIPLIER", QuestType::CRITICALMULTIPLIER}};

// Expands to four column names by joining adjacent string literals, so NAMES("name") gives
// name_ko, name_en, name_ja, name_zh. The argument must therefore be a literal, not a variable.
// The order follows the language numbers 1 to 4 of DisplayName, and the rows are later read by the
// bare prefix, as in sheet.Name(r, "name").
#define NAMES(p) p "_ko", p "_en", p "_ja", p "_zh"

// Shared by the four numbered target tables, with two flags for what differs. `monsters` makes the
// sound clips other than coreClip required and raises the smallest attack interval from 0 to 0.1;
// `usesMaxHp` raises the smallest MaxHp from 0 to 1. Trees pass false for both, forest monsters
// set only the first, cave monsters set both. `what` and `why` only word the problem reports.
std::vector<TargetData> LoadTargets(const std::filesystem::path& path, std::vector<ContentProblem>& problems,
                                    const char* what, std::size_t min, std::size_t max, bool monsters,
                                    bool usesMaxHp, const std::string& why) {
    TableSheet sheet(path, problems,
                     {"id", "TargetPrice", "MaxHp", "targetSkeletonDataAsset", "waitTime",
                      "attackLoopTimeTime", "attackPowerTime", "shieldTime", "hitClip", "attackClip",
                      "stageAwayClip", "deadClip", "inClip", "coreClip"});
    std::vector<TargetData> rows;
    for (std::size_t r = 0; r < sheet.Rows(); ++r) {
        // The id is checked but not stored: the row's place in the vector is the number the game
        // uses, so the column exists to catch rows that were moved, lost or doubled.
        sheet.CheckId(r, what);
        TargetData t;
        t.TargetPrice = sheet.Long(r, "TargetPrice", 0, kInt64Max);
        // A monster with no hit points would die the moment it appears.
        t.MaxHp = sheet.Long(r, "MaxHp", usesMaxHp ? 1 : 0, kInt64Max);
        t.targetSkeletonDataAsset = sheet.Text(r, "targetSkeletonDataAsset", true);
        t.waitTime = sheet.Float(r, "waitTime", 0.0f, 600.0f);
        // Monsters attack in a loop; a zero interval would attack every frame.
        t.attackLoopTimeTime = sheet.Float(r, "attackLoopTimeTime", monsters ? 0.1f : 0.0f, 600.0f, 1.0f);
        t.attackPowerTime = sheet.Float(r, "attackPowerTime", 0.0f, 600.0f);
        t.shieldTime = sheet.Float(r, "shieldTime", 0.0f, 600.0f);
        t.hitClip = sheet.Text(r, "hitClip", monsters);
        t.attackClip = sheet.Text(r, "attackClip", monsters);
        t.stageAwayClip = sheet.Text(r, "stageAwayClip", monsters);
        t.deadClip = sheet.Text(r, "deadClip", monsters);
        t.inClip = sheet.Text(r, "inClip", monsters);
        t.coreClip = sheet.Text(r, "coreClip", false);
        // Added whatever problems the row raised. Skipping a bad row would shift the ones after
        // it: without row 3, row 4 would answer to number 3.
        rows.push_back(std::move(t));
    }
    // A `max` of 0 stands for no upper limit, as the calls with a minimum of 1 and a maximum of 0
    // show; the cave table passes 35 for both and so asks for exactly 35 rows.
    sheet.CheckCount(what, min, max, why);
    return rows;
}

// Reads both the ordinary places and the mode places, which have the same columns and differ only
// in file, wording and row count. The rows come back by value, so the caller decides whether they
// stay a list or are spread over single fields.
std::vector<PlaceData> LoadPlaces(const std::filesystem::path& path, std::vector<ContentProblem>& problems,
                                  const char* what, std::size_t min, std::size_t max,
                                  const std::string& why) {
    TableSheet sheet(path, problems,
                     {"id", NAMES("name"), "PlaceSpriteDay", "PlaceSpriteNight", "addAppleDropRate",
                      "addGoldRate", "PlacePrice"});
    std::vector<PlaceData> rows;
    for (std::size_t r = 0; r < sheet.Rows(); ++r) {
        sheet.CheckId(r, what);
        PlaceData p;
        p.PlaceName = sheet.Name(r, "name");
        p.PlaceSpriteDay = sheet.Text(r, "PlaceSpriteDay", true);
        p.PlaceSpriteNight = sheet.Text(r, "PlaceSpriteNight", true);
        p.addAppleDropRate = sheet.Float(r, "addAppleDropRate", 0.0f, 100.0f);
        p.addGoldRate = sheet.Float(r, "addGoldRate", 0.0f, 100.0f);
        p.PlacePrice = sheet.Int(r, "PlacePrice", 0, kInt32Max);
        rows.push_back(std::move(p));
    }
    sheet.CheckCount(what, min, max, why);
    return rows;
}

// upgrades.csv: the eleven upgrades of fixed meaning.
void LoadUpgrades(const std::filesystem::path& dir, ContentTables& c) {
    auto& problems = c.problems;
    TableSheet sheet(dir / "upgrades.csv", problems,
                     {"id", "priceType", "hasInt", "startUpgrade", "maxUpgrade", NAMES("name"),
                      "upgradeSprite", "priceSprite", "baseCost", "levelPerAddCost", "basePoint",
                      "levelPerPoint", "basePointFlot", "levelPerPointFloat"});
    for (std::size_t r = 0; r < sheet.Rows(); ++r) {
        sheet.CheckId(r, "upgrade");
        UpgradeData u;
        u.priceType = sheet.Enum(r, "priceType", kUpgradeCurrencies, PriceType::GOLD);
        u.hasInt = sheet.Bool(r, "hasInt");
        // The full int32 range is allowed, negative values included, unlike the other whole
        // numbers of this table, which start at 0 or 1.
        u.startUpgrade = sheet.Int(r, "startUpgrade", std::numeric_limits<std::int32_t>::min(), kInt32Max);
        u.maxUpgrade = sheet.Int(r, "maxUpgrade", 0, kInt32Max);
        u.upgradeName = sheet.Name(r, "name");
        u.upgradeSprite = sheet.Text(r, "upgradeSprite", true);
        u.priceSprite = sheet.Text(r, "priceSprite", true);
        // A price of 0 would make the hold-to-buy button run through every level at once.
        u.baseCost = sheet.Int(r, "baseCost", 1, kInt32Max, 1);
        u.levelPerAddCost = sheet.Int(r, "levelPerAddCost", 0, kInt32Max);
        u.basePoint = sheet.Int(r, "basePoint", 0, kInt32Max);
        u.levelPerPoint = sheet.Int(r, "levelPerPoint", 0, kInt32Max);
        u.basePointFlot = sheet.Float(r, "basePointFlot", 0.0f, 1e9f);
        u.levelPerPointFloat = sheet.Float(r, "levelPerPointFloat", 0.0f, 1e9f);
        c.upgradeDatas.push_back(std::move(u));
    }
    // Eleven is a minimum here, with no upper limit. Rows past 10 are accepted, and each one
    // raises the number of achievements that LoadAchievements asks for.
    sheet.CheckCount("upgrade", ContentTables::kUpgradeRows, 0, " (upgrades 0 to 10 have fixed meanings)");
}

// targets_special.csv: the spawner's own targets, named rather than numbered.
void LoadSpecialTargets(const std::filesystem::path& dir, ContentTables& c) {
    auto& problems = c.problems;
    TableSheet sheet(dir / "targets_special.csv", problems,
                     {"key", "targetSkeletonDataAsset", "inClip", "deadClip", "coreClip"});
    // `seen`, `slots`, the numbers in the Enum list below and `keys` at the end share one
    // numbering: 0 goldTree, 1 crystalTree, 2 infinityTower. A new target has to be added to all
    // four, and the array sizes and the loop bound raised with it.
    bool seen[3] = {false, false, false};
    TargetData* slots[3] = {&c.goldTreeData, &c.crystalTreeData, &c.infinityTowerData};
    for (std::size_t r = 0; r < sheet.Rows(); ++r) {
        const int key = static_cast<int>(
            sheet.Enum<int>(r, "key", {{"goldTree", 0}, {"crystalTree", 1}, {"infinityTower", 2}}, -1));
        // An unknown key has no slot to fill, and -1 would index before the arrays. The row can be
        // skipped here because these targets are found by name, so no numbering shifts.
        if (key < 0)
            continue;
        // A repeated key is reported, but its row is still read, so the cells of the later row
        // replace those of the earlier one in the same slot.
        if (seen[key])
            sheet.Problem(r, "this key appears twice");
        seen[key] = true;
        TargetData& t = *slots[key];
        t.targetSkeletonDataAsset = sheet.Text(r, "targetSkeletonDataAsset", true);
        // Only the infinity tower (key 2) must name an inClip; the two trees may leave it empty.
        t.inClip = sheet.Text(r, "inClip", key == 2);
        t.deadClip = sheet.Text(r, "deadClip", false);
        t.coreClip = sheet.Text(r, "coreClip", false);
    }
    const char* keys[3] = {"goldTree", "crystalTree", "infinityTower"};
    for (int k = 0; k < 3; ++k) {
        // With no header read, the line is 0 and the whole table is absent. Three missing-row
        // reports would then only bury the one fault that matters.
        if (!seen[k] && sheet.HeaderLine() != 0)
            sheet.FileProblem(std::string("missing row ") + TableSheet::Quoted(keys[k]));
    }
}

// places_modes.csv: the places the timed modes switch to.
void LoadModePlaces(const std::filesystem::path& dir, ContentTables& c) {
    auto& problems = c.problems;
    auto modes = LoadPlaces(dir / "places_modes.csv", problems, "mode place", 5, 5,
                            " (0 challenge, 1 forest, 2 infinity, 3 cave, 4 cave boss)");
    // LoadPlaces has already reported a wrong count; this makes the five index reads below valid
    // whatever it was. With three rows, modes[3] and modes[4] become default places; with seven,
    // the last two are cut.
    modes.resize(5);
    c.challengePlace = modes[0];
    c.forestPlace = modes[1];
    c.infinityPlace = modes[2];
    c.cavePlace = modes[3];
    c.caveBossPlace = modes[4];
}

// hewlings.csv: the hero skins.
void LoadHewlings(const std::filesystem::path& dir, ContentTables& c) {
    auto& problems = c.problems;
    TableSheet sheet(dir / "hewlings.csv", problems,
                     {"id", NAMES("name"), "uiSprite", "SkinPrice", "powerkickAdd", "powerswingScaleAdd"});
    for (std::size_t r = 0; r < sheet.Rows(); ++r) {
        sheet.CheckId(r, "hero skin");
        HewlingData h;
        h.hewlingName = sheet.Name(r, "name");
        h.uiSprite = sheet.Text(r, "uiSprite", true);
        h.SkinPrice = sheet.Int(r, "SkinPrice", 0, kInt32Max);
        h.powerkickAdd = sheet.Int(r, "powerkickAdd", 0, 100);
        h.powerswingScaleAdd = sheet.Int(r, "powerswingScaleAdd", 0, 100000);
        c.HewlingDatas.push_back(std::move(h));
    }
    // At least one skin is needed, with no upper limit and no fixed meaning per row, so designers
    // can append skins freely.
    sheet.CheckCount("hero skin", 1, 0, "");
}

// otters.csv: the otter skins.
void LoadOtters(const std::filesystem::path& dir, ContentTables& c) {
    auto& problems = c.problems;
    TableSheet sheet(dir / "otters.csv", problems,
                     {"id", NAMES("name"), "uiSprite", "SkinPrice", "criticalAdd", "criticalPowerAdd"});
    for (std::size_t r = 0; r < sheet.Rows(); ++r) {
        sheet.CheckId(r, "otter skin");
        OtterData o;
        o.otterName = sheet.Name(r, "name");
        o.uiSprite = sheet.Text(r, "uiSprite", true);
        o.SkinPrice = sheet.Int(r, "SkinPrice", 0, kInt32Max);
        o.criticalAdd = sheet.Int(r, "criticalAdd", 0, 100);
        o.criticalPowerAdd = sheet.Int(r, "criticalPowerAdd", 0, 100000);
        c.otterDatas.push_back(std::move(o));
    }
    sheet.CheckCount("otter skin", 1, 0, "");
}

// axes.csv: the axe grades.
void LoadAxes(const std::filesystem::path& dir, ContentTables& c) {
    auto& problems = c.problems;
    TableSheet sheet(dir / "axes.csv", problems, {"id", NAMES("name"), "axeSprite", "axeIcon"});
    for (std::size_t r = 0; r < sheet.Rows(); ++r) {
        sheet.CheckId(r, "axe");
        AxeData a;
        a.axeName = sheet.Name(r, "name");
        a.axeSprite = sheet.Text(r, "axeSprite", true);
        a.axeIcon = sheet.Text(r, "axeIcon", true);
        c.axeDatas.push_back(std::move(a));
    }
    // The label table has 104 entries, but the damage rules stop at grade 89: an axe of grade 90
    // would hit weaker than grade 89, so merging into it would weaken the hero.
    sheet.CheckCount("axe", 1, ContentTables::kAxeRowsWithDamage,
                     " (grades 0 to 89; the label limit is " + std::to_string(ContentTables::kAxeLabels) +
                         " but axe damage is defined only up to grade 89)");
}

// quests.csv: the quest line.
void LoadQuests(const std::filesystem::path& dir, ContentTables& c) {
    auto& problems = c.problems;
    TableSheet sheet(
        dir / "quests.csv", problems,
        {"id", "questType", "priceType", NAMES("name"), NAMES("desc"), "questCompleteCount", "rewardPrice"});
    for (std::size_t r = 0; r < sheet.Rows(); ++r) {
        sheet.CheckId(r, "quest");
        QuestData q;
        q.questType = sheet.Enum(r, "questType", kQuestTypes, QuestType::NORMAL);
        q.priceType = sheet.Enum(r, "priceType", kQuestRewards, PriceType::GEM);
        q.questName = sheet.Name(r, "name");
        q.questDesc = sheet.Name(r, "desc");
        q.questCompleteCount = sheet.Int(r, "questCompleteCount", 1, kInt32Max, 1);
        q.rewardPrice = sheet.Int(r, "rewardPrice", 1, kInt32Max, 1);
        // Box rewards open ten boxes for 10 and fifty for anything else: only the two honest values.
        const bool box = q.priceType == PriceType::BOX || q.priceType == PriceType::UPBOX;
        // The price types decide the rule: an UPBOX reward of 20 is reported, while a GEM reward
        // of 20 passes. The row is kept with its value either way, so the quests after it keep
        // their numbers.
        if (box && q.rewardPrice != 10 && q.rewardPrice != 50) {
            sheet.Problem(r, "a box reward opens 10 or 50 boxes: 'rewardPrice' must be 10 or 50, not " +
                                 std::to_string(q.rewardPrice));
        }
        c.questDatas.push_back(std::move(q));
    }
    // A quest past 70 has no event that counts toward it and would block the quest bar for good.
    sheet.CheckCount("quest", ContentTables::kQuestRows, ContentTables::kQuestRows,
                     " (quests 0 to 70, each with its own counted events)");
}

// achievements.csv: four fixed achievements, then one per upgrade (read after the upgrades).
void LoadAchievements(const std::filesystem::path& dir, ContentTables& c) {
    auto& problems = c.problems;
    TableSheet sheet(dir / "achievements.csv", problems, {"id", NAMES("name"), "unitCount", "hasWeight"});
    for (std::size_t r = 0; r < sheet.Rows(); ++r) {
        sheet.CheckId(r, "achievement");
        ArchieveInitData a;
        a.archiveName = sheet.Name(r, "name");
        // A unit of 0 would make the claim loop pay for ever.
        a.unitCount = sheet.Int(r, "unitCount", 1, kInt32Max, 1);
        a.hasWeight = sheet.Bool(r, "hasWeight");
        c.archieveInitDatas.push_back(std::move(a));
    }
    // The count follows the upgrades really read, not kUpgradeRows: 11 upgrades give 4 + 11 = 15
    // rows, and a twelfth upgrade calls for a sixteenth achievement. A fault that loses upgrades
    // can therefore show up here as a wrong achievement count too.
    const std::size_t wanted = ContentTables::kFixedArchievements + c.upgradeDatas.size();
    sheet.CheckCount(
        "achievement", wanted, wanted,
        " (rows 0 to 3, then one per upgrade: " + std::to_string(c.upgradeDatas.size()) + " upgrades)");
}

// coupons.csv: the coupon codes.
void LoadCoupons(const std::filesystem::path& dir, ContentTables& c) {
    auto& problems = c.problems;
    TableSheet sheet(dir / "coupons.csv", problems, {"id", "codeName", "validCode", "expireDate"});
    for (std::size_t r = 0; r < sheet.Rows(); ++r) {
        sheet.CheckId(r, "coupon");
        CodeData d;
        d.codeName = sheet.Text(r, "codeName", true);
        d.validCode = sheet.Text(r, "validCode", true);
        d.expireDate = sheet.Text(r, "expireDate", true);
        // The panel submits exactly eight characters and turns letters to upper case as they are
        // typed, so any other code could never be entered.
        bool typeable = d.validCode.size() == 8;
        for (const char ch : d.validCode)
            typeable = typeable && ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'));
        // An empty code also fails the length test, so it is left out here; the required Text read
        // above already covers it. "ABCD-123" has eight characters but is reported for its hyphen,
        // and "abcd1234" for its lower case.
        if (!d.validCode.empty() && !typeable) {
            sheet.Problem(r, "'validCode' " + TableSheet::Quoted(d.validCode) +
                                 " must be 8 characters of A-Z and 0-9 (the coupon panel sends 8 "
                                 "upper-case characters)");
        }
        // The new row is compared before it is added, so it cannot match itself, and `earlier` is
        // the row number of the coupon it repeats. If rows 2, 5 and 9 share a code, row 9 is
        // reported twice, against 2 and against 5. Empty codes are not compared, or two blank
        // cells would count as a repeat.
        for (std::size_t earlier = 0; earlier < c.codeDatas.size(); ++earlier) {
            if (!d.validCode.empty() && c.codeDatas[earlier].validCode == d.validCode) {
                sheet.Problem(r, "'validCode' " + TableSheet::Quoted(d.validCode) + " repeats coupon " +
                                     std::to_string(earlier));
            }
        }
        const auto& e = d.expireDate;
        // The length is tested first, so reading positions 4 and 7 stays inside the string; the
        // loop then wants digits everywhere else and stops at the first miss.
        bool dateOk = e.size() == 10 && e[4] == '-' && e[7] == '-';
        for (std::size_t i = 0; dateOk && i < e.size(); ++i) {
            if (i != 4 && i != 7)
                dateOk = e[i] >= '0' && e[i] <= '9';
        }
        // std::stoi throws when it finds no digits, and loading must not throw, so the parts are
        // converted only once the shape is known to be right. "2030-04-09" gives month 4 and day
        // 9; month 13 or day 0 turns dateOk false again.
        if (dateOk) {
            const int month = std::stoi(e.substr(5, 2));
            const int day = std::stoi(e.substr(8, 2));
            dateOk = month >= 1 && month <= 12 && day >= 1 && day <= 31;
        }
        if (!e.empty() && !dateOk) {
            sheet.Problem(r, "'expireDate' " + TableSheet::Quoted(e) + " must be a date written YYYY-MM-DD");
        }
        c.codeDatas.push_back(std::move(d));
    }
    sheet.CheckCount("coupon", 1, ContentTables::kRewardedCoupons,
                     " (rows 0 to 22 carry a reward; later rows would pay nothing)");
}

// cave_maps.csv: each map's grade lock and its prize, paid once.
void LoadCaveMaps(const std::filesystem::path& dir, ContentTables& c) {
    TableSheet sheet(
        dir / "cave_maps.csv", c.problems,
        {"id", "gradeNeeded", "gemPickups", "gemWorth", "darkGemPickups", "darkGemWorth", "artifact"});
    // Starts below the smallest allowed grade of 1, so a first row within range cannot be reported
    // as out of order.
    std::int32_t lastGrade = 0;
    for (std::size_t r = 0; r < sheet.Rows(); ++r) {
        sheet.CheckId(r, "cave map");
        CaveMapData m;
        m.gradeNeeded = sheet.Int(r, "gradeNeeded", 1, kInt32Max);
        // Maps open one after another: a later map that opened earlier could never be reached in order.
        if (m.gradeNeeded < lastGrade) {
            sheet.Problem(r, "'gradeNeeded' " + std::to_string(m.gradeNeeded) +
                                 " is below the previous map's " + std::to_string(lastGrade) +
                                 " (maps open in order)");
        }
        // Updated even after a report, so a row is measured against the one just before it and not
        // against the highest so far. Grades 5, 9, 6, 7 give one problem, at the 6; equal grades
        // in a row are accepted.
        lastGrade = m.gradeNeeded;
        // A prize is a shower of pickups that land one by one: a few dozen at most.
        m.gemPickups = sheet.Int(r, "gemPickups", 0, ContentTables::kCavePrizePickups);
        m.gemWorth = sheet.Int(r, "gemWorth", 0, kInt32Max);
        m.darkGemPickups = sheet.Int(r, "darkGemPickups", 0, ContentTables::kCavePrizePickups);
        m.darkGemWorth = sheet.Int(r, "darkGemWorth", 0, kInt32Max);
        m.artifact = sheet.Int(r, "artifact", -1, ContentTables::kArtifacts - 1, -1);
        // The products are 64-bit because 50 pickups of the largest int32 worth come to
        // 107,374,182,350, far beyond int32. An artifact alone is enough of a prize, and artifact
        // 0 is a real one, hence the test for below 0.
        if (m.PrizeGems() == 0 && m.PrizeDarkGems() == 0 && m.artifact < 0) {
            sheet.Problem(r, "the map pays nothing (no gems, no dark gems, no artifact)");
        }
        // Compares whether each of the pair is above 0: 5 pickups worth 0 are reported, as are 0
        // pickups worth 5, while 0 and 0 simply mean that this kind of gem is not paid.
        if ((m.gemPickups > 0) != (m.gemWorth > 0) || (m.darkGemPickups > 0) != (m.darkGemWorth > 0)) {
            sheet.Problem(r, "pickups and their worth go together: both 0, or both above 0");
        }
        c.caveMapDatas.push_back(m);
    }
    sheet.CheckCount("cave map", ContentTables::kCaveRows, ContentTables::kCaveRows,
                     " (one per cave map 0 to 34)");
}

}  // namespace

// Returns whatever could be read, even when tables are faulty or missing, so callers have to look
// at Ok() or `problems` to know whether the content is sound.
ContentTables ContentTables::Load(const std::filesystem::path& contentDir) {
    ContentTables c;
    // Refers to the list inside `c`, so the helpers that take only `problems` and the loaders that
    // take the whole `c` append to the same one, in call order.
    auto& problems = c.problems;
    const auto dir = contentDir / "tables";
    // In this order: the problems come out table by table, and the achievements count the upgrades.
    LoadUpgrades(dir, c);
    c.targetDatas = LoadTargets(dir / "targets.csv", problems, "tree", 1, 0, false, false, "");
    c.endlessTargetDatas =
        LoadTargets(dir / "targets_endless.csv", problems, "endless tree", 1, 0, false, false, "");
    c.forestTargetDatas =
        LoadTargets(dir / "targets_forest.csv", problems, "forest monster", 1, 0, true, false, "");
    c.caveTargetDatas = LoadTargets(dir / "targets_cave.csv", problems, "cave monster", kCaveRows, kCaveRows,
                                    true, true, " (one per cave map 0 to 34)");
    LoadCaveMaps(dir, c);
    LoadSpecialTargets(dir, c);
    c.placeDatas = LoadPlaces(dir / "places.csv", problems, "place", 1, 0, "");
    LoadModePlaces(dir, c);
    LoadHewlings(dir, c);
    LoadOtters(dir, c);
    LoadAxes(dir, c);
    LoadQuests(dir, c);
    LoadAchievements(dir, c);
    LoadCoupons(dir, c);
    return c;
}
