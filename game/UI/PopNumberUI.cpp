#include "UI/PopNumberUI.h"

#include "engine/render/Camera.h"
#include "engine/render/FontFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"

std::string PopNumberUI::GroupDigits(int64_t number) {
    // Through the unsigned magnitude, so the lowest value has a magnitude too.
    const bool negative = number < 0;
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
    std::string digits;
    int count = 0;
    do {
        if (count > 0 && count % 3 == 0) {
            digits.insert(digits.begin(), ',');
        }
        digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
        ++count;
    } while (magnitude > 0);
    return negative ? "-" + digits : digits;
}

const std::string& PopNumberUI::FontFile() {
    static const std::string file = [] {
        auto found = engine::FindFontFile("NanumGothic");
        return found ? *found : std::string();
    }();
    return file;
}

void PopNumberUI::OnObjectSpawn() {
    text.clear();
    comboNum = 0.0f;
    color = engine::Color::White();
    sortingOrder = 0;
    delayedCalls.Cancel("Hide");
}

void PopNumberUI::UpTrigger(int64_t newValue, NumberType newKind, float newComboNum) {
    value = newValue;
    kind = newKind;
    comboNum = newComboNum;
    text = (kind == NumberType::SUCCESS || kind == NumberType::FOREST) ? "+1" : GroupDigits(value);
    const bool strong =
        kind == NumberType::CRITICAL || kind == NumberType::KCRITICAL || kind == NumberType::DKCRITICAL;
    color = strong ? engine::Color{1.0f, 0.0f, 0.0f, 1.0f}
                   : (kind == NumberType::GOLD ? engine::Color{1.0f, 0.92156863f, 0.015686275f, 1.0f}
                                               : engine::Color::White());
    delayedCalls.Cancel("Hide");
    delayedCalls.Invoke("Hide", kLifeSeconds, [this] { node().SetActive(false); });
}

void PopNumberUI::Draw(engine::Renderer& renderer, const engine::Camera& camera) {
    if (text.empty()) {
        return;
    }
    const std::string& fontFile = FontFile();
    if (fontFile.empty()) {
        return;
    }
    engine::Font* font = renderer.Text().GetFont(fontFile, fontSize);
    if (font == nullptr) {
        return;
    }
    engine::TextDraw draw;
    draw.position = camera.WorldToScreen(node().transform.Position());
    draw.pivot = {0.5f, 0.5f};
    draw.align = engine::TextAlign::Center;
    draw.color = color;
    renderer.Text().Draw(*font, text, draw);
}
