// What the radio heads (COM, NAV, ADF, transponder) do alike: digits lit only while the head
// is powered, two-position switches that click, the audio state pushed to the simulator on
// every refresh, and the service work of the head's click sound and decoding.
#pragma once

#include "common/gauge_host.h"
#include "zephel_instr/sound/sound.h"

namespace zephel::radio_parts {

// A display element is always drawn, lit only while its head is powered.
inline FLOAT64 lit_while_powered(ELEMENT_HEADER* element, SINT32 power_on, FLOAT64 value) {
    if (power_on)
        element->image_flags |= IMAGE_USE_LUMINOUS;
    else
        element->image_flags &= ~IMAGE_USE_LUMINOUS;
    element->image_flags &= ~IMAGE_NO_STATIC_BLENDING;
    return value;
}

// The overlay shown only while the head is powered.
inline FLOAT64 shown_while_powered(SINT32 power_on) { return power_on ? 0.0 : -1.0; }

// A digit's knob half or display box: its event while the head is powered, with no limit of
// the head's own (the simulator keeps the digit in range).
template <auto& head_state, UINT32 event>
BOOL32 GAUGE_API step_while_powered(PIXPOINT*, UINT32) {
    if (head_state.power_on) panel::trigger_key_event(event, 0);
    return 0;
}

// A two-position switch with one box per position: moving it clicks; clicking the position
// it is already in does nothing. Returns whether it moved.
inline bool move_switch(SINT32& position, SINT32 to, sound::GaugeSound& sound) {
    if (position == to) return false;
    position = to;
    sound::click(sound);
    return true;
}

// The service work every head shares: its click sound made at set-up and released at the
// kill, and its frequency or code decoded before every refresh.
inline void serve_head(const GAUGEHDR* gauge, SINT32 service_id, PTRWORD extra_data, sound::GaugeSound& sound,
                       void (*decode)()) {
    sound::serve(sound, gauge, service_id, extra_data);
    if (service_id == PANEL_SERVICE_PRE_UPDATE) decode();
}

// A head's audio events. The switch icons push the audio state on every refresh, so the
// simulator follows the switches whatever else changed it.
struct AudioEvents {
    UINT32 enable;
    UINT32 disable;
};

// A power or audio switch icon: its picture from its own position, pushing the audio state
// as it goes. Off silences the station; on sounds it only while the other switch is on too.
inline FLOAT64 switch_pushing_audio(SINT32 position, SINT32 other_switch, AudioEvents audio) {
    if (!position) {
        panel::trigger_key_event(audio.disable, 0);
        return 0;
    }
    if (other_switch) panel::trigger_key_event(audio.enable, 0);
    return 1;
}

}  // namespace zephel::radio_parts
