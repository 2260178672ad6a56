#pragma once
// Asks the processor to bring the memory at an address into its cache ahead
// of its use, without waiting for it: a hint, which neither reads the memory
// nor faults on an address that is not mapped.
//
// The compiler's own prefetch is dropped without a word where it stands
// behind a test of a vector's size (GCC 12 at -O2), and a large grid or tree
// then waits for memory on every row. Written as an instruction the compiler
// must keep.

namespace platform {

inline void Prefetch(const void* address)
{
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("prefetcht0 (%0)" : : "r"(address));
#else
    __builtin_prefetch(address);
#endif
}

}  // namespace platform
