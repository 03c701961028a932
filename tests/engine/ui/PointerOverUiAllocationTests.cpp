/*
 * Replaces the global new and delete of the whole test program with versions over malloc and free
 * that can count, then asks whether points are over the UI while the count is switched on. The UI
 * is built and laid out beforehand, so that work stays out of the number. The questions go both
 * through the input module and to the UI itself, and some of them must find a target.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "UiTestRig.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"

// Counts heap allocations while `g_counting` is set: the over-the-UI question is asked by the hero's
// step every frame, so it must not allocate.
namespace {
bool g_counting = false;
int g_allocations = 0;
}  // namespace

namespace {
void* Allocate(std::size_t size) noexcept {
    if (g_counting) {
        ++g_allocations;
    }
    // malloc(0) may return null, which the throwing forms would report as bad_alloc.
    return std::malloc(size == 0 ? 1 : size);
}
}  // namespace

void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace engine::test {
namespace {

TEST(UiPointerOverUi, AsksWithoutAllocating) {
    UiTestRig t;
    Node& hud = t.MakeCanvas("Hud", 0);
    Node& popup = t.MakeCanvas("Popup", 5);
    // Lets touches through, so the full-screen cover on the higher canvas must be passed over
    // before the rows count.
    popup.AddComponent<CanvasGroup>().blocksRaycasts = false;
    for (int i = 0; i < 20; ++i) {
        Node& row =
            UiTestRig::MakeBox(hud, "Row" + std::to_string(i), {0, -400.0f + 40.0f * float(i)}, {300, 30});
        UiTestRig::MakeBox(row, "Icon", {-100, 0}, {20, 20});
    }
    UiTestRig::MakeBox(popup, "Cover", {}, {540, 960});
    hud.Child(3).AddComponent<ScrollRect>();
    t.ui.UpdateLayout();

    g_allocations = 0;
    g_counting = true;
    int over = 0;
    for (int y = 0; y < 960; y += 7) {
        over += t.input.IsOverUi({270.0f, float(y)}) ? 1 : 0;
        over += t.ui.IsPointerOverUi({5.0f, float(y)}) ? 1 : 0;
    }
    // Off before the checks, which may allocate on their own.
    g_counting = false;
    EXPECT_EQ(g_allocations, 0);
    EXPECT_GT(over, 0);
}

}  // namespace
}  // namespace engine::test
