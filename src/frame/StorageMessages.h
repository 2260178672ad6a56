#pragma once
// The planner's words for a file that cannot be written or opened: the data
// layer finds the cause and the place (ado::StorageFailure), these texts say
// it. The one place where such a cause becomes a message.

#include "platform/ado/StorageFailure.h"

#include <optional>
#include <string>

namespace StorageMessages {

// The whole message of a failure, naming its place.
std::string Text(const ado::StorageFailure::Failure& failure);

// The message of a system error code (errno) met in `folder` (shown as given,
// with its closing '/'); none for a code that names no such cause.
std::optional<std::string> CauseText(int code, const std::string& folder);

// What a path that is no file is, as a message names it ("een map").
std::string KindText(ado::StorageFailure::Kind kind);

// "'<path>' is een map, geen bestand." and the like.
std::string NotAFileText(const std::string& path, ado::StorageFailure::Kind kind);

// A copy's refusal of a target that is no file, which it cannot replace.
std::string TargetNotAFileText(const std::string& path, ado::StorageFailure::Kind kind);

// The data layer words the failures of its errors with these texts from
// now on.
void Install();

}  // namespace StorageMessages
