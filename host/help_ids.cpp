/*
 * Looks up a short host-worded description for a numeric help id. The texts sit in a constant
 * table kept in ascending id order, and a compile-time check rejects any edit that breaks that
 * order. help_text then binary-searches the table and returns the matching text, or null when the
 * id is absent.
 */
#include "host/help_ids.h"

#include <algorithm>
#include <iterator>

namespace host {

namespace {

// One table row: an id and the static text shown for it.
struct HelpText {
    UINT32 id;
    const char* text;
};

// In ascending order of id.
constexpr HelpText HELP_TEXTS[] = {
    {0x3094, "Heading bug and course selector"},
    {0x3099, "Vertical speed, feet per minute"},
    {0x30B0, "Propeller speed, percent"},
    {0x3118, "Fuel quantity, left tanks"},
    {0x3119, "Fuel quantity, right tanks"},
    {0x3180, "Transponder code"},
    {0xA023, "Oil pressure and temperature"},
    {0xA51C, "Accelerometer"},
    {0xA527, "Reset the g memories"},
    {0xA608, "Turbine gas temperature"},
    {0xA700, "NAV 1 radio"},
    {0xA701, "COM 1 radio"},
    {0xA702, "NAV 2 radio"},
    {0xA704, "Distance to the station"},
    {0xA709, "ADF radio"},
    {0xA70A, "Transponder"},
    {0xA711, "COM 1 frequency"},
    {0xA714, "NAV 1 tuning knobs"},
    {0xA715, "NAV 1 frequency"},
    {0xA716, "NAV 2 tuning knobs"},
    {0xA717, "NAV 2 frequency"},
    {0xAA14, "Radio altimeter and decision height"},
    {0xAA55, "ADF tuning knobs"},
    {0xAA56, "ADF frequency"},
    {0xAA57, "ADF station audio"},
    {0xAA62, "Transponder code"},
    {0xAB02, "Airspeed indicator"},
    {0xAB07, "Altimeter"},
    {0xAB0D, "Attitude indicator"},
    {0xAB0F, "Avionics master switch"},
    {0xAB16, "Clock and chronograph"},
    {0xAB23, "Turbine temperature"},
    {0xAB24, "Flaps position"},
    {0xAB28, "Fuel flow"},
    {0xAB30, "Landing gear lever"},
    {0xAB31, "Landing gear position lights"},
    {0xAB33, "Heading selector"},
    {0xAB36, "Horizontal situation indicator"},
    {0xAB39, "Outside air temperature"},
    {0xAB3A, "Altimeter pressure setting"},
    {0xAB3D, "Beacon light switch"},
    {0xAB3E, "Landing light switch"},
    {0xAB3F, "Navigation light switch"},
    {0xAB40, "Panel light switch"},
    {0xAB4D, "NAV / GPS selector"},
    {0xAB4E, "Oil pressure"},
    {0xAB4F, "Oil temperature"},
    {0xAB51, "Parking brake"},
    {0xAB5B, "Homing indicator"},
    {0xAB61, "Inclinometer"},
    {0xAB70, "Torque"},
    {0xAB71, "Turn rate"},
    {0xAB77, "Magnetic compass"},
    {0xAB86, "Show or hide the radio stack"},
    {0xAB87, "Show or hide the GPS"},
    {0xAB88, "Show or hide the throttle quadrant"},
    {0xAB89, "Show or hide the standby compass"},
    {0xAB8A, "Show or hide the fuel panel"},
    {0xAB8B, "Show or hide the collective"},
    {0xAB8F, "Show or hide the map"},
    {0xAB93, "Show or hide the kneeboard"},
    {0xAB94, "Show or hide the ATC window"},
};

// Fails the build if a row is added out of order, since the binary search below would otherwise
// miss ids silently. Strict less-than lets equal ids pass, and lower_bound would then always find
// the first of them.
static_assert(std::is_sorted(std::begin(HELP_TEXTS), std::end(HELP_TEXTS),
                             [](const HelpText& a, const HelpText& b) { return a.id < b.id; }));

}  // namespace

const char* help_text(UINT32 id) {
    // Finds the first row whose id is not below the wanted one; for 0xAB10 that is the 0xAB16 row.
    const auto it = std::lower_bound(std::begin(HELP_TEXTS), std::end(HELP_TEXTS), id,
                                     [](const HelpText& entry, UINT32 wanted) { return entry.id < wanted; });
    // The id must also match exactly, so 0xAB10 yields null. An id above 0xAB94 reaches the end
    // and also yields null.
    return it != std::end(HELP_TEXTS) && it->id == id ? it->text : nullptr;
}

}  // namespace host
