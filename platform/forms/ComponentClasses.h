// The registry of component classes: where the compiler of descriptions finds a kind by its
// stored class name, and where the loader of compiled images finds it by its index.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "forms/ComponentClass.h"

namespace platform::forms {

class TComponentClasses {
public:
    // The process's registry. It holds every kind the framework ships from the first call on
    // (the list is ShippedKinds.cpp) and is never destroyed.
    static TComponentClasses& Current();

    TComponentClasses(const TComponentClasses&) = delete;
    TComponentClasses& operator=(const TComponentClasses&) = delete;

    // Adds a kind after the others, or replaces the one of the same name in its place.
    void Add(TComponentClass componentClass);
    // In the order added.
    const std::vector<TComponentClass>& Classes() const { return m_classes; }
    // The index of the class `name`; nullopt when no class of that name is known.
    std::optional<std::uint32_t> Find(std::string_view name) const;

    // Of every class's name and every property's name, type and members, in order, and of the
    // form's own properties (TForm::StoredClass()): what an image's indexes depend on.
    std::uint64_t Fingerprint() const;

private:
    TComponentClasses() = default;
    std::vector<TComponentClass> m_classes;
    mutable std::uint64_t m_fingerprint{0};  // 0: to be worked out again
};

}  // namespace platform::forms
