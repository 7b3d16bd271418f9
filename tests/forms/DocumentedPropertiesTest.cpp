// docs/formats.md lists each kind's stored properties, as the kinds declare them: a property
// added to a kind and not to the table, or left in the table after it went, fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "forms/ComponentClasses.h"
#include "forms/Form.h"

using namespace platform::forms;

namespace {

// The properties that the table's row for `kind` names, in its order.
std::vector<std::string> DocumentedProperties(const std::string& formats, std::string_view kind) {
    std::istringstream lines(formats);
    const std::string start = "| `" + std::string(kind) + "` |";
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with(start)) {
            continue;
        }
        std::vector<std::string> names;
        const std::string rest = line.substr(start.size());
        const std::regex name("`([A-Za-z]+)`");
        for (auto it = std::sregex_iterator(rest.begin(), rest.end(), name);
             it != std::sregex_iterator(); ++it) {
            names.push_back((*it)[1]);
        }
        return names;
    }
    return {};
}

std::vector<std::string> DeclaredProperties(const TComponentClass& kind) {
    std::vector<std::string> names;
    for (const TProperty& property : kind.Properties()) {
        names.emplace_back(property.name);
    }
    return names;
}

TEST(DocumentedPropertiesTest, TheFormatsTableListsEveryKindsProperties) {
    std::ifstream in(LANGSWITCH_SOURCE_DIR "/docs/formats.md");
    ASSERT_TRUE(in) << "docs/formats.md";
    std::stringstream formats;
    formats << in.rdbuf();
    std::vector<const TComponentClass*> kinds{&TForm::StoredClass()};
    for (const TComponentClass& kind : TComponentClasses::Current().Classes()) {
        kinds.push_back(&kind);
    }
    for (const TComponentClass* kind : kinds) {
        EXPECT_EQ(DocumentedProperties(formats.str(), kind->Name()), DeclaredProperties(*kind))
            << kind->Name();
    }
}

}  // namespace
