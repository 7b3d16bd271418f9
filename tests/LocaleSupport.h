// Locale services and environments that tests choose.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "i18n/LocaleService.h"

// A locale service that reports fixed languages, most wanted first.
class TFixedLocale : public platform::i18n::ILocaleService {
public:
    explicit TFixedLocale(std::u16string code) : m_codes{std::move(code)} {}
    explicit TFixedLocale(std::vector<std::u16string> codes) : m_codes(std::move(codes)) {}
    std::vector<std::u16string> GetPreferredLangIDs() const override { return m_codes; }

private:
    std::vector<std::u16string> m_codes;
};

// An environment lookup over the variables of `env`, which must outlive it.
inline platform::i18n::TEnvironmentLookup LookupIn(const std::map<std::string, std::string>& env) {
    return [&env](std::string_view name) -> std::optional<std::string> {
        const auto it = env.find(std::string(name));
        return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
}
