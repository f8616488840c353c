// The power meter's art and the layout it is drawn from. The marker moves in the bar's
// local units, which are reference units measured from the bar's centre, so the scale is
// laid out in those units too: each strength band spans a fifth of the half sweep, the
// strip ends where the sweep turns, and the exact middle, the one point worth 5, is a
// cell of no width on the centre line. The art draws these cells and nothing else, so a
// test of the cells is a test of what the player sees.
#pragma once

#include <array>

#include "rules/fighters/MeterScale.h"
#include "engine/Widget.h"

namespace sd::render {

class Painter;

struct MeterCell {
    Rect rect;      // reference units
    int strength;   // the strength index a slap gets with the marker in this cell
};

// Ten bands from the left end to the right (0 1 2 3 4 4 3 2 1 0), then the centre line (5).
constexpr int kMeterCellCount = 2 * kMeterStrengthSteps + 1;
using MeterCells = std::array<MeterCell, kMeterCellCount>;

// The cells of the bar whose widget has the rect `bar`.
MeterCells meterCells(Rect bar);
// The strip the bands fill: from the first cell's left edge to the last band's right edge.
Rect meterStrip(Rect bar);
// The strength of the drawn cell under x (the narrowest that holds it, so the centre line
// wins at the exact middle); -1 off the strip.
int meterStrengthAt(const MeterCells& cells, float x);
// Where a band's number is drawn: the lower half of its cell.
Rect meterNumberBox(const MeterCell& cell);
// Where the marker's finger points, for a marker image with the rect `marker`.
Vec2 meterFingerTip(Rect marker);

// The index in meterCells of the cell a reading lights: the one of the slap's strength on the marker's side of the
// middle (x in bar units from the middle), the centre line for 5; -1 for a strength the
// meter has no cell for. Chosen by the strength the slap got, not by the drawn edges, so at
// a band limit it is the cell of the number the rules computed.
int meterReadingCell(float x, int strength);
// Where a reading's number stands out: a disc above the lit cell, clear of the marker.
Vec2 meterReadingBadge(const MeterCell& cell, Rect marker, float* radius = nullptr);

// With `patterned`, each band also carries a mark of its strength, so it reads without its
// colour (the high-contrast meter).
void drawMeterBar(Painter& p, Rect bar, bool patterned = false);
void drawMeterHand(Painter& p, Rect marker);
// The bar as it was at a read, `age` seconds ago: every cell dimmed but the lit one, its
// number in a disc above it, the marker (`marker`, its rect wherever it is now) back where
// it was read.
// It fades out over the end of kMeterReadingSeconds, or with `still` shows until then.
void drawMeterReading(Painter& p, Rect bar, Rect marker, float x, int strength, float age, bool patterned,
                      bool still);

}  // namespace sd::render
