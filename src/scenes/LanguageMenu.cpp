/*
 * Builds the language panel as a two-column grid of buttons and runs it through a component on the
 * panel's own shade object. The settings store holds the selection: choosing writes it there, and
 * the highlight is read back from it. The builder does not mark the stored choice, so the panel is
 * to be shown through open(), which does.
 */
#include "scenes/LanguageMenu.h"

#include "engine/Languages.h"
#include "engine/World.h"

namespace sd::content {

using namespace layout;

void LanguageMenu::open() {
    mark();
    if (panel) panel->setActive(true);
}

void LanguageMenu::close() {
    if (panel) panel->setActive(false);
}

void LanguageMenu::choose(int stored) {
    // Stored before mark(), which reads the setting back instead of taking the value.
    world().settings().setInt(kLanguageKey, stored);
    mark();
    close();
}

void LanguageMenu::mark() {
    // An absent setting reads as 0 and marks AUTOMATIC; a value no button carries leaves them all
    // dim.
    const int stored = world().settings().getInt(kLanguageKey, 0);
    for (const auto& [button, value] : choices)
        if (Widget* w = button->widget())
            w->image.outline = value == stored ? Color::rgb(colour::kGold) : Color::rgb(colour::kInk, 0.6f);
}

namespace {
constexpr float kCardWidth = 980.0f;
constexpr float kRowHeight = 124.0f;
constexpr float kRowPitch = 142.0f;
constexpr float kColumnWidth = 440.0f;
}  // namespace

LanguageMenu& languageMenu(World& w, SceneObject& parent) {
    SceneObject& shadeObj = shade(w, parent, "languagePanel", 0.72f);
    shadeObj.setActive(false);
    LanguageMenu& menu = shadeObj.add<LanguageMenu>();
    // The handlers run after this function returns, so they copy this pointer and the stored
    // value.
    LanguageMenu* m = &menu;
    menu.panel = &shadeObj;

    std::vector<std::pair<std::string, int>> entries{{"AUTOMATIC", 0}};
    for (const LanguageInfo& l : languages())
        if (l.stored > 0) entries.emplace_back(std::string(l.endonym), l.stored);
    // Rounds up so an odd last entry gets a row: 7 entries give 4 rows and a card 190 + 142 * 4 +
    // 200 = 958 high.
    const int rows = static_cast<int>((entries.size() + 1) / 2);
    const float gridTop = 190.0f;
    const float cardHeight = gridTop + kRowPitch * static_cast<float>(rows) + 200.0f;

    SceneObject& card = panel(w, shadeObj, "languageCard", centre(0.0f, 0.0f, kCardWidth, cardHeight));
    text(w, card, "languageTitle", top(0.0f, 95.0f, kCardWidth - 80.0f, 110.0f), "LANGUAGE", 80.0f, colour::kGold);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Even entries go left (x = -230), odd ones right (230); entry 3 is in row 1, its middle
        // at y = 190 + 142 + 62 = 394.
        const float x = (i % 2 == 0 ? -0.5f : 0.5f) * (kColumnWidth + 20.0f);
        const float y = gridTop + kRowPitch * static_cast<float>(i / 2) + kRowHeight * 0.5f;
        const int stored = entries[i].second;
        SceneObject& b = button(w, card, "language" + std::to_string(stored), top(x, y, kColumnWidth, kRowHeight),
                                stored == 0 ? colour::kPurple : colour::kBlue, entries[i].first, 50.0f);
        // A language's own name reads the same in every language.
        if (stored != 0) b.findChild("label")->widget()->text.verbatim = true;
        layout::bind(b, "chooseLanguage" + std::to_string(stored), menu, [m, stored] { m->choose(stored); });
        menu.choices.emplace_back(&b, stored);
    }
    layout::bind(button(w, card, "closeLanguage", bottom(0.0f, -110.0f, 520.0f, 150.0f), colour::kGreen, "BACK", 64.0f,
                "icon/home"),
         "closeLanguage", menu, [m] { m->close(); });
    return menu;
}

}  // namespace sd::content
