// Any text dropped or pasted as a row key: reading it never crashes, and a
// key of a kind with a code writes back a text that names the same key.
#include "model/Structs.h"
#include "model/clsKey.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    clsKey key;
    if (!key.FromString(std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
    if (Structs::DataKindToKey(key.Kind).empty()) return 0;  // kind 0 writes no code
    clsKey again;
    if (!again.FromString(key.ToString()) || again.Kind != key.Kind || again.ID != key.ID ||
        again.Data != key.Data)
        std::abort();
    return 0;
}
