// Every object's pose along the golden journeys, hashed, and each journey's trace against
// its recording. A change that must move nothing (the animation's arithmetic, the maths a
// WebAssembly build links) shows here: natively the hashes must stay the same bit for bit,
// and any build must land every slap on the frame and with the figures of the recording.
// Prints one JSON line a journey; exits 1 when a journey's slaps differ from the recording.
//
//   journey_poses [--journeys DIR]       (default: the source tree's tests/journeys)
//
// Built natively and, in the browser build, for node (bench/journey_poses.sh runs both).
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "hosts/headless/Driver.h"
#include "journeys/GoldenCases.h"
#include "rules/ads/Analyticscall.h"

namespace {

// FNV-1a over every object's name, active flag and local transform, in creation order.
struct PoseHash : sd::FrameHook {
    std::uint64_t hash = 14695981039346656037ull;
    std::uint64_t frames = 0;

    void add(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
    }
    void add(const sd::World& world) {
        for (const sd::SceneObject* o : world.objects()) {
            add(o->name.data(), o->name.size());
            const bool active = o->activeSelf();
            add(&active, sizeof active);
            const float f[] = {o->localPosition.x, o->localPosition.y, o->localPosition.z,
                               o->localRotation.w, o->localRotation.x, o->localRotation.y,
                               o->localRotation.z, o->localScale.x,    o->localScale.y,
                               o->localScale.z};
            add(f, sizeof f);
        }
        ++frames;
    }
    // Runs in the scheduler's phase, so each hash holds the poses the previous frame left.
    void onFrame(sd::World& world) override { add(world); }
};

std::vector<std::string> slapsOf(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& l : lines)
        if (l.find("\"kind\":\"slap\"") != std::string::npos) out.push_back(l);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::string journeys = SLAPDUEL_JOURNEYS_DIR;
    for (int i = 1; i + 1 < argc; i += 2)
        if (std::strcmp(argv[i], "--journeys") == 0) journeys = argv[i + 1];

    int rc = 0;
    for (const sd::headless::GoldenCase& c : sd::headless::kGoldenCases) {
        const std::string script = sd::headless::readJourneyFile(journeys + "/" + c.name + ".script");
        const std::vector<std::string> want =
            sd::headless::linesOf(sd::headless::readJourneyFile(journeys + "/golden/" + c.name + ".ndjson"));
        if (script.empty() || want.empty()) {
            std::fprintf(stderr, "journey_poses: no script or recording for %s in %s\n", c.name, journeys.c_str());
            return 2;
        }
        PoseHash poses;
        sd::headless::DriverOptions o;
        o.seed = c.seed;
        o.initialSettings = c.settings;
        o.afterBoot = [&poses](sd::World& w) { w.addFrameHook(&poses); };
        std::vector<std::string> got;
        {
            sd::headless::Driver d(o);
            d.runText(script, std::string(c.name) + ".script");
            if (d.world()) {
                d.world()->removeFrameHook(&poses);
                poses.add(*d.world());
            }
            got = d.traceLines();
        }

        std::size_t firstDifference = 0;
        for (std::size_t i = 0; i < got.size() || i < want.size(); ++i)
            if (i >= got.size() || i >= want.size() || got[i] != want[i]) {
                firstDifference = i + 1;
                break;
            }
        const bool sameSlaps = slapsOf(got) == slapsOf(want);
        if (!sameSlaps) rc = 1;
        std::printf("{\"journey\": \"%s\", \"frames\": %llu, \"poses\": \"%016llx\", \"trace\": ", c.name,
                    static_cast<unsigned long long>(poses.frames), static_cast<unsigned long long>(poses.hash));
        if (firstDifference == 0)
            std::printf("\"same\"");
        else
            std::printf("\"differs from line %zu\"", firstDifference);
        std::printf(", \"slaps\": \"%s\"}\n", sameSlaps ? "same" : "differ");
    }
    return rc;
}
