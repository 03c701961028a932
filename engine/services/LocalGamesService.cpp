/*
 * Implements the games service on files in a data folder, with one file per saved game, one per
 * leaderboard and one for player names. A request does its work inside the call and queues its
 * result in a closure, which Poll delivers later. Sign-in state and open tokens decide which
 * requests are accepted, and SetFailing marks operations that should fail. A score report loads
 * the whole board, merges one row and writes the board back; page reads cut a range out of the
 * sorted rows.
 */
#include "engine/services/LocalGamesService.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <map>
#include <set>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Counted in bytes. Hex doubles the length, so the longest saved game file name is 10 + 200 = 210
// characters.
constexpr std::size_t kMaxNameLength = 100;
const char* const kPlayersFile = "gamesservice-players";

// File names carry ids in hex, so any id is a plain, safe file name.
std::string Hex(const std::string& text) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() * 2);
    // Reading each byte as unsigned keeps values from 0x80 up from turning into negative indexes.
    // Byte 0xC3 gives "c3", high half first.
    for (unsigned char c : text) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

// Reverses Hex. An odd length or a character that is no hex digit gives nullopt, while an empty
// input gives an empty string.
std::optional<std::string> Unhex(std::string_view hex) {
    if (hex.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string out;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        auto [end, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        // The end check catches pairs such as "4g", where from_chars succeeds with 4 but stops one
        // character early.
        if (ec != std::errc() || end != hex.data() + i + 2) {
            return std::nullopt;
        }
        out.push_back(static_cast<char>(value));
    }
    return out;
}

std::string SavedGameFile(const std::string& name) {
    return "savedgame-" + Hex(name);
}

std::string BoardFile(const std::string& boardId) {
    return "board-" + Hex(boardId);
}

// Hex never produces a colon, so the first colon splits the token whatever the board id contains.
// Board "ab" continuing at rank 11 gives "6162:11".
std::string PageToken(const std::string& boardId, std::int64_t nextRank) {
    return Hex(boardId) + ":" + std::to_string(nextRank);
}

}  // namespace

LocalGamesService::LocalGamesService(DataFolder& folder, LocalGamesServiceConfig config)
    : folder(folder), config(std::move(config)) {}

// The closure runs after the request has returned, so it must own what it delivers; the callers
// here capture by copy or move and never by reference.
void LocalGamesService::Answer(std::function<void()> deliver) {
    queue.push_back(std::move(deliver));
}

void LocalGamesService::Poll() {
    // Answers queued by these callbacks wait for the next Poll, like a real round trip.
    std::vector<std::function<void()>> batch;
    // The swap also lets a callback queue new requests freely: they grow the emptied queue, not
    // the vector being walked.
    batch.swap(queue);
    for (auto& deliver : batch) {
        deliver();
    }
}

// Changes what the next sign-in call will answer; the current sign-in state stays as it is until
// then.
void LocalGamesService::SetSignInAnswers(bool automatic, bool interactive) {
    config.automaticSignInSucceeds = automatic;
    config.interactiveSignInSucceeds = interactive;
}

void LocalGamesService::SetFailing(Operation op, bool fail) {
    if (fail) {
        failing.insert(op);
    } else {
        failing.erase(op);
    }
}

// The sign-in state changes here, before the answer is delivered, so a request made ahead of the
// next Poll already sees it. A failed attempt also signs out a player who was signed in.
void LocalGamesService::SignInAutomatic(std::function<void(ServiceStatus)> done) {
    signedIn = config.automaticSignInSucceeds;
    const ServiceStatus status = signedIn ? ServiceStatus::Success : ServiceStatus::Failure;
    Answer([done = std::move(done), status] { done(status); });
}

void LocalGamesService::SignInInteractive(std::function<void(ServiceStatus)> done) {
    signedIn = config.interactiveSignInSucceeds;
    const ServiceStatus status = signedIn ? ServiceStatus::Success : ServiceStatus::Failure;
    Answer([done = std::move(done), status] { done(status); });
}

void LocalGamesService::OpenSavedGame(const std::string& name,
                                      std::function<void(ServiceStatus, SavedGameHandle)> done) {
    ServiceStatus status = ServiceStatus::Failure;
    SavedGameHandle handle;
    // A refusal in any branch still queues an answer, with Failure and a handle whose token is 0.
    // No file is touched on opening; the first commit creates it.
    if (!signedIn) {
        LogWarn("games service: open of '{}' while signed out", name);
    } else if (name.empty() || name.size() > kMaxNameLength) {
        LogWarn("games service: saved game name of {} characters refused", name.size());
    } else if (!Fails(Operation::Open)) {
        // Each successful open gets its own token, so two opens of one name give two usable
        // handles. A commit leaves the token in the set, and the same handle can commit or read
        // again.
        handle = SavedGameHandle{name, ++lastToken};
        openTokens.insert(handle.token);
        status = ServiceStatus::Success;
    }
    Answer([done = std::move(done), status, handle = std::move(handle)] { done(status, handle); });
}

void LocalGamesService::CommitSavedGame(const SavedGameHandle& handle,
                                        const SavedGameMetadataUpdate& metadata,
                                        std::vector<std::uint8_t> bytes,
                                        std::function<void(ServiceStatus, SavedGameHandle)> done) {
    ServiceStatus status = ServiceStatus::Failure;
    if (!signedIn || !openTokens.contains(handle.token)) {
        LogWarn("games service: commit of '{}' without an open saved game", handle.name);
    } else if (bytes.size() > kMaxSavedGameBytes) {
        LogWarn("games service: saved game of {} bytes is over the limit", bytes.size());
    } else if (!Fails(Operation::Commit)) {
        const std::string file = SavedGameFile(handle.name);
        // The first line holds the metadata, the rest the bytes as they are.
        nlohmann::json meta = nlohmann::json::object();
        // The stored metadata is the starting point, so a field left out of the update survives
        // the rewrite. With no earlier file, or an unusable first line, it starts as an empty
        // object.
        if (auto old = folder.Read(file)) {
            const std::size_t newline = old->find('\n');
            // Passing false makes the parser return a discarded value instead of throwing, and
            // is_object rejects that value. Without a newline, substr takes the entire text, which
            // is why the newline is tested as well.
            auto parsed = nlohmann::json::parse(old->substr(0, newline), nullptr, false);
            if (newline != std::string::npos && parsed.is_object()) {
                meta = std::move(parsed);
            }
        }
        if (metadata.description) {
            meta["description"] = *metadata.description;
        }
        if (metadata.playedTimeMs) {
            meta["playedTimeMs"] = *metadata.playedTimeMs;
        }
        // An unindented dump has no raw line break, since one inside a string is written as an
        // escape. The first newline in the file therefore ends the metadata, even when the saved
        // bytes contain more of them.
        std::string content = meta.dump();
        content.push_back('\n');
        content.append(bytes.begin(), bytes.end());
        if (folder.ReplaceAtomically(file, content)) {
            status = ServiceStatus::Success;
        }
    }
    Answer([done = std::move(done), status, handle] { done(status, handle); });
}

void LocalGamesService::ReadSavedGame(const SavedGameHandle& handle,
                                      std::function<void(ServiceStatus, std::vector<std::uint8_t>)> done) {
    ServiceStatus status = ServiceStatus::Failure;
    std::vector<std::uint8_t> bytes;
    if (!signedIn || !openTokens.contains(handle.token)) {
        LogWarn("games service: read of '{}' without an open saved game", handle.name);
    } else if (!Fails(Operation::Read)) {
        const std::string file = SavedGameFile(handle.name);
        // Existence is tested first so that a new saved game, which succeeds with no bytes, is
        // told apart from a file that exists but cannot be read, which fails.
        if (!folder.Exists(file)) {
            status = ServiceStatus::Success;  // opened but never committed: no data
        } else if (auto content = folder.Read(file)) {
            const std::size_t newline = content->find('\n');
            if (newline == std::string::npos) {
                LogError("games service: saved game '{}' is damaged (no metadata line)", handle.name);
            } else {
                // The copy starts one past the first newline and keeps later ones: "{}\n1\n2"
                // yields "1\n2". If the newline is the last character, the result is empty and
                // still a success.
                bytes.assign(content->begin() + static_cast<std::ptrdiff_t>(newline) + 1, content->end());
                status = ServiceStatus::Success;
            }
        } else {
            LogError("games service: cannot read saved game '{}': {}", handle.name, content.error());
        }
    }
    Answer([done = std::move(done), status, bytes = std::move(bytes)] { done(status, bytes); });
}

// An empty list means the board has no file yet or holds no usable rows; nullopt means its file
// exists but could not be used. Callers rely on the difference to avoid writing over a damaged
// board.
std::optional<std::vector<LocalGamesService::BoardRow>> LocalGamesService::LoadBoard(
    const std::string& boardId) {
    const std::string file = BoardFile(boardId);
    std::vector<BoardRow> rows;
    if (!folder.Exists(file)) {
        return rows;
    }
    auto text = folder.Read(file);
    if (!text) {
        LogError("games service: cannot read board '{}': {}", boardId, text.error());
        return std::nullopt;
    }
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    // The json value is const, and indexing a const object by a missing key is undefined, so
    // contains has to come before each lookup here and in the row check below.
    if (!json.is_object() || !json.contains("rows") || !json["rows"].is_array()) {
        LogError("games service: board '{}' is damaged", boardId);
        return std::nullopt;
    }
    for (const auto& r : json["rows"]) {
        // One bad row costs only itself, not the board. The next save writes the board without it.
        if (!r.is_object() || !r.contains("id") || !r["id"].is_string() || !r.contains("value") ||
            !r["value"].is_number_integer() || !r.contains("tag") || !r["tag"].is_string() ||
            !r.contains("order") || !r["order"].is_number_integer()) {
            LogWarn("games service: skipping a damaged row of board '{}'", boardId);
            continue;
        }
        BoardRow row;
        row.playerId = r["id"].get<std::string>();
        row.value = r["value"].get<std::int64_t>();
        row.tag = r["tag"].get<std::string>();
        row.order = r["order"].get<std::int64_t>();
        rows.push_back(std::move(row));
    }
    // Higher values come first, and equal values go to the lower order, the one reached earlier.
    // Value 50 with order 3, 70 with order 5 and 50 with order 1 sort as 70, 50 (order 1), 50
    // (order 3).
    std::stable_sort(rows.begin(), rows.end(), [](const BoardRow& a, const BoardRow& b) {
        return a.value != b.value ? a.value > b.value : a.order < b.order;
    });
    return rows;
}

// Rows may arrive unsorted, because Upsert appends and changes values in place; LoadBoard sorts on
// every read. The order field must be stored, since ties could not be settled without it. Invalid
// UTF-8 in an id or tag is written as replacement characters instead of throwing.
bool LocalGamesService::SaveBoard(const std::string& boardId, const std::vector<BoardRow>& rows) {
    nlohmann::json list = nlohmann::json::array();
    for (const BoardRow& row : rows) {
        list.push_back({{"id", row.playerId}, {"value", row.value}, {"tag", row.tag}, {"order", row.order}});
    }
    const nlohmann::json json = {{"rows", std::move(list)}};
    return folder
        .ReplaceAtomically(BoardFile(boardId),
                           json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
        .has_value();
}

// Keeps at most one row per player, given a board that already has no duplicates. The order passed
// in is ignored: a new or improved row gets one above the highest in use, so orders 0, 1 and 4
// lead to 5. For a player holding 100, a report of 90 changes nothing, 100 replaces the tag, and
// 120 replaces the row.
void LocalGamesService::Upsert(std::vector<BoardRow>& rows, BoardRow row) {
    std::int64_t next = 0;
    for (const BoardRow& r : rows) {
        next = std::max(next, r.order + 1);
    }
    auto it =
        std::find_if(rows.begin(), rows.end(), [&](const BoardRow& r) { return r.playerId == row.playerId; });
    if (it == rows.end()) {
        row.order = next;
        rows.push_back(std::move(row));
        return;
    }
    // A board keeps each player's best; an equal score refreshes the tag but keeps the earlier place.
    if (row.value > it->value) {
        // An improved score counts as newly reached, so the player ranks behind those who already
        // held the same value.
        row.order = next;
        *it = std::move(row);
    } else if (row.value == it->value) {
        it->tag = row.tag;
    }
}

void LocalGamesService::ReportScore(const std::string& boardId, std::int64_t value, const std::string& tag,
                                    std::function<void(bool)> done) {
    bool ok = false;
    if (!signedIn) {
        LogWarn("games service: score report while signed out");
    } else if (tag.size() > kMaxTagLength) {
        LogWarn("games service: score tag of {} characters refused", tag.size());
    } else if (!Fails(Operation::Report)) {
        auto rows = LoadBoard(boardId);
        if (!rows) {
            // Keep the damaged board for inspection and start a fresh one.
            const std::string file = BoardFile(boardId);
            // If the rename fails, rows stays empty, nothing is written over the damaged file, and
            // the caller is answered false.
            if (folder.Rename(file, file + ".damaged")) {
                rows.emplace();
            }
        }
        if (rows) {
            Upsert(*rows, BoardRow{config.playerId, value, tag, 0});
            ok = SaveBoard(boardId, *rows);
        }
    }
    Answer([done = std::move(done), ok] { done(ok); });
}

// Adds a row for a given player without needing a sign-in, a tag length check or an answer through
// Poll. Unlike ReportScore, it leaves a damaged board where it is and gives up, and the name is
// then not stored either.
void LocalGamesService::PutScore(const std::string& boardId, const std::string& playerId,
                                 const std::string& userName, std::int64_t value, const std::string& tag) {
    auto rows = LoadBoard(boardId);
    if (!rows) {
        LogError("games service: cannot add a score to damaged board '{}'", boardId);
        return;
    }
    Upsert(*rows, BoardRow{playerId, value, tag, 0});
    SaveBoard(boardId, *rows);
    RememberName(playerId, userName);
}

// Ranks count from 1 while the rows are indexed from 0. Every early return leaves valid false,
// which separates a refused read from a valid page that happens to be empty.
LeaderboardPage LocalGamesService::MakePage(const std::string& boardId, std::int64_t firstRank, int rows) {
    LeaderboardPage page;
    if (!signedIn || Fails(Operation::LoadScores) || rows <= 0 || firstRank < 1) {
        return page;
    }
    auto board = LoadBoard(boardId);
    if (!board) {
        return page;
    }
    page.valid = true;
    const std::int64_t count = static_cast<std::int64_t>(board->size());
    // On a board of 25, rank 40 becomes 26 and the loop below runs zero times. The clamp also
    // keeps a huge rank from a token from overflowing the sum in the next line.
    firstRank = std::min(firstRank, count + 1);  // past the end: an empty page
    // This is the last rank on the page, inclusive. With 25 rows, firstRank 11 and 10 rows
    // allowed, it is min(25, 10 + 10) = 20, so the page holds ranks 11 to 20 and the next token
    // names 21.
    const std::int64_t last = std::min(count, firstRank - 1 + std::min(rows, kMaxPageRows));
    for (std::int64_t i = firstRank - 1; i < last; ++i) {
        const BoardRow& r = (*board)[static_cast<std::size_t>(i)];
        page.scores.push_back(LeaderboardScore{i + 1, r.playerId, r.value, r.tag});
    }
    // The whole board is searched because the player's own row is reported even when it lies
    // outside the requested page.
    for (std::int64_t i = 0; i < count; ++i) {
        const BoardRow& r = (*board)[static_cast<std::size_t>(i)];
        if (r.playerId == config.playerId) {
            page.playerScore = LeaderboardScore{i + 1, r.playerId, r.value, r.tag};
        }
    }
    // When the page ends exactly at the last row, no token is given, so a reader following tokens
    // stops without fetching an empty page.
    if (last < count) {
        page.nextPageToken = PageToken(boardId, last + 1);
    }
    return page;
}

void LocalGamesService::LoadTopScores(const std::string& boardId, int rows,
                                      std::function<void(LeaderboardPage)> done) {
    LeaderboardPage page = MakePage(boardId, 1, rows);
    Answer([done = std::move(done), page = std::move(page)] { done(page); });
}

void LocalGamesService::LoadMoreScores(const std::string& token, int rows,
                                       std::function<void(LeaderboardPage)> done) {
    LeaderboardPage page;
    const std::size_t colon = token.find(':');
    std::int64_t nextRank = 0;
    // A missing colon and an undecodable board id both end as nullopt, so the page stays invalid
    // and the answer is still queued.
    const auto boardId =
        colon == std::string::npos ? std::nullopt : Unhex(std::string_view(token).substr(0, colon));
    if (boardId) {
        const char* first = token.data() + colon + 1;
        const char* end = token.data() + token.size();
        auto [ptr, ec] = std::from_chars(first, end, nextRank);
        // Requiring the parse to reach the end refuses "6162:11x". A negative rank does parse, and
        // MakePage then turns it down.
        if (ec == std::errc() && ptr == end && first != end) {
            page = MakePage(*boardId, nextRank, rows);
        }
    }
    // The page is also invalid when signed out, when score loading is set to fail or when the
    // board is damaged, so the warning covers more than malformed tokens.
    if (!page.valid) {
        LogWarn("games service: page token '{}' not usable", token);
    }
    Answer([done = std::move(done), page = std::move(page)] { done(page); });
}

std::map<std::string, std::string> LocalGamesService::LoadNames() const {
    std::map<std::string, std::string> names;
    if (!folder.Exists(kPlayersFile)) {
        return names;
    }
    auto text = folder.Read(kPlayersFile);
    // A failed read becomes a null json value, so it takes the same path as text that does not
    // parse: a warning and an empty map.
    const auto json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!json.is_object()) {
        LogWarn("games service: player names file is damaged; names unknown");
        return names;
    }
    for (const auto& [id, name] : json.items()) {
        if (name.is_string()) {
            names[id] = name.get<std::string>();
        }
    }
    return names;
}

void LocalGamesService::RememberName(const std::string& playerId, const std::string& userName) {
    auto names = LoadNames();
    // An unchanged name skips the file write. Testing contains first matters because indexing the
    // map would insert an empty name for an unknown player.
    if (names.contains(playerId) && names[playerId] == userName) {
        return;
    }
    names[playerId] = userName;
    const nlohmann::json json(names);
    // Player names are outside text: bad UTF-8 must not throw out of the frame loop.
    folder.ReplaceAtomically(kPlayersFile,
                             json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void LocalGamesService::LoadUsers(const std::vector<std::string>& ids,
                                  std::function<void(std::vector<UserProfile>)> done) {
    std::vector<UserProfile> profiles;
    if (signedIn && !Fails(Operation::LoadUsers)) {
        const auto names = LoadNames();
        std::set<std::string> seen;
        for (const std::string& id : ids) {
            // A repeated id yields one profile, placed where the id first appeared. Asking for a,
            // b, a with b unknown returns a single profile, for a.
            if (!seen.insert(id).second) {
                continue;
            }
            // The configured player's name comes from the config, even if the names file holds
            // another one for that id.
            if (id == config.playerId) {
                profiles.push_back(UserProfile{id, config.playerName});
            } else if (auto it = names.find(id); it != names.end()) {
                profiles.push_back(UserProfile{id, it->second});
            }
        }
    }
    // Signed out or set to fail, the answer is an empty list, the same as when none of the ids is
    // known.
    Answer([done = std::move(done), profiles = std::move(profiles)] { done(profiles); });
}

}  // namespace engine
