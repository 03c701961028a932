#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

namespace engine {

/// What one script line does.
enum class ScriptActionKind { Tap, Hold, Press, Back };

/// One parsed script line: an action at a game time, optionally repeating with a period.
struct ScriptAction {
    double time = 0.0;  ///< seconds of game time
    ScriptActionKind kind = ScriptActionKind::Tap;
    float x = 0.0f;         ///< fraction of the screen width (tap, hold)
    float y = 0.0f;         ///< fraction of the screen height, from the top (tap, hold)
    double duration = 0.0;  ///< seconds the finger stays down (hold)
    std::string name;       ///< control name (press)
    double period = 0.0;    ///< > 0: repeats every `period` seconds from `time` until the run ends
    int line = 0;           ///< line number in the source, for messages
};

/// A text input script of headless runs and replays: one action per line, `#` starts a comment.
///   0.5 tap 0.5 0.6 | 1.0 hold 0.5 0.6 2.0 | 3.0 press AutoButton | 4.0 back | 5.0 every 0.2 tap 0.5 0.6
class InputScript {
public:
    /// Parses script text; errors read "<sourceName>:<line>: <problem>".
    static tl::expected<InputScript, std::string> Parse(std::string_view text,
                                                        std::string_view sourceName = "script");
    /// Reads and parses a script file; an unreadable file is an error naming the path.
    static tl::expected<InputScript, std::string> Load(const std::filesystem::path& path);

    /// The actions sorted by time (lines with equal times keep their order).
    const std::vector<ScriptAction>& Actions() const { return actions; }
    /// Name the script was parsed under, for log lines.
    const std::string& SourceName() const { return sourceName; }

private:
    std::vector<ScriptAction> actions;
    std::string sourceName;
};

}  // namespace engine
