/*
 * Remembers the aura's number and shows or hides its node; Find must run before Start for the aura
 * to appear, unless the node was assigned directly.
 */
#include "Object/PlayerBuffAura.h"

#include "Object/Buff.h"
#include "engine/scene/Node.h"

void PlayerBuffAura::Find(engine::Node& hero) {
    if (buffGO == nullptr) {
        buffGO = hero.FindDescendant("buffGO");
    }
}

void PlayerBuffAura::Start(int32_t num) {
    buffAnimation = num;
    if (buffGO == nullptr) {
        return;
    }
    buffGO->SetActive(true);
    if (Buff* buff = buffGO->GetComponent<Buff>()) {
        buff->PlayBuffAnimation(num);
    }
}

void PlayerBuffAura::Stop() {
    buffAnimation = -1;
    if (buffGO != nullptr) {
        buffGO->SetActive(false);
    }
}
