/*
 * Checks the content folder itself: the skeleton files must load and offer the animations, events,
 * skins, slots, bones and pictures that a table of expectations asks for. Kinds() builds that
 * table, gtest makes one test from each entry, and FilesOf turns the entry into the paths to load.
 * Two further tests look at the hero's swing length and the cave shield, and follow the file names
 * in the CSV tables to the files on disk. The checks read the files as data and play no animation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
const fs::path kContent = LUMBRITH_CONTENT_DIR;

// What one animation must offer. An empty endEvent means that no event is tied to the end.
struct Needs {
    std::string animation;
    bool loop = false;                // must loop seamlessly (idles, auras): no events needed
    std::vector<std::string> events;  // events this animation must key
    std::string endEvent;             // an event that must sit exactly at its end
};

// A family of skeleton files that share the same demands; each file of the family has to meet them
// in full. An empty list asks for nothing, so its check is passed over.
struct Kind {
    const char* name;
    std::vector<std::string>
        files;  // relative to content/skeletons; a trailing '/' takes every file under it
    std::vector<Needs> animations;
    std::vector<std::string> skins;
    std::vector<std::string> slots;
    std::vector<std::string> bones;
    std::vector<std::string> forbiddenEvents;
};

// Demands shared by the things the hero strikes. The flag changes the "out" row alone: with it,
// core_drop must exist and close the animation; without it, "out" needs no event.
std::vector<Needs> TargetNeeds(bool coreDrop) {
    return {{"idle1", true, {}, ""},
            {"damage1", false, {"damage1_end"}, "damage1_end"},
            {"damage2", false, {"damage2_end"}, "damage2_end"},
            {"damage3", false, {"damage3_end"}, "damage3_end"},
            {"destroy1", false, {"destroy_end"}, "destroy_end"},
            {"destroy2", false, {"destroy_end"}, "destroy_end"},
            {"destroy3", false, {"destroy_end"}, "destroy_end"},
            {"attack1", false, {"attack_hited", "attack_end"}, "attack_end"},
            {"in", false, {"in_end"}, "in_end"},
            {"out", false, coreDrop ? std::vector<std::string>{"core_drop"} : std::vector<std::string>{},
             coreDrop ? "core_drop" : ""},
            {"clear", false, {}, ""}};
}

// Names of numbered skins from zero: 3 gives "0", "1", "2".
std::vector<std::string> Numbers(int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(std::to_string(i));
    }
    return out;
}

// The order of the entries matters: the shield test below takes the cave monsters as entry 3, so a
// new kind belongs after them or that index must change too. Kind names also become test names and
// have to stay distinct.
std::vector<Kind> Kinds() {
    std::vector<std::string> linkSkins{"Gem",    "Crystal", "Gold",   "Apple",
                                       "Clover", "Juice",   "Cookie", "Maple"};
    // Eight named skins and "0" to "11" make 20 that coinlink.json must hold.
    for (auto& n : Numbers(12)) {
        linkSkins.push_back(n);
    }
    return {
        {"hero",
         {"hero.json"},
         {{"idle1", true, {}, ""},
          {"idle2", true, {}, ""},
          {"swing1", false, {"swing_end"}, "swing_end"},
          {"PowerSwing", false, {"pswing_end"}, "pswing_end"},
          {"Hit", false, {"hit_end"}, "hit_end"},
          {"Success", false, {"success_end"}, "success_end"}},
         Numbers(8),
         {"arm_back", "leg_back", "leg_front", "belt", "body", "head", "hat", "arm_front", "hand_front",
          "axe"},
         {},
         {}},
        // A cave golem's core_drop would end an infinity run: only the infinity golem keys it.
        {"tree", {"trees/"}, TargetNeeds(false), {"0"}, {}, {}, {"core_drop"}},
        {"forest monster", {"forest/"}, TargetNeeds(false), {"0"}, {}, {}, {"core_drop"}},
        {"cave monster", {"cave/"}, TargetNeeds(false), {"0", "1"}, {"shield"}, {}, {"core_drop"}},
        {"infinity golem", {"infinity/"}, TargetNeeds(true), {"0"}, {}, {}, {}},
        {"coin link",
         {"coinlink.json"},
         {{"1", false, {"end"}, "end"}, {"5", false, {"end"}, "end"}},
         linkSkins,
         {},
         {"start", "end"},
         {}},
        {"buff aura",
         {"buff.json"},
         {{"Buff_Power", true, {}, ""},
          {"Buff_Gold", true, {}, ""},
          {"Buff_Speed", true, {}, ""},
          {"Buff_Critical", true, {}, ""},
          {"Buff_Apple", true, {}, ""}},
         {},
         {},
         {},
         {}},
        {"lightning",
         {"lightning.json", "lightning_enhanced.json"},
         {{"Lightning", false, {}, ""}},
         {},
         {},
         {},
         {}},
    };
}

// Expands the entries of a kind into sorted paths. A folder that is absent or holds no .json file
// adds nothing, which the caller notices when the whole list is empty; a single file is added
// without a look at the disk, so its absence shows up as a load error.
std::vector<fs::path> FilesOf(const Kind& kind) {
    std::vector<fs::path> out;
    for (const auto& f : kind.files) {
        const fs::path p = kContent / "skeletons" / f;
        if (!f.empty() && f.back() == '/') {
            // The recursive iterator throws on a folder that does not exist, so it is tested
            // first.
            if (fs::is_directory(p)) {
                for (const auto& e : fs::recursive_directory_iterator(p)) {
                    if (e.path().extension() == ".json") {
                        out.push_back(e.path());
                    }
                }
            }
        } else {
            out.push_back(p);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Gathers picture paths from the three places that can name one: a slot's setup attachment, its
// alternatives and the skin entries. Slots and skin entries may have no attachment and are then
// skipped. Repeated paths stay in the list, which costs no more than a repeated look at the disk.
std::vector<std::string> SpritesOf(const SkeletonData& data) {
    std::vector<std::string> out;
    for (const auto& slot : data.slots) {
        if (slot.attachment) {
            out.push_back(slot.attachment->sprite);
        }
        for (const auto& alt : slot.alternatives) {
            out.push_back(alt.attachment.sprite);
        }
    }
    for (const auto& skin : data.skins) {
        for (const auto& e : skin.entries) {
            if (e.attachment) {
                out.push_back(e.attachment->sprite);
            }
        }
    }
    return out;
}

class ShippedSkeleton : public testing::TestWithParam<Kind> {};

TEST_P(ShippedSkeleton, LoadsWithWhatTheGameAsksFor) {
    const Kind& kind = GetParam();
    const auto files = FilesOf(kind);
    ASSERT_FALSE(files.empty()) << "no skeleton files for " << kind.name;
    for (const auto& file : files) {
        // Adds the file name to failures below, since one test covers many files.
        SCOPED_TRACE(file.string());
        auto data = SkeletonData::LoadFile(file);
        ASSERT_TRUE(data) << data.error();
        for (const Needs& need : kind.animations) {
            const AnimationData* anim = data->FindAnimation(need.animation);
            // The lines below read through this pointer, so a missing animation has to end the
            // test here rather than just be recorded.
            ASSERT_NE(anim, nullptr) << "animation " << need.animation;
            EXPECT_GT(anim->duration, 0.0f) << need.animation;
            for (const auto& e : need.events) {
                EXPECT_TRUE(anim->HasEvent(e)) << need.animation << " lacks " << e;
            }
            if (!need.endEvent.empty()) {
                // Finds the first key with this name and compares its time with the duration, so
                // an animation of 0.25 s needs its closing event at 0.25 s. The ASSERT guards the
                // dereference: the event check above records a failure but lets the test run on.
                const auto at = std::find_if(anim->events.begin(), anim->events.end(),
                                             [&](const EventKey& k) { return k.name == need.endEvent; });
                ASSERT_NE(at, anim->events.end());
                EXPECT_FLOAT_EQ(at->time, anim->duration)
                    << need.endEvent << " must close " << need.animation;
            }
            for (const auto& e : kind.forbiddenEvents) {
                EXPECT_FALSE(anim->HasEvent(e)) << need.animation << " must not key " << e;
            }
        }
        for (const auto& skin : kind.skins) {
            EXPECT_NE(data->FindSkin(skin), nullptr) << "skin " << skin;
        }
        for (const auto& slot : kind.slots) {
            // The result is an index, so 0 is a valid first slot and a negative value means not
            // found. Bones follow the same rule.
            EXPECT_GE(data->FindSlot(slot), 0) << "slot " << slot;
        }
        for (const auto& bone : kind.bones) {
            EXPECT_GE(data->FindBone(bone), 0) << "bone " << bone;
        }
        for (const auto& sprite : SpritesOf(*data)) {
            EXPECT_TRUE(fs::exists(kContent / sprite)) << "missing picture " << sprite;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Content, ShippedSkeleton, testing::ValuesIn(Kinds()),
                         [](const testing::TestParamInfo<Kind>& info) {
                             // gtest accepts only letters, digits and underscores in these names,
                             // so "coin link" becomes "coin_link".
                             std::string n = info.param.name;
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

TEST(ShippedSkeletons, TheHeroSwingsFastAndHidesTheShieldUntilTheCaveSkin) {
    auto hero = SkeletonData::LoadFile(kContent / "skeletons/hero.json");
    ASSERT_TRUE(hero) << hero.error();
    // The swing cadence is 0.12 s: the swing must read within a few cadences and be interruptible.
    EXPECT_LE(hero->FindAnimation("swing1")->duration, 0.3f);
    // Entry 3 is the cave monsters. FilesOf returns its own paths, so the temporary table may go
    // before the loop starts.
    for (const auto& e : FilesOf(Kinds()[3])) {
        auto golem = SkeletonData::LoadFile(e);
        ASSERT_TRUE(golem) << golem.error();
        const int shield = golem->FindSlot("shield");
        // The shield slot must be bare in the setup pose, and skin "1" must have an entry for the
        // same slot index that carries an attachment; an entry without one does not count.
        EXPECT_FALSE(golem->slots[static_cast<std::size_t>(shield)].attachment) << e;
        const SkinData* raised = golem->FindSkin("1");
        EXPECT_TRUE(std::any_of(raised->entries.begin(), raised->entries.end(),
                                [&](const SkinData::Entry& x) { return x.slot == shield && x.attachment; }))
            << e;
    }
}

// Every column of the tables that names a skeleton or an axe picture points at a file that exists and
// (for skeletons) loads.
std::vector<std::string> Column(const fs::path& csv, const std::string& column) {
    // Returns the non-empty cells of one column in row order, duplicates included. A file that
    // cannot be opened gives an empty header line, so it ends like an unknown column, with an
    // empty list; callers therefore check the size of the result.
    std::ifstream in(csv);
    std::string line;
    std::getline(in, line);
    std::vector<std::string> header;
    std::stringstream hs(line);
    for (std::string cell; std::getline(hs, cell, ',');) {
        header.push_back(cell);
    }
    const auto at = std::find(header.begin(), header.end(), column);
    if (at == header.end()) {
        return {};
    }
    const auto index = static_cast<std::size_t>(at - header.begin());
    std::vector<std::string> out;
    while (std::getline(in, line)) {
        // These tables hold no quoted commas before the asset columns.
        std::vector<std::string> cells;
        std::stringstream ls(line);
        // Two commas in a row give an empty cell, which keeps later cells at their header's index.
        // A trailing empty cell is not produced: "a,b," splits into two cells, hence the size
        // check before the index is used.
        for (std::string cell; std::getline(ls, cell, ',');) {
            cells.push_back(cell);
        }
        if (index < cells.size() && !cells[index].empty()) {
            out.push_back(cells[index]);
        }
    }
    return out;
}

TEST(ShippedSkeletons, EveryTableRowNamesAFileThatLoads) {
    // A set, so a skeleton named by many rows or several tables is loaded once.
    std::set<std::string> skeletons;
    for (const char* table : {"targets.csv", "targets_endless.csv", "targets_forest.csv", "targets_cave.csv",
                              "targets_special.csv"}) {
        const auto names = Column(kContent / "tables" / table, "targetSkeletonDataAsset");
        // Without this check a missing table or a renamed column would add no names and pass
        // unnoticed.
        EXPECT_FALSE(names.empty()) << table;
        skeletons.insert(names.begin(), names.end());
    }
    for (const auto& name : skeletons) {
        auto data = SkeletonData::LoadFile(kContent / name);
        EXPECT_TRUE(data) << name << ": " << (data ? "" : data.error());
    }
    for (const char* column : {"axeSprite", "axeIcon"}) {
        const auto sprites = Column(kContent / "tables/axes.csv", column);
        // Column drops blank cells, so the count also fails when an axe row has no picture; two
        // axes sharing a picture still count as two.
        EXPECT_EQ(sprites.size(), 90u);
        for (const auto& s : sprites) {
            EXPECT_TRUE(fs::exists(kContent / s)) << s;
        }
    }
}

}  // namespace
}  // namespace engine
