// The otter's and the gift box's skeletons carry what their code plays: every animation, the event that
// times the gift or the items, a skin per otter skin or box kind, and a root the box can be pinned by.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonData.h"

namespace {

struct SkeletonCase {
    const char* file;
    std::vector<const char*> animations;
    const char* eventAnimation;
    const char* event;
    float eventTime;
    int skins;
};

TEST(GiftSkeletons, CarryEveryAnimationEventAndSkinTheirCodeUses) {
    const SkeletonCase cases[] = {
        {"skeletons/otter.json",
         {"Walk_Box", "Walk", "Box_Open", "Buff_Power", "Buff_Gold", "Buff_Speed", "Buff_Critical",
          "Buff_Apple"},
         "Box_Open",
         "box_open_start",
         0.5f,
         6},
        {"skeletons/giftbox.json", {"Open", "Idle"}, "Open", "open_end", 0.7f, 6},
    };
    for (const SkeletonCase& c : cases) {
        const auto data = engine::SkeletonData::LoadFile(std::string(LUMBRITH_CONTENT_DIR) + "/" + c.file);
        ASSERT_TRUE(data) << c.file << ": " << data.error();
        for (const char* name : c.animations) {
            EXPECT_NE(data->FindAnimation(name), nullptr) << c.file << " " << name;
        }
        const engine::AnimationData* timed = data->FindAnimation(c.eventAnimation);
        ASSERT_NE(timed, nullptr) << c.file;
        ASSERT_EQ(timed->events.size(), 1u) << c.file;
        EXPECT_EQ(timed->events[0].name, c.event) << c.file;
        EXPECT_FLOAT_EQ(timed->events[0].time, c.eventTime) << c.file;
        // The event comes before the end, so the rest of the animation still plays after it.
        EXPECT_LT(timed->events[0].time, timed->duration) << c.file;
        for (int i = 0; i < c.skins; ++i) {
            EXPECT_NE(data->FindSkin(std::to_string(i)), nullptr) << c.file << " skin " << i;
        }
        EXPECT_EQ(data->FindBone("root"), 0) << c.file;
    }
}

}  // namespace
