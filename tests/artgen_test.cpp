// artgen's artwork: 8-bit palettes and the colour key, dial scales placed by the needles'
// own tables (their numerals kept apart), the modules' artwork as users see it on the default
// panel, digit strips and their "STRIP" resource, needles fitted to their dials, and the art
// file's diagnostics.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <sstream>

#include "host/bitmap.h"
#include "host/flight_state.h"
#include "host/panel_config.h"
#include "host/render.h"
#include "platform/resource_table.h"
#include "tools/artwork/encode.h"
#include "tools/artwork/painter.h"

namespace {

using namespace artwork;

ArtFile art_of(const std::string& text) {
    std::istringstream in(text);
    return parse_art_file(in, "test.art");
}

Painted paint_first(const ArtFile& art, const Records& records = {}) {
    const BitmapSpec& spec = art.bitmaps.front();
    return paint(Job{spec, art, records, records.uses(spec.id)});
}

// The fonts and the caches of cairo and fontconfig go when the tests end.
class ReleaseFonts : public ::testing::Environment {
    void TearDown() override { release_fonts(); }
};
const auto* const release_fonts_at_exit = ::testing::AddGlobalTestEnvironment(new ReleaseFonts);

double luminance(const Rgb& p) { return 0.3 * p.r + 0.59 * p.g + 0.11 * p.b; }
bool white(const Rgb& p) { return luminance(p) > 150 && std::abs(int(p.r) - int(p.b)) < 40; }

// The angle (clockwise from twelve) of the white ink between two radii about a centre,
// within `spread` degrees of `around`; NaN when there is none.
double ink_angle(const Picture& pic, Point centre, double r0, double r1, double around, double spread) {
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) {
            const double dx = x + 0.5 - centre.x, dy = y + 0.5 - centre.y, r = std::hypot(dx, dy);
            if (r < r0 || r > r1 || !white(pic.at(x, y))) continue;
            double a = std::atan2(dx, -dy) * 180 / std::numbers::pi;
            double off = std::fmod(a - around + 540.0, 360.0) - 180;
            if (std::abs(off) > spread) continue;
            sx += std::sin(a * std::numbers::pi / 180), sy += std::cos(a * std::numbers::pi / 180), ++n;
        }
    if (n == 0) return std::nan("");
    return std::fmod(std::atan2(sx, sy) * 180 / std::numbers::pi + 360.0, 360.0);
}

double angle_off(double a, double b) { return std::abs(std::fmod(a - b + 540.0, 360.0) - 180); }

// A module's art file (with its lines, to paint variants of a bitmap line) and its records.
struct Module {
    ArtFile art;
    Records records;
    std::vector<std::string> lines;

    explicit Module(const std::string& name) : records(Records::load(RECORDS_DIR "/" + name + ".records.so")) {
        std::ifstream in(ASSETS_DIR "/" + name + ".art");
        std::stringstream text;
        text << in.rdbuf();
        art = art_of_named(text.str(), name + ".art");
        std::istringstream split(text.str());
        for (std::string line; std::getline(split, line);) lines.push_back(line);
    }
    static ArtFile art_of_named(const std::string& text, const std::string& name) {
        std::istringstream in(text);
        return parse_art_file(in, name);
    }
    const BitmapSpec& spec(std::uint32_t id) const {
        const BitmapSpec* s = art.find(id);
        if (!s) throw std::runtime_error("no bitmap " + std::to_string(id));
        return *s;
    }
    Picture paint(const BitmapSpec& spec, std::vector<Label>* numerals = nullptr) const {
        const Job job{spec, art, records, records.uses(spec.id)};
        Picture pic = artwork::paint(job).picture;
        if (numerals) *numerals = job.numerals;
        return pic;
    }
    // A line of the art file without some of its words (bare words, NAME=VALUE with the
    // value quoted or not, or `"` for its quoted text).
    std::string line_without(int number, std::initializer_list<std::string> words) const {
        std::string line = lines.at(static_cast<std::size_t>(number) - 1);
        for (const std::string& word : words) {
            const auto at = line.find(" " + word);
            if (at == std::string::npos) throw std::runtime_error("no '" + word + "' on line " + std::to_string(number));
            std::size_t end = at + 1;
            for (bool quoted = false; end < line.size() && (quoted || line[end] != ' '); ++end)
                if (line[end] == '"') quoted = !quoted;
            line.erase(at, end - at);
        }
        return line;
    }
    // The bitmap line without some of its words, its layers kept.
    BitmapSpec without_words(const BitmapSpec& spec, std::initializer_list<std::string> words) const {
        BitmapSpec variant = art_of_named(line_without(spec.line, words), "variant").bitmaps.front();
        variant.layers = spec.layers;
        return variant;
    }
    // A layer without some of its words.
    Layer without_words(const Layer& layer, std::initializer_list<std::string> words) const {
        return art_of_named("bitmap 1 1x1 24 blank\n" + line_without(layer.line, words), "variant").bitmaps.front().layers.front();
    }
    // The gauge's background, and the bitmaps its icons draw.
    const BitmapSpec& background(const std::string& gauge) const {
        for (std::uint32_t id : records.ids())
            for (const ElementUse& use : records.uses(id))
                if (use.gauge == gauge && use.order == 0) return spec(id);
        throw std::runtime_error("no gauge " + gauge);
    }
    std::vector<std::pair<const BitmapSpec*, ElementUse>> elements(const std::string& gauge, UINT32 kind) const {
        std::vector<std::pair<const BitmapSpec*, ElementUse>> out;
        for (std::uint32_t id : records.ids())
            for (const ElementUse& use : records.uses(id))
                if (use.gauge == gauge && use.kind == kind && art.find(id)) out.emplace_back(art.find(id), use);
        return out;
    }
};

// A module's art and records, loaded once.
const Module& module_named(const std::string& name) {
    static std::map<std::string, std::unique_ptr<Module>> loaded;
    auto& m = loaded[name];
    if (!m) m = std::make_unique<Module>(name);
    return *m;
}
const Module& zephel() { return module_named("Zephel_Instr"); }

const host::PanelConfig& default_panel() {
    static const host::PanelConfig panel = host::read_panel_config(ASSETS_DIR "/panel/panel.cfg");
    return panel;
}

// How many times its bitmap's size the default panel shows a gauge (its own size when the
// panel gives no width).
double placed_scale(const Module& m, const std::string& gauge) {
    for (const auto& window : default_panel().windows)
        for (const auto& g : window.gauges)
            if (g.gauge == gauge) return g.width ? *g.width / double(m.background(gauge).width) : 1.0;
    throw std::runtime_error(gauge + " is not on the default panel");
}

// A picture's pixels as a mask: where two pictures differ clearly, or where a keyed picture
// is not the key.
struct Mask {
    int width = 0, height = 0;
    std::vector<char> on;
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && on[y * width + x]; }
};
Mask difference(const Picture& a, const Picture& b) {
    Mask m{a.width, a.height, std::vector<char>(a.pixels.size())};
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        const Rgb p = a.pixels[i], q = b.pixels[i];
        m.on[i] = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > 48;
    }
    return m;
}
Mask ink(const Picture& pic) {
    Mask m{pic.width, pic.height, std::vector<char>(pic.pixels.size())};
    for (std::size_t i = 0; i < pic.pixels.size(); ++i) m.on[i] = !(pic.pixels[i] == KEY);
    return m;
}

// The heights of the lines of text in a legend's mask: runs of rows with ink (of columns, for
// a legend turned a quarter). A gap of less than a quarter of a line is inside it (an
// underscore below its letters).
std::vector<int> line_heights(const Mask& m, bool turned = false) {
    struct Run {
        int from, to;  // rows [from, to)
    };
    std::vector<Run> runs;
    const int across = turned ? m.width : m.height, along = turned ? m.height : m.width;
    for (int i = 0; i < across; ++i) {
        bool any = false;
        for (int j = 0; j < along && !any; ++j) any = turned ? m.at(i, j) : m.at(j, i);
        if (!any) continue;
        if (!runs.empty() && runs.back().to == i) ++runs.back().to;
        else runs.push_back({i, i + 1});
    }
    std::vector<Run> lines;
    for (const Run& run : runs) {
        const auto height = [](const Run& r) { return r.to - r.from; };
        if (!lines.empty() && 4 * (run.from - lines.back().to) < std::max(height(lines.back()), height(run))) lines.back().to = run.to;
        else lines.push_back(run);
    }
    std::vector<int> heights;
    for (const Run& line : lines) heights.push_back(line.to - line.from);
    return heights;
}

// Every legend of a gauge as its users see it, on its background and its icons' pictures: a
// picture's own (text=) and its layers' (texts, and the legends of lamps, buttons, keys and
// flags), with the height in pixels of its smallest line on the default panel.
struct Legend {
    std::string text;
    double height;
};
std::vector<Legend> legends_of(const Module& m, const std::string& gauge) {
    const double scale = placed_scale(m, gauge);
    std::vector<Legend> out;
    auto measure = [&](const std::string& text, const Mask& mask, bool turned) {
        const auto heights = line_heights(mask, turned);
        EXPECT_FALSE(heights.empty()) << gauge << ": no ink for '" << text << "'";
        if (!heights.empty() && std::any_of(text.begin(), text.end(), [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)); }))
            out.push_back({text, *std::min_element(heights.begin(), heights.end()) * scale});
    };
    std::vector<const BitmapSpec*> pictures{&m.background(gauge)};
    for (const auto& [spec, use] : m.elements(gauge, ELEMENT_TYPE_ICON)) pictures.push_back(spec);
    for (const BitmapSpec* picture : pictures) {
        // A striped flag's word is measured on the plain flag: its backing is not its ink.
        const bool striped = picture->options.flag("striped");
        if (picture->kind != "digit" && !picture->options.text("text").empty()) {  // a digit is a drum's figure
            const BitmapSpec with = striped ? m.without_words(*picture, {"striped"}) : *picture;
            const BitmapSpec without = striped ? m.without_words(*picture, {"striped", "text="}) : m.without_words(*picture, {"text="});
            measure(picture->options.text("text"), difference(m.paint(with), m.paint(without)), false);
        }
        const Picture whole = m.paint(*picture);
        for (std::size_t i = 0; i < picture->layers.size(); ++i) {
            const Layer& layer = picture->layers[i];
            const bool keys = layer.kind == "keys" && layer.options.has("labels");
            if (layer.options.texts().empty() && !keys) continue;
            // The picture without the legend: a text layer goes, a part keeps its body.
            BitmapSpec with = *picture, without = *picture;
            if (layer.kind == "text") {
                without.layers.erase(without.layers.begin() + static_cast<std::ptrdiff_t>(i));
            } else if (layer.options.flag("striped")) {
                with.layers[i] = m.without_words(layer, {"striped"});
                without.layers[i] = m.without_words(layer, {"striped", "\""});
            } else {
                without.layers[i] = m.without_words(layer, {keys ? "labels=" : "\""});
            }
            const double turn = layer.options.number("rotate", 0);
            measure(keys ? layer.options.text("labels") : layer.options.texts().front(),
                    difference(layer.kind == "text" ? whole : m.paint(with), m.paint(without)), std::abs(std::abs(turn) - 90) < 1);
        }
    }
    return out;
}


// ---- 8-bit pictures ----------------------------------------------------------------------

TEST(EightBitPictures, KeepTheKeyAtIndexZeroAndMatchTheirColours) {
    // A picture with far more than 255 shades, a keyed border and near-black inside.
    Picture pic{96, 64, {}};
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) {
            Rgb p{std::uint8_t(x * 255 / 95), std::uint8_t(y * 4), std::uint8_t((x + y) * 255 / 158)};
            if (x < 3 || y < 3) p = KEY;
            else if (x < 6) p = {1, 1, 1};
            pic.pixels.push_back(p);
        }
    const auto dib = encode_dib(pic, 8);
    ASSERT_EQ(dib[14], 8);
    const std::uint32_t colours = dib[32] | dib[33] << 8;
    ASSERT_GE(colours, 200u);
    ASSERT_LE(colours, 256u);
    const unsigned char* palette = dib.data() + 40;
    EXPECT_EQ(palette[0] | palette[1] | palette[2], 0) << "index 0 is the key";
    for (std::uint32_t i = 1; i < colours; ++i)
        EXPECT_NE(palette[4 * i] | palette[4 * i + 1] | palette[4 * i + 2], 0) << "entry " << i << " is pure black";

    const auto decoded = host::decode_dib(dib.data(), dib.size());
    ASSERT_TRUE(decoded);
    double error = 0;
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) {
            const Rgb want = pic.at(x, y);
            const std::uint32_t got = decoded->argb[static_cast<std::size_t>(y) * pic.width + x];
            const Rgb have{std::uint8_t(got >> 16), std::uint8_t(got >> 8), std::uint8_t(got)};
            EXPECT_EQ(want == KEY, have == KEY) << "at " << x << "," << y;
            error += std::abs(want.r - have.r) + std::abs(want.g - have.g) + std::abs(want.b - have.b);
        }
    EXPECT_LT(error / (3.0 * pic.width * pic.height), 6.0) << "the palette is made for the picture";
}

// ---- the colour key ----------------------------------------------------------------------

struct KeyCase {
    const char* line;
    bool has_key;  // whether some pixels are left to the key
};

class ColourKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ColourKey, PureBlackOnlyWhereTheKeyIsMeant) {
    const Picture pic = paint_first(art_of(GetParam().line)).picture;
    int keyed = 0;
    for (const Rgb& p : pic.pixels) keyed += p == KEY;
    if (GetParam().has_key) EXPECT_GT(keyed, 0);
    else EXPECT_EQ(keyed, 0) << "opaque art uses near-black, never the key";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ColourKey,
    ::testing::Values(KeyCase{"bitmap 1 120x120 24 dial opaque\n", false},
                      KeyCase{"bitmap 1 120x120 24 dial\n", true},  // the corners show the panel
                      KeyCase{"bitmap 1 120x120 24 glass\n", true},
                      KeyCase{"bitmap 1 60x40 24 panel\n", false},
                      KeyCase{"bitmap 1 40x40 24 lamp\n", true},
                      KeyCase{"bitmap 1 20x220 24 drum\n", false}));

// ---- dial scales ---------------------------------------------------------------------------

// The torque dial of the module: each numeral (0 to 5, hundreds) stands where the needle's own
// table puts its value, read from the module's records.
TEST(DialScales, NumeralsStandAtTheirNeedlesAngles) {
    const Records records = Records::load(RECORDS_DIR "/Zephel_Instr.records.so");
    std::ifstream in(ASSETS_DIR "/Zephel_Instr.art");
    const ArtFile art = parse_art_file(in, "Zephel_Instr.art");
    const BitmapSpec* face = art.find(2170);
    ASSERT_NE(face, nullptr);
    const Picture pic = paint(Job{*face, art, records, records.uses(2170)}).picture;
    const auto needles = records.uses(2180);
    ASSERT_EQ(needles.size(), 1u);
    const NeedleGeometry needle = NeedleGeometry::of(needles[0]);
    const double reach = needle.radius();
    for (double hundreds : {0, 1, 2, 3, 4, 5}) {
        const double at = needle.angle(hundreds * 100 * 0.002631578);
        EXPECT_LT(angle_off(ink_angle(pic, needle.centre, reach * 0.45, reach * 0.85, at, 14), at), 3.0)
            << "numeral " << hundreds << " should stand at " << at;
    }
}

// A scale's ticks sit on the table's angles, also where the table is not linear.
TEST(DialScales, TicksFollowANonLinearTable) {
    const ArtFile art = art_of(
        "bitmap 1 200x200 24 dial opaque needle=7 centre=100,100 table=0:20,100;10:100,20;100:180,100\n"
        "    scale major=0:10:10 radius=80\n"
        "    scale major=55:55:1 radius=80\n");
    const Picture pic = paint_first(art).picture;
    const Point centre{100.5, 100.5};
    // 0 at nine o'clock, 10 at twelve, 100 at three: 55 lies half-way through the second part.
    for (auto [value, degrees] : {std::pair{0.0, 270.0}, {10.0, 360.0}, {55.0, 45.0}}) {
        EXPECT_LT(angle_off(ink_angle(pic, centre, 72, 85, degrees, 10), degrees), 1.5) << "tick for " << value;
        EXPECT_TRUE(std::isnan(ink_angle(pic, centre, 72, 85, degrees + 20, 8))) << "nothing beside the tick for " << value;
    }
}


// A numeral wider than high keeps as clear of its tick as a narrow one: "1000" at three
// o'clock stands as far inside the ticks as "0" at twelve.
TEST(DialScales, WideNumeralsKeepClearOfTheirTicks) {
    const ArtFile art = art_of(
        "bitmap 1 200x200 24 dial opaque needle=7 centre=100,100 table=0:100,20;1000:180,100;2000:100,180\n"
        "    scale major=0:2000:1000 labels=0:0;1000:1000 radius=80\n");
    const BitmapSpec& spec = art.bitmaps.front();
    const Job job{spec, art, {}, {}};
    paint(job);
    ASSERT_EQ(job.numerals.size(), 2u);
    const Box& zero = job.numerals[0].box;
    const Box& thousand = job.numerals[1].box;
    const double ticks = 80 * 1.06 - 80 * 0.14;  // where the major ticks begin, from the centre
    const double zero_gap = ticks - (100.5 - zero.y), thousand_gap = ticks - (thousand.x + thousand.w - 100.5);
    EXPECT_GT(thousand_gap, 2.0);
    EXPECT_NEAR(thousand_gap, zero_gap, 1.5);
}

// No scale of any module's art prints a numeral over another, also where its table crowds
// them (the helicopter's turbine dial puts 500 and 600 12 degrees apart, 900 and 1000 10).
TEST(DialScales, NumeralsNeverOverprintEachOther) {
    for (const char* name : {"Zephel_Instr", "Ptv_Hx70.turb_temp", "Kx1Oil"}) {
        const Module m(name);
        for (const BitmapSpec& spec : m.art.bitmaps) {
            std::vector<Label> numerals;
            m.paint(spec, &numerals);
            for (std::size_t i = 0; i < numerals.size(); ++i)
                for (std::size_t j = i + 1; j < numerals.size(); ++j) {
                    const Box &a = numerals[i].box, &b = numerals[j].box;
                    const double apart = std::max({a.x - (b.x + b.w), b.x - (a.x + a.w), a.y - (b.y + b.h), b.y - (a.y + a.h)});
                    EXPECT_GE(apart, 2.0) << name << " bitmap " << spec.id << ": '" << numerals[i].text << "' and '"
                                          << numerals[j].text << "'";
                }
        }
    }
    // The crowded turbine dial keeps the ends of its scale.
    const Module ptv("Ptv_Hx70.turb_temp");
    std::vector<Label> numerals;
    ptv.paint(ptv.spec(4096), &numerals);
    std::set<std::string> texts;
    for (const Label& l : numerals) texts.insert(l.text);
    EXPECT_TRUE(texts.count("5") && texts.count("10") && texts.count("1"));
}

// A limit mark stands alone at its value: the scale's white tick is not painted over or
// under it.
TEST(DialScales, ALimitMarkReplacesTheTickAtItsValue) {
    const Module ptv("Ptv_Hx70.turb_temp");
    const Picture pic = ptv.paint(ptv.spec(4096));
    const NeedleGeometry needle = NeedleGeometry::of(ptv.records.uses(8192).at(0));
    const double at = needle.angle(900), r = needle.radius();
    int red = 0, whites = 0;
    for (double radius = r * 0.9; radius <= r * 1.05; radius += 0.5)
        for (double off = -1.5; off <= 1.5; off += 0.5) {
            const Point p = polar(needle.centre, radius, at + off);
            const Rgb px = pic.at(static_cast<int>(p.x), static_cast<int>(p.y));
            red += px.r > 180 && px.g < 90;
            whites += white(px);
        }
    EXPECT_GT(red, 20);
    EXPECT_EQ(whites, 0) << "white ink at the red 900 mark";
}

// ---- the module's artwork as users see it ------------------------------------------------------

// The propeller's vernier turns once per 10 %: at 90 + d % its needle points at the digit d.
TEST(VernierScale, EachDigitStandsWhereTheNeedlePointsAtItsPercent) {
    const Module& m = zephel();
    const Picture pic = m.paint(m.spec(3010));
    const auto verniers = m.records.uses(3020);
    ASSERT_EQ(verniers.size(), 1u);
    const NeedleGeometry vernier = NeedleGeometry::of(verniers[0]);
    for (int digit = 0; digit < 10; ++digit) {
        const double at = std::fmod(vernier.angle(0.90 + digit * 0.01), 360.0);
        EXPECT_LT(angle_off(ink_angle(pic, vernier.centre, vernier.radius() * 1.1, vernier.radius() * 1.5, at, 12), at), 4.0)
            << "digit " << digit << " should stand at " << at;
    }
    // Between the digits: 92.5 % points half-way from 2 to 3.
    EXPECT_NEAR(std::fmod(vernier.angle(0.925), 360.0), 90.0, 0.5);
}

// The glass's reflections stay outside the ring of ticks (crossing a tick, they make it a +).
TEST(Glass, KeepsItsReflectionsOffTheScale) {
    const Module& m = zephel();
    for (auto [gauge, glass] : {std::pair{"Torque", 2190u}, {"Turb_Temp", 2480u}, {"Propeller_RPM", 3040u},
                                {"Oil_Press", 4050u}, {"Oil_Temperature", 4190u}, {"Hydraulic_Pressure", 4340u}}) {
        const auto needles = m.elements(gauge, ELEMENT_TYPE_NEEDLE);
        ASSERT_FALSE(needles.empty()) << gauge;
        const ElementUse* main = &needles.front().second;
        for (const auto& [spec, use] : needles)
            if (NeedleGeometry::of(use).radius() > NeedleGeometry::of(*main).radius()) main = &use;
        const NeedleGeometry needle = NeedleGeometry::of(*main);
        // The outermost white of the dial's face: the ends of its ticks.
        const Picture dial = m.paint(m.background(gauge));
        double ticks = 0;
        for (int y = 0; y < dial.height; ++y)
            for (int x = 0; x < dial.width; ++x) {
                const double r = std::hypot(x + 0.5 - needle.centre.x, y + 0.5 - needle.centre.y);
                if (white(dial.at(x, y)) && r < needle.radius() * 1.2) ticks = std::max(ticks, r);
            }
        const Picture pic = m.paint(m.spec(glass));
        double inner = 1e9;
        for (int y = 0; y < pic.height; ++y)
            for (int x = 0; x < pic.width; ++x)
                if (!(pic.at(x, y) == KEY)) inner = std::min(inner, std::hypot(x + 0.5 - needle.centre.x, y + 0.5 - needle.centre.y));
        EXPECT_GT(inner, ticks + 1) << gauge << ": the glass reaches " << inner << " px from the centre, the ticks " << ticks;
    }
}

// Every legend of every gauge the default panel shows is at least 6 pixels high where it
// shows it.
TEST(Legends, EveryGaugeOfTheDefaultPanelIsReadable) {
    std::set<std::string> seen;
    for (const auto& window : default_panel().windows)
        for (const auto& g : window.gauges)
            if (seen.insert(g.module + "!" + g.gauge).second) {
                for (const Legend& legend : legends_of(module_named(g.module), g.gauge))
                    EXPECT_GE(legend.height, 6.0) << g.module << "!" << g.gauge << ": '" << legend.text << "'";
            }
}

// A placed gauge's last frame drawn at its own size, read back over its background's pixels
// (the background at `at` on the gauge).
Picture last_frame(host::Renderer& renderer, const host::GaugeInstance& gauge, const Picture& background, Point at) {
    const host::GaugeSize size = host::gauge_pixel_size(gauge);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.width, size.height);
    cairo_t* cr = cairo_create(surface);
    renderer.draw(cr, gauge, {0, 0, 1, 1});
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    Picture drawn = background;
    for (int y = 0; y < background.height; ++y)
        for (int x = 0; x < background.width; ++x) {
            const int u = x + static_cast<int>(at.x), v = y + static_cast<int>(at.y);
            if (u >= size.width || v >= size.height) continue;
            const unsigned char* row = cairo_image_surface_get_data(surface) + static_cast<std::ptrdiff_t>(v) * cairo_image_surface_get_stride(surface);
            const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[u];
            drawn.pixels[static_cast<std::size_t>(y) * background.width + x] = {std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)};
        }
    cairo_surface_destroy(surface);
    return drawn;
}

// Nothing drawn over a background, needle, knob or flag, covers one of its text legends on
// the default panel in its default flight state, the cruise: the legends stand clear of where
// the pointers rest.
TEST(Legends, NothingCoversOneInTheCruise) {
    host::Host host;
    const host::PlacedPanel panel = host::place_panel(host, default_panel(), GAUGES_DIR);
    host::settle_flight_state(host, host::read_flight_state(ASSETS_DIR "/panel/cruise.state"));
    host::Renderer renderer;
    std::set<std::string> seen;
    for (const host::PlacedWindow& window : panel.windows)
        for (const host::PlacedGauge& placed : window.gauges) {
            const host::PanelGauge& g = *placed.spec;
            if (!seen.insert(g.module + "!" + g.gauge).second) continue;
            const Module& m = module_named(g.module);
            const BitmapSpec& background = m.background(g.gauge);
            const Picture bare = m.paint(background);
            const Point at = Job{background, m.art, m.records, m.records.uses(background.id)}.origin();
            const Picture drawn = last_frame(renderer, *placed.instance, bare, at);
            const Mask over = difference(drawn, bare);
            for (std::size_t i = 0; i < background.layers.size(); ++i) {
                if (background.layers[i].kind != "text") continue;
                BitmapSpec without = background;
                without.layers.erase(without.layers.begin() + static_cast<std::ptrdiff_t>(i));
                const Mask legend = difference(bare, m.paint(without));
                int covered = 0;
                for (std::size_t k = 0; k < legend.on.size(); ++k) covered += legend.on[k] && over.on[k];
                EXPECT_EQ(covered, 0) << g.module << "!" << g.gauge << ": '" << background.layers[i].options.texts().front() << "'";
            }
        }
}

// The window buttons' legends share one size: a longer legend is a symbol instead.
TEST(Legends, WindowButtonsShareOneSize) {
    const Module& m = zephel();
    std::map<int, std::vector<std::string>> by_height;
    for (const BitmapSpec& spec : m.art.bitmaps)
        if (spec.kind == "winbutton" && !spec.options.text("text").empty()) {
            const auto heights = line_heights(difference(m.paint(spec), m.paint(m.without_words(spec, {"text="}))));
            ASSERT_EQ(heights.size(), 1u) << spec.options.text("text");
            by_height[heights[0]].push_back(spec.options.text("text"));
        }
    ASSERT_FALSE(by_height.empty());
    EXPECT_LE(by_height.rbegin()->first - by_height.begin()->first, 1)
        << "smallest: " << by_height.begin()->second.front() << ", largest: " << by_height.rbegin()->second.front();
}

// The six engine dials stand side by side at one size on the default panel: their names
// share one size there, and so do their units and circuit names.
TEST(Legends, EngineDialsAreOneSet) {
    const Module& m = zephel();
    struct Dial {
        const char* gauge;
        const char* name;
    };
    std::vector<double> names, others;
    for (const Dial& d : {Dial{"Torque", "TORQUE"}, {"Turb_Temp", "TURB TEMP"}, {"Propeller_RPM", "RPM %"},
                          {"Oil_Press", "OIL PRESS"}, {"Oil_Temperature", "OIL TEMP"}, {"Hydraulic_Pressure", "HYD"}}) {
        const double scale = placed_scale(m, d.gauge);
        for (const Layer& layer : m.background(d.gauge).layers)
            if (layer.kind == "text")
                (layer.options.texts().front() == d.name ? names : others).push_back(layer.options.number("size", 10) * scale);
    }
    ASSERT_EQ(names.size(), 6u);
    for (const auto* sizes : {&names, &others}) {
        const auto [low, high] = std::minmax_element(sizes->begin(), sizes->end());
        EXPECT_LT(*high / *low, 1.03) << "placed sizes from " << *low << " to " << *high;
    }
}

// A dial's unit says what one graduation is: the needle's table runs in lb/ft², and the
// factor from graduations to the table is the unit's size in lb/ft² (x100 when the numerals
// are hundreds).
TEST(Legends, PressureUnitsMatchTheirGraduations) {
    const Module& m = zephel();
    const std::map<std::string, double> lb_per_ft2{{"kg/cm²", 2048.16}, {"bar", 2088.54}};
    for (const char* gauge : {"Oil_Press", "Hydraulic_Pressure"}) {
        const BitmapSpec& dial = m.background(gauge);
        std::string unit;
        for (const Layer& layer : dial.layers)
            for (const auto& [name, size] : lb_per_ft2)
                if (layer.kind == "text" && layer.options.texts().front().find(name) == 0) unit = layer.options.texts().front();
        ASSERT_FALSE(unit.empty()) << gauge << " names no pressure unit";
        const double factor = dial.options.number("factor", 0);
        const double size = lb_per_ft2.at(unit.substr(0, unit.find(' ')));
        EXPECT_NEAR(factor / size, 1.0, 0.005) << gauge << " says " << unit;
        const double hundreds = unit.find("x100") != std::string::npos ? 100 : 1;
        for (const Layer& layer : dial.layers)
            if (layer.kind == "scale" && layer.options.has("numerals")) {
                EXPECT_EQ(layer.options.number("divide", 1), hundreds) << gauge << " says " << unit;
            }
    }
}

// The parts of a radio head keep clear of each other: switches, lamps and knobs (knobs on one
// centre are one part), the legends and the plate's screws; and no switch position's legend
// stands by a lamp, where it would read as the lamp's ("OFF" over a lit lamp).
TEST(RadioHeads, PartsKeepClearOfEachOther) {
    const Module& m = zephel();
    struct Part {
        std::string name;
        Mask mask;  // on the gauge
    };
    for (const char* gauge : {"Radio_COM1", "Radio_ADF", "Radio_IFF_XPDR", "INS_MSU_Toggle"}) {
        const BitmapSpec& background = m.background(gauge);
        const Picture whole = m.paint(background);
        std::vector<Part> parts;
        auto part_named = [&](const std::string& name) -> Mask& {
            for (Part& p : parts)
                if (p.name == name) return p.mask;
            parts.push_back({name, {whole.width, whole.height, std::vector<char>(whole.pixels.size())}});
            return parts.back().mask;
        };
        auto add = [&](const std::string& name, const Mask& mask, int dx, int dy) {
            Mask& into = part_named(name);
            for (int y = 0; y < mask.height; ++y)
                for (int x = 0; x < mask.width; ++x)
                    if (mask.at(x, y) && x + dx >= 0 && y + dy >= 0 && x + dx < into.width && y + dy < into.height)
                        into.on[(y + dy) * into.width + x + dx] = 1;
        };
        for (std::size_t i = 0; i < background.layers.size(); ++i) {
            const Layer& layer = background.layers[i];
            if (layer.kind != "text" && layer.kind != "lamp" && layer.kind != "knob") continue;
            BitmapSpec without = background;
            without.layers.erase(without.layers.begin() + static_cast<std::ptrdiff_t>(i));
            const std::string name = layer.kind == "text" ? layer.options.texts().front() : layer.kind;
            add(name + " #" + std::to_string(i), difference(whole, m.paint(without)), 0, 0);
        }
        if (background.options.flag("screws"))
            add("screws", difference(whole, m.paint(m.without_words(background, {"screws"}))), 0, 0);
        for (UINT32 kind : {ELEMENT_TYPE_ICON, ELEMENT_TYPE_NEEDLE})
            for (const auto& [spec, use] : m.elements(gauge, kind)) {
                if (spec->kind == "drum" || spec->kind == "digit") continue;  // in the display's window
                const bool needle = kind == ELEMENT_TYPE_NEEDLE;
                const std::string name = (needle ? "knobs" : spec->kind) + " at " + std::to_string(use.position.x) + "," +
                                         std::to_string(use.position.y);
                add(name, ink(m.paint(*spec)), use.position.x - (needle ? use.ofs.x : 0), use.position.y - (needle ? use.ofs.y : 0));
            }
        // Two pixels of panel between any two parts.
        auto near = [](const Mask& a, const Mask& b, int gap) {
            for (int y = 0; y < a.height; ++y)
                for (int x = 0; x < a.width; ++x) {
                    if (!a.at(x, y)) continue;
                    for (int v = -gap; v <= gap; ++v)
                        for (int u = -gap; u <= gap; ++u)
                            if (b.at(x + u, y + v)) return true;
                }
            return false;
        };
        for (std::size_t i = 0; i < parts.size(); ++i)
            for (std::size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(near(parts[i].mask, parts[j].mask, 2)) << gauge << ": " << parts[i].name << " and " << parts[j].name;
        for (const Part& lamp : parts)
            for (const Part& legend : parts)
                if (lamp.name.rfind("lamp", 0) == 0 && (legend.name.rfind("ON #", 0) == 0 || legend.name.rfind("OFF #", 0) == 0)) {
                    EXPECT_FALSE(near(lamp.mask, legend.mask, 12)) << gauge << ": " << legend.name << " by a lamp";
                }
    }
}

// The ADF's three concentric knobs each show their index on the ring the knob above leaves
// uncovered, in a colour of its own.
TEST(RadioHeads, ConcentricKnobsShowIndicesOfTheirOwn) {
    const Module& m = zephel();
    auto knobs = m.elements("Radio_ADF", ELEMENT_TYPE_NEEDLE);
    ASSERT_EQ(knobs.size(), 3u);
    // Outer to inner: each picture spans its knob, its pivot in the middle.
    std::sort(knobs.begin(), knobs.end(), [](const auto& a, const auto& b) { return a.second.ofs.x > b.second.ofs.x; });
    // The knobs one over the other, their indices all at three o'clock.
    Picture stack = m.paint(*knobs[0].first);
    std::vector<double> radii;
    for (const auto& [spec, use] : knobs) {
        const Picture pic = m.paint(*spec);
        const int dx = knobs[0].second.ofs.x - use.ofs.x, dy = knobs[0].second.ofs.y - use.ofs.y;
        for (int y = 0; y < pic.height; ++y)
            for (int x = 0; x < pic.width; ++x)
                if (!(pic.at(x, y) == KEY)) stack.pixels[static_cast<std::size_t>(y + dy) * stack.width + x + dx] = pic.at(x, y);
        radii.push_back(use.ofs.x);
    }
    radii.push_back(0);
    const Point centre{knobs[0].second.ofs.x + 0.5, knobs[0].second.ofs.y + 0.5};
    std::vector<Rgb> indices;
    for (std::size_t k = 0; k < 3; ++k) {
        // The brightest pixel on the index's row within the ring this knob shows.
        Rgb best{};
        for (int x = static_cast<int>(centre.x + radii[k + 1] + 1); x < centre.x + radii[k] - 1; ++x) {
            const Rgb p = stack.at(x, static_cast<int>(centre.y));
            if (p.r + p.g + p.b > best.r + best.g + best.b) best = p;
        }
        EXPECT_GT(best.r + best.g + best.b, 400) << "knob " << k << " shows no index";
        indices.push_back(best);
    }
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = i + 1; j < 3; ++j)
            EXPECT_GT(std::abs(indices[i].r - indices[j].r) + std::abs(indices[i].g - indices[j].g) +
                          std::abs(indices[i].b - indices[j].b),
                      120)
                << "knobs " << i << " and " << j << " have indices of one colour";
}

// ---- digit strips ----------------------------------------------------------------------------

TEST(DigitStrips, AShortStripCarriesItsWindowAsAStripResource) {
    const ArtFile art = art_of("bitmap 4240 29x216 24 drum digits=0123\n");
    const Painted painted = paint_first(art);
    ASSERT_TRUE(painted.strip_window);
    EXPECT_EQ(*painted.strip_window, 54);

    const std::vector<Resource> resources = {{"BITMAP", 4240, encode_dib(painted.picture, 24), {}},
                                             {"STRIP", 4240, strip_resource(*painted.strip_window), {}}};
    const auto blob = resource_table_blob(resources);
    const auto strip = resource_table::find(blob.data(), 4240, "STRIP");
    ASSERT_TRUE(strip);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(strip.data), strip.size), "window=54");
    const auto bitmap = resource_table::find(blob.data(), 4240, "BITMAP");
    ASSERT_TRUE(bitmap);
    const auto decoded = host::decode_dib(bitmap.data, bitmap.size);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->height, 216);

    EXPECT_FALSE(paint_first(art_of("bitmap 1 13x363 24 drum\n")).strip_window) << "eleven cells need no resource";
}

// A range written from high to low reads from the bottom: the strip's cells come reversed.
TEST(DigitStrips, FollowTheirRangesDirection) {
    const ArtFile art = art_of("bitmap 340 20x220 24 drum\n");
    Records reversed;
    ElementUse drum;
    drum.kind = ELEMENT_TYPE_MOVING_IMAGE;
    drum.min_y = 100, drum.max_y = 0;
    reversed.add(340, drum);
    const Picture up = paint_first(art).picture, down = paint_first(art, reversed).picture;
    const int cell = 20;
    for (int i = 0; i < 11; ++i)
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < 20; ++x)
                ASSERT_EQ(up.at(x, i * cell + y), down.at(x, (10 - i) * cell + y)) << "cell " << i;
}

// A counter's drum counts its range in its own places (its x minimum): the tenths drum's 0 to 1
// and the hundreds drum's 0 to 1000 roll ten digits, while a plain 0 to 3 rolls four.
TEST(DigitStrips, CountTheirRangeInTheirPlaces) {
    struct Case {
        double place, top;
        bool own_window;
    };
    for (const Case c : {Case{0.1, 1, false}, Case{100, 1000, false}, Case{0.01, 0.03, true}, Case{0, 3, true}}) {
        Records records;
        ElementUse drum;
        drum.kind = ELEMENT_TYPE_MOVING_IMAGE;
        drum.min_x = c.place, drum.max_x = c.place / 10;
        drum.min_y = 0, drum.max_y = c.top;
        records.add(1460, drum);
        const Painted painted = paint_first(art_of("bitmap 1460 13x264 24 drum\n"), records);
        EXPECT_EQ(painted.strip_window.has_value(), c.own_window) << "place " << c.place << ", range 0 to " << c.top;
    }
}

// ---- flags -----------------------------------------------------------------------------------

// A word too wide for its flag is made smaller: neither it nor its red backing spills beside
// the flag (the turn coordinator's OFF flag peeped out from under the picture covering it).
TEST(Flags, KeepTheirWordInsideTheirBox) {
    const Picture pic =
        paint_first(art_of("bitmap 1 100x100 24 blank\n    flag at=20,20 size=45x45 striped \"OFF\"\n")).picture;
    int red_inside = 0;
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) {
            const Rgb p = pic.at(x, y);
            if (p.r < 150 || p.g > 100) continue;
            const bool inside = x >= 20 && x < 65 && y >= 20 && y < 65;
            EXPECT_TRUE(inside) << "red at " << x << "," << y;
            red_inside += inside;
            if (!inside) return;
        }
    EXPECT_GT(red_inside, 500);
}

// A flag much taller than wide (the glideslope flag beside its scale) stands its word's
// letters one under another, each nearly as wide as the flag allows.
TEST(Flags, StandATallFlagsLettersOneUnderAnother) {
    const Picture with = paint_first(art_of("bitmap 1 16x40 24 flag text=GS\n")).picture;
    const Picture without = paint_first(art_of("bitmap 1 16x40 24 flag\n")).picture;
    const auto heights = line_heights(difference(with, without));
    ASSERT_EQ(heights.size(), 2u);
    for (int h : heights) EXPECT_GE(h, 9);
}

// ---- lamps -----------------------------------------------------------------------------------

// A round lens's legend fills the circle rather than the square inside it, and stays inside
// the lens.
TEST(Lamps, ARoundLensHoldsItsLegendAsLargeAsItsCircleAllows) {
    const Picture with = paint_first(art_of("bitmap 1 28x28 24 lamp text=DH\n")).picture;
    const Picture without = paint_first(art_of("bitmap 1 28x28 24 lamp\n")).picture;
    const Mask legend = difference(with, without);
    const auto heights = line_heights(legend);
    ASSERT_EQ(heights.size(), 1u);
    EXPECT_GE(heights[0], 10);
    const double lens = 14 - 0.5 - std::max(1.0, 13.5 * 0.16);  // inside the lamp's bezel
    for (int y = 0; y < legend.height; ++y)
        for (int x = 0; x < legend.width; ++x)
            if (legend.at(x, y)) {
                EXPECT_LT(std::hypot(x + 0.5 - 14, y + 0.5 - 14), lens) << "legend at " << x << "," << y;
            }
}

// ---- needles ---------------------------------------------------------------------------------

ElementUse needle_use(PIXPOINT pivot, double radius) {
    ElementUse use;
    use.kind = ELEMENT_TYPE_NEEDLE;
    use.order = 1;
    use.image_flags = 0x4083;
    use.position = {100, 100};
    use.ofs = pivot;
    use.table = {{{100, static_cast<SINT32>(100 - radius)}, 0, 0}, {{static_cast<SINT32>(100 + radius), 100}, 1, 90}};
    return use;
}

TEST(Needles, PointToThreeOClockFromTheirPivot) {
    Records records;
    records.add(9, needle_use({12, 5}, 60));
    const Picture pic = paint_first(art_of("bitmap 9 73x11 24 needle\n"), records).picture;
    // Ink on the pivot's row out to the tip, nothing above or below it near the tip.
    for (int x : {20, 40, 70}) EXPECT_TRUE(white(pic.at(x, 5))) << "shaft at x " << x;
    for (int y : {0, 10}) EXPECT_EQ(pic.at(70, y), KEY);
}

TEST(Needles, MustReachTheirDialsMarks) {
    Records records;
    records.add(9, needle_use({12, 5}, 60));
    try {
        paint_first(art_of("bitmap 9 40x11 24 needle\n"), records);
        FAIL() << "a needle half as long as its dial's radius was painted";
    } catch (const ArtError& e) {
        EXPECT_NE(std::string(e.what()).find("make it about 73 wide"), std::string::npos) << e.what();
    }
}

// ---- diagnostics -----------------------------------------------------------------------------

struct BadArt {
    const char* text;
    const char* says;
};

class Diagnostics : public ::testing::TestWithParam<BadArt> {};

TEST_P(Diagnostics, NameTheLineAndTheFault) {
    std::string message;
    try {
        const ArtFile art = art_of(GetParam().text);
        for (const BitmapSpec& spec : art.bitmaps) paint(Job{spec, art, {}, {}});
    } catch (const ArtError& e) {
        message = e.what();
    }
    EXPECT_NE(message.find(GetParam().says), std::string::npos) << "got: " << message;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, Diagnostics,
    ::testing::Values(BadArt{"bitmap 1 10x10 16 panel\n", "test.art:1: the colour depth must be 8 or 24"},
                      BadArt{"# a comment\nbitmap 1 10x10 24 panel colr=red\n", "test.art:2: bitmap 1: not understood here: colr=red"},
                      BadArt{"bitmap 1 10x10 24 dial\nbitmap 1 10x10 24 panel\n", "test.art:2: bitmap 1 is listed twice"},
                      BadArt{"bitmap 1 10x10 24 gizmo\n", "unknown kind 'gizmo'"},
                      BadArt{"    text \"A\" at=1,1\n", "test.art:1: a layer line before any bitmap"},
                      BadArt{"bitmap 1 100x100 24 dial\n    scale needle=5 major=0:10:1\n",
                             "test.art:2: scale: needle 5 is not in the records"},
                      BadArt{"bitmap 1 22x200 24 drum\n", "200 px do not divide into 11 cells"},
                      BadArt{"bitmap 1 10x10 24 panel colour=#12345\n", "unknown colour '#12345'"},
                      BadArt{"bitmap 1 19x19 24 winbutton text=ELEC\n", "'ELEC' is too wide for the buttons' type size"}));

}  // namespace
