// The languages: how tags pick one, how numbers are written, how a text finds its message
// (numbers to %d, placeholders filled in any order, plural forms by the first number), the
// catalogue's section read back, and a world's language falling back to English per text,
// logged once, when a translation is missing or broken or the pack does not read.
#include <gtest/gtest.h>

#include "engine/Catalogue.h"
#include "engine/Language.h"
#include "engine/Languages.h"
#include "support/TestWorld.h"

using namespace sd;

namespace {

std::string codeOf(const LanguageInfo* l) { return l ? std::string(l->code) : "-"; }

// Russian-like plural forms: one, few, many.
std::array<std::uint8_t, kPluralTableSize> slavicPlurals() {
    std::array<std::uint8_t, kPluralTableSize> t{};
    for (std::size_t n = 0; n < t.size(); ++n)
        t[n] = n % 10 == 1 && n % 100 != 11 ? 0 : n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14) ? 1 : 2;
    return t;
}

PackBytes pack(const std::vector<std::pair<std::string, std::vector<std::string>>>& messages) {
    return std::make_shared<std::vector<std::uint8_t>>(writeLanguagePack(
        {{"CATL", Catalogue::write(slavicPlurals(), messages)}, {"GLYF", {1, 2, 3}}}));
}

}  // namespace

TEST(Languages, TagsPickTheLanguageTheGameSpeaks) {
    const std::pair<const char*, const char*> cases[] = {
        {"pt_BR.UTF-8", "pt-BR"}, {"pt-PT", "pt-BR"}, {"pt", "pt-BR"}, {"es-MX", "es"}, {"de_AT@euro", "de"},
        {"zh-CN", "zh-Hans"}, {"zh-Hans-SG", "zh-Hans"}, {"zh", "zh-Hans"}, {"zh-TW", "-"}, {"zh-Hant", "-"},
        {"zh_HK", "-"}, {"en_US.UTF-8", "en"}, {"in", "id"}, {"UK", "uk"}, {"ar-EG", "ar"}, {"C", "-"},
        {"POSIX", "-"}, {"", "-"}, {"xx-YY", "-"}, {"en-XA", "en-XA"}, {"en-XB", "en"},
    };
    for (const auto& [tag, want] : cases) EXPECT_EQ(codeOf(matchLanguage(tag)), want) << tag;
    EXPECT_EQ(pickLanguage({"zh-TW", "ja-JP", "fr"}).code, "ja");
    EXPECT_EQ(pickLanguage({"C"}).code, "en");
    EXPECT_EQ(pickLanguage({}).code, "en");
    // Stored numbers name one language each, and never the pseudo-language.
    EXPECT_EQ(codeOf(storedLanguage(17)), "ar");
    EXPECT_EQ(storedLanguage(0), nullptr);
    EXPECT_EQ(storedLanguage(99), nullptr);
    EXPECT_EQ(storedLanguage(-3), nullptr);
}

TEST(Languages, TheEnvironmentAsGettextReadsIt) {
    using V = std::vector<std::string>;
    EXPECT_EQ(preferencesFromEnvironment("fr:de", nullptr, nullptr, "en_US.UTF-8"), (V{"fr", "de", "en_US.UTF-8"}));
    EXPECT_EQ(preferencesFromEnvironment("fr:de", "C", nullptr, "en_US.UTF-8"), (V{"C"}));  // LANGUAGE ignored under C
    EXPECT_EQ(preferencesFromEnvironment(nullptr, nullptr, "es_ES", "de_DE"), (V{"es_ES"}));
    EXPECT_EQ(preferencesFromEnvironment("", "", "", "ko_KR.UTF-8"), (V{"ko_KR.UTF-8"}));
    EXPECT_EQ(preferencesFromEnvironment("it::", nullptr, nullptr, nullptr), V{});
    EXPECT_EQ(preferencesFromEnvironment(nullptr, nullptr, nullptr, nullptr), V{});
}

TEST(Languages, NumbersAreWrittenTheLanguagesWay) {
    const struct {
        const char* code;
        long long n;
        const char* want;
    } cases[] = {
        {"en", 1250, "1250"},  // the rules' own decimal, as every trace holds it
        {"en", -7, "-7"},
        {"de", 1250, "1.250"},
        {"de", 999, "999"},
        {"es", 1250, "1250"},  // four digits stay together
        {"es", 12500, "12.500"},
        {"pl", 1250, "1250"},
        {"pl", 12500, "12\u00a0500"},
        {"fr", 1234567, "1\u202f234\u202f567"},
        {"ru", 1000, "1\u00a0000"},
        {"hi", 1250000, "12,50,000"},
        {"hi", 100000, "1,00,000"},
        {"hi", 1000, "1,000"},
        {"ar", 1250, "\u0661\u066c\u0662\u0665\u0660"},
        {"ar", 0, "\u0660"},
        {"ja", -1250, "-1,250"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatNumber(*findLanguage(c.code), c.n), c.want) << c.code << " " << c.n;
}

TEST(Catalogue, TextsFindTheirMessagesAndFillThem) {
    std::string key;
    std::vector<long long> numbers;
    messageKey("you slapped for 22; opponent 113 of 135", key, numbers);
    EXPECT_EQ(key, "you slapped for %d; opponent %d of %d");
    EXPECT_EQ(numbers, (std::vector<long long>{22, 113, 135}));
    messageKey("50% x5", key, numbers);
    EXPECT_EQ(key, "%d%% x%d");
    messageKey("1234567890123456789012", key, numbers);  // too long for a number: as it is
    EXPECT_EQ(key, "1234567890123456789012");
    EXPECT_TRUE(numbers.empty());

    auto fill = [](const std::string& form, std::vector<long long> n) {
        std::string out;
        const bool ok = fillPlaceholders(form, n, out, [](long long v, std::string& o) { o += "<" + std::to_string(v) + ">"; });
        return ok ? out : "broken";
    };
    EXPECT_EQ(fill("%d of %d", {3, 7}), "<3> of <7>");
    EXPECT_EQ(fill("%2$d of %1$d", {3, 7}), "<7> of <3>");
    EXPECT_EQ(fill("100%% %d", {3}), "100% <3>");
    EXPECT_EQ(fill("no number", {3}), "no number");
    for (const char* bad : {"%s", "%3$d", "%0$d", "50%", "%2d", "%d %d"}) EXPECT_EQ(fill(bad, {3}), "broken") << bad;
}

TEST(Catalogue, TheSectionReadsBackAndBadOnesAreRefused) {
    const auto bytes = Catalogue::write(slavicPlurals(), {{"PLAY", {"ИГРАТЬ"}}, {Catalogue::key("toss", "PLAY"), {"В БОЙ!"}},
                                                          {"%d coins", {"%d монета", "%d монеты", "%d монет"}}});
    Catalogue c;
    std::string why;
    ASSERT_TRUE(c.load(Bytes(bytes.data(), bytes.size()), why)) << why;
    EXPECT_EQ(c.size(), 3u);
    EXPECT_EQ(c.find("", "PLAY")->front(), "ИГРАТЬ");
    EXPECT_EQ(c.find("toss", "PLAY")->front(), "В БОЙ!");
    EXPECT_EQ(c.find("menu", "PLAY"), nullptr);  // a context is its own message
    EXPECT_EQ(c.find("", "NEXT"), nullptr);
    // The table holds 0 to 199; above, a number's last two digits decide, as every
    // language's rules do for large numbers.
    const std::pair<long long, int> forms[] = {{1, 0}, {2, 1}, {5, 2}, {11, 2}, {21, 0}, {112, 2}, {121, 0}, {1002, 1}, {-3, 1}};
    for (const auto& [n, form] : forms) EXPECT_EQ(c.pluralForm(n), form) << n;

    std::vector<std::vector<std::uint8_t>> bad = {bytes, bytes, bytes};
    bad[0].pop_back();        // cut short
    bad[1].push_back(0);      // something after the last message
    bad[2][200 + 4 + 2 + 4] = 0;  // the first message with no forms
    for (std::size_t i = 0; i < bad.size(); ++i) {
        Catalogue b;
        EXPECT_FALSE(b.load(Bytes(bad[i].data(), bad[i].size()), why)) << i;
        EXPECT_EQ(b.size(), 0u) << i;
    }
}

TEST(Language, AWorldSpeaksItsPackAndFallsBackToEnglishPerText) {
    test::RecordingLog log;
    Language l(&log);
    EXPECT_TRUE(l.isEnglish());
    EXPECT_EQ(l.translate("level 3"), "level 3");
    const std::uint64_t before = l.generation();
    ASSERT_TRUE(l.use(*findLanguage("ru"), pack({{"level %d", {"уровень %d"}},
                                                 {"%d coins", {"%d монета", "%d монеты", "%d монет"}},
                                                 {Catalogue::key("toss", "PLAY"), {"В БОЙ!"}},
                                                 {"CLAIM x%d", {"ЗАБРАТЬ x%2$d"}}})));
    EXPECT_NE(l.generation(), before);
    EXPECT_EQ(l.glyphs().size(), 3u);
    EXPECT_EQ(l.translate("level 1250"), "уровень 1\u00a0250");
    EXPECT_EQ(l.translate("22 coins"), "22 монеты");
    EXPECT_EQ(l.translate("25 coins"), "25 монет");
    EXPECT_EQ(l.translate("PLAY", "toss"), "В БОЙ!");
    EXPECT_TRUE(log.lines.empty());
    // Missing, and broken (a second number the text has not): English, said once each.
    EXPECT_EQ(l.translate("PLAY"), "PLAY");
    EXPECT_EQ(l.translate("PLAY"), "PLAY");
    EXPECT_EQ(l.translate("CLAIM x5"), "CLAIM x5");
    EXPECT_EQ(l.translate("CLAIM x9"), "CLAIM x9");
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0], "language: no ru text for \"PLAY\"; shown in English");
    EXPECT_EQ(log.lines[1], "language: the ru text for \"CLAIM x%d\" is broken; shown in English");
    // A pack that does not read leaves English, and says so.
    log.lines.clear();
    EXPECT_FALSE(l.use(*findLanguage("de"), std::make_shared<std::vector<std::uint8_t>>(10, 7)));
    EXPECT_TRUE(l.isEnglish());
    EXPECT_TRUE(l.glyphs().empty());
    EXPECT_FALSE(l.use(*findLanguage("de"), nullptr));
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0], "language: the de pack does not read (it is not a language pack); English it is");
    EXPECT_EQ(log.lines[1], "language: the de pack does not read (there is none); English it is");
    EXPECT_EQ(l.translate("level 3"), "level 3");
}

TEST(Language, RightToLeftMirrorsTheLayoutButWhatKeepsItsDirection) {
    test::TestWorld tw;
    World& w = tw.world;
    auto widget = [&](const char* name, SceneObject* parent, Vec2 anchor, float x, float width) -> SceneObject& {
        SceneObject& o = w.create(name, parent);
        Widget& wd = o.addWidget();
        wd.anchorMin = wd.anchorMax = anchor;
        wd.size = {width, 100.0f};
        o.localPosition = {x, 0.0f, 0.0f};
        return o;
    };
    SceneObject& canvas = w.create("canvas");
    canvas.addWidget().hasCanvas = true;
    canvas.widget()->anchorMin = {0, 0};
    canvas.widget()->anchorMax = {1, 1};
    canvas.widget()->size = {0, 0};
    SceneObject& corner = widget("corner", &canvas, {0.0f, 0.5f}, 100.0f, 200.0f);  // 0 to 200 from the left
    SceneObject& inCorner = widget("inCorner", &corner, {0.0f, 0.5f}, 50.0f, 100.0f);
    SceneObject& meter = widget("meter", &canvas, {0.5f, 0.5f}, 200.0f, 300.0f);
    meter.widget()->keepsDirection = true;
    SceneObject& marker = widget("marker", &meter, {0.5f, 0.5f}, 100.0f, 20.0f);
    w.layoutWidgets();
    EXPECT_FLOAT_EQ(corner.widget()->rect.x, 0.0f);
    EXPECT_FLOAT_EQ(inCorner.widget()->rect.x, 0.0f);
    const float markerLtr = marker.widget()->rect.x;
    ASSERT_TRUE(w.language().use(*findLanguage("ar"), pack({{"x", {"y"}}})));
    w.layoutWidgets();
    EXPECT_FLOAT_EQ(corner.widget()->rect.x, kReferenceWidth - 200.0f);  // now against the right
    EXPECT_FLOAT_EQ(inCorner.widget()->rect.x, kReferenceWidth - 100.0f);
    // The meter as a whole moves to its mirrored place, but what is in it keeps its side.
    EXPECT_FLOAT_EQ(meter.widget()->rect.x, kReferenceWidth / 2 - 200.0f - 150.0f);
    EXPECT_FLOAT_EQ(marker.widget()->rect.x - meter.widget()->rect.x, markerLtr - (kReferenceWidth / 2 + 200.0f - 150.0f));
}
