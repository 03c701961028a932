/*
 * Draws a run's rows as two curves on one plot and saves it as a PNG. Write first scans the rows
 * for the largest hour, grade and power of ten of gold, then builds its mapping lambdas from those
 * limits. Grid, labels and curves all go through these lambdas, which keeps the curves in line
 * with the ticks. Drawing happens between BeginFrame and EndFrame, and the screenshot is taken
 * last.
 */
#include "BalancePlot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "engine/core/Color.h"
#include "engine/render/FontLookup.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"

namespace {

// The plot area's edges in pixels; y grows downwards, so kTop is the smaller number. The margins
// around it hold the labels and the title.
constexpr float kLeft = 110.0f;
constexpr float kRight = 1170.0f;
constexpr float kTop = 80.0f;
constexpr float kBottom = 630.0f;

constexpr engine::Color kInk = engine::Color::FromRgba8(40, 40, 48);
constexpr engine::Color kGrid = engine::Color::FromRgba8(222, 222, 228);
constexpr engine::Color kGradeColor = engine::Color::FromRgba8(30, 110, 200);
constexpr engine::Color kGoldColor = engine::Color::FromRgba8(215, 140, 20);

// A round step of about a fifth of the range: 1, 2 or 5 times a power of ten.
double NiceStep(double range) {
    // Raising the range to at least 1 keeps log10 away from zero. A range of 24 gives raw 4.8 and
    // power 1, so 1 and 2 are too small and the step is 5.
    const double raw = std::max(range, 1.0) / 5.0;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0}) {
        if (m * power >= raw) {
            return m * power;
        }
    }
    // Reached when raw is above 5 times the power: a range of 40 gives raw 8 and a step of 10.
    return 10.0 * power;
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// A line three pixels thick, so the curves read at a glance.
void ThickLine(engine::Renderer& r, engine::Vec2 a, engine::Vec2 b, engine::Color color) {
    // Shifting the line vertically as well as horizontally thickens flat and steep stretches
    // alike.
    for (float d = -1.0f; d <= 1.0f; d += 1.0f) {
        r.DrawLine({a.x, a.y + d}, {b.x, b.y + d}, color);
        r.DrawLine({a.x + d, a.y}, {b.x + d, b.y}, color);
    }
}

}  // namespace

tl::expected<void, std::string> BalancePlot::Write(const std::vector<BalanceRow>& rows,
                                                   const std::string& title,
                                                   const std::filesystem::path& file) {
    engine::RendererConfig config;
    config.headless = true;
    config.width = kWidth;
    config.height = kHeight;
    auto made = engine::Renderer::Create(config);
    if (!made) {
        return tl::unexpected(made.error());
    }
    engine::Renderer& r = **made;
    engine::FontLookup fonts("balance plot");
    const std::string* fontFile = fonts.File("");
    // Without a font file both fonts stay null and `write` skips its text, so the plot is still
    // drawn, but unlabelled.
    engine::Font* font = fontFile != nullptr ? r.Text().GetFont(*fontFile, 20) : nullptr;
    engine::Font* titleFont = fontFile != nullptr ? r.Text().GetFont(*fontFile, 28) : nullptr;
    auto write = [&](engine::Font* f, const std::string& text, engine::Vec2 at, engine::Vec2 pivot,
                     engine::Color color) {
        if (f != nullptr) {
            engine::TextDraw draw;
            draw.position = at;
            draw.pivot = pivot;
            draw.color = color;
            r.Text().Draw(*f, text, draw);
        }
    };

    double hours = 1.0 / 60.0;  // at least a minute wide
    double maxGrade = 1.0;
    double maxDecade = 1.0;
    for (const BalanceRow& row : rows) {
        hours = std::max(hours, row.minute / 60.0);
        maxGrade = std::max(maxGrade, static_cast<double>(row.grade));
        // Counts whole decades: gold of 25,000 has a log10 of about 4.4 and counts as 5. Gold of 0
        // is raised to 1, whose logarithm is 0.
        maxDecade =
            std::max(maxDecade, std::ceil(std::log10(std::max<double>(1.0, static_cast<double>(row.gold)))));
    }
    const double hourStep = NiceStep(hours);
    const double gradeStep = NiceStep(maxGrade);
    // Rounded up to a full step, so the last grid line meets the frame: a highest grade of 37 has
    // step 10 and top 40.
    const double gradeTop = std::ceil(maxGrade / gradeStep) * gradeStep;
    // Keeps the labels to about ten: up to 10 decades the step is 1, while 19 decades give step 2
    // and top 20.
    const double decadeStep = std::max(1.0, std::ceil(maxDecade / 10.0));
    const double decadeTop = std::ceil(maxDecade / decadeStep) * decadeStep;
    auto x = [&](double h) { return kLeft + static_cast<float>(h / hours) * (kRight - kLeft); };
    auto yGrade = [&](double g) { return kBottom - static_cast<float>(g / gradeTop) * (kBottom - kTop); };
    auto yGold = [&](double gold) {
        const double decade = std::log10(std::max(1.0, gold));
        return kBottom - static_cast<float>(decade / decadeTop) * (kBottom - kTop);
    };

    r.BeginFrame(engine::Color::White());
    r.FillRect({0.0f, 0.0f, static_cast<float>(kWidth), static_cast<float>(kHeight)}, engine::Color::White());
    // The grid and the tick labels: hours below, grades on the left, powers of ten of gold on the right.
    for (double h = 0.0; h <= hours + 1e-9; h += hourStep) {
        r.DrawLine({x(h), kTop}, {x(h), kBottom}, kGrid);
        write(font, Number(h), {x(h), kBottom + 8.0f}, {0.5f, 0.0f}, kInk);
    }
    // The small allowance keeps the last tick when repeated adding lands a hair above the top.
    for (double g = 0.0; g <= gradeTop + 1e-9; g += gradeStep) {
        r.DrawLine({kLeft, yGrade(g)}, {kRight, yGrade(g)}, kGrid);
        write(font, Number(g), {kLeft - 10.0f, yGrade(g)}, {1.0f, 0.5f}, kGradeColor);
    }
    for (double d = 0.0; d <= decadeTop + 1e-9; d += decadeStep) {
        write(font, "1e" + Number(d), {kRight + 10.0f, yGold(std::pow(10.0, d))}, {0.0f, 0.5f}, kGoldColor);
    }
    r.DrawRect({kLeft, kTop, kRight - kLeft, kBottom - kTop}, kInk);
    write(font, "simulated hours", {(kLeft + kRight) * 0.5f, kBottom + 40.0f}, {0.5f, 0.0f}, kInk);
    write(font, "grade", {kLeft - 10.0f, kTop - 12.0f}, {1.0f, 1.0f}, kGradeColor);
    write(font, "gold (log)", {kRight + 10.0f, kTop - 12.0f}, {0.5f, 1.0f}, kGoldColor);
    write(titleFont, title, {(kLeft + kRight) * 0.5f, 20.0f}, {0.5f, 0.0f}, kInk);

    // The grade curve starts level with the first row, the gold curve on the baseline. front()
    // needs a row, hence the check; without rows just the axes and the key appear.
    engine::Vec2 lastGrade{x(0.0), yGrade(rows.empty() ? 0.0 : rows.front().grade)};
    engine::Vec2 lastGold{x(0.0), yGold(0.0)};
    for (const BalanceRow& row : rows) {
        const double h = row.minute / 60.0;
        const engine::Vec2 grade{x(h), yGrade(row.grade)};
        const engine::Vec2 gold{x(h), yGold(static_cast<double>(row.gold))};
        // Gold goes first, so the grade curve stays visible where the two cross.
        ThickLine(r, lastGold, gold, kGoldColor);
        ThickLine(r, lastGrade, grade, kGradeColor);
        lastGrade = grade;
        lastGold = gold;
    }
    // The key, in the top-left corner of the plot.
    r.FillRect({kLeft + 16.0f, kTop + 18.0f, 28.0f, 4.0f}, kGradeColor);
    write(font, "grade", {kLeft + 52.0f, kTop + 20.0f}, {0.0f, 0.5f}, kInk);
    r.FillRect({kLeft + 16.0f, kTop + 46.0f, 28.0f, 4.0f}, kGoldColor);
    write(font, "gold", {kLeft + 52.0f, kTop + 48.0f}, {0.0f, 0.5f}, kInk);
    r.EndFrame();
    return r.SaveScreenshot(file.string());
}
