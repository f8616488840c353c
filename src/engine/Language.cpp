/*
 * Switches the spoken language and turns English texts into it. use() drops the old pack's state
 * and adopts a new pack only once its catalogue loads. translate() splits a text into a message
 * key and its numbers, looks the key up, picks a plural form and fills the numbers in. key_ and
 * numbers_ are scratch members shared by these steps.
 */
#include "engine/Language.h"

#include "engine/Services.h"

namespace sd {

bool Language::use(const LanguageInfo& language, PackBytes pack) {
    ++generation_;
    reported_.clear();
    // English is set before the pack is tried, so each failure below leaves it in place. Languages
    // are compared by address: pass the entry from languages(), not a copy.
    info_ = &english();
    pack_.reset();
    catalogue_ = Catalogue{};
    glyphs_ = {};
    if (&language == &english()) return true;
    std::string why = "there is none";
    if (pack) {
        const auto sections = readLanguagePack(Bytes(pack->data(), pack->size()));
        const auto messages = sections ? sections->find(std::string(kCatalogueSection)) : std::map<std::string, Bytes>::const_iterator{};
        if (!sections) {
            why = "it is not a language pack";
        } else if (messages == sections->end()) {
            why = "it has no messages";
        } else if (catalogue_.load(messages->second, why)) {
            info_ = &language;
            pack_ = std::move(pack);
            // The spans view the pack's bytes, which pack_ now keeps alive; moving the pointer
            // leaves the bytes where they are.
            if (auto g = sections->find(std::string(kGlyphSection)); g != sections->end()) glyphs_ = g->second;
            return true;
        }
    }
    if (log_) log_->write("language: the " + std::string(language.code) + " pack does not read (" + why + "); English it is");
    return false;
}

void Language::translate(std::string_view text, std::string_view context, std::string& out) {
    out.clear();
    if (isEnglish() || text.empty()) {
        out.append(text);
        return;
    }
    messageKey(text, key_, numbers_);
    const std::vector<std::string>* forms = catalogue_.find(context, key_);
    if (!forms) {
        reportOnce(context, "no " + std::string(info_->code) + " text for \"" + key_ + "\"");
        out.append(text);
        return;
    }
    // Only the first number picks the form. An index past the end takes the last form: index 2 of
    // two forms becomes 1.
    std::size_t form = numbers_.empty() ? 0 : static_cast<std::size_t>(catalogue_.pluralForm(numbers_.front()));
    if (form >= forms->size()) form = forms->size() - 1;
    const bool filled = fillPlaceholders((*forms)[form], numbers_, out,
                                         [this](long long n, std::string& o) { o += formatNumber(*info_, n); });
    if (!filled) {
        reportOnce(context, "the " + std::string(info_->code) + " text for \"" + key_ + "\" is broken");
        // Assigned, not appended, to drop whatever a failed fill already wrote.
        out.assign(text);
    }
}

std::string Language::translate(std::string_view text, std::string_view context) {
    std::string out;
    translate(text, context, out);
    return out;
}

void Language::reportOnce(std::string_view context, const std::string& what) {
    // Relies on key_ as translate() just set it. A missing and a broken text share this key, so
    // each context and text is logged once until use() clears the set.
    std::string key = Catalogue::key(context, key_);
    if (!reported_.insert(std::move(key)).second || !log_) return;
    log_->write("language: " + what + (context.empty() ? "" : " (" + std::string(context) + ")") + "; shown in English");
}

}  // namespace sd
