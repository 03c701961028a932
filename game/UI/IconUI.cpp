/*
 * Runs one floating reward from credit to disappearance. UpTrigger picks the images and texts,
 * credits the data manager, plays the sounds and starts two routines: Rise moves the node up while
 * End waits, lowers alpha and deactivates the node. Draw reads the same alpha, images and texts to
 * paint the frame, then the icon, then the outlined text. Only OnObjectSpawn resets the sorting
 * order, so a reused icon needs that call before UpTrigger.
 */
#include "UI/IconUI.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "UI/PopNumberUI.h"
#include "UI/UIManager.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawSprite.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Context.h"
#include "engine/scene/Node.h"

namespace {

// The HUD counters the icon redraws (UIManager's display kinds).
constexpr int32_t kDisplayJuice = 3;
constexpr int32_t kDisplayCookie = 4;
constexpr int32_t kBounce = 1;

constexpr float kIconShare = 0.72f;       // icon side, as a share of the frame
constexpr float kGoldTextShare = 0.34f;   // gold digits' height, as a share of the frame
constexpr float kGradeTextShare = 0.30f;  // grade letters' height, as a share of the frame
constexpr engine::Color kTextColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kTextEdge{0.23f, 0.16f, 0.12f, 1.0f};

void DrawOutlined(engine::Renderer& renderer, engine::Font& font, const std::string& shown, engine::Vec2 at,
                  engine::Vec2 pivot, float alpha) {
    engine::TextDraw draw;
    draw.pivot = pivot;
    // The outline is 8% of the font's pixel size but at least one pixel: a 40 pixel font gets 3.2,
    // a 10 pixel font gets 1 instead of 0.8.
    const float edge = std::max(1.0f, 0.08f * static_cast<float>(font.PixelSize()));
    engine::Color edgeColor = kTextEdge;
    // Edge and fill are both multiplied by the icon's alpha, so the outline fades together with
    // the letters.
    edgeColor.a *= alpha;
    static constexpr float kRing[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                          {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
    // The offsets of the outline around the text. The diagonal ones move by the full edge on both
    // axes, so they reach about 1.4 times as far as the straight ones.
    std::array<engine::Vec2, 8> ring{};
    for (std::size_t i = 0; i < ring.size(); ++i) {
        ring[i] = {kRing[i][0] * edge, kRing[i][1] * edge};
    }
    engine::Color fill = kTextColor;
    fill.a *= alpha;
    draw.color = fill;
    draw.position = at;
    renderer.Text().DrawOutlined(font, shown, draw, edgeColor, ring);
}

}  // namespace

// Keeps the result inside the nine frames: 89 gives 8, the last one, while 90 would give 9 and so
// falls back to 0, as a negative index does.
int32_t IconUI::AxeTier(int32_t axeIndex) {
    return axeIndex >= 0 && axeIndex < 90 ? axeIndex / 10 : 0;
}

float IconUI::FadeStep(float a, float step) {
    return PopNumberUI::FadeStep(a, step);
}

// A failed search is repeated at the next call, so managers that appear later are still picked up;
// missingSaid only keeps the error from being logged again by this icon.
bool IconUI::Cache() {
    if (links) {
        return true;
    }
    const std::optional<RewardLinks> found = RewardLinks::Find();
    if (!found) {
        if (!missingSaid) {
            engine::LogError("reward icon: the game, data or UI manager is missing; no reward is shown");
            missingSaid = true;
        }
        return false;
    }
    links.emplace(*found);
    return true;
}

void IconUI::OnObjectSpawn() {
    Cache();
    // A pooled icon may still carry the routines of its last use; a leftover End would fade and
    // hide the next reward early.
    routines.StopAll();
    delayedCalls.CancelAll();
    alpha = 1.0f;
    faded = false;
    sortingOrder = 0;
    SetSortingLayer("PopNumber");
}

void IconUI::UpTrigger(IconType it, int64_t cnt) {
    if (!Cache()) {
        node().SetActive(false);  // back to the pool: nothing to credit it with
        return;
    }
    GM& gm = links->gm;
    DM& dm = links->dm;
    UIManager& ui = links->ui;
    // Needed here too, for a second trigger without a new spawn: two End routines would lower the
    // one alpha twice as fast, and two Rise routines would double the climb.
    routines.StopAll();
    alpha = 1.0f;
    faded = false;
    // Draw decides by emptiness which texts to paint, so both are cleared first; otherwise an icon
    // that showed gold and now shows an axe would keep its digits.
    goldText.clear();
    axeGradeText.clear();
    iconType = it;
    count = cnt;

    switch (it) {
        case IconType::GOLD:
            frameImg = frames[kCurrencyFrame];
            iconImg = icons[0];
            goldText = PopNumberUI::CultureN0(cnt, dm);
            break;
        case IconType::JUICE:
            frameImg = frames[kCurrencyFrame];
            iconImg = icons[1];
            break;
        case IconType::COOKIE:
            frameImg = frames[kCurrencyFrame];
            iconImg = icons[2];
            break;
        case IconType::AXE: {
            // The axe number counts from one: 25 becomes index 24, which takes frame 2 and the
            // icon of table entry 24.
            axeNum = engine::SatToInt32(cnt - 1);
            frameImg = frames[static_cast<std::size_t>(AxeTier(axeNum))];
            iconImg.clear();
            axeGradeText = dm.NumberToAlphabet(axeNum);
            // Outside the table iconImg stays empty, and Draw then paints the frame and the grade
            // letters without an axe.
            if (axeNum >= 0 && static_cast<std::size_t>(axeNum) < dm.axeDatas.size()) {
                iconImg = dm.axeDatas[static_cast<std::size_t>(axeNum)].axeIcon;
            } else {
                engine::LogError("reward icon: axe number {} is outside the axe table", cnt);
            }
            break;
        }
    }

    gm.PlayPopSound();
    // Credited now, so a reward is never lost when the icon is cut short.
    switch (it) {
        case IconType::GOLD:
            dm.AddEarnedGoldByOtter(cnt);
            dm.AddTwig(cnt);
            ui.DisplayGold();
            gm.PlayGoldSound();
            break;
        case IconType::JUICE:
            dm.AddJuice(1);
            ui.DisplayExcludeGold(kDisplayJuice, kBounce);
            break;
        case IconType::COOKIE:
            dm.AddCookie(1);
            ui.DisplayExcludeGold(kDisplayCookie, kBounce);
            break;
        case IconType::AXE:
            dm.AddEarnedAxeByOtter();
            dm.AddAxe(axeNum, 1);
            break;
    }

    routines.Start(Rise());
    routines.Start(End());
}

// Has no end of its own; a new spawn or trigger stops it. moveSpeed is applied per step, not per
// second: with a fixed frame time of 0.02 s, a speed of 3 moves the icon 0.06 units every 0.03 s,
// about 2 units a second.
engine::Routine IconUI::Rise() {
    while (true) {
        co_await engine::Seconds{kStepPeriod};
        const engine::Vec2 at = transform().Position();
        transform().SetPosition({at.x, at.y + moveSpeed * engine::FrameClock::fixedDeltaTime});
    }
}

// Holds full alpha for 0.4 s, then takes roughly ten steps of 0.1, one every 0.03 s, so an icon
// lives about 0.7 s.
engine::Routine IconUI::End() {
    co_await engine::Seconds{kEndWait};
    while (true) {
        // "0 or less": single-precision steps of 0.1 from 1 never land on exactly 0.
        if (alpha <= 0.0f) {
            faded = true;
            node().SetActive(false);
            co_return;
        }
        alpha = FadeStep(alpha, kFadeStep);
        co_await engine::Seconds{kStepPeriod};
        // Lowers the order once per fade step: after four steps the icon stands at -4, against 0
        // for a freshly spawned one.
        --sortingOrder;
    }
}

void IconUI::Draw(engine::Renderer& renderer, const engine::Camera& camera) {
    if (!links || alpha <= 0.0f || frameImg.empty()) {  // only a credited icon is drawn
        return;
    }
    const engine::Vec2 at = transform().Position();
    // Only the x scale is read and used for both axes, so frame, icon and texts keep their
    // proportions.
    const float scale = transform().localScale.x;
    engine::WorldPlacement place;
    place.position = at;
    place.scale = {scale, scale};
    engine::SpriteLook look;
    look.color = {1.0f, 1.0f, 1.0f, alpha};
    look.sprite = frameImg;
    look.size = {kFrameSize, kFrameSize};
    engine::DrawSprite(renderer, camera, look, place);
    if (!iconImg.empty()) {
        // The look is reused, so the icon fades with its frame. With a frame of 0.8 units, a
        // currency icon is 0.576 square and an axe 0.288 by 0.576.
        look.sprite = iconImg;
        // Axe icons are tall; the frame keeps them whole.
        look.size = iconType == IconType::AXE
                        ? engine::Vec2{kFrameSize * kIconShare * 0.5f, kFrameSize * kIconShare}
                        : engine::Vec2{kFrameSize * kIconShare, kFrameSize * kIconShare};
        engine::DrawSprite(renderer, camera, look, place);
    }

    const float ppu = camera.PixelsPerUnit();
    const engine::Vec2 centre = camera.WorldToScreen(at);
    // Half the frame's side in pixels, for placing the texts on the screen: 0.8 units at scale 1
    // and 100 pixels per unit give 40.
    const float half = kFrameSize * scale * ppu * 0.5f;
    const DM& dm = links->dm;
    if (!goldText.empty()) {
        // The size follows the frame on the screen: an 80 pixel frame gives 27.2, rounded to 27.
        // The minimum of 1 keeps a tiny frame from asking for a font of size 0.
        const int px = std::max(1, static_cast<int>(std::lround(kGoldTextShare * kFrameSize * scale * ppu)));
        if (engine::Font* font = PopNumberUI::NumberFont(renderer, dm, px)) {
            DrawOutlined(renderer, *font, goldText, {centre.x, centre.y + half}, {0.5f, 0.35f}, alpha);
        }
    }
    if (!axeGradeText.empty()) {
        const int px = std::max(1, static_cast<int>(std::lround(kGradeTextShare * kFrameSize * scale * ppu)));
        if (engine::Font* font = PopNumberUI::NumberFont(renderer, dm, px)) {
            // With half at 40, the grade is anchored 31.2 pixels from the centre on both axes, a
            // little inside the frame's corner.
            DrawOutlined(renderer, *font, axeGradeText, {centre.x - half * 0.78f, centre.y - half * 0.78f},
                         {0.0f, 0.0f}, alpha);
        }
    }
}
