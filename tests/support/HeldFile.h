#pragma once
// A file held open with a lock, as a running program holds its mark of use
// beside a plan (from byte 0, the whole mark) or a copy it makes beside a
// plan (the one byte at 2^40 that Files::NewTempBeside's maker holds), for as
// long as the object lives.

#include <fcntl.h>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

namespace testing_support {

class HeldFile {
public:
    static constexpr off_t kMakerByte = off_t(1) << 40;

    explicit HeldFile(const std::string& path, off_t from = 0) : fd_(::open(path.c_str(), O_RDWR | O_CLOEXEC))
    {
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = from;
        lock.l_len = from == 0 ? 0 : 1;
        EXPECT_EQ(::fcntl(fd_, F_OFD_SETLK, &lock), 0) << path;
    }
    ~HeldFile() { ::close(fd_); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

private:
    int fd_;
};

}  // namespace testing_support
