#include "i18n/Messages.h"

#include <libintl.h>

#include <algorithm>
#include <clocale>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "i18n/LanguageTag.h"
#include "i18n/LocaleService.h"
#include "i18n/MessageCatalog.h"

namespace platform::i18n {

namespace {

// The text domain in use; empty while the messages are the sources' English.
std::string& Domain() {
    static auto* domain = new std::string;  // never destroyed: messages may be asked for at exit
    return *domain;
}

bool IsCLocale(const char* name) {
    return name == nullptr || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0;
}

// gettext takes no LANGUAGE while the message locale is "C": where the user's locale is not
// installed (setlocale refuses it), the language is the user's all the same, as for the window.
void LeaveCMessageLocale() {
    if (IsCLocale(std::setlocale(LC_MESSAGES, nullptr)) &&
        IsCLocale(std::setlocale(LC_MESSAGES, ""))) {
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    }
}

// gettext's LANGUAGE for the language chosen: it first, then the user's own languages by their
// full names, so that the system's catalogs, which are named so (glibc's texts of its errors in
// zh_CN, pt_BR), are found for the texts of the system that a message embeds.
std::string LanguageList(const std::string& chosen) {
    std::vector<std::string> entries{chosen};
    for (const std::string_view name : PreferredLocaleNames(ProcessEnvironment())) {
        // A locale's name without its codeset: "zh_CN.UTF-8" is looked for as "zh_CN".
        const size_t dot = name.find('.');
        std::string entry(name.substr(0, dot));
        if (dot != std::string_view::npos && name.find('@', dot) != std::string_view::npos) {
            entry += name.substr(name.find('@', dot));
        }
        if (IsLanguageTag(entry) &&
            std::find(entries.begin(), entries.end(), entry) == entries.end()) {
            entries.push_back(std::move(entry));
        }
    }
    std::string list;
    for (const auto& entry : entries) {
        list += (list.empty() ? "" : ":") + entry;
    }
    return list;
}

}  // namespace

std::string UseMessageCatalog(const char* domain, const std::string& localeFolder,
                              const ILocaleService* service) {
    Domain().clear();
    if (service == nullptr || localeFolder.empty()) {
        return {};
    }
    for (const std::u16string& wanted : service->GetPreferredLangIDs()) {
        if (wanted == u"en") {
            return {};
        }
        std::string language(wanted.begin(), wanted.end());  // ASCII: an ISO 639 name
        if (!IsLanguageTag(language) ||
            !IsSoundCatalog(
                ReadCatalog(localeFolder + "/" + language + "/LC_MESSAGES/" + domain + ".mo"))) {
            continue;
        }
        LeaveCMessageLocale();
        SetInProcessEnvironment("LANGUAGE", LanguageList(language));
        // The system's texts that a message embeds (strerror's, glibc's "libc" domain) in UTF-8
        // as ours are, whatever LC_CTYPE is: under the C locale gettext would write "Ger?t".
        if (bindtextdomain(domain, localeFolder.c_str()) == nullptr ||
            bind_textdomain_codeset(domain, "UTF-8") == nullptr ||
            bind_textdomain_codeset("libc", "UTF-8") == nullptr) {
            return {};
        }
        Domain() = domain;
        return language;
    }
    return {};
}

void KeepMessageLanguage() {
    if (!Domain().empty()) {
        LeaveCMessageLocale();
    }
}

const char* Tr(const char* message) {
    const std::string& domain = Domain();
    return domain.empty() ? message : dgettext(domain.c_str(), message);
}

const char* TrN(const char* one, const char* many, unsigned long n) {
    const std::string& domain = Domain();
    return domain.empty() ? (n == 1 ? one : many) : dngettext(domain.c_str(), one, many, n);
}

std::string TrCount(const char* one, const char* many, unsigned long n) {
    return Format(TrN(one, many, n), {std::to_string(n)});
}

std::string TrFormat(const char* pattern, std::initializer_list<std::string_view> values) {
    return Format(Tr(pattern), values);
}

}  // namespace platform::i18n
