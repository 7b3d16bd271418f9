// What ends a start that cannot finish: in a child process, as the program meets it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <new>

#include "qt/StartupGuard.h"

using namespace platform::qt;

namespace {

// An allocation that cannot be had. A call of operator new itself, which the compiler may not
// leave out as it may a new-expression whose result goes unused.
void AllocateTooMuch() {
    void* block = ::operator new(std::numeric_limits<size_t>::max() / 4);
    ::operator delete(block);
}

TEST(StartupGuardTest, AFailedAllocationEndsTheStartWithOneLine) {
    if (TStartupGuard::kUnderSanitizers) {
        GTEST_SKIP() << "the sanitizers' allocator reports it itself";
    }
    EXPECT_EXIT(
        {
            const TStartupGuard guard("langswitch");
            AllocateTooMuch();
        },
        ::testing::ExitedWithCode(1), "^langswitch: cannot open the window: out of memory\n$");
}

TEST(StartupGuardTest, ALibrarysAbortEndsTheStartWithOneLine) {
    if (TStartupGuard::kUnderSanitizers) {
        GTEST_SKIP() << "the sanitizers keep their own reports of such signals";
    }
    for (const int signal : {SIGABRT, SIGSEGV, SIGTRAP, SIGBUS}) {
        EXPECT_EXIT(
            {
                const TStartupGuard guard("langswitch");
                std::raise(signal);
            },
            ::testing::ExitedWithCode(1),
            "^langswitch: cannot open the window: it was stopped by SIG[A-Z]+ while starting "
            "\\(short of memory or of another resource\\)\n$")
            << signal;
    }
}

// Leaves `spare` descriptors free under the limit, and ends with 0 when DescriptorShortage
// takes them, 1 when it refuses them.
[[noreturn]] void ExitWithSpareDescriptors(int spare) {
    // The lowest limit under which `spare` descriptors are free (some may be open above it).
    int most = 0;
    for (int free = 0; free < spare; ++most) {
        free += fcntl(most, F_GETFD) == -1 ? 1 : 0;
    }
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(most);
    setrlimit(RLIMIT_NOFILE, &limit);
    std::exit(DescriptorShortage().empty() ? 0 : 1);
}

// The descriptors the window needs are enough, one fewer is not, whatever this process has open.
TEST(DescriptorShortageTest, RefusesOneFewerThanTheWindowNeeds) {
    EXPECT_EXIT(ExitWithSpareDescriptors(kNeededDescriptors), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(ExitWithSpareDescriptors(kNeededDescriptors - 1), ::testing::ExitedWithCode(1), "");
}

TEST(StartupGuardTest, OnceTheWindowIsUpTheDefaultsAreBack) {
    if (TStartupGuard::kUnderSanitizers) {
        GTEST_SKIP() << "the sanitizers' allocator and signal handlers are their own";
    }
    { const TStartupGuard guard("langswitch"); }
    EXPECT_THROW(AllocateTooMuch(), std::bad_alloc);
    EXPECT_EXIT(std::raise(SIGABRT), ::testing::KilledBySignal(SIGABRT), "");
}

}  // namespace
