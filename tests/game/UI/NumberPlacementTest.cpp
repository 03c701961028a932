// Floating numbers as the player reads them, drawn headless on a plain sky over the game's HUD layout: they
// stay on the stage (inside the screen and left of the mode buttons), a fast run of hits spreads side by
// side and a run of criticals one above the other instead of stacking on one point, and the combo factor
// stands beside its number, not over its digits.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "NumbersRig.h"
#include "UI/PopNumberUI.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace {

constexpr engine::Color kSky{0.6f, 0.84f, 0.95f, 1.0f};
constexpr int kWidth = 540;
constexpr int kHeight = 960;
// The mode buttons' column at the right of the 540 x 960 HUD: 74 wide, 10 from the edge.
constexpr int kModeColumnLeft = kWidth - 84;

struct Pixel {
    int x;
    int y;
};

class NumberPlacement : public ::testing::Test {
protected:
    void SetUp() override {
        auto made = engine::Renderer::Create(
            engine::RendererConfig{.headless = true, .width = kWidth, .height = kHeight});
        ASSERT_TRUE(made.has_value()) << made.error();
        renderer = std::move(*made);
        renderer->Textures().SetRoot(LUMBRITH_CONTENT_DIR);
        r.camera.orthographicSize = 5.7f;
        r.camera.SetScreenSize(kWidth, kHeight);
    }

    // The pixels the numbers change on the sky (every second row and column).
    std::vector<Pixel> Drawn(const std::vector<PopNumberUI*>& numbers) {
        renderer->BeginFrame(kSky);
        for (PopNumberUI* n : numbers) {
            n->Draw(*renderer, r.camera);
        }
        renderer->EndFrame();
        const engine::FramePixels frame = renderer->ReadPixels();
        std::vector<Pixel> changed;
        for (int y = 0; y < kHeight; y += 2) {
            for (int x = 0; x < kWidth; x += 2) {
                const engine::Color c = frame.At(x, y);
                if (std::abs(c.r - kSky.r) + std::abs(c.g - kSky.g) + std::abs(c.b - kSky.b) > 0.1f) {
                    changed.push_back({x, y});
                }
            }
        }
        return changed;
    }

    NumbersRig r{"en-US", 8, 1, true};
    std::unique_ptr<engine::Renderer> renderer;
};

std::size_t PixelIndex(const Pixel& p) {
    return static_cast<std::size_t>(p.y) * kWidth + static_cast<std::size_t>(p.x);
}

float CentreX(const std::vector<Pixel>& pixels) {
    float sum = 0.0f;
    for (const Pixel& p : pixels) {
        sum += static_cast<float>(p.x);
    }
    return pixels.empty() ? -1.0f : sum / static_cast<float>(pixels.size());
}

TEST_F(NumberPlacement, NumbersNearAnEdgeStayOnTheStage) {
    struct Case {
        engine::Vec2 at;
        NumberType kind;
        float combo;
    };
    const float right = r.camera.ViewWidth() * 0.5f;
    const float top = r.camera.ViewHeight() * 0.5f;
    const Case cases[] = {
        {{right - 0.1f, 0.0f}, NumberType::CRITICAL, 2.5f},  // a critical beside the mode column
        {{right + 0.5f, -2.0f}, NumberType::KCRITICAL, 0.0f},
        {{-right - 0.3f, 1.0f}, NumberType::DAMAGE, 0.0f},  // past the left edge
        {{0.0f, top + 0.2f}, NumberType::GOLD, 0.0f},       // above the top
        {{0.5f, -top - 0.2f}, NumberType::SHOCK, 0.0f},     // below the bottom
    };
    for (const Case& c : cases) {
        PopNumberUI& n = r.Number(c.at);
        n.UpTrigger(987'654, c.kind, c.combo);
        const std::vector<Pixel> drawn = Drawn({&n});
        ASSERT_FALSE(drawn.empty());
        for (const Pixel& p : drawn) {
            EXPECT_LT(p.x, kModeColumnLeft) << "at " << c.at.x << "," << c.at.y;
            EXPECT_GT(p.x, 0);
            EXPECT_GT(p.y, 0);
            EXPECT_LT(p.y, kHeight - 2);
            if (p.x >= kModeColumnLeft || p.x <= 0 || p.y <= 0 || p.y >= kHeight - 2) {
                break;
            }
        }
        n.node().SetActive(false);
    }
}

// A long critical pops out large, wider than the stage has room for beside it; its combo still slides in
// on the stage, clear of the mode buttons, and is drawn.
TEST_F(NumberPlacement, ALongCriticalAndItsComboStayOnTheStage) {
    const float right = r.camera.ViewWidth() * 0.5f;
    const engine::Vec2 starts[] = {{right - 1.0f, 0.5f}, {0.0f, 1.3f}, {-right + 0.5f, 2.0f}};
    const double moments[] = {0.0, 0.1, 0.2, 0.4};  // popping out, while the combo slides, after both
    for (const engine::Vec2 at : starts) {
        for (const double moment : moments) {
            PopNumberUI& n = r.Number(at);
            n.UpTrigger(11'732'472, NumberType::CRITICAL, 3.5f);
            r.Step(moment);
            const std::vector<Pixel> both = Drawn({&n});
            const std::string combo = n.comboText;
            n.comboText.clear();
            const std::size_t digits = Drawn({&n}).size();
            n.comboText = combo;
            EXPECT_GT(both.size(), digits + 10) << "the combo is drawn, at " << at.x << " after " << moment;
            for (const Pixel& p : both) {
                EXPECT_LT(p.x, kModeColumnLeft) << "at " << at.x << "," << at.y << " after " << moment;
                EXPECT_GT(p.x, 0);
                EXPECT_GT(p.y, 0);
                if (p.x >= kModeColumnLeft || p.x <= 0 || p.y <= 0) {
                    break;
                }
            }
            n.node().SetActive(false);
        }
    }
}

TEST_F(NumberPlacement, HitsInARowStartSideBySide) {
    std::vector<float> centres;
    for (int i = 0; i < 5; ++i) {
        PopNumberUI& n = r.Number({0.0f, 0.0f});
        n.UpTrigger(1'792, NumberType::DAMAGE, 0.0f);
        centres.push_back(CentreX(Drawn({&n})));
        n.node().SetActive(false);
    }
    for (std::size_t a = 0; a < centres.size(); ++a) {
        for (std::size_t b = a + 1; b < centres.size(); ++b) {
            EXPECT_GT(std::abs(centres[a] - centres[b]), 20.0f) << "hits " << a << " and " << b;
        }
    }
}

// Criticals come in a row from the tree the hero chops: each must be readable on its own, while it pops
// out large and while it flies, so no two of a run may cover each other.
TEST_F(NumberPlacement, CriticalsInARowDoNotCoverEachOther) {
    struct Case {
        NumberType kind;
        double moment;  // after the run
    };
    const Case cases[] = {
        {NumberType::CRITICAL, 0.0},  // all popped out large at once
        {NumberType::CRITICAL, 0.4},  // shrunk back and jumped aside
        {NumberType::KCRITICAL, 0.0},
        {NumberType::DKCRITICAL, 0.2},  // still shrinking
    };
    for (const Case& c : cases) {
        std::vector<PopNumberUI*> run;
        for (int i = 0; i < 5; ++i) {
            PopNumberUI& n = r.Number({0.0f, -1.0f});
            n.UpTrigger(58'231, c.kind, 0.0f);
            run.push_back(&n);
        }
        r.Step(c.moment);
        std::vector<std::vector<Pixel>> drawn;
        for (PopNumberUI* n : run) {
            drawn.push_back(Drawn({n}));
            ASSERT_FALSE(drawn.back().empty());
            for (const Pixel& p : drawn.back()) {
                ASSERT_LT(p.x, kModeColumnLeft);
                ASSERT_GT(p.x, 0);
                ASSERT_GT(p.y, 0);
                ASSERT_LT(p.y, kHeight - 2);
            }
        }
        for (std::size_t a = 0; a < drawn.size(); ++a) {
            for (std::size_t b = a + 1; b < drawn.size(); ++b) {
                std::vector<bool> covered(static_cast<std::size_t>(kWidth) * kHeight, false);
                for (const Pixel& p : drawn[b]) {
                    covered[PixelIndex(p)] = true;
                }
                const auto shared = static_cast<std::size_t>(
                    std::count_if(drawn[a].begin(), drawn[a].end(),
                                  [&](const Pixel& p) { return covered[PixelIndex(p)]; }));
                const std::size_t smaller = std::min(drawn[a].size(), drawn[b].size());
                EXPECT_LT(shared * 10, smaller) << "criticals " << a << " and " << b << " after " << c.moment;
            }
        }
        for (PopNumberUI* n : run) {
            n->node().SetActive(false);
        }
    }
}

TEST_F(NumberPlacement, TheComboStandsBesideItsNumber) {
    const engine::Vec2 starts[] = {{-1.5f, -2.0f}, {-2.0f, 1.3f}, {-1.8f, 3.0f}};
    for (const engine::Vec2 at : starts) {
        PopNumberUI& n = r.Number(at);
        n.UpTrigger(4'321, NumberType::CRITICAL, 1.5f);
        r.Step(0.4);  // the combo has slid in; the number has jumped aside
        const std::vector<Pixel> both = Drawn({&n});
        const std::string combo = n.comboText;
        n.comboText.clear();
        const std::vector<Pixel> digits = Drawn({&n});
        n.comboText = combo;
        ASSERT_FALSE(digits.empty());
        int digitsRight = 0;
        int digitsTop = kHeight;
        int digitsBottom = 0;
        for (const Pixel& p : digits) {
            digitsRight = std::max(digitsRight, p.x);
            digitsTop = std::min(digitsTop, p.y);
            digitsBottom = std::max(digitsBottom, p.y);
        }
        int comboPixels = 0;
        for (const Pixel& p : both) {
            const bool digitPixel = std::any_of(digits.begin(), digits.end(),
                                                [&](const Pixel& d) { return d.x == p.x && d.y == p.y; });
            if (digitPixel) {
                continue;
            }
            ++comboPixels;
            EXPECT_GT(p.x, digitsRight - 2) << "the combo reaches over the digits";
            EXPECT_GE(p.y, digitsTop - 6) << "the combo is not on the number's line";
            EXPECT_LE(p.y, digitsBottom + 6) << "the combo is not on the number's line";
            if (p.x <= digitsRight - 2 || p.y < digitsTop - 6 || p.y > digitsBottom + 6) {
                break;
            }
        }
        EXPECT_GT(comboPixels, 10) << "the combo is drawn";
        n.node().SetActive(false);
    }
}

}  // namespace
