/*
 * Derives the user's languages from environment variables and holds the process-wide platform
 * services. PreferredLocaleNames picks names as the user wrote them through a lookup function, and
 * TEnvironmentLocaleService cuts each down to its language. SetInProcessEnvironment and
 * ProcessEnvironment share one map of earlier values, so the program can change a variable for its
 * libraries while its own lookups still see the user's setting.
 */
#include "i18n/LocaleService.h"

#include <cstdlib>
#include <functional>
#include <map>

#include "i18n/Iso639.h"
#include "text/Strings.h"

namespace platform::i18n {

using text::AsciiLowered;

namespace {

std::optional<std::string> NonEmpty(const TEnvironmentLookup& lookup, std::string_view name) {
    auto value = lookup(name);
    if (value && value->empty()) {
        return std::nullopt;
    }
    return value;
}

// The ISO 639 language of a locale name or LANGUAGE entry, lower-cased; nullopt when it has none.
std::optional<std::u16string> LanguageOf(std::string_view locale) {
    // With no separator find_first_of gives npos and the whole name is kept: "de_CH.UTF-8" and
    // "de" both become "de".
    const std::string lower = AsciiLowered(locale.substr(0, locale.find_first_of("_-.@")));
    if (!IsIso639Name(lower)) {
        return std::nullopt;
    }
    return std::u16string(lower.begin(), lower.end());
}

}  // namespace

std::u16string ILocaleService::GetCurrentLangID() const {
    std::vector<std::u16string> languages = GetPreferredLangIDs();
    return languages.empty() ? u"en" : std::move(languages.front());
}

std::vector<std::string> PreferredLocaleNames(const TEnvironmentLookup& lookup) {
    std::optional<std::string> locale = NonEmpty(lookup, "LC_ALL");
    if (!locale) {
        locale = NonEmpty(lookup, "LC_MESSAGES");
    }
    if (!locale) {
        locale = NonEmpty(lookup, "LANG");
    }
    if (!locale) {
        return {};
    }
    const std::optional<std::string> list = NonEmpty(lookup, "LANGUAGE");
    if (!list || *locale == "C" || *locale == "POSIX") {
        return {*locale};
    }
    // A priority list "fr:de_CH:en"; empty entries are skipped.
    std::vector<std::string> names;
    std::string_view rest = *list;
    for (;;) {
        const size_t colon = rest.find(':');
        if (const std::string_view entry = rest.substr(0, colon); !entry.empty()) {
            names.emplace_back(entry);
        }
        if (colon == std::string_view::npos) {
            // A list of colons only ends here with no names; the message locale does not stand in
            // for it.
            return names;
        }
        // A trailing colon leaves `rest` empty, and the next turn finds no colon and returns.
        rest.remove_prefix(colon + 1);
    }
}

std::vector<std::u16string> TEnvironmentLocaleService::GetPreferredLangIDs() const {
    std::vector<std::u16string> languages;
    // Order and duplicates are kept: "de_CH:de_AT" gives "de" twice.
    for (const std::string& name : PreferredLocaleNames(m_lookup)) {
        if (auto language = LanguageOf(name)) {
            languages.push_back(std::move(*language));
        }
    }
    return languages;
}

namespace {

// Each variable SetInProcessEnvironment changed, with its value before the first change. Never
// destroyed: the locale service may be asked while the process exits.
std::map<std::string, std::optional<std::string>, std::less<>>& Originals() {
    static auto* originals = new std::map<std::string, std::optional<std::string>, std::less<>>;
    return *originals;
}

}  // namespace

void SetInProcessEnvironment(const std::string& name, const std::string& value) {
    const char* before = std::getenv(name.c_str());
    // Must come before setenv, which may invalidate `before`. try_emplace leaves an existing entry
    // alone, so a second change of the same name does not replace the user's value with the first
    // change's.
    Originals().try_emplace(name,
                            before != nullptr ? std::optional<std::string>(before) : std::nullopt);
    setenv(name.c_str(), value.c_str(), 1);
}

TEnvironmentLookup ProcessEnvironment() {
    return [](std::string_view name) -> std::optional<std::string> {
        // Consulted at each call, so changes made after this lookup was created count too. A
        // recorded nullopt means the user had not set the variable, and is returned as such.
        if (const auto original = Originals().find(name); original != Originals().end()) {
            return original->second;
        }
        const char* value = std::getenv(std::string(name).c_str());
        if (value == nullptr) {
            return std::nullopt;
        }
        return std::string(value);
    };
}

TPlatformServices::TPlatformServices()
    : m_localeService(std::make_unique<TEnvironmentLocaleService>(ProcessEnvironment())) {}

TPlatformServices& TPlatformServices::Current() {
    // Never destroyed: components may ask for it while the process exits.
    static auto* services = new TPlatformServices;
    return *services;
}

std::unique_ptr<ILocaleService> TPlatformServices::SetLocaleService(
    std::unique_ptr<ILocaleService> service) {
    // After the swap `service` owns the previous one, possibly nullptr; pointers got earlier from
    // LocaleService() last only as long as the caller keeps it.
    std::swap(service, m_localeService);
    return service;
}

}  // namespace platform::i18n
