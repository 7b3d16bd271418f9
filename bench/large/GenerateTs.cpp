// generate_ts ENTRIES DIR: writes DIR/large_<lang>.ts, the generated window's dictionary as Qt
// Linguist files (context "LargeWindow"), for lrelease to compile into .qm files.
#include <cstdio>
#include <fstream>
#include <string>

#include "LargeWindow.h"
#include "text/Strings.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: generate_ts ENTRIES DIR\n");
        return 2;
    }
    const int entries = std::stoi(argv[1]);
    for (const auto language : kLargeLanguages) {
        const std::string code = platform::text::ToUtf8(language);
        std::ofstream out(std::string(argv[2]) + "/large_" + code + ".ts");
        out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
            << "<TS version=\"2.1\" language=\"" << code << "\">\n<context>\n"
            << "    <name>LargeWindow</name>\n";
        // The texts are letters, digits and spaces: nothing to escape.
        for (int k = 0; k < entries; ++k) {
            out << "    <message>\n        <source>" << platform::text::ToUtf8(LargeOriginal(k))
                << "</source>\n        <translation>"
                << platform::text::ToUtf8(LargeTranslation(language, k))
                << "</translation>\n    </message>\n";
        }
        out << "</context>\n</TS>\n";
        if (!out) {
            std::fprintf(stderr, "generate_ts: cannot write %s\n", argv[2]);
            return 1;
        }
    }
    return 0;
}
