/*
 * Works out which part of the window the UI may use and hands it to the UI system and to the
 * panels' anchors. Awake applies it once, and Update does so again only when the screen size
 * differs from the one last applied.
 */
#include "UI/GlobalSafeArea.h"

#include <cmath>

#include "engine/scene/Context.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

engine::ScreenRect GlobalSafeArea::SafeAreaFor(engine::PixelSize window) {
    const float w = static_cast<float>(window.width);
    const float h = static_cast<float>(window.height);
    if (!(w > 0.0f) || !(h > 0.0f)) {
        return {0.0f, 0.0f, w > 0.0f ? w : 0.0f, h > 0.0f ? h : 0.0f};
    }
    // A 1920 by 1080 window allows a width of 810, so the area starts at x 555; a 1080 by 1920
    // window is under its limit of 1440 and is used whole.
    const float widest = std::floor(h * kWidestAspect);
    if (w <= widest) {
        return {0.0f, 0.0f, w, h};
    }
    const float x = std::floor((w - widest) * 0.5f);
    return {x, 0.0f, widest, h};
}

void GlobalSafeArea::Awake() {
    ui = ctx().ui;
    if (!ui) {
        SetEnabled(false);  // no screen: nothing to fit
        return;
    }
    Apply(ui->ScreenSize());
}

void GlobalSafeArea::Update() {
    if (!(ui->ScreenSize() == applied)) {  // enabled only with a screen
        Apply(ui->ScreenSize());
    }
}

void GlobalSafeArea::Apply(engine::PixelSize window) {
    if (!ui) {
        return;
    }
    applied = window;
    const engine::ScreenRect area = SafeAreaFor(window);
    ui->SetSafeArea(area);
    const float w = static_cast<float>(window.width);
    const float h = static_cast<float>(window.height);
    // The anchors are fractions of the window, so an empty window would divide by zero; the panels
    // keep their last anchors instead.
    if (!(w > 0.0f) || !(h > 0.0f)) {
        return;
    }
    // Anchors count from the lower left, the screen rect from the top left.
    const float bottom = h - (area.y + area.h);
    for (engine::RectTransform* panel : panels) {
        if (panel == nullptr) {
            continue;
        }
        panel->anchorMin = {area.x / w, bottom / h};
        panel->anchorMax = {(area.x + area.w) / w, (bottom + area.h) / h};
    }
}
