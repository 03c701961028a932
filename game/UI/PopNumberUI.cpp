/*
 * Carries one pooled floating number from spawn to fade. OnObjectSpawn clears what the last use
 * left; UpTrigger then chooses style, text, lane and motion by the number's kind and starts the
 * routines that move it, fade it and lower its drawing order; the fade ends by switching the node
 * off. Draw lays the number out anew in screen pixels from the current position, scale and alpha.
 * The links filled by Cache must exist before styling and lanes use them. The data manager's
 * strongNumber queue is shared between numbers and passes the strong outline from one to the next.
 */
#include "UI/PopNumberUI.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "UI/UIManager.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawSprite.h"
#include "engine/render/FontFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Context.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/NumberFormat.h"

namespace {

constexpr engine::Color kGoldYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kShadow{0.17f, 0.09f, 0.02f, 0.8f};
constexpr std::string_view kNormalLayer = "PopNumber";
constexpr std::string_view kStrongLayer = "CriticalPopNumber";
constexpr float kOutlineUnits = 0.07f;  // outline width, as a share of the font size
constexpr float kIconShare = 1.1f;      // icon side, as a share of the font size
constexpr float kIconGapShare = 0.12f;  // gap between icon and digits

// The installed file of a font family, looked up once per family (empty when the machine lacks it).
const std::string& FontFileOf(const std::string& family) {
    // A failed search is kept as well, as an empty path, so a missing family is looked up and
    // logged once and not at every draw.
    static std::map<std::string, std::string, std::less<>> files;
    if (auto it = files.find(family); it != files.end()) {
        return it->second;
    }
    auto found = engine::FindFontFile(family);
    if (!found) {
        engine::LogError("floating numbers: {}", found.error());
    }
    // Entries of a std::map stay where they are when others are added, so the returned reference
    // remains valid.
    return files.emplace(family, found ? *found : std::string()).first->second;
}

}  // namespace

// --- rules ---

NumberStyle PopNumberUI::StyleOf(NumberType k) const {
    const engine::Color white = engine::Color::White();
    switch (k) {
        case NumberType::GOLD:
            // The values are text colour, index into sprites, font size, sorting layer, outline
            // mode and outline colour.
            return {kGoldYellow, 0, fontSizes[1], kNormalLayer, NumberOutline::Off, white};
        case NumberType::SUCCESS:
            return {gradeUpColor, 5, fontSizes[0], kNormalLayer, NumberOutline::On, white};
        case NumberType::FOREST:
            return {forestFradeUpColor, 8, fontSizes[0], kNormalLayer, NumberOutline::On, white};
        case NumberType::DAMAGE:
            return {white, 1, fontSizes[0], kNormalLayer, NumberOutline::Off, white};
        case NumberType::CRITICAL:
            return {kRed, 2, fontSizes[2], kStrongLayer, NumberOutline::Strong, white};
        case NumberType::KICK:
            return {white, 3, fontSizes[0], kNormalLayer, NumberOutline::Off, white};
        case NumberType::DKICK:
            return {white, 7, fontSizes[0], kNormalLayer, NumberOutline::Off, white};
        case NumberType::SHOCK:
            return {shockColor, 4, fontSizes[1], kStrongLayer, NumberOutline::On, white};
        case NumberType::ESHOCK:
            return {eShockColor, 6, fontSizes[1], kStrongLayer, NumberOutline::On, eShockOutlineColor};
        case NumberType::KCRITICAL:
            return {kRed, 3, fontSizes[2], kStrongLayer, NumberOutline::Strong, white};
        case NumberType::DKCRITICAL:
            return {kRed, 7, fontSizes[2], kStrongLayer, NumberOutline::Strong, white};
    }
    // A value without a case above looks like ordinary damage.
    return {white, 1, fontSizes[0], kNormalLayer, NumberOutline::Off, white};
}

// The rise speed matters only to the Rise motion, and the direction range and push only to the two
// jumps; Float uses none of them and is moved by gravity alone.
NumberAnimation PopNumberUI::AnimationOf(NumberType k) {
    switch (k) {
        case NumberType::GOLD:
        case NumberType::SUCCESS:
        case NumberType::FOREST:
            return {NumberMotion::Rise, 2.5f, 0.0f, 0.0f, 0.0f, 0.0f, false};
        case NumberType::CRITICAL:
        case NumberType::KCRITICAL:
        case NumberType::DKCRITICAL:
            return {NumberMotion::Jump, 2.0f, 0.4f, 0.7f, 0.6f, 180.0f, true};
        case NumberType::SHOCK:
            return {NumberMotion::ShockJump, 2.0f, 0.2f, 0.4f, 0.9f, 300.0f, true};
        case NumberType::ESHOCK:
            return {NumberMotion::Float, 2.0f, 0.0f, 0.0f, 0.0f, 0.0f, true};
        case NumberType::DAMAGE:
        case NumberType::KICK:
        case NumberType::DKICK:
            break;
    }
    return {NumberMotion::Rise, 3.0f, 0.0f, 0.0f, 0.0f, 0.0f, false};
}

// Stops at exactly zero, which is what Fade tests for: 0.05 lowered by 0.1 gives 0, not a negative
// alpha.
float PopNumberUI::FadeStep(float a, float step) {
    const float lowered = a - step;
    return lowered <= 0.0f ? 0.0f : lowered;
}

std::string PopNumberUI::ComboText(float combo) {
    // The shortest form that reads back as the same float: 1.5 -> "1.5", 2 -> "2".
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), combo);
    // std::to_chars writes no terminator, so the string is cut at the returned end; a failed
    // conversion reads as 0.
    const std::string digits = error == std::errc() ? std::string(buffer.data(), end) : std::string("0");
    return " +" + digits + "x";
}

std::string PopNumberUI::GroupDigits(int64_t number) {
    return engine::FormatNumberN0(number, "en-US");
}

std::string PopNumberUI::CultureN0(int64_t number, const DM& dm) {
    return engine::FormatNumberN0(number, dm.langInfo);
}

// --- life ---

void PopNumberUI::Awake() {
    // The body is optional. Each later use tests for null, and a number without one still shows,
    // rises and fades.
    rb = node().GetComponent<engine::Rigidbody2D>();
    if (rb != nullptr) {
        rb->SetMass(massOfBody);
        rb->SetFixedRotation(true);
        rb->SetGravityScale(0.0f);
    }
}

// A destroyed number left at the front of the queue would be dereferenced by the next strong one
// in StrongRule.
void PopNumberUI::OnDestroy() {
    ForgetStrong();
}

// The links are kept once found. A failed try is repeated at the next call, so managers that
// appear later are still picked up, while missingSaid keeps the error from being logged again.
bool PopNumberUI::Cache() {
    if (links) {
        return true;
    }
    DM* dm = DM::inst;
    UIManager* ui = GM::inst ? GM::inst->uIManager : nullptr;
    if (!dm || !ui) {
        if (!missingSaid) {
            engine::LogError("floating number: the data or UI manager is missing; no number is shown");
            missingSaid = true;
        }
        return false;
    }
    links.emplace(Links{*dm, *ui});
    return true;
}

void PopNumberUI::OnObjectSpawn() {
    // The result can be ignored: nothing below needs the links, and UpTrigger tries again before
    // it uses them.
    Cache();
    // A reused number is no longer the outlined strong one, whatever it becomes now.
    ForgetStrong();
    if (rb != nullptr) {
        if (!rb->Simulated()) {
            rb->SetSimulated(true);  // a rising number's body, put back in the world
        }
        // Gravity and speed left over from an earlier jump or float would otherwise carry into the
        // new life.
        rb->SetGravityScale(0.0f);
        rb->SetVelocity({});
    }
    // The old routines stop before the state is reset, or a fade still running would go on
    // lowering the new alpha.
    routines.StopAll();
    delayedCalls.CancelAll();
    alpha = 1.0f;
    faded = false;
    sortingOrder = 0;
    SetSortingLayer(kNormalLayer);
    OutLineOff();
    SetOutLineColor(engine::Color::White());
    comboText.clear();
    fontSize = fontSizes[0];
    transform().localScale = {1.0f, 1.0f};
}

void PopNumberUI::UpTrigger(int64_t newNumber, NumberType numberType, float comboNumber) {
    if (!Cache()) {
        node().SetActive(false);  // back to the pool: nothing to show it with
        return;
    }
    // A number shown again before it ended starts a fresh life.
    routines.StopAll();
    delayedCalls.CancelAll();
    if (engine::Tweens* tweens = ctx().tweens) {
        // A pop or combo slide still under way belongs to the earlier showing; its end would start
        // a second jump or its steps would overwrite the new offset.
        tweens->KillTarget(node());
    }
    alpha = 1.0f;
    faded = false;
    value = newNumber;
    kind = numberType;
    comboNum = comboNumber;

    const NumberStyle style = StyleOf(kind);
    color = style.color;
    iconIndex = style.icon;
    fontSize = style.fontSize;
    SetSortingLayer(style.layer);
    switch (style.outline) {
        case NumberOutline::Off:
            OutLineOff();
            break;
        case NumberOutline::On:
            SetOutLineColor(style.outlineColor);
            OutlineOn();
            break;
        case NumberOutline::Strong:
            SetOutLineColor(style.outlineColor);
            StrongRule();
            break;
    }

    text = CultureN0(value, links->dm);
    // Hits come several a second from one point: they take the lanes of their run in turn.
    const LaneRun run = RunOf(kind);
    // The shift changes only where Draw puts the number. The node keeps its own path, so the lanes
    // compare unshifted starting points.
    laneShift = LaneShift(run, NextLane(run, transform().Position()));
    Animate(AnimationOf(kind));
    // A grade-up always reads +1, whatever number came with it.
    if (kind == NumberType::SUCCESS || kind == NumberType::FOREST) {
        text = "+1";
    }

    // A factor of zero or less means there is no combo, and text left from an earlier showing is
    // cleared.
    if (comboNum > 0.0f) {
        comboLocal = comboDefaultPosition - transform().Position();
        comboText = ComboText(comboNum);
        if (engine::Tweens* tweens = ctx().tweens) {
            engine::TweenOptions options;
            options.ease = engine::Ease::InOutSine;
            // Tying the slide to the node lets the KillTarget call above end it when the number is
            // shown again.
            options.target = &node();
            options.key = &comboLocal;
            tweens->Float([this] { return comboLocal.x; }, [this](float x) { comboLocal.x = x; },
                          kComboSlideX * kCanvasUnit, kComboSlideSeconds, options);
        } else {
            // Without tweens the offset takes its end value at once, so Draw finds no slide left
            // to apply.
            comboLocal.x = kComboSlideX * kCanvasUnit;
        }
    } else {
        comboText.clear();
    }

    sortingRoutine = routines.Start(SortingOrder());
}

// Hands the strong outline over. If A is outlined when B is triggered, A stays on screen without
// its outline and leaves the queue, and B takes its place.
void PopNumberUI::StrongRule() {
    DM& dm = links->dm;  // shown numbers have their links
    if (!dm.strongNumber.empty()) {
        dm.strongNumber.front()->OutLineOff();  // only shown numbers are queued
        dm.strongNumber.pop();
    }
    // This has to follow the removal, since the number at the front may be this very one shown
    // again, and its outline was just switched off.
    OutlineOn();
    dm.strongNumber.push(this);
}

void PopNumberUI::ForgetStrong() {
    // The published manager, not the cached one: at teardown the data manager may already be gone.
    DM* dm = DM::inst;
    // Looking at the front is enough, as StrongRule takes out the earlier number before it adds
    // the next. A number that has already been replaced finds another in front and leaves it
    // there.
    if (dm != nullptr && !dm->strongNumber.empty() && dm->strongNumber.front() == this) {
        dm->strongNumber.pop();
    }
}

// --- motion and fades ---

void PopNumberUI::Animate(const NumberAnimation& animation) {
    // A pop cut short may have left the node enlarged.
    transform().localScale = {1.0f, 1.0f};
    if (animation.motion == NumberMotion::Rise) {
        // A rising number is moved by its routine alone: its body, weightless and still, would only be
        // stepped by the physics world every frame for nothing.
        if (rb != nullptr) {
            rb->SetSimulated(false);
        }
        moveSpeed = animation.moveSpeed;
        riseRoutine = routines.Start(Rise());
    } else {
        // Pop out: large at once, shrinking back to size, then off it goes.
        transform().localScale = largeScale;
        if (engine::Tweens* tweens = ctx().tweens) {
            engine::TweenOptions options;
            options.ease = engine::Ease::InOutSine;
            // The animation is captured by value, because the tween finishes after this call has
            // returned and the reference may no longer be valid.
            options.onComplete = [this, animation] { StartJumpOrFloat(animation); };
            tweens->Scale(node(), 1.0f, kPopSeconds, options);
        } else {
            transform().localScale = {1.0f, 1.0f};
            StartJumpOrFloat(animation);
        }
    }
    // The fade's wait runs from the moment of showing, alongside the pop and not after it.
    fadeRoutine = routines.Start(Fade(animation.fastFade));
}

void PopNumberUI::StartJumpOrFloat(const NumberAnimation& animation) {
    // The pop can end after the number was switched off, and a node back in the pool must not be
    // pushed or given gravity.
    if (!IsActiveAndEnabled()) {
        return;
    }
    if (animation.motion == NumberMotion::Float) {
        if (rb != nullptr) {
            rb->SetGravityScale(0.0f);
        }
        // Gravity stays off during the delay and then takes over. The pending call is cancelled by
        // UpTrigger and OnObjectSpawn, so it cannot act on a reused number.
        delayedCalls.Invoke("Float", kFloatDelay, [this] {
            if (rb != nullptr) {
                rb->SetGravityScale(kFloatGravity);
            }
        });
        return;
    }
    // The sideways part is drawn at random so that numbers from one point fly apart; the upward
    // part is the same for each jump of a kind.
    const float x = ctx().random.Range(animation.dirMinX, animation.dirMaxX);
    dir = {x, animation.dirY};
    if (rb != nullptr) {
        rb->SetGravityScale(1.0f);
        rb->AddForce(dir * animation.push);
    }
}

// Has no end of its own and runs until the routines are stopped. Each wake moves the number by its
// speed times the fixed step: a speed of 2.5 with a step of 0.02 s would give 0.05 units. The
// position is read afresh each time, so x is kept as it is.
engine::Routine PopNumberUI::Rise() {
    while (true) {
        co_await engine::Seconds{kRisePeriod};
        const engine::Vec2 at = transform().Position();
        transform().SetPosition({at.x, at.y + moveSpeed * engine::FrameClock::fixedDeltaTime});
    }
}

// After the first wait alpha falls by an equal step per period, and the step that reaches zero
// hides the number. A step of 0.25, for example, would take four periods from full alpha.
engine::Routine PopNumberUI::Fade(bool fast) {
    const float step = fast ? kFastFadeStep : kSlowFadeStep;
    const float period = fast ? kFastFadePeriod : kSlowFadePeriod;
    co_await engine::Seconds{fast ? kFastFadeWait : kSlowFadeWait};
    while (true) {
        co_await engine::Seconds{period};
        alpha = FadeStep(alpha, step);
        if (alpha <= 0.0f) {
            Hide();
            co_return;
        }
    }
}

// Lets an ageing number sort below a fresh one, which starts at 0: after three periods this one
// stands at -3.
engine::Routine PopNumberUI::SortingOrder() {
    while (true) {
        co_await engine::Seconds{kSortPeriod};
        --sortingOrder;
    }
}

void PopNumberUI::Hide() {
    faded = true;
    node().SetActive(false);
}

// --- drawing ---

PopNumberUI::StageBand PopNumberUI::BandOf(int screenWidth, int screenHeight,
                                           std::optional<float> modeColumnLeft) {
    const float w = static_cast<float>(screenWidth);
    const float h = static_cast<float>(screenHeight);
    // The HUD follows the designed width, or the height on a wide screen: the smaller of the two scales.
    const float hudScale = std::min(w / 540.0f, h / 960.0f);
    // A 1080 by 1920 screen gives 2 for both scales and so a margin of twice kEdgeUnits; at 1920
    // by 960 the height decides and the scale is 1.
    const float edge = kEdgeUnits * hudScale;
    // A mode column narrows the band from the right. Without one the full width stands, and a
    // column beyond the screen cannot widen it.
    const float right = std::min(w, modeColumnLeft.value_or(w));
    return {edge, edge, right - edge, h - edge};
}

// Fits the number and its combo into the band, in pixels with y running down, and returns the left
// edge and centre line of both. The combo's width counts in the fit but its slide does not: the
// slide gets only the room left up to the band's right edge, so it cannot carry the text out.
PopNumberUI::Placement PopNumberUI::Place(engine::Vec2 centre, float width, float height, engine::Vec2 combo,
                                          float comboSlide, const StageBand& band) {
    const float slide = std::max(comboSlide, 0.0f);
    const float halfHeight = height * 0.5f;
    const float whole = width + combo.x;
    if (whole <= band.right - band.left) {
        float left = centre.x - width * 0.5f;
        // With a band from 10 to 310, a number 100 wide, a combo of 60 and a centre at 300, the
        // left edge would be 250; it is held to 310 - 160 = 150, and the combo begins at 250 with
        // no room to slide.
        left = std::max(band.left, std::min(left, band.right - whole));
        const float centreY = std::max(band.top + halfHeight, std::min(centre.y, band.bottom - halfHeight));
        const float room = std::max(0.0f, band.right - (left + whole));
        return {left, centreY, left + width + std::min(slide, room), centreY};
    }
    // No room on one line: the combo goes on a line of its own just above the number, ending where the
    // digits end, so it still reads as the number's factor.
    float left = centre.x - width * 0.5f;
    // The left bound is applied last, so digits wider than the band start at its left edge and run
    // over on the right.
    left = std::max(band.left, std::min(left, band.right - width));
    // The combo's line is reserved above the number, so near the top edge both move down together.
    const float above = halfHeight + combo.y;
    const float centreY = std::max(band.top + above, std::min(centre.y, band.bottom - halfHeight));
    const float comboLeft = std::max(band.left, std::min(left + width - combo.x, band.right - combo.x));
    const float room = std::max(0.0f, band.right - (comboLeft + combo.x));
    // The combo's centre lies half its height above the number's top: for a number 40 high centred
    // at 200 and a combo 30 high, that is 200 - 20 - 15 = 165.
    return {left, centreY, comboLeft + std::min(slide, room), centreY - halfHeight - combo.y * 0.5f};
}

// Plain and strong hits rotate apart, so a critical does not use up a lane of the ordinary hits.
PopNumberUI::LaneRun PopNumberUI::RunOf(NumberType k) {
    switch (k) {
        case NumberType::DAMAGE:
        case NumberType::KICK:
        case NumberType::DKICK:
            return LaneRun::Hits;
        case NumberType::CRITICAL:
        case NumberType::KCRITICAL:
        case NumberType::DKCRITICAL:
            return LaneRun::Strong;
        default:
            return LaneRun::None;
    }
}

// The turn is kept in the UI manager's table because successive hits can be different pooled
// objects, none of which could count it alone.
int PopNumberUI::NextLane(LaneRun run, engine::Vec2 start) {
    if (run == LaneRun::None) {
        return 0;
    }
    return links->ui.Lanes().Next(static_cast<int>(run), start, kSamePoint, static_cast<int>(kLanes.size()));
}

// Plain hits are spread sideways and strong ones up or down. The result is in canvas units, which
// Draw converts to pixels, and the modulo keeps a lane number past the end inside kLanes.
engine::Vec2 PopNumberUI::LaneShift(LaneRun run, int lane) {
    const float step = static_cast<float>(kLanes[static_cast<std::size_t>(lane) % kLanes.size()]);
    switch (run) {
        case LaneRun::Hits:
            return {step * kLaneUnits, 0.0f};
        case LaneRun::Strong:
            return {0.0f, step * kStrongLaneUnits};
        case LaneRun::None:
            break;
    }
    return {};
}

engine::Font* PopNumberUI::NumberFont(engine::Renderer& renderer, const DM& dm, int pixelSize) {
    static const std::string kKorean = "NanumGothic";
    // Found by family name without building a string each draw.
    const std::string& file = FontFileOf(dm.GetLanguage() == 1 ? kKorean : dm.otherFont);
    // Without a font file Draw gives up before the icon as well, so the number is not drawn at
    // all.
    if (file.empty()) {
        return nullptr;
    }
    return renderer.Text().GetFont(file, pixelSize);
}

void PopNumberUI::DrawText(engine::Renderer& renderer, engine::Font& font, const std::string& shown,
                           engine::Vec2 at, engine::Vec2 pivot, float scale, engine::Color fill, bool outline,
                           engine::Color edge) const {
    engine::TextDraw draw;
    draw.pivot = pivot;
    draw.align = engine::TextAlign::Left;
    draw.scale = scale;
    // The edge is at least one pixel wide, so small text keeps its rim: a 20 pixel font at scale 1
    // gives 1.4, while a 10 pixel one is raised from 0.7 to 1.
    const float edgePx = std::max(1.0f, kOutlineUnits * static_cast<float>(font.PixelSize()) * scale);
    if (outline) {
        // The ring and the digits are composed into one picture, kept while the colours stay.
        edge.a *= alpha;
        static constexpr float kRing[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                              {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
        std::array<engine::Vec2, 8> ring{};
        for (std::size_t i = 0; i < ring.size(); ++i) {
            ring[i] = {kRing[i][0] * edgePx, kRing[i][1] * edgePx};
        }
        fill.a *= alpha;
        draw.color = fill;
        draw.position = at;
        renderer.Text().DrawOutlined(font, shown, draw, edge, ring);
        return;
    }
    // A dark rim dropped below the digits keeps yellow and white numbers readable on a bright sky.
    engine::Color shadow = kShadow;
    shadow.a *= alpha;
    draw.color = shadow;
    // Tinted copies of the kept picture: a fading number composes nothing new each frame.
    const engine::Vec2 drop{at.x + edgePx * 0.5f, at.y + edgePx * 1.5f};
    // Four copies around the dropped point form the rim, and the digits are drawn last so that
    // they cover it.
    for (const engine::Vec2 o : {engine::Vec2{-edgePx, 0.0f}, engine::Vec2{edgePx, 0.0f},
                                 engine::Vec2{0.0f, -edgePx}, engine::Vec2{0.0f, edgePx}}) {
        draw.position = drop + o;
        renderer.Text().Draw(font, shown, draw);
    }
    fill.a *= alpha;
    draw.color = fill;
    draw.position = at;
    renderer.Text().Draw(font, shown, draw);
}

void PopNumberUI::Draw(engine::Renderer& renderer, const engine::Camera& camera) {
    if (!links || text.empty() || alpha <= 0.0f) {
        return;
    }
    const float ppu = camera.PixelsPerUnit();
    // Fonts are fetched by whole pixel size, at least 1. The pop's scale is left out and applied
    // when drawing, so the pop does not ask for another font size each frame.
    const int fontPx =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * kCanvasUnit * ppu)));
    engine::Font* font = NumberFont(renderer, links->dm, fontPx);
    if (font == nullptr) {
        return;
    }
    const float scale = transform().localScale.x;
    engine::Vec2 centre = camera.WorldToScreen(transform().Position());
    centre.x += laneShift.x * kCanvasUnit * ppu;
    centre.y -= laneShift.y * kCanvasUnit * ppu;  // screen y runs down
    const engine::Vec2 textPx = renderer.Text().Measure(*font, text);
    const float iconPx = kIconShare * static_cast<float>(fontPx);
    const float gapPx = kIconGapShare * static_cast<float>(fontPx);
    // Icon, gap and digits are centred as one block and grow together with the pop.
    const float total = (iconPx + gapPx + textPx.x) * scale;
    engine::Vec2 combo{};
    float comboSlide = 0.0f;
    if (!comboText.empty()) {
        const engine::Vec2 comboPx = renderer.Text().Measure(*font, comboText);
        // The gap counts as part of the combo's width, so the layout keeps it free, and the
        // combo's text starts that much further in when drawn below.
        combo = {gapPx + comboPx.x, comboPx.y};
        // The slide toward the number (comboLocal.x runs to kComboSlideX) brings it in from the right.
        comboSlide = (comboLocal.x - kComboSlideX * kCanvasUnit) * ppu;
    }
    const Placement at =
        Place(centre, total, std::max(iconPx, textPx.y) * scale, combo, comboSlide,
              BandOf(camera.ScreenWidth(), camera.ScreenHeight(), links->ui.ModeColumnLeft()));

    // An index outside sprites draws no icon, but its space stays reserved, so the digits do not
    // move.
    if (iconIndex >= 0 && iconIndex < static_cast<int32_t>(sprites.size())) {
        engine::SpriteLook look;
        look.sprite = sprites[static_cast<std::size_t>(iconIndex)];
        look.color = {1.0f, 1.0f, 1.0f, alpha};
        // The layout is in pixels while the sprite is placed in the world, so its size is divided
        // back into units.
        look.size = {iconPx / ppu, iconPx / ppu};
        engine::WorldPlacement place;
        place.position = camera.ScreenToWorld({at.left + iconPx * scale * 0.5f, at.centreY});
        place.scale = {scale, scale};
        engine::DrawSprite(renderer, camera, look, place);
    }
    DrawText(renderer, *font, text, {at.left + (iconPx + gapPx) * scale, at.centreY}, {0.0f, 0.5f}, scale,
             color, outlineOn, outlineColor);

    if (!comboText.empty()) {
        // The combo is drawn at scale 1, so it keeps its size while the number pops, and it fades
        // with the number because DrawText applies the same alpha.
        DrawText(renderer, *font, comboText, {at.comboLeft + gapPx, at.comboCentreY}, {0.0f, 0.5f}, 1.0f,
                 comboColor, true, comboOutlineColor);
    }
}
