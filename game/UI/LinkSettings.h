#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

// The web pages and the mail address the panels open: the store page, the notice, terms and privacy
// pages in Korean and English, the home page and the inquiry address. Designers' data in
// content/settings/links.json; a link that is missing or not http(s) stays empty and is never opened.
struct LinkSettings {
    std::string PLAYSTORE_LINK;
    std::string HOMEPAGE_LINK;
    std::string UPDATELIST_LINK_KO;
    std::string UPDATELIST_LINK_EN;
    std::string GAMETERMS_LINK_KO;
    std::string GAMETERMS_LINK_EN;
    std::string PRIVACYPOLICY_LINK_KO;
    std::string PRIVACYPOLICY_LINK_EN;
    std::string INQUIRY_MAIL;

    static std::filesystem::path FilePath(const std::filesystem::path& contentDir);
    // Reads the settings file; an unreadable file or one that is not a JSON object is an error. Unknown
    // keys, wrong types and links that are not http(s) are logged and left empty.
    static tl::expected<LinkSettings, std::string> Load(const std::filesystem::path& file);
    static tl::expected<LinkSettings, std::string> Parse(std::string_view text, const std::string& source);

    // Percent-encodes what may not stand in a link as it is (spaces, control bytes, non-ASCII UTF-8
    // bytes, quotes and angle brackets); a link's own separators and existing %XX escapes are kept.
    static std::string EncodeUrl(std::string_view url);
    // Percent-encodes every byte but the unreserved ones (for one query value or path piece).
    static std::string EncodeComponent(std::string_view text);
};
