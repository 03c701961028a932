#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/DataFolder.h"
#include "engine/services/GamesService.h"

namespace engine {

/// Settings of the local games service.
struct LocalGamesServiceConfig {
    std::string playerId = "local-player";
    std::string playerName = "Player";
    bool automaticSignInSucceeds = true;
    bool interactiveSignInSucceeds = true;
};

/// The games service kept on this device: saved games and leaderboards are files in the data folder,
/// written by atomic replace, so a crash leaves the last good version. Answers are queued and delivered
/// by Poll, one frame later at the soonest.
class LocalGamesService final : public GamesService {
public:
    /// Operations a test can make fail.
    enum class Operation { Open, Commit, Read, Report, LoadScores, LoadUsers };

    /// Largest saved game a commit accepts.
    static constexpr std::size_t kMaxSavedGameBytes = std::size_t{3} * 1024 * 1024;
    /// Longest score tag a report accepts.
    static constexpr std::size_t kMaxTagLength = 64;
    /// Most rows one page answers.
    static constexpr int kMaxPageRows = 30;

    /// Stores its files in `folder`, which must outlive the service.
    explicit LocalGamesService(DataFolder& folder, LocalGamesServiceConfig config = {});

    /// Succeeds unless set to fail; the local player needs no account.
    void SignInAutomatic(std::function<void(ServiceStatus)> done) override;
    /// Succeeds unless set to fail; there is no dialog.
    void SignInInteractive(std::function<void(ServiceStatus)> done) override;
    /// True after a successful sign-in.
    bool IsSignedIn() const override { return signedIn; }
    /// The configured player id while signed in.
    std::string PlayerId() const override { return signedIn ? config.playerId : std::string(); }

    /// Opens a saved game by name (at most 100 characters); one writer, so no conflicts arise.
    void OpenSavedGame(const std::string& name,
                       std::function<void(ServiceStatus, SavedGameHandle)> done) override;
    /// Replaces the saved game file atomically; over kMaxSavedGameBytes fails.
    void CommitSavedGame(const SavedGameHandle& handle, const SavedGameMetadataUpdate& metadata,
                         std::vector<std::uint8_t> bytes,
                         std::function<void(ServiceStatus, SavedGameHandle)> done) override;
    /// Reads the saved game file; a damaged file fails and is left as it is.
    void ReadSavedGame(const SavedGameHandle& handle,
                       std::function<void(ServiceStatus, std::vector<std::uint8_t>)> done) override;

    /// Keeps the player's best score; an equal score refreshes the tag; tags over kMaxTagLength fail.
    void ReportScore(const std::string& boardId, std::int64_t value, const std::string& tag,
                     std::function<void(bool)> done) override;
    /// First page, at most kMaxPageRows rows; ties rank by earlier report.
    void LoadTopScores(const std::string& boardId, int rows,
                       std::function<void(LeaderboardPage)> done) override;
    /// The page after the token's; an unreadable token answers an invalid page.
    void LoadMoreScores(const std::string& token, int rows,
                        std::function<void(LeaderboardPage)> done) override;
    /// Names of the local player and of players put on a board; each id once.
    void LoadUsers(const std::vector<std::string>& ids,
                   std::function<void(std::vector<UserProfile>)> done) override;

    /// Delivers the answers queued before this call.
    void Poll() override;

    /// Sets what the next sign-ins answer (tests).
    void SetSignInAnswers(bool automatic, bool interactive);
    /// Makes an operation fail until cleared (tests); failures change nothing stored.
    void SetFailing(Operation op, bool failing);
    /// Puts another player's row on a board, as if they had reported it (tests, tools).
    void PutScore(const std::string& boardId, const std::string& playerId, const std::string& userName,
                  std::int64_t value, const std::string& tag);
    /// Answers queued and not yet delivered.
    std::size_t PendingAnswers() const { return queue.size(); }

private:
    struct BoardRow {
        std::string playerId;
        std::int64_t value = 0;
        std::string tag;
        std::int64_t order = 0;  // report sequence: earlier reports rank first among equal values
    };

    void Answer(std::function<void()> deliver);
    bool Fails(Operation op) const { return failing.contains(op); }
    std::optional<std::vector<BoardRow>> LoadBoard(const std::string& boardId);
    bool SaveBoard(const std::string& boardId, const std::vector<BoardRow>& rows);
    void Upsert(std::vector<BoardRow>& rows, BoardRow row);
    std::map<std::string, std::string> LoadNames() const;
    void RememberName(const std::string& playerId, const std::string& userName);
    LeaderboardPage MakePage(const std::string& boardId, std::int64_t firstRank, int rows);

    DataFolder& folder;
    LocalGamesServiceConfig config;
    bool signedIn = false;
    std::uint64_t lastToken = 0;
    std::set<std::uint64_t> openTokens;
    std::set<Operation> failing;
    std::vector<std::function<void()>> queue;
};

}  // namespace engine
