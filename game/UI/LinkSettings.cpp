/*
 * Turns a JSON file of links into a LinkSettings whose web links are ready to open. Load reads the
 * whole file and hands the text to Parse, which fails only when the document itself is unusable; a
 * bad entry is reported and skipped, so the others still load. Web links pass through EncodeUrl on
 * the way in, while the mail address is stored as written.
 */
#include "UI/LinkSettings.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "SaveSystem/Scriptable/ContentProblem.h"

namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// '%' is in neither this set nor the unreserved one, so EncodeUrl has to decide about it
// separately.
bool IsReserved(unsigned char c) {
    constexpr std::string_view kReserved = ":/?#[]@!$&'()*+,;=";
    return kReserved.find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Writes the high four bits, then the low four: byte 0xE9 gives 14 and 9, so "%E9". The byte must
// be unsigned, since a negative char would index outside the table.
void AppendEscape(std::string& out, unsigned char c) {
    constexpr std::array<char, 16> kHex{'0', '1', '2', '3', '4', '5', '6', '7',
                                        '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 0x0F];
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    // A text shorter than the prefix yields a shorter piece and compares unequal, so no length
    // check is needed.
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::filesystem::path LinkSettings::FilePath(const std::filesystem::path& contentDir) {
    return contentDir / "settings" / "links.json";
}

tl::expected<LinkSettings, std::string> LinkSettings::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return tl::unexpected(file.string() + ": cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

tl::expected<LinkSettings, std::string> LinkSettings::Parse(std::string_view text,
                                                            const std::string& source) {
    // The false turns exceptions off: malformed text comes back as a discarded value, which the
    // next test catches.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        return tl::unexpected(source + ": must be a JSON object of link settings");
    }
    LinkSettings s;
    // Ties each key to the member it fills. A new setting needs a row here and a larger array
    // size, or its key is reported as unknown.
    const std::array<std::pair<const char*, std::string*>, 9> fields{{
        {"PLAYSTORE_LINK", &s.PLAYSTORE_LINK},
        {"HOMEPAGE_LINK", &s.HOMEPAGE_LINK},
        {"UPDATELIST_LINK_KO", &s.UPDATELIST_LINK_KO},
        {"UPDATELIST_LINK_EN", &s.UPDATELIST_LINK_EN},
        {"GAMETERMS_LINK_KO", &s.GAMETERMS_LINK_KO},
        {"GAMETERMS_LINK_EN", &s.GAMETERMS_LINK_EN},
        {"PRIVACYPOLICY_LINK_KO", &s.PRIVACYPOLICY_LINK_KO},
        {"PRIVACYPOLICY_LINK_EN", &s.PRIVACYPOLICY_LINK_EN},
        {"INQUIRY_MAIL", &s.INQUIRY_MAIL},
    }};
    for (const auto& item : doc.items()) {
        const std::string& key = item.key();
        const nlohmann::json& value = item.value();
        auto field =
            std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return key == f.first; });
        if (field == fields.end()) {
            ContentProblem::Report({source, 0, "unknown link setting \"" + key + "\""}, "ignored");
            continue;
        }
        if (!value.is_string()) {
            ContentProblem::Report({source, 0, key + " must be text"}, "left empty");
            continue;
        }
        const std::string link = value.get<std::string>();
        const bool isMail = key == std::string_view("INQUIRY_MAIL");
        if (!isMail && !StartsWith(link, "https://") && !StartsWith(link, "http://")) {
            ContentProblem::Report({source, 0, key + " is not an http(s) link"}, "left empty");
            continue;
        }
        *field->second = isMail ? link : EncodeUrl(link);
    }
    return s;
}

std::string LinkSettings::EncodeUrl(std::string_view url) {
    std::string out;
    out.reserve(url.size());
    for (std::size_t i = 0; i < url.size(); ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        // A '%' is kept only when two hex digits follow: "%20" stays, while "100%" becomes
        // "100%25". The length test comes first so that the digits are not read past the end.
        // Encoding a link twice therefore changes nothing more.
        const bool escape = c == '%' && i + 2 < url.size() && IsHex(url[i + 1]) && IsHex(url[i + 2]);
        if (IsUnreserved(c) || IsReserved(c) || escape) {
            out += static_cast<char>(c);
        } else {
            AppendEscape(out, c);
        }
    }
    return out;
}

// Separators are escaped too: "a b&c" becomes "a%20b%26c". Pass raw text and only once, because
// '%' is escaped as well and "%20" would turn into "%2520".
std::string LinkSettings::EncodeComponent(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out += ch;
        } else {
            AppendEscape(out, c);
        }
    }
    return out;
}
