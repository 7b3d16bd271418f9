/*
 * Works out the user's language from locale variables read through a lookup function, so a
 * substituted lookup works as well as the real environment. GetCurrentLangID settles the effective
 * locale first, because a C or POSIX locale ends the search before LANGUAGE is read; LanguageOf
 * then reduces the chosen string to its code. TPlatformServices holds one service for the process.
 */
#include "LocaleService.h"

#include <cstdlib>

namespace {

std::optional<std::string> NonEmpty(const EnvironmentLookup& lookup, std::string_view name) {
    auto value = lookup(name);
    if (value && value->empty()) {
        return std::nullopt;
    }
    return value;
}

bool IsCLocale(std::string_view locale) {
    // Without a codeset or modifier find_first_of gives npos and substr keeps the whole string;
    // "C.UTF-8" is cut to "C" and counts as the C locale.
    const std::string_view base = locale.substr(0, locale.find_first_of(".@"));
    return base == "C" || base == "POSIX";
}

std::u16string LanguageOf(std::string_view locale) {
    const std::string_view language = locale.substr(0, locale.find_first_of("_-.@"));
    if (language.size() < 2 || language.size() > 3) {
        return u"en";
    }
    std::u16string code;
    for (const char c : language) {
        if (c >= 'A' && c <= 'Z') {
            code.push_back(static_cast<char16_t>(c - 'A' + 'a'));
        } else if (c >= 'a' && c <= 'z') {
            code.push_back(static_cast<char16_t>(c));
        } else {
            return u"en";
        }
    }
    return code;
}

}  // namespace

std::u16string TEnvironmentLocaleService::GetCurrentLangID() const {
    std::optional<std::string> locale = NonEmpty(m_lookup, "LC_ALL");
    if (!locale) {
        locale = NonEmpty(m_lookup, "LC_MESSAGES");
    }
    if (!locale) {
        locale = NonEmpty(m_lookup, "LANG");
    }
    if (!locale || IsCLocale(*locale)) {
        return u"en";
    }
    if (const auto languages = NonEmpty(m_lookup, "LANGUAGE")) {
        // A priority list "fr:de:en"; empty entries are skipped.
        std::string_view list = *languages;
        // For ":de" the first pass finds an empty entry and steps past the colon, and the second
        // returns "de". A list of colons alone runs out and leaves the choice to the locale.
        while (!list.empty()) {
            const size_t colon = list.find(':');
            const std::string_view entry = list.substr(0, colon);
            if (!entry.empty()) {
                return LanguageOf(entry);
            }
            list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
        }
    }
    return LanguageOf(*locale);
}

EnvironmentLookup ProcessEnvironment() {
    return [](std::string_view name) -> std::optional<std::string> {
        // getenv needs a terminated string, which a string_view does not promise, hence the
        // temporary copy.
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
    static TPlatformServices services;
    return services;
}

std::unique_ptr<ILocaleService> TPlatformServices::SetLocaleService(
    std::unique_ptr<ILocaleService> service) {
    // After the swap the parameter owns the previous service, which passes to the caller.
    std::swap(service, m_localeService);
    return service;
}
