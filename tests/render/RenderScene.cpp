// A scene of the renderer's own, to look at without the game: fighters made of shapes at a
// table, coins, bursts, and a HUD with every kind of widget and the named sprites.
//
//   slapduel_render_scene OUT.png [--size WxH] [--frames N]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "hosts/desktop/DesktopServices.h"
#include "hosts/desktop/Png.h"
#include "hosts/desktop/Window.h"
#include "engine/World.h"
#include "render/Renderer.h"

using namespace sd;

namespace {

// Positions are local to the parent, so a child's numbers are offsets from it. The returned
// reference lets callers set what the parameters leave out, such as accent, label or castsShadow;
// shape() has something to return there because setShape has already run.
SceneObject& shape(World& w, const char* name, ShapeKind kind, Vec3 pos, Vec3 size, Color color,
                   SceneObject* parent = nullptr) {
    SceneObject& o = w.create(name, parent);
    o.localPosition = pos;
    Shape s;
    s.kind = kind;
    s.size = size;
    s.color = color;
    o.setShape(s);
    return o;
}

// The front of a fighter is its local +z: the eyes, arms and hands all sit at positive z. Facing
// is a yaw in degrees, so the player at z 0.9 with 180 and the enemy at z -0.9 with 0 look at each
// other across the table.
void fighter(World& w, const char* name, float z, float facing, Color shirt, Color skin, Color hair) {
    SceneObject& root = w.create(name);
    root.localPosition = {0, 0, z};
    root.localRotation = Quat::euler(0, facing, 0);
    shape(w, "legs", ShapeKind::Capsule, {0, 0.45f, 0}, {0.32f, 0.9f, 0.22f}, Color::rgb(0x283048), &root);
    shape(w, "torso", ShapeKind::Capsule, {0, 1.15f, 0}, {0.46f, 0.7f, 0.3f}, shirt, &root);
    SceneObject& head = shape(w, "head", ShapeKind::Sphere, {0, 1.62f, 0}, {0.3f, 0.34f, 0.3f}, skin, &root);
    // Hair and eyes hang from the head, so their offsets add to its own: the hair's centre ends up
    // at 1.62 + 0.07 = 1.69 above the root.
    shape(w, "hair", ShapeKind::Sphere, {0, 0.07f, -0.02f}, {0.32f, 0.26f, 0.32f}, hair, &head).shape()->castsShadow = false;
    for (float x : {-0.06f, 0.06f}) {
        SceneObject& eye = shape(w, "eye", ShapeKind::Sphere, {x, 0.0f, 0.14f}, {0.055f, 0.065f, 0.03f}, Color::rgb(0xffffff), &head);
        eye.shape()->castsShadow = false;
        // The pupil is a child of the eye, pushed 0.012 forward so that it shows through the front
        // of the white instead of being buried in it.
        shape(w, "pupil", ShapeKind::Sphere, {0, 0, 0.012f}, {0.025f, 0.03f, 0.02f}, Color::rgb(0x101018), &eye).shape()->castsShadow = false;
    }
    for (float x : {-0.3f, 0.3f}) {
        // The roll changes sign with x, which makes the two arms mirror images.
        shape(w, "arm", ShapeKind::Capsule, {x, 1.1f, 0.12f}, {0.13f, 0.6f, 0.13f}, shirt, &root).localRotation = Quat::euler(50, 0, x > 0 ? -10.0f : 10.0f);
        shape(w, "hand", ShapeKind::Sphere, {x * 1.1f, 0.98f, 0.38f}, {0.14f, 0.12f, 0.16f}, skin, &root);
    }
}

// Both anchors are the same point of the parent, so the widget keeps its given size and pos is an
// offset from that point. Anchor {0, 0} is the top left and y grows downwards, which is why
// widgets anchored at the bottom have a negative y.
SceneObject& widget(World& w, const char* name, SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    SceneObject& o = w.create(name, parent);
    Widget& wd = o.addWidget();
    wd.anchorMin = wd.anchorMax = anchor;
    wd.size = size;
    o.localPosition = {pos.x, pos.y, 0};
    return o;
}

SceneObject& image(World& w, const char* name, SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size, const char* sprite,
                   Color color = {1, 1, 1, 1}) {
    SceneObject& o = widget(w, name, parent, anchor, pos, size);
    Widget& wd = *o.widget();
    wd.hasImage = true;
    wd.image.sprite = {sprite};
    wd.image.color = color;
    return o;
}

SceneObject& text(World& w, const char* name, SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size, const char* s,
                  float fontSize, Color color = {1, 1, 1, 1}, bool outline = true) {
    SceneObject& o = widget(w, name, parent, anchor, pos, size);
    Widget& wd = *o.widget();
    wd.hasText = true;
    wd.text.text = s;
    wd.text.fontSize = fontSize;
    wd.text.color = color;
    wd.text.outline = outline;
    return o;
}

// An image made clickable, with its label as a centred child. The label's box is 40 narrower and
// 20 lower than the face, so a 300x140 button leaves 260x120 for the words.
SceneObject& button(World& w, const char* name, SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size, const char* label,
                    Color color) {
    SceneObject& o = image(w, name, parent, anchor, pos, size, "", color);
    o.widget()->hasButton = true;
    o.widget()->image.cornerRadius = 36;
    o.widget()->image.outline = Color::rgb(0x1d1a26);
    text(w, "label", &o, {0.5f, 0.5f}, {0, 0}, {size.x - 40, size.y - 20}, label, 56);
    return o;
}

void build(World& w) {
    SceneObject& cam = w.create("camera");
    cam.addCamera().fieldOfView = 55;
    cam.localPosition = {1.2f, 2.7f, 4.4f};
    // Yaw 0 looks along +z, so 195 looks back along -z and 15 degrees towards -x. From x 1.2 and z
    // 4.4 that line crosses the middle of the table, and the pitch of 22 brings it down to about
    // 0.86 there, near the tabletop. Move the camera and the angles must follow.
    cam.localRotation = Quat::euler(22, 195, 0);
    SceneObject& light = w.create("light");
    Lighting& l = light.addLighting();
    l.clear = Color::rgb(0x2a2440);
    // The same colour as the clear, so that distance fades into the background without a visible
    // edge.
    l.fog = Color::rgb(0x2a2440);
    shape(w, "floor", ShapeKind::Plane, {0, 0, 0}, {14, 1, 14}, Color::rgb(0x8a5a3c));
    // Raised by half its thickness, so its top lies at 0.02, clear of the floor plane, and the two
    // don't fight for the same depth.
    shape(w, "rug", ShapeKind::Disc, {0, 0.01f, 0}, {4.2f, 0.02f, 4.2f}, Color::rgb(0xb03040)).shape()->accent = Color::rgb(0xf0c040);
    shape(w, "wall", ShapeKind::Box, {0, 2.5f, -5}, {14, 5, 0.2f}, Color::rgb(0x4a3e6a));
    shape(w, "tabletop", ShapeKind::Box, {0, 0.9f, 0}, {1.6f, 0.08f, 0.9f}, Color::rgb(0x6b4426));
    for (float x : {-0.7f, 0.7f})
        for (float z : {-0.35f, 0.35f}) shape(w, "leg", ShapeKind::Cylinder, {x, 0.45f, z}, {0.07f, 0.9f, 0.07f}, Color::rgb(0x4a2e18));
    fighter(w, "player", 0.9f, 180, Color::rgb(0x2f6fd0), Color::rgb(0xe8b890), Color::rgb(0x3a2414));
    fighter(w, "enemy", -0.9f, 0, Color::rgb(0xd03a3a), Color::rgb(0xc08860), Color::rgb(0x181010));
    for (int i = 0; i < 3; ++i) {
        // The tabletop ends at 0.9 + 0.04 = 0.94 and a coin's underside is at 0.96 - 0.01 = 0.95,
        // so the coins rest just above the wood. A step of 0.13 between coins 0.1 wide keeps them
        // apart.
        SceneObject& coin = shape(w, "coin", ShapeKind::Disc, {-0.45f + i * 0.13f, 0.96f, 0.1f}, {0.1f, 0.02f, 0.1f}, Color::rgb(0xf6c945));
        coin.shape()->accent = Color::rgb(0xb07d12);
    }
    shape(w, "cone", ShapeKind::Cone, {1.9f, 0.5f, -1.5f}, {0.5f, 1.0f, 0.5f}, Color::rgb(0xf08020));
    SceneObject& burst = shape(w, "burst", ShapeKind::Burst, {0.0f, 1.7f, -0.8f}, {0.8f, 0.8f, 0.8f}, Color::rgb(0xffd23a));
    burst.shape()->accent = Color::rgb(0xc0202a);
    burst.shape()->label = "SLAP!";
    SceneObject& pow = shape(w, "burst2", ShapeKind::Burst, {-1.1f, 2.2f, -1.2f}, {0.5f, 0.5f, 0.5f}, Color::rgb(0x40c8ff));
    pow.shape()->accent = Color::rgb(0x1a3a8a);
    pow.shape()->label = "POW!";
    SceneObject& dazed = shape(w, "stars", ShapeKind::Burst, {0.0f, 2.05f, -0.9f}, {0.6f, 0.6f, 0.6f}, Color::rgb(0xfff48a));
    dazed.shape()->accent = Color::rgb(0x8a5a00);
    dazed.shape()->label = "* * *";
    for (SceneObject* b : {&burst, &pow, &dazed}) b->shape()->burstSeconds = 0.0f;  // held, for a still

    // ---- HUD
    SceneObject& canvas = w.create("hud");
    canvas.addWidget().hasCanvas = true;
    SceneObject& top = image(w, "topbar", &canvas, {0.5f, 0.0f}, {0, 120}, {1040, 210}, "", Color::rgb(0x101426, 0.72f));
    top.widget()->image.cornerRadius = 40;
    // The colours in the portrait names repeat by hand the skin, hair and shirt given to fighter()
    // above; change them together or the HUD shows somebody else.
    image(w, "playerportrait", &top, {0.0f, 0.5f}, {110, 0}, {170, 170}, "portrait:skin=e8b890,hair=3a2414,shirt=2f6fd0,eyes=3a6ab0,style=0");
    image(w, "enemyportrait", &top, {1.0f, 0.5f}, {-110, 0}, {170, 170}, "portrait:skin=c08860,hair=181010,shirt=d03a3a,eyes=402010,style=1");
    // Side 0 is the player on the left, side 1 the enemy on the right.
    for (int side = 0; side < 2; ++side) {
        float x = side == 0 ? -215.0f : 215.0f;
        SceneObject& back = image(w, "barback", &top, {0.5f, 0.5f}, {x, 20}, {330, 44}, "", Color::rgb(0x000000, 0.6f));
        back.widget()->image.cornerRadius = 22;
        // The bar is 8 smaller than its back in both directions, which leaves a rim of 4 all
        // round.
        SceneObject& bar = image(w, "bar", &back, {0.5f, 0.5f}, {0, 0}, {322, 36}, "", side == 0 ? Color::rgb(0x4ad04a) : Color::rgb(0xf04a3a));
        bar.widget()->image.fillMethod = FillMethod::Horizontal;
        // The fill and the number below are set separately and agree on a full health of 200: 0.8
        // gives 160 and 0.35 gives 70.
        bar.widget()->image.setFillAmount(side == 0 ? 0.8f : 0.35f);
        bar.widget()->image.cornerRadius = 18;
        text(w, "name", &top, {0.5f, 0.5f}, {x, -42}, {330, 50}, side == 0 ? "JACK" : "BRUNO", 44);
        text(w, "health", &top, {0.5f, 0.5f}, {x, 20}, {330, 44}, side == 0 ? "160" : "70", 32);
    }
    text(w, "vs", &top, {0.5f, 0.5f}, {0, 0}, {120, 100}, "VS", 72, Color::rgb(0xffd23a));
    image(w, "coinicon", &canvas, {0.0f, 0.0f}, {80, 290}, {80, 80}, "icon/coin");
    text(w, "coins", &canvas, {0.0f, 0.0f}, {210, 290}, {200, 80}, "1250", 56).widget()->text.align = TextAlign::Left;
    image(w, "badge", &canvas, {1.0f, 0.0f}, {-110, 330}, {170, 170}, "badge/semifinal");

    image(w, "banner", &canvas, {0.5f, 0.5f}, {0, -360}, {940, 200}, "toss/youwin");
    image(w, "coinhead", &canvas, {0.5f, 0.5f}, {-120, -170}, {170, 170}, "coin/head");
    image(w, "cointail", &canvas, {0.5f, 0.5f}, {120, -170}, {170, 170}, "coin/tail");

    SceneObject& bar = image(w, "meterbar", &canvas, {0.5f, 1.0f}, {0, -420}, {632, 70}, "meter/bar");
    image(w, "meterhand", &bar, {0.5f, 0.5f}, {140, -70}, {90, 90}, "meter/hand");
    text(w, "tap", &canvas, {0.5f, 1.0f}, {0, -520}, {900, 90}, "TAP TO SLAP!", 72, Color::rgb(0xffe060));

    const char* icons[] = {"icon/heart", "icon/fist", "icon/pause", "icon/play", "icon/upgrade", "icon/home", "icon/retry", "icon/next", "icon/star", "sound/on", "sound/off"};
    // The count must match the icons array. Plates 80 wide at steps of 87 leave gaps of 7, and the
    // last is centred at 60 + 10 * 87 = 930, inside a reference width of 1080.
    for (int i = 0; i < 11; ++i) {
        SceneObject& bg = image(w, "iconbg", &canvas, {0.0f, 1.0f}, {60.0f + i * 87.0f, -300}, {80, 80}, "", Color::rgb(0x2a3050, 0.9f));
        bg.widget()->image.cornerRadius = 18;
        image(w, "icon", &bg, {0.5f, 0.5f}, {0, 0}, {66, 66}, icons[i]);
    }
    SceneObject& radial = image(w, "radial", &canvas, {1.0f, 1.0f}, {-90, -470}, {110, 110}, "", Color::rgb(0x40c0ff));
    radial.widget()->image.fillMethod = FillMethod::Radial;
    // 0.7 of a turn, about 252 degrees, so the cut edge of the radial fill is in view.
    radial.widget()->image.setFillAmount(0.7f);

    button(w, "upgrade", &canvas, {0.5f, 1.0f}, {-340, -150}, {300, 140}, "UPGRADE", Color::rgb(0x37b24d));
    SceneObject& pressed = button(w, "play", &canvas, {0.5f, 1.0f}, {0, -150}, {300, 140}, "PLAY", Color::rgb(0xf59f00));
    // The three buttons show the resting, pressed and disabled looks. The states are set directly
    // because main hands the world no input.
    pressed.widget()->button.pressed = true;
    SceneObject& off = button(w, "claim", &canvas, {0.5f, 1.0f}, {340, -150}, {300, 140}, "CLAIM", Color::rgb(0x1c7ed6));
    off.widget()->button.interactable = false;
}

}  // namespace

// Returns 2 for a missing output path or when no window opens, 1 when the renderer won't start or
// the picture can't be read or written, and 0 once the PNG is saved.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: slapduel_render_scene OUT.png [--size WxH] [--frames N]\n");
        return 2;
    }
    std::string out = argv[1];
    // Half the 1080x1920 reference size, so two HUD units make one pixel.
    int width = 540, height = 960, frames = 3;
    // Options come in pairs of name and value. The i + 1 test keeps argv[i + 1] in range, so a
    // last option without a value is ignored, and an unknown one is skipped along with its value.
    for (int i = 2; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--size") std::sscanf(argv[i + 1], "%dx%d", &width, &height);
        else if (a == "--frames") frames = std::atoi(argv[i + 1]);
    }
    desktop::StderrLog log;
    // Opened before the renderer starts, since init needs the window's GL context, and declared
    // before it so that the window is destroyed after it.
    desktop::Window window;
    std::string error;
    if (!window.open(width, height, "Slap Duel renderer scene", {}, error)) {
        std::fprintf(stderr, "no window: %s\n", error.c_str());
        return 2;
    }
    render::Renderer renderer;
    if (!renderer.init(&log)) return 1;
    // Must be on before the last frame is drawn: readLastFrame returns false for frames that
    // weren't kept.
    renderer.keepFrames(true);
    MemorySettings settings;
    Services services;
    services.log = &log;
    World world(services, settings, 1);
    world.registerScene(0, build);
    world.loadSceneNow(0);
    for (int i = 0; i < frames; ++i) {
        // A fixed step rather than the clock, so the world reaches the same moment on any machine:
        // three frames are 0.05 seconds.
        world.frame(1.0f / 60.0f);
        int fw = 0, fh = 0;
        // The size in pixels, which can differ from the window size asked for on a high-density
        // display; the PNG follows this one.
        window.framebufferSize(fw, fh);
        renderer.drawFrame(world, fw, fh);
        window.swap();
        window.poll();
    }
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
    // The order matters: readLastFrame fills pixels, w and h, and writePng runs only if that
    // succeeded.
    if (!renderer.readLastFrame(pixels, w, h) || !desktop::writePng(out, pixels, w, h)) return 1;
    std::printf("%s %dx%d, %d draw calls, %d widgets\n", out.c_str(), w, h, renderer.stats().drawCalls, renderer.stats().widgets);
    return 0;
}
