// The sound as a player's ear and a phone's speaker meet it, measured on the synthesiser's
// and the mixer's own output: every clip the scenes ask for exists at the device's rates;
// a slap has its body where a phone plays it and its strength can be heard; the reaction
// sits under the slap; the loudest mix the rules can make keeps its headroom; the music
// has nothing above its band edge, never clicks where it comes round, and steps back for
// effects and jingles; it carries on from one scene to the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/World.h"
#include "hosts/audio/ClipSynth.h"
#include "hosts/audio/Music.h"
#include "hosts/audio/Soundscape.h"
#include "rules/match/Gameplay.h"
#include "scenes/Scenes.h"

using namespace sd;
using namespace sd::desktop;

namespace {

constexpr int kRate = 48000;

struct QuietLog : Log {
    void write(const std::string&) override {}
};

// ---- measures

// The power spectrum of x (Hann-windowed blocks of 4096, averaged), bins of rate / 4096.
std::vector<double> spectrum(const std::vector<float>& x) {
    constexpr int n = 4096;
    std::vector<double> power(n / 2, 0.0);
    std::vector<std::complex<double>> a(n);
    for (std::size_t start = 0; start + n <= std::max<std::size_t>(x.size(), n); start += n / 2) {
        for (int i = 0; i < n; ++i) {
            const std::size_t k = start + static_cast<std::size_t>(i);
            const double w = 0.5 - 0.5 * std::cos(2.0 * M_PI * i / n);
            a[static_cast<std::size_t>(i)] = k < x.size() ? x[k] * w : 0.0;
        }
        for (int i = 1, j = 0; i < n; ++i) {
            int bit = n >> 1;
            for (; j & bit; bit >>= 1) j ^= bit;
            j ^= bit;
            if (i < j) std::swap(a[static_cast<std::size_t>(i)], a[static_cast<std::size_t>(j)]);
        }
        for (int len = 2; len <= n; len <<= 1) {
            const std::complex<double> w(std::cos(-2.0 * M_PI / len), std::sin(-2.0 * M_PI / len));
            for (int i = 0; i < n; i += len) {
                std::complex<double> wn(1.0);
                for (int k = 0; k < len / 2; ++k) {
                    auto& p = a[static_cast<std::size_t>(i + k)];
                    auto& q = a[static_cast<std::size_t>(i + k + len / 2)];
                    const auto v = q * wn;
                    q = p - v;
                    p += v;
                    wn *= w;
                }
            }
        }
        for (int k = 0; k < n / 2; ++k) power[static_cast<std::size_t>(k)] += std::norm(a[static_cast<std::size_t>(k)]);
        if (x.size() < n) break;
    }
    return power;
}

// The share of x's energy between lo and hi Hz.
double share(const std::vector<float>& x, int rate, double lo, double hi) {
    const std::vector<double> p = spectrum(x);
    double all = 0.0, in = 0.0;
    for (std::size_t k = 1; k < p.size(); ++k) {
        const double f = static_cast<double>(k) * rate / 4096.0;
        all += p[k];
        if (f >= lo && f < hi) in += p[k];
    }
    return all > 0.0 ? in / all : 0.0;
}

double centroid(const std::vector<float>& x, int rate) {
    const std::vector<double> p = spectrum(x);
    double all = 0.0, moment = 0.0;
    for (std::size_t k = 1; k < p.size(); ++k) {
        all += p[k];
        moment += p[k] * static_cast<double>(k) * rate / 4096.0;
    }
    return moment / all;
}

float peakOf(const std::vector<float>& x) {
    float m = 0.0f;
    for (float s : x) m = std::max(m, std::fabs(s));
    return m;
}

// The loudest tenth of a second of x, K-weighted as loudness meters weigh it (48 kHz), in
// dB: short enough for a slap's impact to count whole.
double loudestMomentDb(const std::vector<float>& x) {
    struct Stage {
        double b0, b1, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        double run(double v) {
            const double y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1, x1 = v, y2 = y1, y1 = y;
            return y;
        }
    };
    Stage shelf{1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241, 0.73248077421585};
    Stage high{1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621};
    std::vector<double> w(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) w[i] = high.run(shelf.run(x[i]));
    const std::size_t window = kRate / 10, hop = kRate / 100;
    double best = 1e-12;
    for (std::size_t s = 0; s < std::max<std::size_t>(1, w.size() > window ? w.size() - window : 1); s += hop) {
        double e = 0.0;
        for (std::size_t i = s; i < std::min(w.size(), s + window); ++i) e += w[i] * w[i];
        best = std::max(best, e / static_cast<double>(window));
    }
    return 10.0 * std::log10(best);
}

std::vector<float> render(Soundscape& s, double seconds) {
    std::vector<float> out(static_cast<std::size_t>(seconds * s.sampleRate()), 0.0f);
    for (std::size_t at = 0; at < out.size(); at += 512)
        s.render(out.data() + at, static_cast<int>(std::min<std::size_t>(512, out.size() - at)));
    return out;
}

// A slap landing as the slap triggers sound it (impact, then reaction)
// with the frame's cues, then `seconds` of the mix.
struct Landing {
    int strength = 4;
    bool knockout = false;
    bool onUser = false;
    bool music = false;
    bool crowdCheers = false;  // the rules' cheer at the opponent's knockout
    bool loses = false;        // the rules' lose jingle at the user's knockout
};
std::vector<float> land(const Landing& l, double seconds, std::uint64_t seed = 1) {
    Soundscape s(kRate, seed);
    Cues cues;
    cues.inMatch = true;
    auto always = [](std::uint64_t) { return true; };
    if (l.music) s.play(1, kMusicClip, true, 1.0f);
    s.frame(cues, 0.0, always);
    const bool weak = l.strength <= 1;
    s.play(2, weak ? "slowslap" : "slap", false, 1.0f);
    s.play(3, weak ? "aww" : l.strength == 4 ? "amazed" : "oo", false, 1.0f);
    if (l.crowdCheers) s.play(4, "crowd", false, 1.0f);
    if (l.loses) s.play(5, "lose", false, 1.0f);
    cues.slap.count = 1;
    cues.slap.strength = l.strength;
    cues.slap.knockout = l.knockout;
    cues.slap.onUser = l.onUser;
    s.frame(cues, 0.016, always);
    std::vector<float> out;
    const double step = 1.0 / 60.0;
    for (double t = 0.0; t < seconds; t += step) {
        std::vector<float> block = render(s, step);
        out.insert(out.end(), block.begin(), block.end());
        s.frame(cues, 0.016 + t + step, always);
    }
    return out;
}

// Both scenes built, with a copy of every template the match can make, and the clip of
// every audio source among them.
std::set<std::string> clipsTheScenesAskFor() {
    QuietLog log;
    MemorySettings settings;
    World world(Services{.log = &log}, settings, 1);
    content::registerScenes(world);
    std::set<std::string> ids;
    auto collect = [&] {
        for (SceneObject* o : world.objects())
            if (o->audio()) ids.insert(o->audio()->clip);
    };
    world.loadSceneNow(content::kMenuScene);
    world.frame(1.0f / 60.0f);
    collect();
    world.loadSceneNow(content::kMatchScene);
    world.frame(1.0f / 60.0f);
    if (Gameplay* g = Gameplay::gameplay(world)) {
        for (const Template& t : g->environments) world.instantiate(t);
        for (const Template& t : g->enemycharacter) world.instantiate(t);
        world.instantiate(g->refree);
        world.instantiate(g->coinsonHead);
    }
    collect();
    return ids;
}

}  // namespace

TEST(Sound, EveryClipTheScenesAskForIsMadeAtEitherDeviceRate) {
    const std::set<std::string> asked = clipsTheScenesAskFor();
    ASSERT_TRUE(asked.count("slap") && asked.count(kMusicClip)) << "the scenes were not walked";
    Soundscape scape(kRate);
    for (const std::string& id : asked) EXPECT_TRUE(scape.knows(id)) << id;
    for (const std::string& id : clipIds())
        for (int v = 0; v < variantCount(id); ++v) {
            const desktop::Clip at44 = synthesiseClip(id, 44100, v), at48 = synthesiseClip(id, 48000, v);
            ASSERT_FALSE(at48.samples.empty()) << id;
            EXPECT_EQ(at48.sampleRate, 48000);
            EXPECT_NEAR(at44.seconds(), at48.seconds(), 0.001) << id << ": the same length at either rate";
            EXPECT_LE(peakOf(at48.samples), 0.901f) << id;
            EXPECT_GT(peakOf(at48.samples), 0.5f) << id;
            EXPECT_LT(at48.seconds(), 7.0) << id;
        }
    EXPECT_TRUE(synthesiseClip("nosuchclip", kRate).samples.empty());
    EXPECT_FALSE(scape.knows("nosuchclip"));
}

TEST(Sound, ASlapHasItsBodyWhereAPhoneSpeakerPlays) {
    for (const char* id : {"slap", "slowslap"})
        for (int v = 0; v < variantCount(id); ++v) {
            const desktop::Clip c = synthesiseClip(id, kRate, v);
            EXPECT_GT(share(c.samples, kRate, 1000, 4000), 0.55) << id << " " << v;
            EXPECT_LT(share(c.samples, kRate, 0, 150), 0.05) << id << " " << v;
            // A crack: the first three milliseconds reach most of the clip's peak.
            const std::vector<float> start(c.samples.begin(), c.samples.begin() + kRate * 3 / 1000);
            EXPECT_GT(peakOf(start), 0.5f * peakOf(c.samples)) << id << " " << v;
        }
    EXPECT_GT(centroid(synthesiseClip("slap", kRate).samples, kRate),
              centroid(synthesiseClip("slowslap", kRate).samples, kRate))
        << "the strong slap is the brighter";
    // The strong slap's thump: most of it where a phone still plays, above 150 Hz.
    EXPECT_GT(share(synthesiseClip("thump", kRate).samples, kRate, 150, 1000), 0.5);
}

TEST(Sound, StrengthIsHeardAndTheReactionSitsUnderTheSlap) {
    const std::vector<float> weak = land({.strength = 0}, 0.4), strong = land({.strength = 5}, 0.4);
    EXPECT_GT(loudestMomentDb(strong), loudestMomentDb(weak) + 4.0) << "louder";
    EXPECT_GT(share(strong, kRate, 150, 500), 1.5 * share(weak, kRate, 150, 500)) << "with a thump";

    // The impact alone against the reaction alone, each as the mix plays it.
    for (const auto& [impact, reaction] : {std::pair{"slap", "oo"}, {"slap", "amazed"}, {"slowslap", "aww"}}) {
        Soundscape a(kRate), b(kRate);
        a.play(1, impact, false, 1.0f);
        b.play(1, reaction, false, 1.0f);
        EXPECT_GT(loudestMomentDb(render(a, 1.5)), loudestMomentDb(render(b, 1.5)) + 3.0) << impact << " / " << reaction;
    }
}

TEST(Sound, EachPlayOfAClipSoundsALittleDifferent) {
    Soundscape s(kRate, 7);
    s.play(1, "slap", false, 1.0f);
    const std::vector<float> first = render(s, 0.3);
    s.play(1, "slap", false, 1.0f);
    const std::vector<float> second = render(s, 0.3);
    double same = 0.0, a = 0.0, b = 0.0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        same += first[i] * second[i];
        a += first[i] * first[i];
        b += second[i] * second[i];
    }
    EXPECT_LT(same / std::sqrt(a * b), 0.95) << "not the same buffer twice";
    EXPECT_NEAR(10.0 * std::log10(a / b), 0.0, 3.0) << "but about as loud";
}

TEST(Sound, TheLoudestMixesTheRulesCanPlayKeepTheirHeadroom) {
    // The final blow at full strength, the crowd cheering, the bell, the fanfare and the
    // music; and the user's knockout with the lose jingle.
    const Landing loudest[] = {{.strength = 5, .knockout = true, .music = true, .crowdCheers = true},
                               {.strength = 5, .knockout = true, .onUser = true, .music = true, .loses = true},
                               {.strength = 4, .music = true}};
    for (const Landing& l : loudest)
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            const std::vector<float> out = land(l, 3.0, seed);
            EXPECT_LE(peakOf(out), Mixer::kCeiling + 1e-6f);
        }
    // Before the limiter: the gains leave the limiter nothing to do in these mixes.
    for (const Landing& l : loudest) {
        Soundscape s(kRate);
        Cues cues;
        cues.inMatch = true;
        auto always = [](std::uint64_t) { return true; };
        if (l.music) s.play(1, kMusicClip, true, 1.0f);
        s.frame(cues, 0.0, always);
        s.play(2, "slap", false, 1.0f);
        s.play(3, "oo", false, 1.0f);
        if (l.crowdCheers) s.play(4, "crowd", false, 1.0f);
        if (l.loses) s.play(5, "lose", false, 1.0f);
        cues.slap = {.count = 1, .strength = l.strength, .onUser = l.onUser, .knockout = l.knockout};
        s.frame(cues, 0.016, always);
        s.mixer().takePeakBeforeLimiter();
        render(s, 3.0);
        EXPECT_LE(s.mixer().takePeakBeforeLimiter(), Mixer::kCeiling) << "strength " << l.strength;
    }
    // And where the sum would pass full scale, the limiter holds it under the ceiling.
    Soundscape over(kRate);
    for (std::uint64_t k = 1; k <= 8; ++k) over.play(k, "slap", false, 1.0f);
    EXPECT_LE(peakOf(render(over, 0.3)), Mixer::kCeiling + 1e-6f);
}

TEST(Sound, TheMusicHasNothingAboveItsBandEdgeAndComesRoundWithoutAClick) {
    for (int rate : {44100, 48000}) {
        Music m(rate);
        std::vector<float> out(static_cast<std::size_t>(12.0 * rate), 0.0f);
        m.render(out.data(), static_cast<int>(out.size()), 1.0f);
        EXPECT_LT(share(out, rate, Music::kBandEdgeHz + 1500.0, rate), 1e-6) << rate << " Hz";
        EXPECT_LE(peakOf(out), 0.95f);
        EXPECT_GT(Music::loopSeconds(), 60.0) << "longer than a few seconds' loop";
    }
    // Across the point where it comes round: no step bigger than the music makes anyway.
    Music m(kRate);
    const std::size_t loop = static_cast<std::size_t>(Music::loopSeconds() * kRate);
    std::vector<float> out(loop + kRate, 0.0f);
    m.render(out.data(), static_cast<int>(out.size()), 1.0f);
    auto largestStep = [&](std::size_t from, std::size_t to) {
        float d = 0.0f;
        for (std::size_t i = from + 1; i < to; ++i) d = std::max(d, std::fabs(out[i] - out[i - 1]));
        return d;
    };
    EXPECT_LE(largestStep(loop - kRate / 50, loop + kRate / 50), largestStep(kRate, loop - kRate / 50));
    // The crowd's murmur loops by itself: its seam steps no more than its inside.
    const desktop::Clip bed = synthesiseClip("crowdbed", kRate);
    float inside = 0.0f;
    for (std::size_t i = 1; i < bed.samples.size(); ++i) inside = std::max(inside, std::fabs(bed.samples[i] - bed.samples[i - 1]));
    EXPECT_LE(std::fabs(bed.samples.front() - bed.samples.back()), inside);
}

TEST(Sound, TheMusicStepsBackForEffectsAndJinglesAndCarriesOnIntoTheNextScene) {
    desktop::Clip silent;
    silent.sampleRate = kRate;
    silent.samples.assign(kRate * 2, 0.0f);
    auto musicLevel = [&](std::optional<Bus> under) {
        Mixer m(kRate);
        m.startMusic(1.0f);
        std::vector<float> warm(kRate / 2, 0.0f);
        m.render(warm.data(), static_cast<int>(warm.size()));
        if (under) m.start({9, 0}, silent, *under, 1.0f);
        std::vector<float> out(kRate, 0.0f);
        m.render(out.data(), static_cast<int>(out.size()));
        double e = 0.0;
        for (std::size_t i = kRate / 2; i < out.size(); ++i) e += out[i] * out[i];
        return 10.0 * std::log10(e);
    };
    const double alone = musicLevel(std::nullopt);
    EXPECT_LT(musicLevel(Bus::Effect), alone - 5.0);
    EXPECT_LT(musicLevel(Bus::Jingle), alone - 12.0);
    EXPECT_NEAR(musicLevel(Bus::Ui), alone, 0.5) << "a click does not duck it";

    // Its scene goes (the switch's source stops with its object) and the next scene's
    // switch asks for it: it goes on where it was.
    Soundscape s(kRate);
    Cues cues;
    s.play(1, kMusicClip, true, 1.0f);
    render(s, 1.0);
    s.stop(1, kMusicClip, true);
    s.sceneGone();
    s.frame(cues, 1.0, [](std::uint64_t id) { return id != 1; });
    render(s, 0.1);
    s.play(2, kMusicClip, true, 1.0f);
    EXPECT_GT(s.mixer().music().seconds(), 0.9) << "not started again";
    EXPECT_TRUE(s.playing(2, kMusicClip));
    EXPECT_FALSE(s.playing(1, kMusicClip));
    // Its owner gone and none to take it up: it fades.
    s.frame(cues, 1.1, [](std::uint64_t) { return false; });
    s.frame(cues, 1.1 + Soundscape::kMusicGraceSeconds + 0.1, [](std::uint64_t) { return false; });
    render(s, 0.2);
    EXPECT_FALSE(s.mixer().musicPlaying());
    // Stopped and played again, it starts from its beginning.
    s.play(2, kMusicClip, true, 1.0f);
    render(s, 0.5);
    s.stop(2, kMusicClip);
    render(s, 0.2);
    s.play(2, kMusicClip, true, 1.0f);
    EXPECT_LT(s.mixer().music().seconds(), 0.01);
}
