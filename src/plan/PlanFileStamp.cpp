/*
 * Takes a file's identity, size and modification time from one stat call, giving no stamp when
 * that call fails for whatever reason.
 */
#include "plan/PlanFileStamp.h"

#include <sys/stat.h>

std::optional<PlanFileStamp> PlanFileStamp::Of(const std::string& path)
{
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0) return std::nullopt;
    PlanFileStamp stamp;
    stamp.device = std::uint64_t(info.st_dev);
    stamp.inode = std::uint64_t(info.st_ino);
    stamp.size = std::int64_t(info.st_size);
    // 3 s and 5 ns give 3000000005.
    stamp.changedNanoseconds = std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return stamp;
}
