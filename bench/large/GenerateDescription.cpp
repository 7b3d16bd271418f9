// generate_description LABELS ENTRIES FILE: writes the generated window's description to FILE,
// so that langswitch_peer reads it as a program reads its own, instead of making it at start-up
// (as the Qt peer's .qm files are made at build time too).
#include <cstdio>
#include <fstream>
#include <string>

#include "LargeWindow.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: generate_description LABELS ENTRIES FILE\n");
        return 2;
    }
    std::ofstream out(argv[3], std::ios::binary);
    out << LargeDescription(std::stoi(argv[1]), std::stoi(argv[2]));
    if (!out) {
        std::fprintf(stderr, "generate_description: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
