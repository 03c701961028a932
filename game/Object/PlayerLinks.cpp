/*
 * Gathers the hero's manager references from the GM and DM singletons, as a full set or not at
 * all.
 */
#include "Object/PlayerLinks.h"

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"

std::optional<PlayerLinks> PlayerLinks::Find() {
    GM* gm = GM::inst;
    DM* dm = DM::inst;
    // The singletons are tested before their members are read, and the members before they are
    // bound to references, which cannot be null.
    if (gm == nullptr || dm == nullptr || gm->uIManager == nullptr || gm->spawnManager == nullptr ||
        gm->placeManager == nullptr) {
        return std::nullopt;
    }
    return PlayerLinks{*gm, *dm, *gm->uIManager, *gm->spawnManager, *gm->placeManager};
}
