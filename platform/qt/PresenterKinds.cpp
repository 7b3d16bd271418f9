/*
 * Keeps one entry per class name, searched in order of registration, and remembers the last hit so
 * that repeated lookups skip the search.
 */
#include "qt/PresenterKinds.h"

#include <stdexcept>

namespace platform::qt {

void TPresenterKinds::Add(const char* className, TPresenterKind kind) {
    // push_back may move the entries and leave this pointer dangling; a later Find sets it again.
    m_last = nullptr;
    for (TEntry& entry : m_kinds) {
        if (entry.className == className) {
            entry.kind = kind;
            return;
        }
    }
    // Stores only a view: the name's characters must outlive the entry.
    m_kinds.push_back({className, kind});
}

const TPresenterKind& TPresenterKinds::Find(std::string_view className) const {
    // A component's class name is its kind's kClassName: the same text at the same place.
    if (m_last != nullptr && m_last->className.data() == className.data() &&
        m_last->className.size() == className.size()) {
        return m_last->kind;
    }
    for (const TEntry& entry : m_kinds) {
        if (entry.className == className) {
            m_last = &entry;
            return entry.kind;
        }
    }
    throw std::logic_error("no presenter is registered for class " + std::string(className));
}

}  // namespace platform::qt
