#include "GameScene.h"

#include <string>

#include "Manager/CameraManager.h"
#include "Manager/MessageManager.h"
#include "Manager/ObjectPooler.h"
#include "Manager/PlaceManager.h"
#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/SpawnManager.h"
#include "Manager/TranslationManager.h"
#include "Manager/TweeningManager.h"
#include "Object/Otter.h"
#include "Object/Player.h"
#include "Stage/StageBackdrop.h"
#include "Stage/StageLayout.h"
#include "UI/AchievementPanelUI.h"
#include "UI/ArtifactPanelUI.h"
#include "UI/AxePanelUI.h"
#include "UI/CavePanelUI.h"
#include "UI/ChallengePanelUI.h"
#include "UI/ForestPanelUI.h"
#include "UI/GiftPanelUI.h"
#include "UI/GlobalSafeArea.h"
#include "UI/InfinityPanelUI.h"
#include "UI/KeyboardShortcuts.h"
#include "UI/QuestManager.h"
#include "UI/QuitPanelUI.h"
#include "UI/ReviewPanelUI.h"
#include "UI/SaveNotice.h"
#include "UI/SaveReadNoticeUI.h"
#include "UI/ShopPanelUI.h"
#include "UI/SkinPanelUI.h"
#include "UI/StatusPanelUI.h"
#include "UI/TermsPanelUI.h"
#include "UI/UIManager.h"
#include "UI/UpgradePanelUI.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

engine::Node& Anchor(engine::Node& parent, const char* name, engine::Vec2 at) {
    engine::Node& anchor = parent.AddChild(name);
    anchor.transform.localPosition = at;
    return anchor;
}

// The tree, the hero, the ground, the touch layer and every stage anchor the game manager looks up.
void BuildStage(engine::Node& root) {
    namespace L = StageLayout;
    engine::Node& stage = root.AddChild("Stage");
    stage.AddChild("Background").AddComponent<StageBackdrop>().sortingOrder = -1000;

    // The ground the pickups land on; its top is the backdrop's ground line.
    engine::Node& ground = stage.AddChild("Ground");
    ground.tag = "Ground";
    ground.layer = 10;
    ground.transform.localPosition = {0.0f, L::kGroundLine - L::kGroundSize.y * 0.5f};
    ground.AddComponent<engine::BoxCollider2D>(L::kGroundSize);

    // The hero, and the touch layer (8) a tap must hit to swing.
    engine::Node& hero = stage.AddChild("Hero");
    hero.transform.localPosition = L::kHero;
    hero.AddComponent<Player>();
    engine::Node& touchArea = stage.AddChild("TouchArea");
    touchArea.layer = 8;
    // A trigger: falling pickups pass through it.
    touchArea.AddComponent<engine::BoxCollider2D>(L::kTouchAreaSize).SetTrigger(true);

    // Where the spawner stands trees and monsters, drops pickups and shows hits.
    Anchor(stage, "targetTransform", L::kTarget);
    Anchor(stage, "monsterTransform", L::kTarget);
    Anchor(stage, "appleSpawnTransform", L::kAppleSpawn);
    Anchor(stage, "gemSpawnTransform", L::kGemSpawn);
    Anchor(stage, "goldSpawnTransform", L::kGoldSpawn);
    Anchor(stage, "caveGemTransform", L::kCaveGem);
    Anchor(stage, "caveDarkgemTransform", L::kCaveDarkGem);
    Anchor(stage, "damageTransform", L::kDamageNumber);
    Anchor(stage, "goldTransform", L::kGoldNumber);
    Anchor(stage, "gradeUptransform", L::kGradeUpNumber);
    Anchor(stage, "shockTransfom", L::kShockNumber);
    Anchor(stage, "eShockTransfom", L::kEnhancedShockNumber);
    Anchor(stage, "lightningTransform", L::kLightning);
    Anchor(stage, "slashTransform", L::kSlash);

    // The otter's walk: in from the left, a wait behind the hero, out to the right.
    Anchor(stage, "otterInTrasform", L::kOtterIn);
    Anchor(stage, "otterWaitTransform", L::kOtterWait);
    Anchor(stage, "otterOutTransform", L::kOtterOut);
    Anchor(stage, "Otter", L::kOtterIn).AddComponent<Otter>();
}

// A point of the HUD a flying reward ends on, at a corner of the safe area.
void EndPoint(engine::Node& hud, const std::string& name, engine::Vec2 corner, engine::Vec2 offset) {
    auto& rect = hud.AddChild(name).AddComponent<engine::RectTransform>();
    rect.SetAnchors(corner, corner);
    rect.sizeDelta = {40.0f, 40.0f};
    rect.SetAnchoredPosition(offset);
}

// The screen canvas the flying rewards cross, and the HUD's end points: near the counters' icons as
// content/ui/hud.json lays them out at 540x960 (gold top left, gems, dark gems and apples top right, juice
// and cookies in the buff column, the passes on their mode buttons, artifacts by the status button). The
// UI manager pins each onto its icon once the HUD is laid out, at every screen type and safe area.
void BuildHud(engine::Node& root) {
    engine::Node& canvasNode = root.AddChild("canvasTransform");
    canvasNode.AddComponent<engine::Canvas>().sortingOrder = 30;  // over the HUD (20): links fly over it
    canvasNode.AddComponent<engine::RectTransform>().StretchToParent();
    engine::Node& hud = canvasNode.AddChild("hudTransform");
    hud.AddComponent<engine::RectTransform>().StretchToParent();

    const engine::Vec2 topLeft{0.0f, 1.0f};
    const engine::Vec2 topRight{1.0f, 1.0f};
    const engine::Vec2 bottomLeft{0.0f, 0.0f};
    EndPoint(hud, "goldEndTransform", topLeft, {34.0f, -34.0f});
    // Dark gem, gem, apple, juice, cookie, clover (hunting pass: forest), maple (golem pass: infinity).
    EndPoint(hud, "coinEndTransform0", topRight, {-116.0f, -34.0f});
    EndPoint(hud, "coinEndTransform1", topRight, {-256.0f, -34.0f});
    EndPoint(hud, "coinEndTransform2", topRight, {-116.0f, -84.0f});
    EndPoint(hud, "coinEndTransform3", topLeft, {44.0f, -162.0f});
    EndPoint(hud, "coinEndTransform4", topLeft, {44.0f, -246.0f});
    EndPoint(hud, "coinEndTransform5", topRight, {-47.0f, -307.0f});
    EndPoint(hud, "coinEndTransform6", topRight, {-47.0f, -387.0f});
    EndPoint(hud, "artifactEndTransform", bottomLeft, {60.0f, 60.0f});
}

}  // namespace

void BuildFirstScene(engine::Scene& scene) {
    engine::Node& root = scene.Root();
    root.AddChild("Main Camera");
    root.AddChild("Managers").AddChild("DM").AddComponent<DM>();
    root.AddChild("GM").AddComponent<GM>();
    // The texts, the shared tweens and the typing every panel uses.
    engine::Node& presentation = root.AddChild("Presentation");
    presentation.AddChild("TranslationManager").AddComponent<TranslationManager>();
    presentation.AddChild("TweeningManager").AddComponent<TweeningManager>();
    presentation.AddChild("MessageManager").AddComponent<MessageManager>();

    BuildStage(root);
    BuildHud(root);

    root.AddChild("SpawnManager").AddComponent<SpawnManager>();
    root.AddChild("PlaceManager").AddComponent<PlaceManager>();
    // Pooled play objects (pickups, links, effects, numbers) and the camera shake.
    root.AddChild("ObjectPooler").AddComponent<ObjectPooler>();
    root.AddChild("CameraManager").AddComponent<CameraManager>();
    // The HUD and panel router; the end of its loading stands the first tree.
    root.AddChild("UIManager").AddComponent<UIManager>();
    root.AddChild("GlobalSafeArea").AddComponent<GlobalSafeArea>();
    // The current quest on the HUD's quest bar, its progress and its reward.
    root.AddChild("QuestManager").AddComponent<QuestManager>();

    // The terms gate and the quit confirmation, shown by the UI manager; the desktop keys.
    engine::Node& panels = root.AddChild("Panels");
    // The bottom bar's upgrade panel.
    panels.AddChild("UpgradePanel").AddComponent<UpgradePanelUI>();
    // The bottom bar's axe panel: the axes held, equipping, merging and the looks.
    panels.AddChild("AxePanel").AddComponent<AxePanelUI>();
    // The bottom bar's status sheet, and the artifact collection it opens.
    panels.AddChild("StatusPanel").AddComponent<StatusPanelUI>();
    panels.AddChild("ArtifactPanel").AddComponent<ArtifactPanelUI>();
    // The bottom bar's shop: apples for juice and cookies, gems for axe boxes.
    panels.AddChild("ShopPanel").AddComponent<ShopPanelUI>();
    // The bottom bar's skins panel: places, hero skins and otter skins to buy and wear.
    panels.AddChild("SkinPanel").AddComponent<SkinPanelUI>();
    // The challenge offer and its countdown, opened from the HUD's challenge button.
    panels.AddChild("ChallengePanel").AddComponent<ChallengePanelUI>();
    // The cave's maps and their countdown, opened from the HUD's cave button.
    panels.AddChild("CavePanel").AddComponent<CavePanelUI>();
    // The hunting ground: the forest fight, the clearing and the free pass offer.
    panels.AddChild("ForestPanel").AddComponent<ForestPanelUI>();
    // The one-time rating request after the third forest win.
    panels.AddChild("ReviewPanel").AddComponent<ReviewPanelUI>();
    // The infinity tower's entry and its countdown, opened from the HUD's infinity button.
    panels.AddChild("InfinityPanel").AddComponent<InfinityPanelUI>();
    // The achievements, opened from the HUD's trophy, which carries their notice mark.
    panels.AddChild("ArchievementPanel").AddComponent<AchievementPanelUI>();
    // The gift boxes, opened through the UI manager.
    panels.AddChild("GiftPanel").AddComponent<GiftPanelUI>();
    // Drawn over every other panel: the first-run terms and the quit question.
    panels.AddChild("TermsPanel").AddComponent<TermsPanelUI>();
    panels.AddChild("QuitPanel").AddComponent<QuitPanelUI>();
    root.AddChild("KeyboardShortcuts").AddComponent<KeyboardShortcuts>();
    // Said from the start when the save file is there but the system would not let it be read.
    root.AddChild("SaveReadNotice").AddComponent<SaveReadNoticeUI>();

    // Over the HUD while the game cannot be saved.
    root.AddChild("SaveNotice").AddComponent<SaveNotice>();
}
