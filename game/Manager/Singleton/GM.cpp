/*
 * Wires the game manager up at wake and answers what the rest of the game asks of it: the screen
 * class, grade-based HP and prices, pooled spawns and UI hit tests. Awake publishes the instance
 * and then loads tuning, anchors, managers, clips and the screen class; Start picks up the data
 * manager. The curve methods read a grade from the data manager and hand it to GradeCurves. The
 * non-const ones also leave the parts of the result in shared fields, which the next evaluation
 * overwrites.
 */
#include "Manager/Singleton/GM.h"

#include "Manager/ObjectPooler.h"
#include "Manager/Singleton/DM.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Context.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

GM* GM::inst = nullptr;

GM::GM() = default;

GM::~GM() {
    // Another manager may have taken `inst` since; clearing it without this test would unpublish
    // that one.
    if (inst == this) {
        inst = nullptr;
    }
}

void GM::Awake() {
    inst = this;
    stageState = StageState::NORMAL;
    // Taken before GetResolution runs below, because that call writes the orthographic size into
    // the camera.
    cam = ctx().camera;
    LoadTuning();
    FindAnchors(node().GetScene());
    FindManagers(node().GetScene());
    LoadAudio();
    GetResolution();
}

void GM::Start() {
    dmi = DM::inst;
    SetFrame();
}

void GM::OnDisable() {
    // The routines stop with the component; forget their ids so a restart begins clean.
    if (gmAudio) {
        gmAudio->ForgetRoutines();
    }
}

void GM::OnDestroy() {
    if (gmAudio) {
        // The looping voices belong to the audio layer, so without this they could play on after
        // the component is gone.
        gmAudio->StopAll();
    }
    if (inst == this) {
        inst = nullptr;
    }
}

void GM::LoadTuning() {
    const std::filesystem::path file = GMTuning::FilePath(contentDir);
    GMTuningLoad load = GMTuning::Load(file, "tuning/gm.json");
    ContentProblem::Report(load.problems, "the default is used");
    // Assigns only the GMTuning base: every tuning value is replaced at once and the manager's
    // other state is untouched.
    static_cast<GMTuning&>(*this) = load.tuning;
}

void GM::GetResolution() {
    engine::Context& context = ctx();
    if (context.device != nullptr) {
        context.device->SetSleepTimeout(engine::Device::kNeverSleep);
    }
    // The safe area is the whole output until the UI toolkit reports notches.
    float width = 540.0f;
    float height = 960.0f;
    // The renderer's output size comes first, then the input's screen size. With neither, 540x960
    // stands, which is 9:16: 0.625 / 0.5625 gives a width measure of about 1.11.
    if (context.renderer != nullptr) {
        const engine::PixelSize size = context.renderer->Size();
        width = static_cast<float>(size.width);
        height = static_cast<float>(size.height);
    } else if (context.input != nullptr) {
        width = static_cast<float>(context.input->ScreenWidth());
        height = static_cast<float>(context.input->ScreenHeight());
    }
    const ScreenClass c = ClassifyScreen(width, height);
    screenType = c.screenType;
    scaleheight = c.scaleheight;
    scalewidth = c.scalewidth;
    cameraOrthographicSize = c.orthographicSize;
    if (cam != nullptr) {
        cam->orthographicSize = c.orthographicSize;
    }
    engine::LogDebug("safe area {}x{}: screen type {}, camera size {}", width, height,
                     static_cast<int>(screenType), c.orthographicSize);
}

void GM::SetFrame() {
    ctx().clock.SetTargetFrameRate(60);
}

DM* GM::Dm() const {
    // Before Start has run `dmi` is still null, so an early call falls back to whatever DM has
    // published, which may also be null.
    return dmi != nullptr ? dmi : DM::inst;
}

// Without a data manager the player's grade counts as 1, so the curves still give a value.
int32_t GM::Grade(int32_t extraCnt) const {
    const DM* dm = Dm();
    return GradeCurves::GradeOf(dm != nullptr ? dm->GetPlayerGrade() : 1, extraCnt);
}

int32_t GM::ForestGradeNow() const {
    const DM* dm = Dm();
    return dm != nullptr ? dm->GetForestGrade() : 1;
}

// Stores the grade along with the HP parts. GetStartUserAddHp depends on that stored grade, so
// call this first.
int64_t GM::SetPlayerGradePerHP(int32_t extraCnt) {
    const GradeHp hp = GradeCurves::NormalHp(Grade(extraCnt));
    playerGrade = hp.grade;
    GradePerAddHp = hp.gradePerAddHp;
    adder = hp.adder;
    baseHP = hp.baseHP;
    return baseHP;
}

// Reads the grade left by the last SetPlayerGradePerHP, not the data manager's current one; until
// then it is 0.
int32_t GM::GetStartUserAddHp() const {
    return GradeCurves::StartUserAddHp(playerGrade);
}

// Returns its value without storing it, so the `adder` field keeps what the last HP evaluation
// left there.
int32_t GM::CalculateAdderForNormal(int32_t extraCnt) const {
    return GradeCurves::AdderForNormal(Grade(extraCnt));
}

int32_t GM::CalculateAdderForForest() const {
    return GradeCurves::AdderForForest(ForestGradeNow());
}

int32_t GM::GetAdderForChallengeScale(int32_t extraCnt) const {
    return GradeCurves::AdderForChallengeScale(Grade(extraCnt));
}

// Shares GradePerAddHp, adder and baseHP with SetPlayerGradePerHP: read them before the other one
// is called. playerGrade is not touched.
int64_t GM::SetForestGradePerHP() {
    const GradeHp hp = GradeCurves::ForestHp(ForestGradeNow());
    forestGrade = hp.grade;
    GradePerAddHp = hp.gradePerAddHp;
    adder = hp.adder;
    baseHP = hp.baseHP;
    return baseHP;
}

// The three price parts are shared with GetTargetMonsterPrice, so they describe whichever of the
// two ran last.
int64_t GM::GetTargetPrice(int32_t extraCnt) {
    const GradePrice price = GradeCurves::NormalPrice(Grade(extraCnt));
    basePrice = price.basePrice;
    priceByGrade = price.priceByGrade;
    extraPrice = price.extraPrice;
    return price.price;
}

int64_t GM::GetTargetMonsterPrice() {
    const GradePrice price = GradeCurves::ForestPrice(ForestGradeNow());
    basePrice = price.basePrice;
    priceByGrade = price.priceByGrade;
    extraPrice = price.extraPrice;
    return price.price;
}

int32_t GM::CalculateForestDarkgemCount() const {
    return GradeCurves::ForestDarkgemCount(ForestGradeNow());
}

int32_t GM::CalculateForestGemCount() const {
    return GradeCurves::ForestGemCount(ForestGradeNow());
}

int32_t GM::CalculateForestAppleCount() const {
    return GradeCurves::ForestAppleCount(ForestGradeNow());
}

engine::Node* GM::SpawnFromPool(std::string_view tag, engine::Vec2 position, float rotation) {
    if (objectPooler == nullptr) {
        // Warns once per manager; a scene without a pool would otherwise log on every spawn.
        if (!warnedNoPool) {
            engine::LogWarn("no object pool in the scene; nothing spawned for \"{}\"", tag);
            warnedNoPool = true;
        }
        // Cleared so that `pooledObj` does not go on naming an earlier spawn after a failed one.
        pooledObj = nullptr;
        return nullptr;
    }
    pooledObj = objectPooler->Resolve(objectPooler->InstantiateFromPool(tag, position, rotation));
    return pooledObj;
}

bool GM::IsOverUI(engine::Vec2 nPosition) const {
    const engine::Input* input = ctx().input;
    // Without an input no point counts as being over the UI.
    return input != nullptr && input->IsOverUi(nPosition);
}
