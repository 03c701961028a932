/*
 * Places pickups, hit effects and reward links at anchors held by the game manager, taking the
 * objects through FromPool. The public gem drops choose a count, an anchor and a worth, and the
 * two batch helpers do the placing. Forest and cave rewards run as routines that share
 * rewardRoutine, spread their steps over timed waits and finish by calling the extra processing on
 * a target. Since TakeTarget stops all routines, a new target cuts a running shower short. The
 * members gem, darkGem, artifact and coinLink keep the latest result of their fetches, which can
 * be null.
 */
#include "Manager/SpawnManager.h"

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Object/Artifact.h"
#include "Object/ArtifactLink.h"
#include "Object/CoinLink.h"
#include "Object/DarkGem.h"
#include "Object/Gem.h"
#include "Object/Target.h"
#include "engine/core/Random.h"
#include "engine/scene/Context.h"
#include "engine/scene/Node.h"

// --- drops ---

void SpawnManager::PlayGemSound() {
    if (Linked()) {
        links->gm.PlaySfx(links->gm.gemSound, 0.4f);
    }
}

// Plays one sound for the whole batch, even when count is 0. A worth of 0 leaves the pickup's own
// value alone, while a positive one overwrites it.
void SpawnManager::SpawnGems(int32_t count, engine::Node* at, int32_t worth) {
    PlayGemSound();
    for (int32_t i = 0; i < count; ++i) {
        gem = FromPool("Gem", At(at));
        if (gem == nullptr) {
            // Ends the batch at the first failed fetch, so fewer than count pickups may appear and
            // gem is left null.
            return;
        }
        if (worth > 0) {
            if (auto* g = gem->GetComponent<Gem>()) {
                g->gemCnt = worth;
            }
        }
    }
}

// Follows the same rules as SpawnGems: one sound, stop at the first null, and a worth of 0 changes
// nothing.
void SpawnManager::SpawnDarkGems(int32_t count, engine::Node* at, int32_t worth) {
    PlayGemSound();
    for (int32_t i = 0; i < count; ++i) {
        darkGem = FromPool("DarkGem", At(at));
        if (darkGem == nullptr) {
            return;
        }
        if (worth > 0) {
            if (auto* d = darkGem->GetComponent<DarkGem>()) {
                d->darkgem = worth;
            }
        }
    }
}

void SpawnManager::SpawnApple() {
    if (!Linked()) {
        return;
    }
    links->gm.PlaySfx(links->gm.popAppleSound, 1.0f);
    FromPool("Apple", At(links->gm.appleSpawnTransform));
    // hasAppleGem is tested first, so the odds are rolled only for a player who has the artifact.
    // The flag is a copy from SetArtifactStat, which must run again after the artifact is gained.
    if (hasAppleGem && links->dm.OddsCalculator(50.0f)) {
        SpawnGemForArtifact();
    }
}

void SpawnManager::SpawnGemForArtifact() {
    if (!Linked()) {
        return;
    }
    // In a cave the gem appears at the cave anchor, elsewhere where the apples drop.
    engine::Node* at =
        links->gm.stageState == StageState::CAVE ? links->gm.caveGemTransform : links->gm.appleSpawnTransform;
    SpawnGems(1, at, 1);
}

void SpawnManager::SpawnGold() {
    if (!Linked()) {
        return;
    }
    links->gm.PlaySfx(links->gm.popGoldSound, 0.6f);
    FromPool("Gold", At(links->gm.goldSpawnTransform));
}

void SpawnManager::SpawnGoldForArtifact() {
    if (!Linked()) {
        return;
    }
    links->gm.PlaySfx(links->gm.popGoldSound, 0.6f);
    engine::Node* at =
        links->gm.stageState == StageState::CAVE ? links->gm.caveGemTransform : links->gm.appleSpawnTransform;
    FromPool("Gold", At(at));
}

void SpawnManager::SpawnGem() {
    if (!Linked()) {
        return;
    }
    // The rolled count stays in ranNum, which other drops and the forest shower overwrite.
    ranNum = ctx().random.Range(3, 9);
    SpawnGems(ranNum, links->gm.gemSpawnTransform, 0);
}

void SpawnManager::SpawnGemForTen() {
    if (!Linked()) {
        return;
    }
    ranNum = ctx().random.Range(5, 12);
    SpawnGems(ranNum, links->gm.gemSpawnTransform, 0);
}

void SpawnManager::SpawnGemForCaveReward() {
    if (!Linked()) {
        return;
    }
    // Worth is per pickup: 5 gems of 1000 make 5000 in all, and the second variant's 10 make
    // 10,000.
    SpawnGems(5, links->gm.caveGemTransform, 1000);
}

void SpawnManager::SpawnGemForCaveReward2() {
    if (!Linked()) {
        return;
    }
    SpawnGems(10, links->gm.caveGemTransform, 1000);
}

void SpawnManager::SpawnDarkGem() {
    if (!Linked()) {
        return;
    }
    ranNum = ctx().random.Range(3, 12);
    SpawnDarkGems(ranNum, links->gm.gemSpawnTransform, 0);
}

void SpawnManager::SpawnDarkGemForInfinity() {
    if (!Linked()) {
        return;
    }
    ranNum = ctx().random.Range(2, 4);
    SpawnDarkGems(ranNum, links->gm.gemSpawnTransform, 0);
}

void SpawnManager::SpawnDarkGemForCave(int32_t count) {
    if (!Linked()) {
        return;
    }
    // The caller decides the count and the variant decides the worth: 3 pickups give 150,000 here,
    // 300,000 with Plus and 600,000 with Plus2.
    SpawnDarkGems(count, links->gm.caveDarkgemTransform, 50'000);
}

void SpawnManager::SpawnDarkGemForCavePlus(int32_t count) {
    if (!Linked()) {
        return;
    }
    SpawnDarkGems(count, links->gm.caveDarkgemTransform, 100'000);
}

void SpawnManager::SpawnDarkGemForCavePlus2(int32_t count) {
    if (!Linked()) {
        return;
    }
    SpawnDarkGems(count, links->gm.caveDarkgemTransform, 200'000);
}

void SpawnManager::SpawnArtifact() {
    // IsArtifactMax blocks this stage drop only; SpawnCaveArtifact does not ask it.
    if (!Linked() || links->dm.IsArtifactMax()) {
        return;
    }
    artifact = FromPool("Artifact", At(links->gm.gemSpawnTransform));
}

void SpawnManager::SpawnCaveArtifact() {
    if (!Linked()) {
        return;
    }
    const CaveMapData* map = CaveMapPlayed();
    // A negative artifact number in the map row means the map gives none, so nothing is taken from
    // the pool.
    if (map == nullptr || map->artifact < 0) {
        return;
    }
    artifact = FromPool("Artifact", At(links->gm.caveGemTransform));
    if (artifact == nullptr) {
        return;
    }
    artifactNum2 = map->artifact;
    if (auto* a = artifact->GetComponent<Artifact>()) {
        a->SetCaveArtifact(artifactNum2);
    }
}

// Expects a caller that has passed Linked, because links is used unchecked. The result points into
// the data manager's list and must not be kept across a change to that list.
const CaveMapData* SpawnManager::CaveMapPlayed() const {
    const auto& maps = links->dm.caveMapDatas;
    const int32_t map = links->gm.caveNumTmp;
    if (map < 0 || static_cast<std::size_t>(map) >= maps.size()) {
        return nullptr;
    }
    return &maps[static_cast<std::size_t>(map)];
}

// --- effects ---

void SpawnManager::SpawnSlash() {
    if (!Linked()) {
        return;
    }
    FromPool("Slash", At(links->gm.slashTransform));
}

void SpawnManager::SpawnDoubleSlash() {
    if (!Linked()) {
        return;
    }
    FromPool("DoubleSlash", At(links->gm.slashTransform));
}

void SpawnManager::SpawnLightning() {
    if (!Linked()) {
        return;
    }
    FromPool("Lightning", At(links->gm.lightningTransform));
}

void SpawnManager::SpawnELightning() {
    if (!Linked()) {
        return;
    }
    FromPool("ELightning", At(links->gm.lightningTransform));
}

// --- links ---

void SpawnManager::SpawnCoinLink(CoinType ct, engine::Node* startTr, int64_t count) {
    // The link is fetched at the zero position and gets its starting node from SetCoinLink. No
    // Linked check is needed here, as FromPool makes its own.
    coinLink = FromPool("CoinLink", engine::Vec2{});
    if (coinLink == nullptr) {
        return;
    }
    if (auto* link = coinLink->GetComponent<CoinLink>()) {
        link->SetCoinLink(ct, startTr, count);
    }
}

void SpawnManager::SpawnArtifactLink(engine::Node* startTr, int32_t type) {
    engine::Node* obj = FromPool("ArtifactLink", engine::Vec2{});
    if (obj == nullptr) {
        return;
    }
    if (auto* link = obj->GetComponent<ArtifactLink>()) {
        link->SetLink(startTr, type);
    }
}

// --- reward showers ---

void SpawnManager::ForestRewardAt(Target& t) {
    // Stopping the old routine first means a second reward replaces the running one. The routine
    // keeps the address of t, so the target must stay valid for about 2 seconds, the sum of all
    // waits in the forest shower.
    routines.Stop(rewardRoutine);
    rewardRoutine = routines.Start(SpawnRewardForForest(&t));
}

void SpawnManager::CaveRewardAt(Target& t) {
    routines.Stop(rewardRoutine);
    // Uses the same slot as the forest shower; here t must stay valid for about 1 second.
    rewardRoutine = routines.Start(SpawnRewardCave(&t));
}

engine::Routine SpawnManager::SpawnRewardForForest(Target* t) {
    if (!Linked()) {
        co_return;
    }
    // Computed once before the first wait, so the whole shower falls at one spot even if the
    // monster moves. With the default offset a monster at (4, 1) drops its rewards at (4, 3).
    const engine::Vec2 at =
        t->transform().Position() + engine::Vec2{monsterRewardOffset[0], monsterRewardOffset[1]};
    engine::Random& random = ctx().random;
    const auto appleSound = [this] { links->gm.PlaySfx(links->gm.popAppleSound, 1.0f); };
    const auto crystalSound = [this] { links->gm.PlaySfx(links->gm.crystalTreeSound, 0.3f); };

    // A few single pickups first, one by one.
    for (const char* tag : {"Gem", "Apple", "DarkGem"}) {
        const int32_t n = random.Range(0, 2);
        for (int32_t i = 0; i < n; ++i) {
            appleSound();
            FromPool(tag, at);
        }
        // The wait sits outside the inner loop, so a tag that rolls 0 still takes its 0.1 s and
        // this part always lasts 0.3 s.
        co_await engine::Seconds(kGemDeltaTime);
    }
    co_await engine::Seconds(kGemDeltaTime);

    ranNum = random.Range(3, 5);
    for (int32_t i = 0; i < ranNum; ++i) {
        PlayGemSound();
        // Fetched directly instead of through SpawnGems: each gem gets its own sound, no worth is
        // set, and a null does not end the loop.
        gem = FromPool("Gem", at);
    }
    co_await engine::Seconds(kSpawnWait);

    ranNum = random.Range(3, 5);
    for (int32_t i = 0; i < ranNum; ++i) {
        appleSound();
        FromPool("Apple", at);
    }
    co_await engine::Seconds(kSpawnWait);

    ranNum = random.Range(3, 5);
    for (int32_t i = 0; i < ranNum; ++i) {
        crystalSound();
        darkGem = FromPool("DarkGem", at);
    }
    co_await engine::Seconds(kSpawnWait);

    // The fallen monster plays the clear animation, but the extra processing goes to the current
    // target if there is one; t is only the fallback.
    t->DoClearAnimation();
    co_await engine::Seconds(kGemDeltaTime);
    Target* standing = currentTarget != nullptr ? currentTarget : t;
    standing->ExtraProcessForForest();
}

engine::Routine SpawnManager::SpawnRewardCave(Target* t) {
    if (!Linked()) {
        co_return;
    }
    // The map's prize, as the designers wrote it: dark gems first, then gems.
    if (const CaveMapData* map = CaveMapPlayed()) {
        // A map number off the table skips just the prize; the clear animation and extra
        // processing below still follow. With 3 gem pickups of worth 200 the map pays 600, and a
        // worth of 0 keeps each pickup's own value.
        if (map->darkGemPickups > 0) {
            SpawnDarkGems(map->darkGemPickups, links->gm.caveDarkgemTransform, map->darkGemWorth);
        }
        if (map->gemPickups > 0) {
            SpawnGems(map->gemPickups, links->gm.caveGemTransform, map->gemWorth);
        }
    }
    co_await engine::Seconds(kSpawnWait);
    t->DoClearAnimation();
    co_await engine::Seconds(kSpawnWait);
    Target* standing = currentTarget != nullptr ? currentTarget : t;
    standing->ExtraProcessForCave();
}
