// langswitch-embed INPUT OUTPUT FUNCTION HEADER: writes a C++ source that defines
// `std::string_view FUNCTION()`, declared in HEADER, returning the bytes of the file INPUT, so
// that a program holds a file's text (a window description, for the tests and tools that load
// it as JSON) in its read-only data.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>

#include "compiler/EmbeddedSource.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fputs("usage: langswitch-embed INPUT OUTPUT FUNCTION HEADER\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in && !in.eof()) {
        std::fprintf(stderr, "langswitch-embed: %s: cannot be read\n", argv[1]);
        return 1;
    }
    try {
        platform::compiler::WriteWhole(
            argv[2], platform::compiler::EmbeddingSource(
                         std::filesystem::path(argv[1]).filename().string(), argv[4], argv[3],
                         std::as_bytes(std::span(bytes)), platform::compiler::TEmbeddedAs::Text));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "langswitch-embed: %s\n", e.what());
        return 1;
    }
    return 0;
}
