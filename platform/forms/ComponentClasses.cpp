/*
 * Keeps the registered classes and a cached hash of their layout. Add replaces or appends a class
 * and clears the hash; the next call of Fingerprint rebuilds it, feeding the form's class and then
 * the registered ones through AddClass.
 */
#include "forms/ComponentClasses.h"

#include "forms/Fingerprint.h"
#include "forms/Form.h"

namespace platform::forms {

namespace {

void AddClass(TFingerprint& fingerprint, const TComponentClass& componentClass) {
    fingerprint.Add(componentClass.Name());
    fingerprint.Add(std::uint64_t{componentClass.Properties().size()});
    for (const TProperty& property : componentClass.Properties()) {
        fingerprint.Add(property.name);
        fingerprint.Add(static_cast<std::uint64_t>(property.type));
        for (const char* member : property.members) {
            // A string_view must not be built from a null pointer, so an unused member name goes
            // in as an empty one.
            fingerprint.Add(member == nullptr ? std::string_view() : std::string_view(member));
        }
    }
}

}  // namespace

void TComponentClasses::Add(TComponentClass componentClass) {
    m_fingerprint = 0;
    if (const auto known = Find(componentClass.Name())) {
        m_classes[*known] = std::move(componentClass);
    } else {
        m_classes.push_back(std::move(componentClass));
    }
}

std::optional<std::uint32_t> TComponentClasses::Find(std::string_view name) const {
    for (std::uint32_t i = 0; i < m_classes.size(); ++i) {
        if (m_classes[i].Name() == name) {
            return i;
        }
    }
    return std::nullopt;
}

std::uint64_t TComponentClasses::Fingerprint() const {
    if (m_fingerprint == 0) {
        TFingerprint fingerprint;
        AddClass(fingerprint, TForm::StoredClass());
        fingerprint.Add(std::uint64_t{m_classes.size()});
        for (const TComponentClass& componentClass : m_classes) {
            AddClass(fingerprint, componentClass);
        }
        // Zero marks the hash as not worked out, so a result of 0 is stored as 1; otherwise each
        // call would compute it again.
        m_fingerprint = fingerprint.Value() == 0 ? 1 : fingerprint.Value();
    }
    return m_fingerprint;
}

}  // namespace platform::forms
