#pragma once
// A numbered run-time error of the program: the number and text the error
// dialog shows, and where it arose ("Module.Procedure"). The guards of the
// program's procedures catch it, together with the data layer's ado::Error
// and the standard library's exceptions, which From turns into one.

#include <stdexcept>
#include <string>

class Err : public std::runtime_error {
public:
    Err(long number, const std::string& description, std::string source = {});

    long Number() const { return number_; }
    std::string Description() const { return what(); }
    const std::string& Source() const { return source_; }

    // An error with the program's own text for `number`.
    static Err Numbered(long number, std::string source = {});
    // The error another exception stands for: its own number and text for a
    // data-layer error, the nearest run-time error for the standard library's.
    static Err From(const std::exception& exception);

    static constexpr long kInvalidCall = 5;
    static constexpr long kOutOfMemory = 7;
    static constexpr long kSubscriptOutOfRange = 9;
    static constexpr long kTypeMismatch = 13;
    static constexpr long kFileAccess = 75;
    static constexpr long kObjectNotSet = 91;

private:
    long number_;
    std::string source_;
};
