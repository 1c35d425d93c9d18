/*
 * Parses panel.cfg text into a PanelConfig and places that configuration on a Host.
 * parse_panel_config decodes the bytes to UTF-8, splits them into lines and walks them with a
 * section state: [Window Titles] fills a title map, each [WindowNN] appends a PanelWindow that the
 * following keys fill, and other sections are read past. Each line gets a LineReader whose fail
 * throws "path:line: reason". Titles are joined to windows only after the whole file is read, so
 * that section may stand anywhere. place_panel then loads each named module once, places each
 * gauge, scales it from its pixel size and sizes each window.
 */
#include "host/panel_config.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "host/code_page.h"
#include "host/flight_state.h"
#include "host/steps.h"

namespace host {

namespace {

// Strips spaces, tabs and CRs from both ends; text made only of these gives an empty string.
std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// Passing each byte as unsigned char keeps tolower defined for bytes above 127, such as those of
// UTF-8 sequences.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// "Window07" → true (the section and title keys name windows this way).
bool is_window_name(const std::string& name) {
    // At least one character must follow "window" and all of them must be digits: "Window7" and
    // "WINDOW123" match, "Window" and "Window7a" do not.
    const std::string l = lower(name);
    return l.size() > 6 && l.rfind("window", 0) == 0 &&
           std::all_of(l.begin() + 6, l.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Reads one line's worth of a panel.cfg; every complaint names the file and the line.
class LineReader {
public:
    // path_ is held by reference, so a reader must not outlive the path string it was built from.
    LineReader(const std::string& path, int line) : path_(path), line_(line) {}

    [[noreturn]] void fail(const std::string& reason) const {
        throw std::runtime_error(path_ + ":" + std::to_string(line_) + ": " + reason);
    }

    // A whole number, at most `limit` either way.
    int whole(const std::string& text, const std::string& what, int limit = 1'000'000) const {
        const std::string t = trim(text);
        // Any x or X in the text is refused along with any fraction; the limit test comes before
        // the int cast, so the cast always fits.
        auto v = parse_number(t);
        if (!v || *v != std::floor(*v) || t.find_first_of("xX") != std::string::npos)
            fail(what + " '" + t + "' is not a whole number");
        if (std::fabs(*v) > limit) fail(what + " " + t + " too large (limit " + std::to_string(limit) + ")");
        return static_cast<int>(*v);
    }

    double real(const std::string& text, const std::string& what) const {
        const std::string t = trim(text);
        auto v = parse_number(t);
        // Unlike whole, fractions are accepted, but infinities and NaN are refused.
        if (!v || !std::isfinite(*v)) fail(what + " '" + t + "' is not a number");
        return *v;
    }

    // "a,b,c" into exactly n parts.
    std::vector<std::string> parts(const std::string& value, std::size_t n, const std::string& key) const {
        std::vector<std::string> out;
        std::stringstream in(value);
        // Empty parts between commas count, so "1,,2" is three parts, while "1,2," is two, since
        // getline yields nothing after a final comma.
        for (std::string part; std::getline(in, part, ',');) out.push_back(part);
        if (out.size() != n) fail(key + " needs " + std::to_string(n) + " comma-separated values, not '" + value + "'");
        return out;
    }

    PanelGauge gauge(const std::string& key, const std::string& value) const {
        PanelGauge g;
        g.key = key;
        g.line = line_;
        // Module!Gauge, x, y[, width[, height[, parameters]]]: the parameters are the rest
        // of the line, commas and all.
        std::vector<std::string> fields;
        std::size_t start = 0;
        // Splits at no more than five commas, so the sixth field keeps any further commas: "M!G,
        // 1, 2, 3, 4, a,b" gives the parameters "a,b".
        while (fields.size() < 5) {
            const auto comma = value.find(',', start);
            if (comma == std::string::npos) break;
            fields.push_back(value.substr(start, comma - start));
            start = comma + 1;
        }
        fields.push_back(value.substr(start));
        const std::string name = trim(fields[0]);
        const auto bang = name.find('!');
        // The first '!' splits the name and both sides must be non-empty: "!G", "M!" and "MG"
        // fail, while "M!G!H" names the gauge "G!H".
        if (bang == std::string::npos || bang == 0 || bang + 1 == name.size())
            fail(key + ": expected Module!Gauge, not '" + name + "'");
        g.module = name.substr(0, bang);
        g.gauge = name.substr(bang + 1);
        // The name is checked before the field count, so a value with no commas and no '!' fails
        // on its name.
        if (fields.size() < 3) fail(key + ": expected Module!Gauge, x, y[, width[, height[, parameters]]]");
        g.x = whole(fields[1], key + ": x");
        g.y = whole(fields[2], key + ": y");
        // An absent or blank field leaves that side unset, so "M!G, 1, 2, , 90" sets only the
        // height; a given side must be 1 to MAX_PANEL_SIZE.
        auto size = [&](std::size_t i, const char* what) -> std::optional<int> {
            if (fields.size() <= i || trim(fields[i]).empty()) return std::nullopt;
            const int v = whole(fields[i], key + ": " + what, MAX_PANEL_SIZE);
            if (v <= 0) fail(key + ": " + what + " must be positive");
            return v;
        };
        g.width = size(3, "width");
        g.height = size(4, "height");
        // Parameters exist only with a sixth field, so "M!G,1,2,3,4," gives empty parameters
        // rather than none.
        if (fields.size() == 6) g.parameters = cp1252_from_utf8(trim(fields[5]));
        return g;
    }

private:
    const std::string& path_;
    int line_;
};

// The file's text as UTF-8: a UTF-8 byte-order mark is dropped; text that is not UTF-8 is
// code page 1252, as Windows tools write it.
std::string decoded(std::string_view bytes, const std::string& path) {
    static constexpr std::string_view UTF8_MARK = "\xEF\xBB\xBF";
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        LineReader(path, 1).fail("UTF-16 text; save the file as UTF-8 or as ANSI (code page 1252)");
    if (bytes.starts_with(UTF8_MARK)) bytes.remove_prefix(UTF8_MARK.size());
    // The test covers the whole text, so a single byte that is not valid UTF-8 makes the whole
    // file be read as code page 1252.
    return is_utf8(bytes) ? std::string(bytes) : utf8_from_cp1252(bytes);
}

// The lines of a text whose lines end in CR LF, LF or CR alone.
std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        // end is the next CR or LF, or the text's size on a last line without an ending.
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        lines.push_back(text.substr(0, end));
        // CR LF is taken as one ending, a lone CR or LF as one each: "a\r\n\nb" gives "a", "" and
        // "b", and a final ending adds no empty line.
        const std::size_t next = text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
        // On a last line without an ending next is past the text, so it is clamped to the text's
        // size.
        text.remove_prefix(std::min(next, text.size()));
    }
    return lines;
}

}  // namespace

PanelConfig parse_panel_config(const std::string& bytes, const std::string& path) {
    PanelConfig config{path, {}};
    std::map<std::string, std::string> titles;  // lower-case window name → title
    // No section is open before the first header; a key line there is an error.
    enum class Section { none, titles, window, other } section = Section::none;
    const std::string text = decoded(bytes, path);
    const std::vector<std::string_view> lines = lines_of(text);
    // number starts at 1 so that complaints carry the file's own line numbers.
    for (int number = 1; number <= static_cast<int>(lines.size()); ++number) {
        const std::string raw(lines[number - 1]);
        const LineReader line(path, number);
        const std::string s = trim(raw);
        // Only whole lines are comments; text after a value on the same line is kept as part of
        // the value.
        if (s.empty() || s.rfind("//", 0) == 0 || s[0] == ';') continue;
        if (s[0] == '[') {
            if (s.back() != ']') line.fail("section header without a closing ']'");
            // "[]" gives an empty name, which falls into the sections read past.
            const std::string name = trim(s.substr(1, s.size() - 2));
            if (lower(name) == "window titles") {
                section = Section::titles;
            } else if (is_window_name(name)) {
                // Section names compare regardless of case, so [Window00] and [WINDOW00] are one
                // window and the second is refused, naming the first one's line.
                for (const PanelWindow& w : config.windows)
                    if (lower(w.section) == lower(name))
                        line.fail("[" + name + "] appears twice (first on line " + std::to_string(w.line) + ")");
                section = Section::window;
                // The window is appended at its header, so each key line that follows fills
                // config.windows.back().
                config.windows.push_back({.section = name, .line = number});
            } else {
                section = Section::other;
            }
            continue;
        }
        const auto eq = s.find('=');
        // This holds in every section, the ones read past included: any line that is not blank, a
        // comment or a header needs an '='.
        if (eq == std::string::npos) line.fail("expected key=value or [section], not '" + s + "'");
        // Only the first '=' splits, so a value may itself contain '='.
        const std::string key = trim(s.substr(0, eq)), value = trim(s.substr(eq + 1));
        if (key.empty()) line.fail("a value without a key");
        const std::string k = lower(key);
        switch (section) {
            // fail never returns, so this case does not fall into the next one.
            case Section::none: line.fail("'" + key + "' stands before any [section]");
            case Section::other: break;
            case Section::titles:
                if (!is_window_name(key)) line.fail("expected WindowNN=title, not '" + key + "'");
                // A title given twice for a window keeps the later one.
                titles[k] = value;
                break;
            case Section::window: {
                PanelWindow& w = config.windows.back();
                // Any key beginning with "gauge", in any case, is a gauge line, whatever follows
                // it.
                if (k.rfind("gauge", 0) == 0) {
                    w.gauges.push_back(line.gauge(key, value));
                } else if (k == "size_mm") {
                    const auto p = line.parts(value, 2, key);
                    // A later size_mm line replaces an earlier one.
                    w.size = {line.whole(p[0], "size_mm width", MAX_PANEL_SIZE),
                              line.whole(p[1], "size_mm height", MAX_PANEL_SIZE)};
                    if ((*w.size)[0] <= 0 || (*w.size)[1] <= 0) line.fail("size_mm must be positive");
                } else if (k == "background_color") {
                    const auto p = line.parts(value, 3, key);
                    for (int i = 0; i < 3; ++i) {
                        w.background[i] = line.whole(p[i], "colour component");
                        // Each of the three components is checked on its own, and the first one
                        // out of range fails the line.
                        if (w.background[i] < 0 || w.background[i] > 255) line.fail("colour components are 0 to 255");
                    }
                } else if (k == "visible") {
                    const int v = line.whole(value, "visible");
                    if (v != 0 && v != 1) line.fail("visible is 0 or 1");
                    w.visible = v == 1;
                } else if (k == "ident") {
                    w.ident = value;
                } else if (k == "position") {
                    const int v = line.whole(value, "position");
                    if (v < 0 || v > 8) line.fail("position is 0 to 8");
                } else if (k == "window_size" || k == "window_pos") {
                    // Checked for form only: two comma-separated values, each a finite number.
                    for (const std::string& p : line.parts(value, 2, key)) line.real(p, key);
                }
                // Other keys (file, zorder, sizeable, nomenu, ...) are the simulator's alone.
                break;
            }
        }
    }
    // Titles are matched to sections regardless of case; a window without a title takes its
    // section name as written in its header.
    for (PanelWindow& w : config.windows) {
        auto t = titles.find(lower(w.section));
        w.title = t != titles.end() ? t->second : w.section;
    }
    return config;
}

PanelConfig read_panel_config(const std::string& path) {
    // Complaints from parsing name the file by the path given here.
    return parse_panel_config(read_text_file(path, "panel configuration"), path);
}

GaugeSize gauge_pixel_size(const GaugeInstance& gauge) {
    // A host size with either side zero or less falls back to the first non-null picture, taken in
    // element order; with none, a value-initialised GaugeSize.
    if (gauge.size().width > 0 && gauge.size().height > 0) return gauge.size();
    for (const ElementState& st : gauge.elements())
        for (const Bitmap* b : st.pictures)
            if (b) return {b->width, b->height};
    return {};
}

std::string folder_of(const std::string& path) {
    // "panel.cfg" has an empty parent and gives "."; "a/b/panel.cfg" gives "a/b".
    const std::string parent = std::filesystem::path(path).parent_path().string();
    return parent.empty() ? "." : parent;
}

PlacedPanel place_panel(Host& host, const PanelConfig& config, const std::string& gauges_dir) {
    PlacedPanel panel;
    std::map<std::string, Module*> modules;  // by name; null once it failed to load
    auto where = [&](const PanelGauge& g) { return config.path + ":" + std::to_string(g.line) + ": "; };
    // lround rounds the sizes only for the message; the test uses the unrounded values.
    auto refuse_beyond_limit = [&](const PanelGauge& g, const std::string& what, double width, double height) {
        if (width > MAX_PANEL_SIZE || height > MAX_PANEL_SIZE)
            throw std::runtime_error(where(g) + g.key + ": " + what + " " + std::to_string(std::lround(width)) + " × " +
                                     std::to_string(std::lround(height)) + " too large (limit " +
                                     std::to_string(MAX_PANEL_SIZE) + ")");
    };
    for (const PanelWindow& w : config.windows) {
        PlacedWindow placed{&w, 0, 0, {}};
        for (const PanelGauge& g : w.gauges) {
            // Each module name is tried once: the first gauge naming it loads it, and the result,
            // null on failure, is kept, so later gauges of that module are skipped with no second
            // load attempt and no second load warning.
            auto found = modules.find(g.module);
            if (found == modules.end()) {
                // The module name goes into the file name as written in the configuration.
                const std::string file = gauges_dir + "/" + g.module + ".gau";
                Module* module = nullptr;
                // A name no file can have (too long for the file system) is a module not found.
                std::error_code unusable;
                // This form of exists reports errors through unusable instead of throwing and then
                // returns false, so the module counts as not found.
                if (!std::filesystem::exists(file, unusable)) {
                    panel.warnings.push_back(where(g) + "module '" + g.module + "' not found (" + file + ")");
                } else {
                    try {
                        // Any exception from loading becomes a warning, and the module is
                        // remembered as failed.
                        module = &host.load_module(file);
                    } catch (const std::exception& e) {
                        panel.warnings.push_back(where(g) + "module '" + g.module + "' does not load: " + e.what());
                    }
                }
                found = modules.emplace(g.module, module).first;
            }
            if (!found->second) {
                panel.warnings.push_back(where(g) + g.key + " (" + g.module + "!" + g.gauge + ") skipped");
                continue;
            }
            if (!found->second->find_gauge(g.gauge)) {
                panel.warnings.push_back(where(g) + "no gauge '" + g.gauge + "' in " + g.module + ": " + g.key +
                                         " skipped");
                continue;
            }
            GaugeInstance& inst = host.place(*found->second, g.gauge, g.parameters);
            const GaugeSize size = gauge_pixel_size(inst);
            // Gauges start unscaled at their configured position.
            PlacedGauge pg{&g, &inst, double(g.x), double(g.y), 1, 1};
            // A gauge with no positive pixel size keeps scale 1 and does not widen its window.
            if (size.width > 0 && size.height > 0) {
                if (g.width) pg.scale_x = double(*g.width) / size.width;
                if (g.height) pg.scale_y = double(*g.height) / size.height;
                if (g.width && !g.height) pg.scale_y = pg.scale_x;
                if (g.height && !g.width) pg.scale_x = pg.scale_y;
                // Checked before anything of that size is made: a width keeps the aspect of a
                // picture that may be far taller than wide, and a window without size_mm
                // reaches as far as its gauges.
                refuse_beyond_limit(g, "drawn", size.width * pg.scale_x, size.height * pg.scale_y);
                // Continuing that example at x 20, the gauge reaches 200 across; ceil below turns
                // a reach of 200.5 into 201.
                const double reach_x = g.x + size.width * pg.scale_x, reach_y = g.y + size.height * pg.scale_y;
                // Only a window without size_mm is limited by its reach; with size_mm the window's
                // size is fixed by that key.
                if (!w.size) refuse_beyond_limit(g, "takes " + w.section + " to", reach_x, reach_y);
                placed.width = std::max(placed.width, static_cast<int>(std::ceil(reach_x)));
                placed.height = std::max(placed.height, static_cast<int>(std::ceil(reach_y)));
            }
            placed.gauges.push_back(pg);
        }
        // Without size_mm the window is as large as its gauges reach.
        if (w.size) placed.width = (*w.size)[0], placed.height = (*w.size)[1];
        panel.windows.push_back(std::move(placed));
    }
    return panel;
}

}  // namespace host
