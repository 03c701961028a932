#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class GM;
struct PlaceData;

// Who the data manager tells when the record changes: the game manager's display events, the HUD, the
// spawner, the place and tween managers and everything that caches artifact effects. The managers stand
// above the data manager and a test scene holds only what it tests, so each one is looked up once, when
// the data manager wakes, and a notice goes only to the ones the scene has. This is the one place that
// knows them.
class DMLinks {
public:
    // Takes the game manager and, through it, the managers and panels it found (false without one).
    bool Take(GM* gm);

    // The gold changed: the upgrade panel redraws its prices when it is open.
    void GoldChanged() const { Tell(goldChanged); }
    void OpenReview() const { Tell(reviewDue); }
    void InfinityScoreChanged() const { Tell(infinityScoreChanged); }
    void GoldTreeChanged() const { Tell(goldTreeChanged); }
    void OtterDue() const { Tell(otterDue); }
    void QuestChanged() const { Tell(questChanged); }
    void ArchievementChanged() const { Tell(archievementChanged); }
    // Everything that caches artifact effects re-reads them, in this order: the hero, the spawner, the
    // gift panel, the axe panel and the shop.
    void ArtifactsChanged() const { Tell(artifactsChanged); }
    // The cave map being played, when there is a game manager.
    std::optional<int32_t> CaveNumber() const {
        return caveNumber ? std::optional(caveNumber()) : std::nullopt;
    }
    bool CanShowPlace() const { return static_cast<bool>(showPlace); }
    void ShowPlace(const PlaceData& place) const;
    void StopTweens() const { Tell(stopTweens); }

private:
    using Notice = std::vector<std::function<void()>>;
    static void Tell(const Notice& notice);

    Notice goldChanged;
    Notice reviewDue;
    Notice infinityScoreChanged;
    Notice goldTreeChanged;
    Notice otterDue;
    Notice questChanged;
    Notice archievementChanged;
    Notice artifactsChanged;
    Notice stopTweens;
    std::function<int32_t()> caveNumber;
    std::function<void(const PlaceData&)> showPlace;
};
