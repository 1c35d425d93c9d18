/*
 * Builds the help description that hovering reports for a gauge point. describe_help joins the
 * region's help id with the tooltip, either its formatted text or its own help id. format_tooltip
 * expands numbered placeholders with values from the tooltip's argument callbacks, and each value
 * is printed through a checked printf conversion. Help ids print in hex, followed by the host's
 * text for them when help_text has one.
 */
#include "host/help_text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <regex>

#include "common/conversions.h"
#include "host/help_ids.h"

namespace host {

namespace {

// Placeholders number their arguments from 1 to 99.
constexpr std::size_t MAX_ARGUMENTS = 99;

// "0xAB0F \"Avionics master switch\"": the id, and the host's text for it when it has one.
std::string help_id(UINT32 v) {
    char text[16];
    // Sixteen bytes hold "0x", up to eight hex digits and the terminator.
    std::snprintf(text, sizeof text, "0x%X", v);
    const char* words = help_text(v);
    return words ? std::string(text) + " \"" + words + "\"" : std::string(text);
}

// One number by a printf conversion without its '%' ("05.2f", "d"); widths and precisions
// have at most two digits, so that a tooltip stays a line.
bool number_conversion(const std::string& conversion) {
    // Compiled once and reused; "05.2f" passes, while "s", "lld" or "100d" fail, so no non-number
    // conversion ever reaches snprintf with a double.
    static const std::regex pattern("[-+ #0]*[0-9]{0,2}(\\.[0-9]{1,2})?[fFeEgGdiuxX]");
    return std::regex_match(conversion, pattern);
}

template <typename T>
std::string printed(const std::string& conversion, T value) {
    const std::string format = "%" + conversion;
    // First pass measures the output with a null buffer; the second writes it, its terminator
    // landing on the string's own.
    const int length = std::snprintf(nullptr, 0, format.c_str(), value);
    // A negative length means snprintf failed; the result is then empty text.
    if (length < 0) return {};
    std::string text(static_cast<std::size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, format.c_str(), value);
    return text;
}

std::string printed_number(const std::string& conversion, double value) {
    // The conversion is never empty here, because the pattern requires a final letter. Integer
    // letters receive a converted integer, since passing a double to them would not match the
    // format.
    switch (conversion.back()) {
        case 'd':
        case 'i': return printed(conversion, conv::to_int32(value));
        case 'u':
        case 'x':
        case 'X': return printed(conversion, conv::to_uint32(value));
        default: return printed(conversion, value);
    }
}

}  // namespace

std::string format_tooltip(const char* text, const std::vector<double>& arguments) {
    std::string out;
    // A null text formats as empty.
    if (!text) return out;
    for (const char* p = text; *p;) {
        if (p[0] == '%' && p[1] == '%') {
            out += '%';
            p += 2;
            continue;
        }
        // A '%' not followed by a digit is copied as is, so "50%" stays "50%".
        if (p[0] != '%' || !std::isdigit(static_cast<unsigned char>(p[1]))) {
            out += *p++;
            continue;
        }
        const char* placeholder = p++;
        std::size_t n = 0;
        // Reads at most two digits: "%123" takes argument 12 and leaves "3" as text.
        for (int digits = 0; digits < 2 && std::isdigit(static_cast<unsigned char>(*p)); ++digits) n = n * 10 + (*p++ - '0');
        std::string conversion = "g";
        // A conversion counts only with a closing '!'; in "%1!d" the default "g" is kept and "!d"
        // is copied as text.
        const char* conversion_end = *p == '!' ? std::strchr(p + 1, '!') : nullptr;
        if (conversion_end) {
            conversion.assign(p + 1, conversion_end);
            p = conversion_end + 1;
        }
        // With arguments {3, 4.26}, "%2!.1f!" prints "4.3". "%0" or "%3" is copied back unchanged,
        // including any "!conv!".
        if (n >= 1 && n <= arguments.size() && number_conversion(conversion)) out += printed_number(conversion, arguments[n - 1]);
        else out.append(placeholder, p);
    }
    return out;
}

std::string describe_help(const HelpTarget& target) {
    std::string text;
    if (target.region && target.region->help_id) text = "help " + help_id(target.region->help_id);
    if (const MOUSERECT* tooltip = target.tooltip) {
        if (!text.empty()) text += ", ";
        if (tooltip->tooltip_text) {
            std::vector<double> arguments;
            const auto* callbacks = tooltip->tooltip_arguments;
            // The record's event_id serves as the argument count, capped at 99; a missing callback
            // contributes 0.
            for (std::size_t i = 0; callbacks && i < std::min<std::size_t>(tooltip->event_id, MAX_ARGUMENTS); ++i)
                arguments.push_back(callbacks[i] ? callbacks[i](tooltip) : 0.0);
            text += "tooltip \"" + format_tooltip(tooltip->tooltip_text, arguments) + "\"";
        } else {
            // With no tooltip text, the tooltip's help id is shown even when it is 0.
            text += "tooltip help " + help_id(tooltip->help_id);
        }
    }
    return text.empty() ? "no help" : text;
}

}  // namespace host
