/*
 * Turns lifecycle calls into text that tests can compare as a whole list. The log belongs to the
 * test and is held by reference, so it must outlive the scene, whose teardown still writes to it.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"

// A component that writes each lifecycle call to a shared log as "name.Call", with optional hooks.
class Probe : public engine::Component {
public:
    Probe(std::vector<std::string>& log, std::string name, int order = 0)
        : log(log), name(std::move(name)), order(order) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        // Runs after the entry is written, so whatever the hook logs comes after it, and a
        // throwing hook does not lose it.
        if (onUpdate) {
            onUpdate();
        }
    }
    void FixedUpdate() override { Note("FixedUpdate", false); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    int ExecutionOrder() const override { return order; }

    std::function<void()> onUpdate;
    bool logUpdates = true;
    bool logFixed = false;
    int fixedCount = 0;

private:
    // Passing false marks a fixed update: it is counted every time but logged only when logFixed
    // is set.
    void Note(const char* call, bool always = true) {
        if (!always) {
            ++fixedCount;
            if (!logFixed) {
                return;
            }
        }
        if (std::string(call) == "Update" && !logUpdates) {
            return;
        }
        log.push_back(name + "." + call);
    }

    std::vector<std::string>& log;
    std::string name;
    int order;
};
