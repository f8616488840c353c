/*
 * Turns an arena number into a Template that builds the whole arena when it is run. One row of the
 * style table gives the colours and light, the room and table have the same geometry in each
 * arena, and a switch on the number adds that arena's own props. Everything hangs under one root
 * object, which also carries the lighting. The style rows and the switch cases must stay in the
 * same order, since the number is what links them.
 */
#include "scenes/Arenas.h"

#include <string>

#include "scenes/MatchLayout.h"
#include "scenes/StageParts.h"

namespace sd::content {

namespace {

// Surface colours stay packed numbers because prop takes them that way; the light's colours are
// converted through hex() in the table below.
struct ArenaStyle {
    const char* name;
    unsigned floor, floorStripe, wall, wallTrim, tableTop, tableEdge, tableLegs;
    Lighting light;
};

Color hex(unsigned rgb) { return Color::rgb(rgb); }

// A row's position is its arena number. arenaTemplate's switch uses the same index, so moving a
// row without its case would put one arena's props in another's room.
const ArenaStyle kStyles[kArenaCount] = {
    {.name = "gym",
     .floor = 0xc08a50, .floorStripe = 0xa8743e, .wall = 0x2f5aa8, .wallTrim = 0xffc830,
     .tableTop = 0x2e9e4a, .tableEdge = 0xf4f4f4, .tableLegs = 0x3a3a3a,
     .light = {.sky = hex(0xc8d8ff), .ground = hex(0x6a4a30), .sun = hex(0xfff0d8),
               .sunDirection = {-0.3f, -1.0f, -0.4f}, .fog = hex(0x1a2440), .fogDensity = 0.05f,
               .clear = hex(0x141c30), .vignette = 0.35f}},
    {.name = "beach",
     .floor = 0xf0d890, .floorStripe = 0xe4c878, .wall = 0x6ac8ff, .wallTrim = 0xffffff,
     .tableTop = 0x2f8cff, .tableEdge = 0xffffff, .tableLegs = 0xe8e0d0,
     .light = {.sky = hex(0xa8e0ff), .ground = hex(0xe8d0a0), .sun = hex(0xfff8e0),
               .sunDirection = {0.4f, -1.0f, -0.3f}, .fog = hex(0x9ad8ff), .fogDensity = 0.02f,
               .clear = hex(0x8ad0ff), .vignette = 0.2f}},
    {.name = "club",
     .floor = 0x202030, .floorStripe = 0x2c2c44, .wall = 0x301040, .wallTrim = 0xff3aa8,
     .tableTop = 0x101018, .tableEdge = 0x3af0ff, .tableLegs = 0x505060,
     .light = {.sky = hex(0x8050c0), .ground = hex(0x202030), .sun = hex(0xd0a0ff),
               .sunDirection = {0.0f, -1.0f, -0.2f}, .fog = hex(0x200a30), .fogDensity = 0.08f,
               .clear = hex(0x0a0412), .vignette = 0.5f}},
    {.name = "saloon",
     .floor = 0x8a5a30, .floorStripe = 0x7a4a24, .wall = 0xa06a3a, .wallTrim = 0x5a3418,
     .tableTop = 0x6a3a1a, .tableEdge = 0xd8a040, .tableLegs = 0x3a2010,
     .light = {.sky = hex(0xffd8a0), .ground = hex(0x5a3a20), .sun = hex(0xffc880),
               .sunDirection = {-0.5f, -1.0f, 0.2f}, .fog = hex(0x3a2410), .fogDensity = 0.06f,
               .clear = hex(0x24160a), .vignette = 0.45f}},
    {.name = "snow",
     .floor = 0xdff4ff, .floorStripe = 0xc8e4f8, .wall = 0x9ab8e0, .wallTrim = 0xffffff,
     .tableTop = 0xe8413c, .tableEdge = 0xffffff, .tableLegs = 0x8a96a8,
     .light = {.sky = hex(0xe0f0ff), .ground = hex(0xb8c8e0), .sun = hex(0xf0f8ff),
               .sunDirection = {0.3f, -1.0f, 0.4f}, .fog = hex(0xc8dcf0), .fogDensity = 0.04f,
               .clear = hex(0xb0c8e8), .vignette = 0.25f}},
};

void buildTable(World& w, SceneObject& parent, const ArenaStyle& s) {
    // The parts below are placed in the table's own space, so the centre and scale set here move
    // and size all of them together.
    SceneObject& table = w.create("table", &parent);
    table.localPosition = kTableCentre;
    table.localScale = matchScale();
    // A box is placed by its centre: 0.245 with a thickness of 0.03 spans 0.23 to 0.26, which puts
    // the upper face exactly at kTableTop before scaling.
    prop(w, &table, "tableTop", ShapeKind::Box, {0.0f, kTableTop - 0.015f, 0.0f}, {0.58f, 0.03f, 0.24f}, s.tableTop);
    // The line spans 0.2595 to 0.2615, so it stands 0.0015 above the top and the two faces don't
    // flicker against each other.
    prop(w, &table, "tableLine", ShapeKind::Box, {0.0f, kTableTop + 0.0005f, 0.0f}, {0.58f, 0.002f, 0.008f},
         s.tableEdge);
    // The strips cover 0.118 to 0.124 on either side in z, closing over the top's edge at 0.12,
    // and are 0.002 taller than the top, so no faces coincide.
    for (int side = -1; side <= 1; side += 2)
        prop(w, &table, side < 0 ? "tableEdgeL" : "tableEdgeR", ShapeKind::Box,
             {0.0f, kTableTop - 0.015f, 0.121f * static_cast<float>(side)}, {0.58f, 0.032f, 0.006f}, s.tableEdge);
    int leg = 0;
    // Legs are 0.23 long and centred at 0.115, so they run from y = 0 to the underside of the top.
    // Both legs at x = -0.26 are numbered before those at 0.26.
    for (float x : {-0.26f, 0.26f})
        for (float z : {-0.1f, 0.1f})
            prop(w, &table, "tableLeg" + std::to_string(leg++), ShapeKind::Cylinder, {x, (kTableTop - 0.03f) * 0.5f, z},
                 {0.025f, kTableTop - 0.03f, 0.025f}, s.tableLegs);
}

void buildRoom(World& w, SceneObject& root, const ArenaStyle& s) {
    // The floor lies under everything else in the room, so a shadow cast by it would have nothing
    // to fall on.
    prop(w, &root, "floor", ShapeKind::Plane, {0.0f, 0.0f, 0.0f}, {7.0f, 1.0f, 7.0f}, s.floor).shape()->castsShadow =
        false;
    // A ring mat under the table in the stripe colour.
    prop(w, &root, "mat", ShapeKind::Disc, kTableCentre + Vec3{0.0f, 0.002f, 0.0f}, {1.5f, 0.004f, 1.5f}, s.floorStripe);
    prop(w, &root, "backWall", ShapeKind::Box, {0.0f, 1.0f, -2.4f}, {7.0f, 2.0f, 0.1f}, s.wall);
    // The wall's inner face is at z = -2.35 and the trim spans -2.35 to -2.31, so it sits flush on
    // the wall.
    prop(w, &root, "backTrim", ShapeKind::Box, {0.0f, 1.6f, -2.33f}, {7.0f, 0.08f, 0.04f}, s.wallTrim, 0.3f);
    // The side walls are 5 long and reach z = -2.5 and 2.5, past the outer faces of the front and
    // back walls at 2.45, which closes the corners.
    prop(w, &root, "leftWall", ShapeKind::Box, {-2.4f, 1.0f, 0.0f}, {0.1f, 2.0f, 5.0f}, s.wall);
    prop(w, &root, "rightWall", ShapeKind::Box, {2.4f, 1.0f, 0.0f}, {0.1f, 2.0f, 5.0f}, s.wall);
    prop(w, &root, "frontWall", ShapeKind::Box, {0.0f, 1.0f, 2.4f}, {7.0f, 2.0f, 0.1f}, s.wall);
}

// Props stand clear of the crowd's rows: on the back wall, behind the stands, or at the
// table's +x end, where the toss camera sees them behind the referee.
void gymProps(World& w, SceneObject& r) {
    prop(w, &r, "punchBag", ShapeKind::Capsule, {1.6f, 0.55f, -0.3f}, {0.28f, 0.6f, 0.28f}, 0xd83a2e);
    // The chain spans y 0.85 to 1.35, starting at the top of the bag (0.55 plus half of 0.6). Move
    // both together.
    prop(w, &r, "bagChain", ShapeKind::Cylinder, {1.6f, 1.1f, -0.3f}, {0.02f, 0.5f, 0.02f}, 0x808080);
    prop(w, &r, "banner", ShapeKind::Box, {0.0f, 1.25f, -2.33f}, {1.8f, 0.4f, 0.02f}, 0xd83a2e, 0.2f);
    for (int i = 0; i < 3; ++i)
        prop(w, &r, "lamp" + std::to_string(i), ShapeKind::Cone, {-1.0f + 1.0f * static_cast<float>(i), 1.9f, -0.5f},
             {0.3f, 0.2f, 0.3f}, 0xfff0c0, 1.0f);
}

void beachProps(World& w, SceneObject& r) {
    for (int i = 0; i < 2; ++i) {
        // The palms are deliberately uneven about the centre, one at -1.7 and one at 1.9.
        float x = i == 0 ? -1.7f : 1.9f;
        prop(w, &r, "palmTrunk" + std::to_string(i), ShapeKind::Cylinder, {x, 0.6f, -2.05f}, {0.08f, 1.2f, 0.08f},
             0x8a5a30);
        prop(w, &r, "palmLeaves" + std::to_string(i), ShapeKind::Cone, {x, 1.25f, -2.05f}, {0.9f, 0.3f, 0.9f},
             0x2eae4a);
    }
    // Squashed to 0.05 deep, the sphere reads as a disc just in front of the back wall's face at
    // -2.35.
    prop(w, &r, "sun", ShapeKind::Sphere, {1.2f, 1.6f, -2.3f}, {0.5f, 0.5f, 0.05f}, 0xffe060, 1.0f);
    prop(w, &r, "umbrella", ShapeKind::Cone, {1.5f, 0.7f, 0.6f}, {0.7f, 0.2f, 0.7f}, 0xff4f9a);
    // The pole runs from the floor to 0.66 and ends inside the cone, whose base is at 0.6, so no
    // gap shows.
    prop(w, &r, "umbrellaPole", ShapeKind::Cylinder, {1.5f, 0.33f, 0.6f}, {0.02f, 0.66f, 0.02f}, 0xffffff);
    prop(w, &r, "ball", ShapeKind::Sphere, {1.3f, 0.08f, -0.3f}, {0.16f, 0.16f, 0.16f}, 0xffd23a);
}

void clubProps(World& w, SceneObject& r) {
    // One colour per tube: the loop below indexes this array, so its bound and the array's length
    // must change together.
    const unsigned neon[4] = {0xff3aa8, 0x3af0ff, 0xffe23a, 0x8a4fff};
    for (int i = 0; i < 4; ++i)
        prop(w, &r, "neon" + std::to_string(i), ShapeKind::Box, {-1.8f + 1.2f * static_cast<float>(i), 1.3f, -2.32f},
             {0.8f, 0.05f, 0.02f}, neon[i], 1.0f);
    prop(w, &r, "discoBall", ShapeKind::Sphere, {0.0f, 1.7f, -0.6f}, {0.22f, 0.22f, 0.22f}, 0xd8d8f0, 0.6f);
    // Both speakers stand at the same x, so L and R are told apart by z.
    prop(w, &r, "speakerL", ShapeKind::Box, {1.8f, 0.4f, -0.5f}, {0.4f, 0.8f, 0.35f}, 0x181820);
    prop(w, &r, "speakerR", ShapeKind::Box, {1.8f, 0.4f, 0.8f}, {0.4f, 0.8f, 0.35f}, 0x181820);
}

void saloonProps(World& w, SceneObject& r) {
    // Barrels 0.3 wide at z = -0.8, -0.45 and -0.1 leave gaps of 0.05.
    for (int i = 0; i < 3; ++i)
        prop(w, &r, "barrel" + std::to_string(i), ShapeKind::Cylinder,
             {1.4f, 0.22f, -0.8f + 0.35f * static_cast<float>(i)}, {0.3f, 0.44f, 0.3f}, 0x7a4a24);
    prop(w, &r, "bar", ShapeKind::Box, {2.0f, 0.35f, 0.5f}, {0.4f, 0.7f, 1.4f}, 0x5a3418);
    for (int i = 0; i < 2; ++i)
        prop(w, &r, "lantern" + std::to_string(i), ShapeKind::Sphere, {-0.6f + 1.2f * static_cast<float>(i), 1.5f, -0.8f},
             {0.14f, 0.18f, 0.14f}, 0xffc060, 1.0f);
    prop(w, &r, "wantedPoster", ShapeKind::Box, {-0.6f, 1.1f, -2.33f}, {0.4f, 0.55f, 0.02f}, 0xe8d0a0);
}

void snowProps(World& w, SceneObject& r) {
    for (int i = 0; i < 3; ++i) {
        float x = -1.8f + 1.8f * static_cast<float>(i);
        prop(w, &r, "pine" + std::to_string(i), ShapeKind::Cone, {x, 0.6f, -2.0f}, {0.6f, 1.2f, 0.6f}, 0x2a6a4a);
    }
    prop(w, &r, "snowmanBase", ShapeKind::Sphere, {1.5f, 0.2f, 0.6f}, {0.4f, 0.4f, 0.4f}, 0xffffff);
    // The head starts at y 0.37 while the base ends at 0.4, so the two balls overlap and look
    // joined.
    prop(w, &r, "snowmanHead", ShapeKind::Sphere, {1.5f, 0.5f, 0.6f}, {0.26f, 0.26f, 0.26f}, 0xffffff);
    // A cone points up by default; the quarter turn about z lays it along x, towards the table,
    // with its base sunk in the head.
    prop(w, &r, "snowmanNose", ShapeKind::Cone, {1.35f, 0.5f, 0.6f}, {0.05f, 0.1f, 0.05f}, 0xff8a1f)
        .localRotation = Quat::euler(0.0f, 0.0f, 90.0f);
    prop(w, &r, "iceBlock", ShapeKind::Box, {1.6f, 0.15f, -0.4f}, {0.3f, 0.3f, 0.3f}, 0xa8dcff, 0.2f);
}

}  // namespace

Template arenaTemplate(int index) {
    // Clamped here once, so the lambda can index kStyles and switch on i without checking again.
    const int i = index < 0 || index >= kArenaCount ? 0 : index;
    const std::string name = std::string("arena_") + kStyles[i].name;
    // Name and index are captured by value because the lambda may run long after this call has
    // returned.
    return Template{name, [name, i](World& w) -> SceneObject& {
                        const ArenaStyle& s = kStyles[i];
                        SceneObject& root = w.create(name);
                        root.addLighting(s.light);
                        buildRoom(w, root, s);
                        buildTable(w, root, s);
                        switch (i) {
                            case 0: gymProps(w, root); break;
                            case 1: beachProps(w, root); break;
                            case 2: clubProps(w, root); break;
                            case 3: saloonProps(w, root); break;
                            // Only index 4 gets here at present. A sixth arena would also get the
                            // snow props until it has a case of its own.
                            default: snowProps(w, root); break;
                        }
                        return root;
                    }};
}

// An arena's place in the list equals its index.
std::vector<Template> arenaRoster() {
    std::vector<Template> out;
    for (int i = 0; i < kArenaCount; ++i) out.push_back(arenaTemplate(i));
    return out;
}

}  // namespace sd::content
