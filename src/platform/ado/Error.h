#pragma once
// A numbered error of the data layer, thrown where the platform raised one.
// Callers catch it in their guards; the number and text are what the user
// is shown.

#include <stdexcept>
#include <string>

namespace ado {

class Error : public std::runtime_error {
public:
    Error(long number, const std::string& description, std::string source = "ADO");
    long Number() const { return number_; }
    std::string Description() const { return what(); }
    const std::string& Source() const { return source_; }

private:
    long number_;
    std::string source_;
};

// The error numbers the program has always seen from its data layer.
namespace err {
constexpr long kOverflow = 6;
constexpr long kTypeMismatch = 13;
constexpr long kInvalidUseOfNull = 94;
constexpr long kInvalidArgument = 3001;
constexpr long kNoCurrentRecord = 3021;
constexpr long kIllegalOperation = 3219;
constexpr long kFeatureNotAvailable = 3251;
constexpr long kItemNotFound = 3265;
constexpr long kObjectClosed = 3704;
constexpr long kObjectOpen = 3705;
constexpr long kProviderFailure = -2147467259;    // unspecified provider error
constexpr long kSyntaxError = -2147217900;        // statement not accepted
constexpr long kTableNotFound = -2147217865;
constexpr long kIntegrityViolation = -2147217873;
constexpr long kRowNotFound = -2147217864;        // row changed or removed by another
constexpr long kMultipleStepError = -2147217887;  // a value does not fit its field
constexpr long kOperationCancelled = -2147217842;
}  // namespace err

std::string ErrorText(long number);  // the layer's own text for a number
[[noreturn]] void Raise(long number);  // with the layer's own text for that number
[[noreturn]] void Raise(long number, const std::string& description);

}  // namespace ado
