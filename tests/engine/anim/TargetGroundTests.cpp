#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"

// A target stands with its origin on the stage's ground line (y = 0 in skeleton space; the challenge
// tree's 1.2 scale keeps it there). The painted grass lies below that line, so a felled tree or a beaten
// monster must lie on it, not sink through it and show over the grass while it fades.

namespace engine {
namespace {

namespace fs = std::filesystem;

// About seven pixels at 540x960: a trunk resting on the grass, a monster's foot.
constexpr float kMargin = 0.08f;
constexpr float kStep = 0.05f;

std::vector<fs::path> TargetFiles() {
    std::vector<fs::path> out;
    const fs::path root = fs::path(LUMBRITH_CONTENT_DIR) / "skeletons";
    for (const char* dir : {"trees", "forest", "cave", "infinity"}) {
        for (const auto& e : fs::recursive_directory_iterator(root / dir)) {
            if (e.path().extension() == ".json") {
                out.push_back(e.path());
            }
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The lowest corner of any slot drawn at `time`, and which slot it is.
float LowestDrawnPoint(Skeleton& skeleton, const AnimationData& anim, float time, std::string& slotName) {
    skeleton.SetToSetupPose();
    AnimationState::Apply(skeleton, {{&anim, time}});
    skeleton.UpdateWorld();
    float lowest = 1e9f;
    const SkeletonData& data = skeleton.Data();
    for (std::size_t i = 0; i < data.slots.size(); ++i) {
        const Skeleton::SlotPose& pose = skeleton.Slots()[i];
        if (pose.attachment == nullptr || skeleton.SlotSprite(static_cast<int>(i)).empty() ||
            !(pose.color.a > 0.0f)) {
            continue;
        }
        const AttachmentData& a = *pose.attachment;
        const Affine2 m =
            skeleton.BoneWorld(data.slots[i].bone) * Affine2::FromTrs(a.offset, a.rotation, {1.0f, 1.0f});
        for (const float sx : {-0.5f, 0.5f}) {
            for (const float sy : {-0.5f, 0.5f}) {
                const float y = m.Apply({sx * a.size.x, sy * a.size.y}).y;
                if (y < lowest) {
                    lowest = y;
                    slotName = data.slots[i].name;
                }
            }
        }
    }
    return lowest;
}

TEST(TargetGround, FallingAndLeavingTargetsStayAboveTheGroundLine) {
    const auto files = TargetFiles();
    ASSERT_GT(files.size(), 40u);
    for (const auto& file : files) {
        auto data = SkeletonData::LoadFile(file);
        ASSERT_TRUE(data) << data.error();
        Skeleton skeleton(*data);
        // Cave golems drop their shield ("0") as they fall or leave.
        ASSERT_TRUE(skeleton.SetSkin("0")) << file;
        for (const char* name : {"destroy1", "destroy2", "destroy3", "out"}) {
            const AnimationData* anim = data->FindAnimation(name);
            ASSERT_NE(anim, nullptr) << file << " " << name;
            float worst = 1e9f;
            float worstTime = 0.0f;
            std::string worstSlot;
            for (int step = 0; static_cast<float>(step) * kStep <= anim->duration + 1e-4f; ++step) {
                const float t = std::min(static_cast<float>(step) * kStep, anim->duration);
                std::string slot;
                const float y = LowestDrawnPoint(skeleton, *anim, t, slot);
                if (y < worst) {
                    worst = y;
                    worstTime = t;
                    worstSlot = slot;
                }
            }
            EXPECT_GE(worst, -kMargin)
                << fs::relative(file, LUMBRITH_CONTENT_DIR).string() << " " << name << ": " << worstSlot
                << " reaches " << worst << " at " << worstTime << " s";
        }
    }
}

}  // namespace
}  // namespace engine
