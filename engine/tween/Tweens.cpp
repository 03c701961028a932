/*
 * Runs tweens as records in slots, found by handle and stepped in creation order. The public calls
 * build a starter and pass it to Add; once the delay is over, the starter runs, reads the start
 * value and returns the function that writes the later values. Killing a tween clears its alive
 * flag, and Compact frees the slots when `ticking` is back at 0, so callbacks may add or kill
 * tweens while the list is walked. An attached scene ends tweens through its node-destroyed and
 * unloading events.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Frame times add up in float steps; a tween of 0.5 s at 60 fps must end on frame 30, not 31.
constexpr double kTimeSlop = 1e-5;

// The end value is returned as is because from + (to - from) can round away from it: going from
// 1e8 to 1, the float difference is -1e8 and the sum would be 0.
float Lerp(float from, float to, float e) {
    if (e >= 1.0f) {
        return to;
    }
    if (e <= 0.0f) {
        return from;
    }
    return from + (to - from) * e;
}

Vec2 Lerp(Vec2 from, Vec2 to, float e) {
    return {Lerp(from.x, to.x, e), Lerp(from.y, to.y, e)};
}

// Rounds to nearest, halves away from zero: 0 to 10 at e = 0.25 is 2.5 and gives 3. Subtracting in
// floating point also avoids integer overflow when the two ends lie far apart.
std::int64_t LerpCount(std::int64_t from, std::int64_t to, float e) {
    if (e >= 1.0f) {
        return to;
    }
    if (e <= 0.0f) {
        return from;
    }
    // long double holds every int64 exactly on the targets we build for.
    const auto lo = static_cast<long double>(std::min(from, to));
    const auto hi = static_cast<long double>(std::max(from, to));
    const auto f = static_cast<long double>(from);
    const long double value = std::clamp(f + (static_cast<long double>(to) - f) * e, lo, hi);
    return static_cast<std::int64_t>(std::llroundl(value));
}

}  // namespace

// `apply` stays empty until `start` has run, and a tween with `alive` false keeps its slot until
// Compact.
struct Tweens::Tween {
    Starter start;
    std::function<void(float)> apply;
    std::function<void()> onComplete;
    const void* key = nullptr;
    const Node* target = nullptr;
    Channel channel = Channel::None;
    Ease ease = Ease::Linear;
    double elapsed = 0.0;
    float duration = 0.0f;
    float delay = 0.0f;
    int loops = 1;
    bool yoyo = false;
    bool unscaled = false;
    bool started = false;
    bool alive = true;
};

Tweens::Tweens() = default;

Tweens::~Tweens() = default;

// Detaching first keeps a single pair of subscriptions, so attaching again, even to the same
// scene, leaves no old callbacks behind.
void Tweens::AttachScene(Scene& attachTo) {
    DetachScene();
    scene = &attachTo;
    destroyedSubscription = scene->onNodeDestroyed.Subscribe([this](Node& node) { KillTarget(node); });
    unloadingSubscription = scene->onUnloading.Subscribe([this] { KillAll(); });
}

void Tweens::DetachScene() {
    if (scene != nullptr) {
        scene->onNodeDestroyed.Unsubscribe(destroyedSubscription);
        scene->onUnloading.Unsubscribe(unloadingSubscription);
        scene = nullptr;
    }
}

TweenHandle Tweens::Add(Starter start, float duration, TweenOptions options, const void* key, Channel channel,
                        const Node* target) {
    // Key and channel must both match, so a node's scale and move tweens, which share the node as
    // key, run side by side. The old tween is only marked here and leaves the list at the next
    // Compact.
    if (key != nullptr) {
        for (const std::uint32_t index : order) {
            Tween& other = *slots[index].tween;
            if (other.alive && other.key == key && other.channel == channel) {
                other.alive = false;  // replaced: no completion
            }
        }
    }
    auto tween = std::make_unique<Tween>();
    tween->start = std::move(start);
    tween->onComplete = std::move(options.onComplete);
    tween->key = key;
    tween->target = target;
    tween->channel = channel;
    tween->ease = options.ease;
    // Negative, infinite and NaN lengths become 0, which finishes a tween with a finite loop count
    // on its first tick after the delay.
    tween->duration = std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f;
    tween->delay = std::isfinite(options.delay) ? std::max(options.delay, 0.0f) : 0.0f;
    tween->loops = options.loops;
    tween->yoyo = options.yoyo;
    tween->unscaled = options.unscaled;

    std::uint32_t index = 0;
    if (!freeSlots.empty() && ticking == 0) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].tween = std::move(tween);
    order.push_back(index);
    return TweenHandle{index, slots[index].generation};
}

// The node serves as both key and target, so those two options are not used here. The scale is
// read inside the starter, which lets the caller still set it after this call.
TweenHandle Tweens::Scale(Node& node, Vec2 to, float duration, TweenOptions options) {
    Node* target = &node;
    Starter start = [target, to]() -> std::function<void(float)> {
        const Vec2 from = target->transform.localScale;
        return [target, from, to](float e) { target->transform.localScale = Lerp(from, to, e); };
    };
    return Add(std::move(start), duration, std::move(options), target, Channel::Scale, target);
}

TweenHandle Tweens::Scale(Node& node, float to, float duration, TweenOptions options) {
    return Scale(node, Vec2{to, to}, duration, std::move(options));
}

TweenHandle Tweens::Move(Node& node, Vec2 to, float duration, TweenOptions options) {
    Node* target = &node;
    Starter start = [target, to]() -> std::function<void(float)> {
        const Vec2 from = target->transform.Position();
        return [target, from, to](float e) { target->transform.SetPosition(Lerp(from, to, e)); };
    };
    return Add(std::move(start), duration, std::move(options), target, Channel::Position, target);
}

TweenHandle Tweens::MoveLocal(Node& node, Vec2 to, float duration, TweenOptions options) {
    Node* target = &node;
    Starter start = [target, to]() -> std::function<void(float)> {
        const Vec2 from = target->transform.localPosition;
        return [target, from, to](float e) { target->transform.localPosition = Lerp(from, to, e); };
    };
    return Add(std::move(start), duration, std::move(options), target, Channel::LocalPosition, target);
}

// Without a getter the tween starts from 0; without a setter it writes nothing but still runs and
// completes.
TweenHandle Tweens::Float(std::function<float()> getter, std::function<void(float)> setter, float to,
                          float duration, TweenOptions options) {
    Starter start = [getter = std::move(getter), setter = std::move(setter),
                     to]() -> std::function<void(float)> {
        const float from = getter ? getter() : 0.0f;
        return [setter, from, to](float e) {
            if (setter) {
                setter(Lerp(from, to, e));
            }
        };
    };
    const void* key = options.key;
    const Node* target = options.target;
    return Add(std::move(start), duration, std::move(options), key, Channel::Custom, target);
}

TweenHandle Tweens::ColorTo(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                            float duration, TweenOptions options) {
    Starter start = [getter = std::move(getter), setter = std::move(setter),
                     to]() -> std::function<void(float)> {
        const Color from = getter ? getter() : to;
        return [setter, from, to](float e) {
            if (setter) {
                setter(Color{Lerp(from.r, to.r, e), Lerp(from.g, to.g, e), Lerp(from.b, to.b, e),
                             Lerp(from.a, to.a, e)});
            }
        };
    };
    const void* key = options.key;
    const Node* target = options.target;
    return Add(std::move(start), duration, std::move(options), key, Channel::Custom, target);
}

// Both ends are fixed at the call, as there is no getter. Counting from 0 to 3 in small steps
// calls the setter four times, however many ticks that takes.
TweenHandle Tweens::Counter(std::int64_t from, std::int64_t to, float duration,
                            std::function<void(std::int64_t)> setter, TweenOptions options) {
    Starter start = [setter = std::move(setter), from, to]() -> std::function<void(float)> {
        // `shown` is the value last written, so the setter runs only when the number changes.
        return [setter, from, to, shown = std::optional<std::int64_t>{}](float e) mutable {
            const std::int64_t value = LerpCount(from, to, e);
            if (setter && (!shown || *shown != value)) {
                shown = value;
                setter(value);
            }
        };
    };
    const void* key = options.key;
    const Node* target = options.target;
    return Add(std::move(start), duration, std::move(options), key, Channel::Custom, target);
}

void Tweens::Tick(float deltaTime, float unscaledDeltaTime) {
    // A depth rather than a flag, since a completion may call Kill, which raises it again. Nothing
    // leaves `order` until it is back at 0, so the index walk below stays valid.
    ++ticking;
    const std::size_t count = order.size();  // tweens added from here on (at the end) wait for the next tick
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = *slots[order[i]].tween;  // the Tween stays put while `slots` grows
        if (!tween.alive) {
            continue;
        }
        if (tween.target != nullptr && tween.target->IsDestroyed()) {
            tween.alive = false;
            continue;
        }
        tween.elapsed += static_cast<double>(tween.unscaled ? unscaledDeltaTime : deltaTime);
        if (tween.elapsed + kTimeSlop < static_cast<double>(tween.delay)) {
            continue;
        }
        if (!tween.started) {
            tween.started = true;
            tween.apply = tween.start();
            if (!tween.alive) {
                continue;  // the getter killed it
            }
        }
        // The part of a step that runs past the delay counts: delay 0.1 and elapsed 0.25 give
        // 0.15. The max covers a start that kTimeSlop let in slightly early.
        const double active = std::max(0.0, tween.elapsed - static_cast<double>(tween.delay));
        const auto duration = static_cast<double>(tween.duration);
        const bool forever = tween.loops <= 0;
        const double total = duration * static_cast<double>(std::max(tween.loops, 1));
        if (!forever && active + kTimeSlop >= total) {
            Finish(tween);
            continue;
        }
        if (duration <= 0.0) {
            tween.apply(1.0f);  // a zero-length endless loop just holds its end value
            continue;
        }
        // With duration 0.5 and active 0.7 this is cycle 1 and t is 0.4, or 0.6 when a yoyo runs
        // back. The slop can open a cycle just before its time, which makes t slightly negative,
        // hence the clamp.
        const double cycle = std::floor((active + kTimeSlop) / duration);
        double t = std::clamp((active - cycle * duration) / duration, 0.0, 1.0);
        if (tween.yoyo && std::fmod(cycle, 2.0) >= 1.0) {
            // Reversing t before the ease makes the way back retrace the same curve.
            t = 1.0 - t;
        }
        tween.apply(EaseValue(tween.ease, static_cast<float>(t)));
    }
    --ticking;
    if (ticking == 0) {
        Compact();
    }
}

void Tweens::Finish(Tween& tween) {
    // Kill with `complete` can come during the delay, before the start value has been read.
    if (!tween.started) {
        tween.started = true;
        tween.apply = tween.start();
    }
    // A yoyo with an even number of cycles ends back where it started.
    const bool endsAtStart = tween.yoyo && tween.loops > 0 && tween.loops % 2 == 0;
    if (tween.alive && tween.apply) {
        tween.apply(endsAtStart ? 0.0f : 1.0f);
    }
    if (!tween.alive) {
        return;  // the setter killed it
    }
    // Cleared before the completion runs, so the tween's own handle is already inactive there and
    // Kill on it returns false.
    tween.alive = false;
    if (tween.onComplete) {
        // Moved out first: the completion may kill or add tweens, this one included.
        auto done = std::move(tween.onComplete);
        tween.onComplete = nullptr;
        done();
    }
}

bool Tweens::Kill(TweenHandle handle, bool complete) {
    Tween* tween = Find(handle);
    if (tween == nullptr) {
        return false;
    }
    if (complete) {
        // The raised depth also stops a Kill inside the callbacks from compacting away the Tween
        // that Finish is still using.
        ++ticking;  // tweens added by the completion wait for the next tick
        Finish(*tween);
        --ticking;
    } else {
        tween->alive = false;
    }
    if (ticking == 0) {
        Compact();
    }
    return true;
}

void Tweens::KillAll() {
    for (const std::uint32_t index : order) {
        slots[index].tween->alive = false;
    }
    if (ticking == 0) {
        Compact();
    }
}

int Tweens::KillTarget(const Node& node) {
    int killed = 0;
    for (const std::uint32_t index : order) {
        Tween& tween = *slots[index].tween;
        if (tween.alive && tween.target == &node) {
            tween.alive = false;
            ++killed;
        }
    }
    if (killed > 0 && ticking == 0) {
        Compact();
    }
    return killed;
}

bool Tweens::IsActive(TweenHandle handle) const {
    return Find(handle) != nullptr;
}

int Tweens::ActiveCount() const {
    return static_cast<int>(std::count_if(order.begin(), order.end(),
                                          [this](std::uint32_t index) { return slots[index].tween->alive; }));
}

// A tween that is dead but not yet compacted counts as gone, so callers see a kill at once.
Tweens::Tween* Tweens::Find(TweenHandle handle) const {
    if (!handle.Valid() || handle.index >= slots.size()) {
        return nullptr;
    }
    const Slot& slot = slots[handle.index];
    if (slot.generation != handle.generation || !slot.tween || !slot.tween->alive) {
        return nullptr;
    }
    return slot.tween.get();
}

// Must run only at depth 0, since it shortens `order` and frees Tween objects. Survivors keep
// their creation order, which Tick follows when it fires completions.
void Tweens::Compact() {
    std::vector<std::unique_ptr<Tween>> dead;  // freed after the bookkeeping: their captures may be anything
    std::erase_if(order, [&](std::uint32_t index) {
        Slot& slot = slots[index];
        if (slot.tween->alive) {
            return false;
        }
        dead.push_back(std::move(slot.tween));
        ++slot.generation;
        // 0 marks the empty handle, so a generation that wraps round skips it.
        if (slot.generation == 0) {
            slot.generation = 1;
        }
        freeSlots.push_back(index);
        return true;
    });
}

}  // namespace engine
