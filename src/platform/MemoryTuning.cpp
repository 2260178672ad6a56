#include "platform/MemoryTuning.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace platform {

namespace {

constexpr const char* kTunables = "GLIBC_TUNABLES";
constexpr const char* kLargePages = "glibc.malloc.hugetlb=1";
// Holds the tunables the program was given (or is set empty when there
// were none) while it starts itself again, to be restored after.
constexpr const char* kGivenTunables = "TARVO4_GIVEN_GLIBC_TUNABLES";

bool BuiltWithSanitizer()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

// Large pages are offered unless the system has them switched off.
bool SystemOffersLargePages()
{
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    return std::getline(setting, modes) && modes.find("[never]") == std::string::npos;
}

// After the restart: the environment as the program was given it.
void RestoreGivenTunables(const char* given)
{
    if (*given) setenv(kTunables, given, 1);
    else unsetenv(kTunables);
    unsetenv(kGivenTunables);
}

}  // namespace

void KeepFreedMemory()
{
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
}

void BackHeapWithLargePages(char** argv)
{
    if (const char* given = std::getenv(kGivenTunables)) {
        RestoreGivenTunables(given);
        return;
    }
    const char* tunables = std::getenv(kTunables);
    const std::string given = tunables ? tunables : "";
    // A sanitizer has its own heap; a tunable already given is left as it is.
    if (BuiltWithSanitizer() || given.find("glibc.malloc.hugetlb") != std::string::npos) return;
    if (!SystemOffersLargePages()) return;
    setenv(kGivenTunables, given.c_str(), 1);
    setenv(kTunables, (given.empty() ? std::string(kLargePages) : given + ":" + kLargePages).c_str(), 1);
    execv("/proc/self/exe", argv);
    RestoreGivenTunables(given.c_str());  // not started again: go on as we are
}

}  // namespace platform
