#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// How a games-service call ended.
enum class ServiceStatus { Success, Failure };

/// An opened saved game; valid for commit and read on the service that opened it.
struct SavedGameHandle {
    std::string name;
    std::uint64_t token = 0;  ///< 0 = not opened
};

/// Changes to a saved game's metadata on commit; fields left empty stay as they were.
struct SavedGameMetadataUpdate {
    std::optional<std::string> description;
    std::optional<std::int64_t> playedTimeMs;
};

/// One row of a leaderboard.
struct LeaderboardScore {
    std::int64_t rank = 0;  ///< 1 is the best
    std::string playerId;
    std::int64_t value = 0;
    std::string tag;
};

/// One page of a leaderboard read.
struct LeaderboardPage {
    bool valid = false;
    std::vector<LeaderboardScore> scores;
    std::optional<LeaderboardScore> playerScore;  ///< the signed-in player's own row, when on the board
    std::optional<std::string> nextPageToken;     ///< for LoadMoreScores; none on the last page
};

/// A player's public profile.
struct UserProfile {
    std::string id;
    std::string userName;
};

/// What the game needs of a games service: sign-in, named saved games and one leaderboard. Every answer
/// arrives from Poll on the main loop, never from inside the call that asked.
class GamesService {
public:
    virtual ~GamesService() = default;

    /// Signs in without asking the player (at start).
    virtual void SignInAutomatic(std::function<void(ServiceStatus)> done) = 0;
    /// Signs in, showing the service's own dialog where there is one.
    virtual void SignInInteractive(std::function<void(ServiceStatus)> done) = 0;
    /// True after a successful sign-in.
    virtual bool IsSignedIn() const = 0;
    /// The signed-in player's account id (empty when signed out).
    virtual std::string PlayerId() const = 0;

    /// Opens (creating if missing) the named saved game; concurrent versions resolve to the last known good.
    virtual void OpenSavedGame(const std::string& name,
                               std::function<void(ServiceStatus, SavedGameHandle)> done) = 0;
    /// Replaces an opened saved game's bytes and applies the metadata update.
    virtual void CommitSavedGame(const SavedGameHandle& handle, const SavedGameMetadataUpdate& metadata,
                                 std::vector<std::uint8_t> bytes,
                                 std::function<void(ServiceStatus, SavedGameHandle)> done) = 0;
    /// Reads an opened saved game's bytes (empty for a saved game never committed).
    virtual void ReadSavedGame(const SavedGameHandle& handle,
                               std::function<void(ServiceStatus, std::vector<std::uint8_t>)> done) = 0;

    /// Reports the player's score with a short tag; answers whether the service took it.
    virtual void ReportScore(const std::string& boardId, std::int64_t value, const std::string& tag,
                             std::function<void(bool)> done) = 0;
    /// Loads the top `rows` public all-time scores.
    virtual void LoadTopScores(const std::string& boardId, int rows,
                               std::function<void(LeaderboardPage)> done) = 0;
    /// Loads the `rows` scores after a page, from that page's token.
    virtual void LoadMoreScores(const std::string& token, int rows,
                                std::function<void(LeaderboardPage)> done) = 0;
    /// Loads the profiles of these account ids; unknown ids are left out.
    virtual void LoadUsers(const std::vector<std::string>& ids,
                           std::function<void(std::vector<UserProfile>)> done) = 0;

    /// Delivers the answers that are ready; called once a frame by the main loop.
    virtual void Poll() = 0;
};

}  // namespace engine
