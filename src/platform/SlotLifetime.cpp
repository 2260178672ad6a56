/*
 * Ties slot connections to the life of one heap-allocated QObject.
 */
#include "platform/SlotLifetime.h"

namespace platform {

SlotLifetime::SlotLifetime() : context_(std::make_unique<QObject>()) {}

SlotLifetime::~SlotLifetime() = default;

// A second call does nothing.
void SlotLifetime::End() { context_.reset(); }

}  // namespace platform
