// Every caption of every screen, in every language and the pseudo-language (accented and
// 40 % longer), set as the renderer sets it: it fits its box without being shrunk below a
// readable size, every glyph it needs is in the font (its joining letters shaped), and it
// overlaps none of the pictures and texts beside it. Right to left, on the mirrored layout.
// The texts the rules write while playing are tried with long values (every fighter's
// name, five-digit figures, the longest level label).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/World.h"
#include "game/SettingsScreen.h"
#include "hosts/common/HouseAds.h"
#include "render/Font.h"
#include "render/SpriteCaptions.h"
#include "render/Sprites.h"
#include "render/TextLayout.h"
#include "scenes/Characters.h"
#include "scenes/Scenes.h"

using namespace sd;
using namespace sd::render;

namespace {

// Shrunk to fit, a text stays at least this big: about 10 CSS pixels on a phone 360 wide.
constexpr float kLeastSize = 28.0f;
constexpr float kLeastShare = 0.55f;
// A burst's word is seen for a moment, over its picture.
constexpr float kLeastBurstShare = 0.5f;

struct Quiet : Log {
    void write(const std::string&) override {}
};

PackBytes readPack(const std::string& code) {
    std::ifstream in(std::string(SLAPDUEL_LANG_DIR) + "/" + code + ".pack", std::ios::binary);
    if (!in) return nullptr;
    return std::make_shared<std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string pathOf(const SceneObject& o) {
    std::string path = o.name;
    for (const SceneObject* p = o.parent(); p; p = p->parent()) path = p->name + "/" + path;
    return path;
}

bool intersects(const Rect& a, const Rect& b) {
    constexpr float kTouch = 1.0f;  // edges that meet do not overlap
    return a.x + kTouch < b.x + b.w && b.x + kTouch < a.x + a.w && a.y + kTouch < b.y + b.h && b.y + kTouch < a.y + a.h;
}
bool contains(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.x + inner.w <= outer.x + outer.w + 0.5f &&
           inner.y + inner.h <= outer.y + outer.h + 0.5f;
}

class Checker {
public:
    Checker(const LanguageInfo& language, const Font& font, Language& words) : language_(language), font_(font), words_(words) {}

    // One text in a box as the renderer sets it; the rect it is drawn in, or nothing.
    std::optional<Rect> check(const std::string& where, const std::string& english, const std::string& context, bool verbatim,
                              Rect box, float size, bool wrap, TextAlign align, float least = kLeastSize,
                              float leastShare = kLeastShare) {
        const std::string shown = verbatim ? english : words_.translate(english, context);
        if (language_.code == "en-XA" && !verbatim && shown == english) fail(where, english, "is not in the template");
        missingGlyphs(where, shown);
        TextSetting setting;
        setting.size = size;
        setting.wrap = wrap;
        setting.rightToLeft = language_.rightToLeft;
        const SetText set = setText(font_, shown, box.w, box.h, setting);
        std::ostringstream why;
        if (!set.fits) why << "does not fit " << box.w << " x " << box.h << " (" << set.width << " x " << set.height << ")";
        else if (set.size < std::max(least, size * leastShare)) why << "is shrunk to " << set.size << " of " << size;
        if (!why.str().empty()) {
            fail(where, shown, why.str());
            return std::nullopt;
        }
        if (language_.rightToLeft && align != TextAlign::Center) align = align == TextAlign::Left ? TextAlign::Right : TextAlign::Left;
        const float x = align == TextAlign::Left ? box.x : align == TextAlign::Right ? box.x + box.w - set.width
                                                                                       : box.x + (box.w - set.width) * 0.5f;
        return Rect{x, box.y + (box.h - set.height) * 0.5f, set.width, set.height};
    }

    void checkWorld(const World& world) {
        for (const SceneObject* o : world.objects()) {
            const Widget* w = o->widget();
            if (!w || o->destroyPending()) continue;
            if (w->hasText && !w->text.text.empty()) checkText(*o);
            if (w->hasImage)
                for (std::string_view sprite : spritesOf(w->image.sprite.id))
                    if (auto place = spriteWordsPlace(sprite, w->rect))
                        check(pathOf(*o) + " (" + std::string(sprite) + ")", std::string(spriteCaption(captionOf(sprite))), "",
                              false, place->box, place->size, place->wrap, TextAlign::Center);
        }
        for (const SceneObject* o : world.objects())
            if (const Shape* s = o->shape(); s && !s->label.empty() && s->label.find_first_not_of("* ") != std::string::npos) {
                const WordsPlace place = burstWordsPlace({0.0f, 0.0f}, 100.0f);
                // A burst is drawn at any size with its distance: only how far its word shrinks counts.
                check(pathOf(*o), s->label, "", false, place.box, place.size, place.wrap, TextAlign::Center, 0.0f,
                      kLeastBurstShare);
            }
        checkOverlaps();
    }

    const std::vector<std::string>& failures() const { return failures_; }

private:
    struct Drawn {
        const SceneObject* object;
        std::string english;
        Rect rect;
    };
    static std::vector<std::string_view> spritesOf(const std::string& id) {
        // The toss caption's image shows either result.
        if (id == "toss/youwin" || id == "toss/youlose") return {"toss/youwin", "toss/youlose"};
        return {id};
    }
    static std::string_view captionOf(std::string_view sprite) { return sprite == "ad/overlay" ? "ad/tag" : sprite; }

    void checkText(const SceneObject& o) {
        const Widget& w = *o.widget();
        std::vector<std::string> texts{w.text.text};
        if (w.text.context == content::kNameContext) texts = content::characterNames();
        else if (w.text.text.find_first_not_of("0123456789") == std::string::npos) texts = {"12345"};
        else if (o.name == "levelnumberText") texts = {"level 999", "Match 11"};
        for (const std::string& english : texts) {
            const auto drawn = check(pathOf(o), english, w.text.context, w.text.verbatim, w.rect, w.text.fontSize, true, w.text.align);
            if (drawn) drawn_.push_back({&o, english, *drawn});
        }
    }

    // Each text against what is beside it: icons, buttons and the other texts as drawn (a
    // plain panel or frame may lie under it).
    void checkOverlaps() {
        for (const Drawn& d : drawn_) {
            // A closed screen is laid out when it opens (the settings rows), so it is read then.
            const SceneObject* root = d.object;
            while (root->parent()) root = root->parent();
            if (!d.object->parent() || !d.object->activeSelf() || !root->activeSelf()) continue;
            for (const SceneObject* sibling : d.object->parent()->children()) {
                const Widget* sw = sibling->widget();
                if (sibling == d.object || !sw || !sibling->activeSelf()) continue;
                const bool icon = sw->hasImage && sw->image.sprite.id.rfind("icon/", 0) == 0;
                if ((icon || sw->hasButton) && !contains(sw->rect, d.rect) && intersects(sw->rect, d.rect))
                    fail(pathOf(*d.object), d.english, "overlaps " + sibling->name);
                for (const Drawn& other : drawn_)
                    if (other.object == sibling && intersects(other.rect, d.rect))
                        fail(pathOf(*d.object), d.english, "overlaps " + sibling->name + "'s \"" + other.english + "\"");
            }
        }
        drawn_.clear();
    }

    void missingGlyphs(const std::string& where, const std::string& shown) {
        Font::forEachPiece(
            shown,
            [&](std::string_view run) {
                if (!font_.shaped(run)) fail(where, shown, "has a run not shaped: " + std::string(run));
            },
            [&](std::uint32_t cp) {
                if (cp != ' ' && cp != '\n' && !font_.has(cp)) fail(where, shown, "needs U+" + std::to_string(cp) + ", not in the font");
            });
    }

    void fail(const std::string& where, const std::string& text, const std::string& why) {
        // Every fighter carries the same bursts: once is enough.
        std::string place;
        for (char c : where)
            if (!(c >= '0' && c <= '9') || place.empty() || place.back() != '#') place += c >= '0' && c <= '9' ? '#' : c;
        const std::string line = std::string(language_.code) + " " + place + ": \"" + text + "\" " + why;
        if (std::find(failures_.begin(), failures_.end(), line) != failures_.end()) return;
        failures_.push_back(line);
    }

    const LanguageInfo& language_;
    const Font& font_;
    Language& words_;
    std::vector<Drawn> drawn_;
    std::vector<std::string> failures_;
};

}  // namespace

class CaptionFit : public testing::TestWithParam<std::string> {};

TEST_P(CaptionFit, EveryCaptionFitsItsBox) {
    const LanguageInfo& language = *findLanguage(GetParam());
    Quiet log;
    MemorySettings settings;
    World world(Services{.log = &log}, settings);
    Font font;
    ASSERT_TRUE(font.load(baseGlyphs()));
    if (&language != &english()) {
        ASSERT_TRUE(world.language().use(language, readPack(GetParam()))) << GetParam();
        ASSERT_TRUE(font.addLanguage(world.language().glyphs())) << GetParam();
    }
    Checker checker(language, font, world.language());
    HouseAds ads(HouseAdsConfig{.loadDelaySeconds = 0.0f});
    ads.attach(world);
    SettingsScreen& settingsScreen = SettingsScreen::build(world, nullptr, nullptr);
    content::registerScenes(world);
    world.loadSceneNow(content::kMenuScene);
    world.frame(1.0f / 60.0f);
    // The ad overlay, over the menu.
    const AdHandle ad = ads.create(AdFormat::Rewarded, "unit", BannerPosition::Bottom);
    ads.load(ad, AdRequest{});
    world.frame(1.0f / 60.0f);
    ads.show(ad);
    world.frame(1.0f / 60.0f);
    world.layoutWidgets();
    checker.checkWorld(world);
    ads.detach();
    // The settings screen, its rows in their places, and the language chooser over it.
    settingsScreen.openSettings();
    world.layoutWidgets();
    checker.checkWorld(world);
    settingsScreen.closeSettings();
    world.loadSceneNow(content::kMatchScene);
    world.frame(1.0f / 60.0f);
    world.layoutWidgets();
    checker.checkWorld(world);
    // The knockout banner: one line across the frame, shrunk to it as the moment draws it.
    checker.check("knockout banner", std::string(spriteCaption("banner/knockout")), "", false, Rect{0.0f, 0.0f, 972.0f, 220.0f},
                  160.0f, false, TextAlign::Center);
    std::string all;
    for (const std::string& f : checker.failures()) all += "\n  " + f;
    EXPECT_TRUE(checker.failures().empty()) << checker.failures().size() << " captions:" << all;
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, CaptionFit, testing::ValuesIn([] {
                             std::vector<std::string> codes;
                             for (const LanguageInfo& l : languages()) codes.emplace_back(l.code);
                             return codes;
                         }()),
                         [](const testing::TestParamInfo<std::string>& p) {
                             std::string name = p.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });
