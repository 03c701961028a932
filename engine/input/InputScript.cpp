/*
 * Turns script text into a list of actions sorted by time, giving up at the first bad line. Load
 * reads a file whole and hands its text to Parse, which cuts it into lines, drops comments, splits
 * the words and has ParseLine fill one action per non-blank line. ParseLine reports a problem as
 * bare text, and Parse puts the source name and line number in front. The caller gets either the
 * complete script or one message, never a partial list.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/Excerpt.h"

namespace engine {
namespace {

// The returned views point into `text`, so they last only as long as it does. '\r' counts as a
// separator, which lets files with CRLF line ends parse like any other.
std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) {
            ++i;
        }
        size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') {
            ++i;
        }
        if (i > start) {
            words.push_back(text.substr(start, i - start));
        }
    }
    return words;
}

// Locale-independent: a script means the same on every machine.
std::optional<double> ParseNumber(std::string_view word) {
    double value = 0.0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be consumed: "1.5s" stops at the 's' and is refused. from_chars accepts
    // "inf" and "nan", so those are turned away here, and the range checks in ParseLine need not
    // think of NaN.
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Parses the words of one line into `action`; returns the problem, or an empty string.
std::string ParseLine(const std::vector<std::string_view>& words, ScriptAction& action) {
    // `words` must not be empty; Parse skips blank lines before calling. When a problem is
    // returned, `action` may be half filled, and Parse drops it.
    auto time = ParseNumber(words[0]);
    if (!time || *time < 0.0) {
        return "bad time " + Excerpt(words[0]) + " (seconds of game time, 0 or more)";
    }
    action.time = *time;
    size_t at = 1;
    if (at < words.size() && words[at] == "every") {
        ++at;
        if (at >= words.size()) {
            return "'every' needs a period and an action";
        }
        auto period = ParseNumber(words[at]);
        if (!period || *period <= 0.0) {
            return "bad period " + Excerpt(words[at]) + " (seconds, more than 0)";
        }
        action.period = *period;
        ++at;
    }
    if (at >= words.size()) {
        return "missing action after the time";
    }
    // From here `at` is the index of the first argument: 2 in "0.5 tap 0.5 0.6", 4 in "5.0 every
    // 0.2 tap 0.5 0.6".
    std::string_view verb = words[at++];
    size_t expected = 0;
    if (verb == "tap") {
        action.kind = ScriptActionKind::Tap;
        expected = 2;
    } else if (verb == "hold") {
        action.kind = ScriptActionKind::Hold;
        expected = 3;
    } else if (verb == "press") {
        action.kind = ScriptActionKind::Press;
        expected = 1;
    } else if (verb == "back") {
        action.kind = ScriptActionKind::Back;
        expected = 0;
    } else if (verb == "every") {
        // A first "every" right after the time was consumed above, so this one is a repeat, as in
        // "5 every 1 every 2 tap 0.5 0.6".
        return "'every' must come right after the time, once";
    } else {
        return "unknown action " + Excerpt(verb);
    }
    size_t given = words.size() - at;
    // An exact match is what lets the code below read words[at] to words[at + 2] without bounds
    // checks.
    if (given != expected) {
        // Indexed by ScriptActionKind, so the entries must stay in the order of that enum.
        static const char* usage[] = {"tap X Y", "hold X Y DURATION", "press NAME", "back"};
        // Built by appending: GCC 12 warns falsely (-Wrestrict) on a chain of string operator+.
        std::string problem = "'";
        problem.append(verb).append("' takes ").append(std::to_string(expected)).append(" argument");
        problem.append(expected == 1 ? "" : "s").append(", got ").append(std::to_string(given));
        problem.append(" (").append(usage[static_cast<int>(action.kind)]).append(")");
        return problem;
    }
    if (action.kind == ScriptActionKind::Tap || action.kind == ScriptActionKind::Hold) {
        auto x = ParseNumber(words[at]);
        auto y = ParseNumber(words[at + 1]);
        if (!x || *x < 0.0 || *x > 1.0) {
            return "bad x " + Excerpt(words[at]) + " (a fraction of the screen width, 0 to 1)";
        }
        if (!y || *y < 0.0 || *y > 1.0) {
            return "bad y " + Excerpt(words[at + 1]) + " (a fraction of the screen height, 0 to 1)";
        }
        action.x = static_cast<float>(*x);
        action.y = static_cast<float>(*y);
    }
    if (action.kind == ScriptActionKind::Hold) {
        auto duration = ParseNumber(words[at + 2]);
        if (!duration || *duration <= 0.0) {
            return "bad duration " + Excerpt(words[at + 2]) + " (seconds, more than 0)";
        }
        action.duration = *duration;
    }
    if (action.kind == ScriptActionKind::Press) {
        // Copied, because the words are views into text that Load frees once Parse returns.
        action.name = std::string(words[at]);
    }
    return {};
}

}  // namespace

tl::expected<InputScript, std::string> InputScript::Parse(std::string_view text,
                                                          std::string_view sourceName) {
    InputScript script;
    script.sourceName = std::string(sourceName);
    int lineNumber = 0;
    size_t pos = 0;
    // With <=, text ending in a newline gets one last empty line, which is skipped; otherwise
    // `end` is the text size, `pos` goes one past it and the loop stops. Empty text gives a script
    // without actions.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // The cut comes before the split, so a '#' inside a word ends it too: "press Auto#1"
        // presses "Auto".
        if (size_t hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        auto words = SplitWords(line);
        if (words.empty()) {
            continue;
        }
        ScriptAction action;
        action.line = lineNumber;
        if (std::string problem = ParseLine(words, action); !problem.empty()) {
            return tl::unexpected(script.sourceName + ":" + std::to_string(lineNumber) + ": " + problem);
        }
        script.actions.push_back(std::move(action));
    }
    // InputScriptPlayer walks the list with one forward index and stops at the first action still
    // to come, so an unsorted early action would fire late.
    std::stable_sort(script.actions.begin(), script.actions.end(),
                     [](const ScriptAction& a, const ScriptAction& b) { return a.time < b.time; });
    return script;
}

tl::expected<InputScript, std::string> InputScript::Load(const std::filesystem::path& path) {
    std::error_code ec;
    // Some platforms open a folder as a stream without complaint. With `ec` the query doesn't
    // throw; if it fails, the open below decides.
    if (std::filesystem::is_directory(path, ec)) {
        return tl::unexpected(path.string() + ": is a folder, not a script file");
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return tl::unexpected(path.string() + ": cannot read the script file");
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        return tl::unexpected(path.string() + ": cannot read the script file");
    }
    return Parse(text.str(), path.string());
}

}  // namespace engine
