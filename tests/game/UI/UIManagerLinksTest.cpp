// A scene that lacks one of the managers or services the screen works with: the UI manager stays idle,
// the game manager does not hand it out, and the play code that redraws the HUD carries on without it.
#include <string>

#include <gtest/gtest.h>

#include "Manager/PlaceManager.h"
#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/SpawnManager.h"
#include "Manager/TranslationManager.h"
#include "Manager/TweeningManager.h"
#include "UI/PanelLinks.h"
#include "UI/UIManager.h"
#include "engine/scene/Node.h"
#include "tests/support/PlayRig.h"

namespace {

enum class Missing { Spawner, Translations, Tweening, TweenService };

class UIManagerWithoutAManager : public ::testing::TestWithParam<Missing> {
protected:
    void Build(engine::Scene& scene) {
        engine::Node& root = scene.Root();
        root.AddChild("GM").AddComponent<GM>();
        engine::Node& managers = root.AddChild("Managers");
        ui = &managers.AddChild("UIManager").AddComponent<UIManager>();
        if (GetParam() != Missing::Spawner) {
            managers.AddChild("SpawnManager").AddComponent<SpawnManager>();
        }
        managers.AddChild("PlaceManager").AddComponent<PlaceManager>();
        if (GetParam() != Missing::Tweening) {
            managers.AddChild("TweeningManager").AddComponent<TweeningManager>();
        }
        if (GetParam() != Missing::Translations) {
            managers.AddChild("TranslationManager").AddComponent<TranslationManager>();
        }
        root.AddChild("DM").AddComponent<DM>().UseTables(tables);
    }

    static test::PlayServices Services() {
        test::PlayServices services;
        services.tweens = GetParam() != Missing::TweenService;
        return services;
    }

    ContentTables tables = test::PlayRig::SmallTables(10);
    UIManager* ui = nullptr;
    test::PlayRig play{[this](engine::Scene& scene) { Build(scene); }, Services(), "lumbrith-ui-links"};
};

TEST_P(UIManagerWithoutAManager, StaysIdleAndIsNotHandedOut) {
    play.Load();
    play.Frames(3);
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(ui->Enabled());
    ASSERT_NE(GM::inst, nullptr);
    EXPECT_EQ(GM::inst->uIManager, nullptr);
    EXPECT_FALSE(PanelLinks::Find(play.rig.scene, "test panel").has_value());

    // The data manager's changes that redraw the HUD go on without one.
    DM& dm = *DM::inst;
    for (int i = 0; i < 3; ++i) {
        dm.AddGoldTreePoint();
    }
    dm.AddScore(40);
    dm.AddTwig(1'000);
    play.Frames(3);
    EXPECT_EQ(dm.GetGoldTreePoint(), 3);
}

INSTANTIATE_TEST_SUITE_P(Table, UIManagerWithoutAManager,
                         ::testing::Values(Missing::Spawner, Missing::Translations, Missing::Tweening,
                                           Missing::TweenService));

}  // namespace
