// Any environment: the locale service's language list must be what a plain reading of glibc's
// rules gives, written here independently of the service.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "i18n/Iso639.h"
#include "i18n/LocaleService.h"

using namespace platform::i18n;

namespace {

// Picks one locale, turns it or the LANGUAGE list into entries, then reduces each entry to a
// lower-case language name. Order and duplicates are kept, since the caller compares the whole
// list.
std::vector<std::u16string> Model(const std::map<std::string, std::string>& env) {
    // A variable set to "" counts as unset, so the search goes on to the next name. The pointer
    // refers into `env`, which must stay unchanged meanwhile.
    const auto nonEmpty = [&env](const char* name) -> const std::string* {
        const auto it = env.find(name);
        return it == env.end() || it->second.empty() ? nullptr : &it->second;
    };
    const std::string* locale = nonEmpty("LC_ALL");
    if (locale == nullptr) {
        locale = nonEmpty("LC_MESSAGES");
    }
    if (locale == nullptr) {
        locale = nonEmpty("LANG");
    }
    if (locale == nullptr) {
        return {};
    }
    std::vector<std::string> entries;
    const std::string* list = nonEmpty("LANGUAGE");
    // LANGUAGE counts only beside a locale other than exactly "C" or "POSIX"; "C.UTF-8" still lets
    // it through.
    if (list != nullptr && *locale != "C" && *locale != "POSIX") {
        std::string entry;
        // The added colon closes the last entry. Empty entries vanish: "de::fr" gives "de" and
        // "fr", and ":" alone gives none, without falling back to the locale.
        for (const char c : *list + ":") {
            if (c != ':') {
                entry += c;
            } else if (!entry.empty()) {
                entries.push_back(entry);
                entry.clear();
            }
        }
    } else {
        entries.push_back(*locale);
    }
    std::vector<std::u16string> languages;
    for (const auto& entry : entries) {
        std::string language;
        for (const char c : entry) {
            // Cuts territory, charset and modifier: "de_AT.UTF-8" becomes "de".
            if (c == '_' || c == '-' || c == '.' || c == '@') {
                break;
            }
            language += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
        }
        if (IsIso639Name(language)) {
            languages.emplace_back(language.begin(), language.end());
        }
    }
    return languages;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    std::map<std::string, std::string> env;
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        // Keeps an absent variable distinct from one present but empty.
        if (input.ConsumeBool()) {
            env[name] = input.ConsumeRandomLengthString(64);
        }
    }
    const TEnvironmentLocaleService service(
        [&env](std::string_view name) -> std::optional<std::string> {
            const auto it = env.find(std::string(name));
            return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
        });
    const auto languages = service.GetPreferredLangIDs();
    if (languages != Model(env)) {
        std::abort();
    }
    // The current language must be the list's first, or "en" when the list is empty.
    if (service.GetCurrentLangID() != (languages.empty() ? u"en" : languages.front())) {
        std::abort();
    }
    return 0;
}
