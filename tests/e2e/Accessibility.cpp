#include "Accessibility.h"

#include <atspi/atspi.h>

#include <functional>

void InitAccessibility() { atspi_init(); }

namespace {

std::string Name(AtspiAccessible* accessible) {
    GError* error = nullptr;
    gchar* name = atspi_accessible_get_name(accessible, &error);
    if (error != nullptr) {
        g_error_free(error);
        return {};
    }
    std::string result = name == nullptr ? "" : name;
    g_free(name);
    return result;
}

void Collect(AtspiAccessible* accessible, std::multiset<std::string>& names, int depth) {
    GError* error = nullptr;
    const gint count = atspi_accessible_get_child_count(accessible, &error);
    if (error != nullptr) {
        g_error_free(error);
        return;
    }
    for (gint i = 0; i < count && depth < 16; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(accessible, i, nullptr);
        if (child == nullptr) {
            continue;
        }
        if (const std::string name = Name(child); !name.empty()) {
            names.insert(name);
        }
        Collect(child, names, depth + 1);
        g_object_unref(child);
    }
}

}  // namespace

std::multiset<std::string> AccessibleNames(const std::string& application) {
    std::multiset<std::string> names;
    AtspiAccessible* desktop = atspi_get_desktop(0);
    const gint apps = atspi_accessible_get_child_count(desktop, nullptr);
    for (gint i = 0; i < apps; ++i) {
        AtspiAccessible* app = atspi_accessible_get_child_at_index(desktop, i, nullptr);
        if (app == nullptr) {
            continue;
        }
        if (Name(app) == application) {
            // Each query goes to the application afresh: nothing is cached between reads.
            atspi_accessible_clear_cache(app);
            Collect(app, names, 0);
        }
        g_object_unref(app);
    }
    g_object_unref(desktop);
    return names;
}
