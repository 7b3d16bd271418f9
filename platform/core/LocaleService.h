// The locale service: which language the user's system speaks, as a lower-case ISO 639 code.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class ILocaleService {
public:
    virtual ~ILocaleService() = default;
    // A lower-case ISO 639 language code (two or three letters); "en" when none can be found.
    virtual std::u16string GetCurrentLangID() const = 0;
};

// Reads one environment variable; std::nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The message language as gettext takes it from the environment: the first entry of LANGUAGE
// unless the effective locale is C or POSIX, else LC_ALL, else LC_MESSAGES, else LANG (variables
// that are set but empty count as not set). Of "language[_territory][.codeset][@modifier]" (or
// "de-DE") only the language is kept, lower-cased; anything that is not two or three ASCII
// letters gives "en".
class TEnvironmentLocaleService : public ILocaleService {
public:
    explicit TEnvironmentLocaleService(EnvironmentLookup lookup) : m_lookup(std::move(lookup)) {}
    std::u16string GetCurrentLangID() const override;

private:
    EnvironmentLookup m_lookup;
};

// The process's own environment, through getenv.
EnvironmentLookup ProcessEnvironment();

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
