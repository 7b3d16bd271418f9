// swap-names A B SECONDS: exchanges the names A and B (renameat2 RENAME_EXCHANGE) as fast as it
// can for SECONDS, so that a file and a link trade places under a program that reads one of
// them: what an attacker who can write a folder does to a tool that checks a name and then opens
// it. Status 1 when no exchange could be made at all.
#include <fcntl.h>
#include <stdio.h>

#include <chrono>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: swap-names A B SECONDS\n");
        return 2;
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(std::stoi(argv[3]));
    long swaps = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (renameat2(AT_FDCWD, argv[1], AT_FDCWD, argv[2], RENAME_EXCHANGE) == 0) {
            ++swaps;
        }
    }
    // An even count leaves the names as they were.
    if (swaps % 2 == 1) {
        renameat2(AT_FDCWD, argv[1], AT_FDCWD, argv[2], RENAME_EXCHANGE);
    }
    return swaps > 0 ? 0 : 1;
}
