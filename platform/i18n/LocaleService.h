// The locale service: which languages the user's system speaks, as lower-case ISO 639 names.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::i18n {

class ILocaleService {
public:
    virtual ~ILocaleService() = default;
    // The user's languages, most wanted first, as lower-case ISO 639 names; empty when none can
    // be found.
    virtual std::vector<std::u16string> GetPreferredLangIDs() const = 0;
    // The first of GetPreferredLangIDs(); "en" when there is none.
    std::u16string GetCurrentLangID() const;
};

// Reads one environment variable; std::nullopt when it is not set.
using TEnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The message languages as glibc's gettext (and Qt) take them from the environment. The message
// locale is the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty. When it is set
// and is not exactly "C" or "POSIX" ("C.UTF-8" is neither), the entries of LANGUAGE, in order,
// are the languages; otherwise, or when LANGUAGE is unset or empty, the message locale alone is.
// The message locale is not added after a LANGUAGE list. Of each entry,
// "language[_territory][.codeset][@modifier]" (or "de-DE"), only the language is kept,
// lower-cased, and only if it is an ISO 639 name.
class TEnvironmentLocaleService : public ILocaleService {
public:
    explicit TEnvironmentLocaleService(TEnvironmentLookup lookup) : m_lookup(std::move(lookup)) {}
    std::vector<std::u16string> GetPreferredLangIDs() const override;

private:
    TEnvironmentLookup m_lookup;
};

// The user's languages as glibc's gettext and Qt read them, by the names the user gave and in
// order ("de_CH.UTF-8", "fr"): the entries of LANGUAGE, or, where LANGUAGE is unset or empty or
// the message locale (the first of LC_ALL, LC_MESSAGES, LANG that is set and not empty) is C or
// POSIX, that locale alone; none where no locale is set.
std::vector<std::string> PreferredLocaleNames(const TEnvironmentLookup& lookup);

// The process's own environment, through getenv; a variable that SetInProcessEnvironment
// changed is read as it was before its first change.
TEnvironmentLookup ProcessEnvironment();

// Sets `name` to `value` in the process's environment, for the libraries and programs that read
// it there (gettext's LANGUAGE), while ProcessEnvironment(), and so the window's locale service,
// goes on reading what the user set.
void SetInProcessEnvironment(const std::string& name, const std::string& value);

// The services the platform offers to components. The locale service is present by default
// (reading the process environment) and may be replaced or removed, as tests do.
class TPlatformServices {
public:
    static TPlatformServices& Current();

    // nullptr when the platform offers no locale service.
    ILocaleService* LocaleService() const { return m_localeService.get(); }
    // Returns the service it replaces.
    std::unique_ptr<ILocaleService> SetLocaleService(std::unique_ptr<ILocaleService> service);

private:
    TPlatformServices();
    std::unique_ptr<ILocaleService> m_localeService;
};

// Puts `service` (nullptr: none at all) in place of the platform's locale service for one scope,
// then puts the previous one back: so that tests and benchmarks never depend on the environment
// they run in, and never change it.
class TScopedLocaleService {
public:
    explicit TScopedLocaleService(std::unique_ptr<ILocaleService> service)
        : m_previous(TPlatformServices::Current().SetLocaleService(std::move(service))) {}
    ~TScopedLocaleService() {
        TPlatformServices::Current().SetLocaleService(std::move(m_previous));
    }
    TScopedLocaleService(const TScopedLocaleService&) = delete;
    TScopedLocaleService& operator=(const TScopedLocaleService&) = delete;

private:
    std::unique_ptr<ILocaleService> m_previous;
};

}  // namespace platform::i18n
