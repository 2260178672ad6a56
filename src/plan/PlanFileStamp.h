#pragma once
// What a plan file was when this window last read or wrote it: the file
// itself (every save puts a new file in its place) with its size and time of
// change. A stamp that differs from the file's stamp now means that another
// window, another program or another user has saved over it meanwhile.

#include <cstdint>
#include <optional>
#include <string>

struct PlanFileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t changedNanoseconds = 0;

    // The stamp of the file as it is now; none when it does not exist.
    static std::optional<PlanFileStamp> Of(const std::string& path);

    bool operator==(const PlanFileStamp&) const = default;
};
