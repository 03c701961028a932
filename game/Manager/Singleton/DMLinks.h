#pragma once

#include <cstdint>
#include <optional>

class GM;
class SpawnManager;
class UIManager;
struct PlaceData;

// Who the data manager tells when the record changes: the game manager's display events, the HUD, the
// spawner, the place and tween managers and everything that caches artifact effects. Taken once from the
// game manager when the data manager wakes. The managers stand above the data manager and a test scene
// holds only what it tests, so each one the scene lacks is skipped; this is the one place that knows them.
class DMLinks {
public:
    // Takes the game manager and, through it, the spawner and the UI manager (false without a game manager).
    bool Take(GM* gm);

    // The gold changed: the upgrade panel redraws its prices when it is open.
    void GoldChanged() const;
    void OpenReview() const;
    void InfinityScoreChanged() const;
    void GoldTreeChanged() const;
    void OtterDue() const;
    void QuestChanged() const;
    void ArchievementChanged() const;
    // Everything that caches artifact effects re-reads them, in this order: the hero, the spawner, the
    // gift panel, the axe panel and the shop.
    void ArtifactsChanged() const;
    // The cave map being played, when there is a game manager.
    std::optional<int32_t> CaveNumber() const;
    bool CanShowPlace() const;
    void ShowPlace(const PlaceData& place) const;
    void StopTweens() const;

private:
    GM* gmi = nullptr;
    SpawnManager* sm = nullptr;
    UIManager* uIManager = nullptr;
};
