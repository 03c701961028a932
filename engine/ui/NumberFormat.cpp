/*
 * Writes whole numbers with digit grouping. FormatNumberN0 asks FormatterFor for the culture's
 * cached ICU formatter and falls back to GroupEnglish when the culture is empty or has none.
 */
#include "engine/ui/NumberFormat.h"

#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <map>
#include <memory>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string GroupEnglish(std::int64_t value) {
    // Works on the magnitude as unsigned so the 64-bit minimum has no overflow.
    const bool negative = value < 0;
    // Inverting and adding one negates in unsigned arithmetic: -5 gives 5, and the minimum gives
    // 2^63, which a signed 64-bit integer cannot hold.
    std::uint64_t magnitude = negative ? ~std::uint64_t(value) + 1 : std::uint64_t(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        out += digits[i];
        // Counts the digits still to come. In 1234567 it is 6 after the 1 and 3 after the 4, so
        // the commas give 1,234,567.
        const std::size_t left = n - 1 - i;
        if (left > 0 && left % 3 == 0) {
            out += ',';
        }
    }
    return negative ? "-" + out : out;
}

// One formatter per culture, made on first use (making one is far dearer than formatting).
icu::NumberFormat* FormatterFor(std::string_view culture) {
    static std::map<std::string, std::unique_ptr<icu::NumberFormat>, std::less<>> formatters;
    if (auto it = formatters.find(culture); it != formatters.end()) {
        return it->second.get();
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icu::Locale::forLanguageTag(std::string(culture), status);
    std::unique_ptr<icu::NumberFormat> format;
    if (U_SUCCESS(status) && !locale.isBogus()) {
        // Clears any warning left by the locale step, so the check below concerns only the
        // formatter's creation.
        status = U_ZERO_ERROR;
        format.reset(icu::NumberFormat::createInstance(locale, status));
        if (U_FAILURE(status)) {
            format.reset();
        }
    }
    if (format) {
        format->setGroupingUsed(true);
        format->setMaximumFractionDigits(0);
        format->setMinimumFractionDigits(0);
    } else {
        LogWarn("ui: no number format for culture \"{}\"; grouping the English way", culture);
    }
    icu::NumberFormat* result = format.get();
    // A null result is stored too, so an unknown culture is tried and logged once. The raw pointer
    // is taken before the move empties the unique_ptr, and stays valid because entries are never
    // erased.
    formatters.emplace(std::string(culture), std::move(format));
    return result;
}

}  // namespace

std::string FormatNumberN0(std::int64_t value, std::string_view culture) {
    if (culture.empty()) {
        return GroupEnglish(value);
    }
    icu::NumberFormat* format = FormatterFor(culture);
    if (format == nullptr) {
        return GroupEnglish(value);
    }
    icu::UnicodeString text;
    format->format(static_cast<int64_t>(value), text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace engine
