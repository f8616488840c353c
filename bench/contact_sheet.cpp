// Contact sheets of the moments a player judges the game by, drawn offscreen frame by frame
// at the driver's fixed step: a weak slap, a strong one, the knockout blow, the opponent's
// answer on the user ("hit"), the coin toss, the result panel opening, and the match scene's
// first frames ("start"). Each sheet is a grid of successive frames (half size), written
// as one PNG; the frames' times from the moment are printed, one line a frame.
//
//   contact_sheet --moment weak|strong|knockout|hit|toss|result|start --out FILE.png
//                 [--seed N] [--size WxH] [--before N] [--after N] [--every K] [--cols C]
//                 [--reduced] [--crop X,Y,W,H] [--shrink K]
//
// --before and --after count frames around the moment (the slap's landing, the toss
// panel, the result panel), --every keeps one frame in K; --crop keeps a part of each frame
// (full-size pixels) and --shrink draws each cell at 1/K (2). Needs Mesa's EGL (no display).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "hosts/desktop/Png.h"
#include "hosts/headless/Driver.h"
#include "render/OffscreenGl.h"
#include "render/Renderer.h"
#include "rules/fighters/MeterScale.h"

using namespace sd;

namespace {

struct Options {
    std::string moment = "strong";
    std::string out = "sheet.png";
    std::uint64_t seed = 3;
    int width = 540, height = 960;
    int before = 3, after = 21, every = 1, cols = 6;
    bool reduced = false;
    int cropX = 0, cropY = 0, cropW = 0, cropH = 0;  // of the frame, full size; 0: all of it
    int shrink = 2;                                  // each cell at 1 / shrink
};

struct QuietLog : Log {
    void write(const std::string&) override {}
};

int indexAt(float x) {
    const float power = 1.0f - std::fabs(x / kMeterHalfSweep);
    return std::clamp(static_cast<int>(power * 5.0f), 0, 5);
}

std::size_t slapsSoFar(const headless::Driver& d) {
    std::size_t n = 0;
    for (const std::string& l : d.traceLines())
        if (l.find("\"kind\":\"slap\"") != std::string::npos) ++n;
    return n;
}

struct Frame {
    std::vector<std::uint8_t> rgba;
    double t = 0.0;
};

// Keeps the last `before` frames drawn, then, once the moment is marked, `after` more.
class Sheet {
public:
    Sheet(const Options& o, render::Renderer& r) : o_(o), renderer_(r) {}
    void draw(World& w) {
        if (full()) return;
        if (drawn_++ % o_.every != 0 && !markNext_) return;
        renderer_.drawFrame(w, o_.width, o_.height);
        Frame f;
        int fw = 0, fh = 0;
        if (!renderer_.readLastFrame(f.rgba, fw, fh)) return;
        f.t = w.time().unscaledTime;
        frames_.push_back(std::move(f));
        if (markNext_) {
            markNext_ = false;
            moment_ = frames_.size() - 1;
            momentTime_ = frames_.back().t;
        }
        if (moment_ == kNone && frames_.size() > static_cast<std::size_t>(o_.before) + 1) frames_.erase(frames_.begin());
    }
    // The world's frame now is the moment's (drawn again unless it was just drawn).
    void mark(World& w) {
        if (frames_.empty() || frames_.back().t != w.time().unscaledTime) {
            markNext_ = true;
            --drawn_;
            draw(w);
            return;
        }
        moment_ = frames_.size() - 1;
        momentTime_ = frames_.back().t;
    }
    bool full() const { return moment_ != kNone && frames_.size() > moment_ + static_cast<std::size_t>(o_.after); }
    bool write() const {
        if (frames_.empty()) return false;
        const int fx = o_.cropW > 0 ? o_.cropX : 0, fy = o_.cropW > 0 ? o_.cropY : 0;
        const int fw = o_.cropW > 0 ? o_.cropW : o_.width, fh = o_.cropW > 0 ? o_.cropH : o_.height;
        const int k2 = o_.shrink;
        const int cw = fw / k2, ch = fh / k2, pad = 4;
        const int n = static_cast<int>(frames_.size());
        const int cols = std::min(o_.cols, n);
        const int rows = (n + cols - 1) / cols;
        const int W = cols * (cw + pad) + pad, H = rows * (ch + pad) + pad;
        std::vector<std::uint8_t> sheet(static_cast<std::size_t>(W) * H * 4, 40);
        for (int k = 0; k < n; ++k) {
            const int ox = pad + (k % cols) * (cw + pad);
            const int oy = pad + (k / cols) * (ch + pad);
            const std::vector<std::uint8_t>& src = frames_[static_cast<std::size_t>(k)].rgba;
            for (int y = 0; y < ch; ++y)
                for (int x = 0; x < cw; ++x)
                    for (int c = 0; c < 4; ++c) {
                        int sum = 0;
                        for (int dy = 0; dy < k2; ++dy)
                            for (int dx = 0; dx < k2; ++dx)
                                sum += src[(static_cast<std::size_t>(fy + y * k2 + dy) * o_.width + fx + x * k2 + dx) *
                                               4 +
                                           c];
                        sheet[(static_cast<std::size_t>(oy + y) * W + ox + x) * 4 + c] =
                            static_cast<std::uint8_t>(c == 3 ? 255 : sum / (k2 * k2));
                    }
            std::printf("frame %2d: %+.3f s\n", k, frames_[static_cast<std::size_t>(k)].t - momentTime_);
        }
        return desktop::writePng(o_.out, sheet, W, H);
    }

private:
    static constexpr std::size_t kNone = ~std::size_t{0};
    const Options& o_;
    render::Renderer& renderer_;
    std::vector<Frame> frames_;
    std::size_t drawn_ = 0;
    std::size_t moment_ = kNone;
    double momentTime_ = 0.0;
    bool markNext_ = false;
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (a != name || i + 1 >= argc) return nullptr;
            return argv[++i];
        };
        if (const char* v = value("--moment")) o.moment = v;
        else if (const char* v = value("--out")) o.out = v;
        else if (const char* v = value("--seed")) o.seed = std::strtoull(v, nullptr, 10);
        else if (const char* v = value("--before")) o.before = std::atoi(v);
        else if (const char* v = value("--after")) o.after = std::atoi(v);
        else if (const char* v = value("--every")) o.every = std::max(1, std::atoi(v));
        else if (const char* v = value("--cols")) o.cols = std::max(1, std::atoi(v));
        else if (const char* v = value("--shrink")) o.shrink = std::clamp(std::atoi(v), 1, 4);
        else if (const char* v = value("--crop")) {
            if (std::sscanf(v, "%d,%d,%d,%d", &o.cropX, &o.cropY, &o.cropW, &o.cropH) != 4) return false;
        } else if (const char* v = value("--size")) {
            if (std::sscanf(v, "%dx%d", &o.width, &o.height) != 2) return false;
        } else if (a == "--reduced") o.reduced = true;
        else return false;
    }
    const std::vector<std::string> moments = {"weak", "strong", "knockout", "hit", "toss", "result", "start"};
    return std::find(moments.begin(), moments.end(), o.moment) != moments.end();
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: contact_sheet --moment weak|strong|knockout|hit|toss|result|start --out FILE.png [--seed N] "
                     "[--size WxH] [--before N] [--after N] [--every K] [--cols C] [--reduced] [--crop X,Y,W,H] "
                     "[--shrink K]\n");
        return 2;
    }
    test::OffscreenGl gl(o.width, o.height);
    if (!gl.ok()) {
        std::fprintf(stderr, "contact_sheet: %s\n", gl.error().c_str());
        return 2;
    }
    QuietLog quiet;
    render::Renderer renderer;
    if (!renderer.init(&quiet, 4, render::QualityPolicy::Full)) return 2;
    renderer.keepFrames(true);

    headless::DriverOptions d;
    d.seed = o.seed;
    const bool knockout = o.moment == "knockout" || o.moment == "result";
    // One slap of index 5 is more than the opponent's whole health.
    if (knockout) d.initialSettings["playerslapstrength"] = 1000;
    if (o.reduced) d.initialSettings["reducedmotion"] = 1;
    headless::Driver driver(d);
    if (!driver.start("contact_sheet")) return 2;
    Sheet sheet(o, renderer);
    auto step = [&] {
        bool ok = driver.perform("frames 1");
        sheet.draw(*driver.world());
        return ok;
    };
    auto ok = [&](const char* line) {
        if (driver.perform(line)) return true;
        std::fprintf(stderr, "contact_sheet: \"%s\" failed\n", line);
        return false;
    };
    if (!ok("until shown mainPanel 10") || !ok("press openCareer") || !ok("press resumeCareer") ||
        !ok("until shown characterselectionPanel 5") || !ok("press chooseCharacters") || !ok("until scene 1 10"))
        return 1;

    if (o.moment == "start") {
        sheet.mark(*driver.world());
        while (!sheet.full()) step();
        return sheet.write() ? 0 : 1;
    }
    if (o.moment == "toss") {
        for (int i = 0; i < 60 * 15 && !driver.shown("tossPanel"); ++i) step();
        sheet.mark(*driver.world());
        while (!sheet.full()) step();
        return sheet.write() ? 0 : 1;
    }
    if (!ok("until shown tossPanel 15") || !ok("press clickonplayMatch") || !ok("until ready 20")) return 1;

    const int target = o.moment == "weak" ? 0 : o.moment == "strong" ? 4 : 5;
    for (int i = 0; i < 60 * 10; ++i) {
        MatchQuery* q = MatchQuery::of(*driver.world());
        const float v = q->markerVelocity();
        const float predicted = headless::bounced(q->markerX(), v * (1.0f / 60.0f + q->tapDelaySeconds()), kMeterHalfSweep);
        if (indexAt(predicted) == target && (target > 0 || std::fabs(predicted) < 300.0f)) break;
        driver.perform("frames 1");
    }
    if (!ok("tap")) return 1;
    const std::size_t slaps = slapsSoFar(driver);
    if (o.moment == "result") {
        for (int i = 0; i < 60 * 12 && !driver.shown("levelcompletePanel"); ++i) step();
        sheet.mark(*driver.world());
    } else {
        // The opponent's answer, for "hit": the next slap lands on the user.
        const std::size_t waitFor = o.moment == "hit" ? slaps + 1 : slaps;
        for (int i = 0; i < 60 * 10 && slapsSoFar(driver) <= waitFor; ++i) step();
        if (slapsSoFar(driver) <= waitFor) {
            std::fprintf(stderr, "contact_sheet: the slap did not land\n");
            return 1;
        }
        sheet.mark(*driver.world());
    }
    for (const std::string& l : driver.traceLines())
        if (l.find("\"kind\":\"slap\"") != std::string::npos) std::printf("%s\n", l.c_str());
    while (!sheet.full()) step();
    return sheet.write() ? 0 : 1;
}
