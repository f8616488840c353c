// Pad snapshots into presses and releases: edges, the stick's hysteresis, the D-pad and the
// stick holding one direction together, unplugging.
#include "engine/Gamepad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sd {
namespace {

// Writes events in the order they came as one line, such as "+down +left" for two presses or
// "-south" for a release. Unplugging names no button, and no events give an empty string, so a
// table row can state its whole expectation as text.
std::string said(const std::vector<PadEvent>& events) {
    std::string out;
    for (const PadEvent& e : events) {
        if (!out.empty()) out += ' ';
        if (e.kind == PadEvent::Kind::Unplugged) {
            out += "unplugged";
            continue;
        }
        out += (e.kind == PadEvent::Kind::Press ? "+" : "-") + std::string(padButtonName(e.button));
    }
    return out;
}

TEST(GamepadTest, SnapshotsBecomeEdges) {
    struct Step {
        const char* what;
        bool connected;
        bool south, dpadLeft;
        float stickX, stickY;
        const char* events;
    };
    const Step steps[] = {
        {"nothing plugged", false, false, false, 0.0f, 0.0f, ""},
        {"plugged, at rest", true, false, false, 0.0f, 0.0f, ""},
        {"south down", true, true, false, 0.1f, 0.0f, "+south"},
        {"south held", true, true, false, 0.0f, 0.0f, ""},
        {"south up, the stick short of pressing", true, false, false, 0.45f, 0.0f, "-south"},
        {"the stick presses right", true, false, false, 0.6f, 0.0f, "+right"},
        {"it eases back but holds", true, false, false, 0.35f, 0.0f, ""},
        {"it lets go", true, false, false, 0.25f, 0.0f, "-right"},
        {"down and left together", true, false, true, -0.9f, 0.7f, "+down +left"},
        {"the stick lets go of left, the D-pad still holds it", true, false, true, 0.0f, 0.7f, ""},
        {"both let go", true, false, false, 0.0f, -0.8f, "-down -left +up"},
        {"unplugged while up is held", false, false, false, 0.0f, 0.0f, "unplugged"},
        {"still gone", false, false, false, 0.0f, 0.0f, ""},
        {"back, south already down", true, true, false, 0.0f, 0.0f, "+south"},
    };
    // One reader goes through all the rows, so each row relies on what the rows before it left
    // held, and they cannot be reordered alone. The stick does not press at 0.45 but does at 0.6,
    // still holds at 0.35 and lets go by 0.25; positive y is down. Unplugging gives one event in
    // place of a release for up, and south counts as newly pressed on return.
    PadReader reader;
    for (const Step& s : steps) {
        PadSnapshot snap;
        snap.connected = s.connected;
        snap[PadButton::South] = s.south;
        snap[PadButton::Left] = s.dpadLeft;
        snap.stickX = s.stickX;
        snap.stickY = s.stickY;
        EXPECT_EQ(said(reader.read(snap)), s.events) << s.what;
    }
}

}  // namespace
}  // namespace sd
