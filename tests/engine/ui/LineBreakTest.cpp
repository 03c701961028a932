// Where lines may break: Chinese and Japanese texts break between characters, but never after an
// opening bracket or before closing punctuation; Korean and Latin words break only at spaces.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "UiTestRig.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/LineBreak.h"
#include "engine/ui/UiText.h"

namespace engine::test {
namespace {

// Checks line breaking at three levels: the yes-or-no rule for a pair of characters, the cutting
// of whole texts into units that stay in one piece, and the layout that UiText makes from such
// units. Units turns the result of SplitLineUnits into plain strings, so a test can compare it
// with a written list; a newline unit becomes a backslash and an n. The last test fills the lines
// by hand, which lets it look at the characters on both sides of a break, and then compares the
// number of lines with the one UiText reports after drawing.
std::vector<std::string> Units(std::string_view text) {
    std::vector<LineUnit> units;
    SplitLineUnits(text, units);
    std::vector<std::string> out;
    for (const LineUnit& u : units) {
        out.emplace_back(u.newline ? "\\n" : std::string(u.text));
    }
    return out;
}

TEST(LineBreak, RuleBetweenTwoCharacters) {
    struct Case {
        char32_t before, after;
        bool may;
    };
    // The order within a pair matters: a break may come before 《 but not after it. Small kana and
    // the long mark ー may end a line but not begin one. Korean letters hold on to a following
    // bracket or digit where Chinese ones let go: 한( stays whole, 中( may break.
    const Case cases[] = {
        {U'漢', U'字', true},  {U'か', U'な', true},  {U'a', U'b', false},   {U'한', U'글', false},
        {U'a', U'漢', true},   {U'漢', U'a', true},   {U'1', U'0', false},   {U'0', U'秒', true},
        {U'意', U'《', true},  {U'《', U'服', false}, {U'款', U'》', false}, {U'》', U'（', true},
        {U'（', U'必', false}, {U'选', U'）', false}, {U'す', U'。', false}, {U'す', U'、', false},
        {U'す', U'」', false}, {U'「', U'す', false}, {U'【', U'す', false}, {U'す', U'】', false},
        {U'〈', U'す', false}, {U'す', U'〉', false}, {U'ー', U'ム', true},  {U'ゲ', U'ー', false},
        {U'ま', U'っ', false}, {U'す', U'！', false}, {U'す', U'？', false}, {U'吗', U'，', false},
        {U'吗', U'.', false},  {U'“', U'好', false},  {U'好', U'”', false},  {U'中', U'(', true},
        {U'ょ', U'っ', false}, {U'シ', U'ョ', false}, {U'す', U'ゃ', false}, {U'っ', U'と', true},
        {U'한', U'(', false},  {U'1', U'초', false},  {U'（', U'（', false}, {U'）', U'）', false},
    };
    for (const Case& c : cases) {
        // The casts make the stream print numbers, since C++20 deletes the output of char32_t to a
        // char stream.
        EXPECT_EQ(CanBreakBetween(c.before, c.after), c.may)
            << std::hex << uint32_t(c.before) << " " << uint32_t(c.after);
    }
}

TEST(LineBreak, TextsCutIntoUnbreakableUnits) {
    struct Case {
        const char* text;
        std::vector<std::string> units;
    };
    // Characters that may not begin a line join the unit before them. In ショップ。 the small ョ and ッ
    // join シ, プ may follow ッ and so starts a new unit, and 。 joins プ. A space, full-width or not,
    // is a unit of its own. Bytes that are not valid UTF-8 stay in the unit unchanged.
    const Case cases[] = {
        {"我同意《服务条款》（必选）", {"我", "同", "意", "《服", "务", "条", "款》", "（必选）"}},
        {"同意します（必須）", {"同", "意", "し", "ま", "す", "（必須）"}},
        {"（必須）です", {"（必須）", "で", "す"}},
        {"「長い括弧の中」", {"「長", "い", "括", "弧", "の", "中」"}},
        {"ちょっとプレー", {"ちょっ", "と", "プ", "レー"}},
        {"ゲームショップ。", {"ゲー", "ム", "ショッ", "プ。"}},
        {"동의합니다 (필수)", {"동의합니다", " ", "(필수)"}},
        {"10초 남음", {"10초", " ", "남음"}},
        {"a\xFF\xE3\x81", {"a\xFF\xE3\x81"}},
        {"閉じる。「はい」", {"閉", "じ", "る。", "「はい」"}},
        {"Lumbrith吗？", {"Lumbrith", "吗？"}},
        {"10秒以内", {"10", "秒", "以", "内"}},
        {"ゲーム", {"ゲー", "ム"}},
        {"Gold 1,234", {"Gold", " ", "1,234"}},
        {"닫기 버튼\n예", {"닫기", " ", "버튼", "\\n", "예"}},
        {"規約　に", {"規", "約", "　", "に"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Units(c.text), c.units) << c.text;
    }
}

// Full-width brackets set beside Chinese and Japanese characters lose the blank half of their em, and
// only that: the bracket's ink keeps clear of its neighbours.
TEST(LineBreak, FullWidthBracketsDropTheirBlankHalf) {
    auto made = Renderer::Create(RendererConfig{.headless = true, .width = 540, .height = 960});
    ASSERT_TRUE(made) << made.error();
    UiTestRig t;
    const std::string* file = t.ui.FontFile("WenQuanYi Micro Hei");
    ASSERT_NE(file, nullptr);
    TextRenderer& tr = (**made).Text();
    // Size 40 fixes the numbers in the bounds below: a quarter of an em is 10 and a fifth is 8.
    Font* font = tr.GetFont(*file, 40);
    ASSERT_NE(font, nullptr);
    struct Case {
        const char* unit;
        const char* inner;  // the same unit without its brackets
        int brackets;
    };
    // The count covers full-width brackets only, so (필수) with its ASCII brackets counts 0 and must
    // keep its full measured width.
    const Case cases[] = {
        {"（必須）", "必須", 2}, {"「はい」", "はい", 2}, {"《服", "服", 1},       {"款》", "款", 1},
        {"选）", "选", 1},       {"必須", "必須", 0},     {"(필수)", "(필수)", 0}, {"Gold", "Gold", 0},
    };
    for (const Case& c : cases) {
        const float full = tr.Measure(*font, c.unit).x;
        const float trimmed = UiText::UnitWidth(tr, *font, c.unit);
        const float inner = tr.Measure(*font, c.inner).x;
        if (c.brackets == 0) {
            EXPECT_FLOAT_EQ(trimmed, full) << c.unit;
            continue;
        }
        // Each bracket gives up at least a quarter of an em and keeps at least a fifth.
        EXPECT_LE(trimmed, full - 10.0f * float(c.brackets)) << c.unit;
        // If each character advances one em, （必須） measures 160 in full and 80 without brackets, so
        // the trimmed width must lie between 96 and 140.
        EXPECT_GE(trimmed, inner + 8.0f * float(c.brackets)) << c.unit;
    }
}

// Decodes the first character of a UTF-8 piece (enough for the bracket checks).
char32_t First(std::string_view s) {
    // The cast to unsigned char comes first because a plain char may be signed, and a byte from
    // 0x80 up would then widen to a huge value. The piece has to hold its first character whole.
    const auto b = [&](size_t k) { return char32_t(static_cast<unsigned char>(s[k])); };
    if (s.empty()) {
        return 0;
    }
    if (b(0) < 0x80) {
        return b(0);
    }
    if ((b(0) >> 5) == 0x6) {
        return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    }
    // A lead byte of the form 1110xxxx starts three bytes. For （, the bytes EF BC 88 give 0xF000,
    // 0x0F00 and 0x08, together U+FF08.
    if ((b(0) >> 4) == 0xE) {
        return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    }
    return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
}

// Steps back over the continuation bytes (10xxxxxx) to the lead byte of the last character and
// lets First decode from there. For the six bytes of 意《 the index goes from 6 to 4, and decoding
// starts at byte 3. An empty piece gives 0.
char32_t Last(std::string_view s) {
    size_t i = s.size();
    while (i > 0 && (static_cast<unsigned char>(s[i - 1]) & 0xC0) == 0x80) {
        --i;
    }
    return i > 0 ? First(s.substr(i - 1)) : 0;
}

// The Japanese and Chinese texts of the game's translation table (columns ja and zh).
std::vector<std::string> TranslatedTexts() {
    std::ifstream in(std::string(LUMBRITH_CONTENT_DIR) + "/translations/translations.csv");
    std::vector<std::string> texts;
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::string field;
        bool quoted = false;
        for (char c : line) {
            // A quote only flips the state, so commas inside quotes stay in the field; a doubled
            // quote flips it twice and leaves no character behind.
            if (c == '"') {
                quoted = !quoted;
            } else if (c == ',' && !quoted) {
                fields.push_back(field);
                field.clear();
            } else if (c != '\r') {
                field += c;
            }
        }
        // No comma follows the last field, so it is added after the loop.
        fields.push_back(field);
        // Rows that do not split into exactly five fields are passed over.
        if (fields.size() == 5) {
            texts.push_back(fields[3]);
            texts.push_back(fields[4]);
        }
    }
    return texts;
}

// Lays the game's Japanese and Chinese texts out through UiText at six widths, line by line as UiText
// places its units, and checks the ends of the lines; UiText must come to the same number of lines.
TEST(LineBreak, TranslatedTextsAtSixWidthsKeepBracketsAndPunctuationWithTheirWords) {
    const std::vector<std::string> texts = TranslatedTexts();
    // A file that cannot be opened yields an empty list, which would let the loops below pass
    // without checking anything.
    ASSERT_GT(texts.size(), 400u);
    auto made = Renderer::Create(RendererConfig{.headless = true, .width = 540, .height = 960});
    ASSERT_TRUE(made) << made.error();
    Renderer& renderer = **made;
    UiTestRig t;
    Node& canvas = t.MakeCanvas();
    Node& node =
        UiTestRig::MakeNode(canvas, "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 900});
    auto& text = node.AddComponent<UiText>();
    text.font = "WenQuanYi Micro Hei";
    text.fontSize = 20;
    const std::string* file = t.ui.FontFile(text.font);
    ASSERT_NE(file, nullptr);
    // The size must equal text.fontSize, or the widths measured here would not be those UiText
    // lays out with.
    Font* font = renderer.Text().GetFont(*file, 20);
    ASSERT_NE(font, nullptr);

    int checkedBreaks = 0;
    for (const float width : {100.0f, 125.0f, 150.0f, 185.0f, 230.0f, 300.0f}) {
        node.GetComponent<RectTransform>()->sizeDelta = {width, 900};
        for (const std::string& s : texts) {
            std::vector<LineUnit> units;
            SplitLineUnits(s, units);
            std::vector<std::string> lines(1);
            float lineWidth = 0.0f;
            // Each text comes from a single line of the file and holds no line feed, so the loop
            // needs no case for newline units.
            for (const LineUnit& u : units) {
                const float w = UiText::UnitWidth(renderer.Text(), *font, u.text);
                // A unit wider than the line would have to be cut inside, which this loop does not
                // do.
                ASSERT_LE(w, width) << "unit " << u.text << " of " << s;
                // A space that would begin a wrapped line is dropped; spaces at the start of the
                // first line stay.
                if (u.space && lines.back().empty() && lines.size() > 1) {
                    continue;
                }
                // A space never starts a line but still adds its width. At width 100, a line of 90
                // plus a space of 6 makes 96, so a word of 20 goes to the next line. The check for
                // a width above 0 keeps an empty line from being left behind.
                if (!u.space && lineWidth > 0.0f && lineWidth + w > width) {
                    lines.emplace_back();
                    lineWidth = 0.0f;
                }
                lines.back() += u.text;
                lineWidth += w;
            }
            for (size_t i = 1; i < lines.size(); ++i) {
                EXPECT_FALSE(IsLineOpening(Last(lines[i - 1]))) << width << ": " << lines[i - 1];
                EXPECT_FALSE(IsLineClosing(First(lines[i]))) << width << ": " << lines[i];
                ++checkedBreaks;
            }
            text.text = s;
            renderer.BeginFrame(Color{});
            t.ui.Draw(renderer);
            renderer.EndFrame();
            // The line count is read after a whole frame, so that it belongs to this text and
            // width.
            EXPECT_EQ(text.LineCount(), int(lines.size())) << width << ": " << s;
        }
    }
    EXPECT_GT(checkedBreaks, 500);  // the narrow widths do break the texts
}

}  // namespace
}  // namespace engine::test
