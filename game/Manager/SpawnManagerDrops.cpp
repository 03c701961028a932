/*
 * Hands out pickups, hit effects and reward links from the pool, and runs the reward showers after
 * forest and cave fights. Most methods refresh the cache, read a spawn point from gm and pass it
 * to FromPool; gems and dark gems go through SpawnGems and SpawnDarkGems, which can also set their
 * worth. The showers are routines sharing rewardRoutine, so starting one stops the other. Both end
 * by calling back into a target to finish the stage.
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
    // Reads GM::inst itself, so it works whether or not the caller has refreshed the cache.
    if (GM::inst != nullptr) {
        GM::inst->PlaySfx(GM::inst->gemSound, 0.4f);
    }
}

// The sound plays once for the whole batch, before the loop, so it is heard even if the count is 0
// or the pool gives nothing.
void SpawnManager::SpawnGems(int32_t count, engine::Node* at, int32_t worth) {
    PlayGemSound();
    for (int32_t i = 0; i < count; ++i) {
        gem = FromPool("Gem", At(at));
        // The first failure ends the batch and leaves gem null; otherwise gem points at the last
        // one spawned.
        if (gem == nullptr) {
            return;
        }
        // A worth of 0 means that the gem keeps whatever value it already has.
        if (worth > 0) {
            if (auto* g = gem->GetComponent<Gem>()) {
                g->gemCnt = worth;
            }
        }
    }
}

// Follows the same rules as SpawnGems, including the gem sound, but fills darkGem and the DarkGem
// component.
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
    SetCache();
    if (gm == nullptr) {
        return;
    }
    gm->PlaySfx(gm->popAppleSound, 1.0f);
    FromPool("Apple", At(gm->appleSpawnTransform));
    // The odds are rolled only when the artifact flag is set, and the extra gem comes on top of
    // the apple.
    if (hasAppleGem && dm != nullptr && dm->OddsCalculator(50.0f)) {
        SpawnGemForArtifact();
    }
}

void SpawnManager::SpawnGemForArtifact() {
    SetCache();
    if (gm == nullptr) {
        return;
    }
    // In the cave the drop appears at the cave's own gem point; in every other state it shares the
    // apple's point.
    engine::Node* at = gm->stageState == StageState::CAVE ? gm->caveGemTransform : gm->appleSpawnTransform;
    SpawnGems(1, at, 1);
}

void SpawnManager::SpawnGold() {
    SetCache();
    if (gm == nullptr) {
        return;
    }
    gm->PlaySfx(gm->popGoldSound, 0.6f);
    FromPool("Gold", At(gm->goldSpawnTransform));
}

void SpawnManager::SpawnGoldForArtifact() {
    SetCache();
    if (gm == nullptr) {
        return;
    }
    gm->PlaySfx(gm->popGoldSound, 0.6f);
    engine::Node* at = gm->stageState == StageState::CAVE ? gm->caveGemTransform : gm->appleSpawnTransform;
    FromPool("Gold", At(at));
}

void SpawnManager::SpawnGem() {
    SetCache();
    if (gm == nullptr) {
        return;
    }
    // ranNum is a member that other drops and the forest shower also overwrite, so it holds only
    // the latest draw.
    ranNum = ctx().random.Range(3, 9);
    SpawnGems(ranNum, gm->gemSpawnTransform, 0);
}

void SpawnManager::SpawnGemForTen() {
    SetCache();
    if (gm == nullptr) {
        return;
    }
    ranNum = ctx().random.Range(5, 12);
    SpawnGems(ranNum, gm->gemSpawnTransform, 0);
}

void SpawnManager::SpawnGemForCaveReward() {
    SetCache();
    // Five gems worth 1000 each, 5000 in total.
    if (gm != nullptr) {
        SpawnGems(5, gm->caveGemTransform, 1000);
    }
}

void SpawnManager::SpawnGemForCaveReward2() {
    SetCache();
    // Ten gems worth 1000 each, 10000 in total.
    if (gm != nullptr) {
        SpawnGems(10, gm->caveGemTransform, 1000);
    }
}

void SpawnManager::SpawnDarkGem() {
    SetCache();
    if (gm == nullptr) {
        return;
    }
    ranNum = ctx().random.Range(3, 12);
    SpawnDarkGems(ranNum, gm->gemSpawnTransform, 0);
}

void SpawnManager::SpawnDarkGemForInfinity() {
    SetCache();
    if (gm == nullptr) {
        return;
    }
    ranNum = ctx().random.Range(2, 4);
    SpawnDarkGems(ranNum, gm->gemSpawnTransform, 0);
}

// The count sets how many objects fall and each is worth 50,000, so a count of 4 pays 200,000. The
// two Plus variants differ only in worth: 7 at 100,000 pay 700,000, and 10 at 200,000 pay
// 2,000,000.
void SpawnManager::SpawnDarkGemForCave(int32_t count) {
    SetCache();
    if (gm != nullptr) {
        SpawnDarkGems(count, gm->caveDarkgemTransform, 50'000);
    }
}

void SpawnManager::SpawnDarkGemForCavePlus(int32_t count) {
    SetCache();
    if (gm != nullptr) {
        SpawnDarkGems(count, gm->caveDarkgemTransform, 100'000);
    }
}

void SpawnManager::SpawnDarkGemForCavePlus2(int32_t count) {
    SetCache();
    if (gm != nullptr) {
        SpawnDarkGems(count, gm->caveDarkgemTransform, 200'000);
    }
}

void SpawnManager::SpawnArtifact() {
    SetCache();
    // The maximum is checked before the pool is asked, so no artifact object is taken when it
    // could not be used.
    if (gm == nullptr || dm == nullptr || dm->IsArtifactMax()) {
        return;
    }
    artifact = FromPool("Artifact", At(gm->gemSpawnTransform));
}

void SpawnManager::SpawnCaveArtifact() {
    SetCache();
    if (gm == nullptr) {
        return;
    }
    const int32_t map = gm->caveNumTmp;
    // Only the even maps from 0 to 14 drop an artifact; on other maps the call does nothing.
    if (map < 0 || map > 14 || map % 2 != 0) {
        return;
    }
    artifact = FromPool("Artifact", At(gm->caveGemTransform));
    if (artifact == nullptr) {
        return;
    }
    // Maps 0, 2, 4 up to 14 become artifact numbers 4, 5, 6 up to 11; map 6, for example, gives 4
    // + 3 = 7.
    artifactNum2 = 4 + map / 2;
    if (auto* a = artifact->GetComponent<Artifact>()) {
        a->SetCaveArtifact(artifactNum2);
    }
}

// --- effects ---

void SpawnManager::SpawnSlash() {
    SetCache();
    if (gm != nullptr) {
        FromPool("Slash", At(gm->slashTransform));
    }
}

void SpawnManager::SpawnDoubleSlash() {
    SetCache();
    if (gm != nullptr) {
        FromPool("DoubleSlash", At(gm->slashTransform));
    }
}

void SpawnManager::SpawnLightning() {
    SetCache();
    if (gm != nullptr) {
        FromPool("Lightning", At(gm->lightningTransform));
    }
}

void SpawnManager::SpawnELightning() {
    SetCache();
    if (gm != nullptr) {
        FromPool("ELightning", At(gm->lightningTransform));
    }
}

// --- links ---

void SpawnManager::SpawnCoinLink(CoinType ct, engine::Node* startTr, int64_t count) {
    // The position is only a placeholder, since the link is given its start node right after. No
    // SetCache is needed because FromPool reads GM::inst.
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
    // The routine keeps a pointer to the target across its waits, so the target object must live
    // until the shower ends or is stopped.
    routines.Stop(rewardRoutine);
    rewardRoutine = routines.Start(SpawnRewardForForest(&t));
}

void SpawnManager::CaveRewardAt(Target& t) {
    routines.Stop(rewardRoutine);
    rewardRoutine = routines.Start(SpawnRewardCave(&t));
}

engine::Routine SpawnManager::SpawnRewardForForest(Target* t) {
    SetCache();
    // The position is read once, before the first wait, so all pickups appear at the same spot
    // even if the target moves. Only the first two offset values are used.
    const engine::Vec2 at =
        t->transform().Position() + engine::Vec2{monsterRewardOffset[0], monsterRewardOffset[1]};
    engine::Random& random = ctx().random;
    const auto appleSound = [this] {
        if (gm != nullptr) {
            gm->PlaySfx(gm->popAppleSound, 1.0f);
        }
    };
    const auto crystalSound = [this] {
        if (gm != nullptr) {
            gm->PlaySfx(gm->crystalTreeSound, 0.3f);
        }
    };

    // A few single pickups first, one by one.
    for (const char* tag : {"Gem", "Apple", "DarkGem"}) {
        // A draw of 0 skips the pickup but not the wait below, so the rhythm stays the same.
        const int32_t n = random.Range(0, 2);
        for (int32_t i = 0; i < n; ++i) {
            appleSound();
            FromPool(tag, at);
        }
        co_await engine::Seconds(kGemDeltaTime);
    }
    co_await engine::Seconds(kGemDeltaTime);

    ranNum = random.Range(3, 5);
    // Spawns directly instead of through SpawnGems, so the sound plays for each gem and the worth
    // is left alone.
    for (int32_t i = 0; i < ranNum; ++i) {
        PlayGemSound();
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

    // Comes 1.9 s after the start: four waits of 0.1 s and three of 0.5 s.
    t->DoClearAnimation();
    co_await engine::Seconds(kGemDeltaTime);
    // currentTarget is read again after the waits, because it may have changed since the shower
    // began; the fallen target is the fallback.
    Target* standing = currentTarget != nullptr ? currentTarget : t;
    standing->ExtraProcessForForest();
}

engine::Routine SpawnManager::SpawnRewardCave(Target* t) {
    SetCache();
    // With no GM the map is -1, which matches no reward, but the clear animation and the final
    // step still run. The map is read before the waits, so a later change does not affect this
    // reward.
    const int32_t map = gm != nullptr ? gm->caveNumTmp : -1;
    if (map >= 0 && map <= 14 && map % 2 == 0) {
        SpawnGemForCaveReward();
    } else if (map == 1 || map == 3 || map == 5 || map == 7) {
        static constexpr int32_t kCounts[] = {1, 2, 4, 10};
        // Integer division turns the odd maps 1, 3, 5 and 7 into indexes 0 to 3, so map 5 drops 4
        // dark gems.
        SpawnDarkGemForCave(kCounts[map / 2]);
    } else if (map == 9 || map == 11 || map == 13) {
        static constexpr int32_t kCounts[] = {7, 10, 15};
        // Maps 9, 11 and 13 become indexes 0, 1 and 2, so map 13 drops 15 dark gems.
        SpawnDarkGemForCavePlus(kCounts[(map - 9) / 2]);
    } else if (map >= 15 && map <= 23 && map % 2 == 1) {
        SpawnDarkGemForCavePlus2(10);
    } else if (map >= 16 && map <= 34) {
        // The branch above has already taken the odd maps from 15 to 23, so this one gets the even
        // maps from 16 to 22 and every map from 24 to 34. Map 17 pays dark gems only, map 18 pays
        // both kinds. The order of the branches matters.
        SpawnDarkGemForCavePlus2(10);
        SpawnGemForCaveReward2();
    }
    co_await engine::Seconds(kSpawnWait);
    t->DoClearAnimation();
    co_await engine::Seconds(kSpawnWait);
    Target* standing = currentTarget != nullptr ? currentTarget : t;
    standing->ExtraProcessForCave();
}
