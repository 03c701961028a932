// A hero in a scene without the game's managers.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include "Object/Player.h"
#include "engine/core/Log.h"
#include "tests/support/SceneTestRig.h"

namespace {

std::size_t Occurrences(const std::string& text, const std::string& what) {
    std::size_t said = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++said;
    }
    return said;
}

}  // namespace

// Every operation the rest of the game calls on the hero, called without a game, data, HUD, spawn or
// place manager in the scene: the hero says so once, never swings, never starts automatic swinging and
// keeps its default stats.
TEST(PlayerLinks, WithoutItsManagersTheHeroSaysSoOnceAndStaysIdle) {
    std::ostringstream lines;
    const auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(lines);
    engine::Logger().sinks().push_back(sink);
    {
        engine::SceneTestRig rig(
            [](engine::Scene& scene) { scene.Root().AddChild("Hero").AddComponent<Player>(); });
        rig.Load();
        Player* p = rig.scene.FindComponent<Player>();
        ASSERT_NE(p, nullptr);
        for (int twice = 0; twice < 2; ++twice) {
            p->isWait = false;
            p->swingReady = true;
            p->InitStatus();
            p->InitFactor();
            p->UpdateStatus(0);
            p->SetWeapon(AxeData{});
            p->SetWeaponSprite();
            p->SetArtifactStat();
            p->SetSkinAddedAllStats();
            p->ReloadStatusForCloudLoad();
            p->StartBuffCritical();
            p->StartBuffSpeed();
            p->StartSpeedBuff();
            p->SetTarget(nullptr);
            p->Swing();
            p->SwingForTouch();
            p->AutoTrigger();
            p->TakeDamage();
            p->DoSuccessAnimation();
            p->PopNumber(5, NumberType::DAMAGE, nullptr, 0.0f);
            rig.StepFrame();
            EXPECT_TRUE(p->swingReady) << "no swing was taken";
            EXPECT_FALSE(p->IsAutoRunning());
            EXPECT_EQ(p->stats.power, 0);
            EXPECT_EQ(p->GetDamage(), 1);
            EXPECT_EQ(p->DisplayPowerForStatus(), 0);
        }
    }
    auto& sinks = engine::Logger().sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
    EXPECT_EQ(Occurrences(lines.str(), "hero: the game"), 1u);
}
