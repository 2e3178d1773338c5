// The input up to its first \x01 is an INI file. The rest is a text that is set as section, key and value, and must
// come back after a rewrite without changing the entries of the section "S".

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "dkupublicdata/settings/IniDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = std::min(input.find('\x01'), size);
    const CString text(input.substr(std::min(split + 1, size)));

    const CIniDocument original(input.substr(0, split));
    CIniDocument changed(input.substr(0, split));
    changed.Set(text, text, text);
    const std::optional<std::string> bytes = changed.ToBytes();
    if (!bytes) {
        return 0;
    }

    const CIniDocument rewritten(*bytes);
    if (rewritten.Get(text, text) != text) {
        std::abort();
    }
    for (const CString& key : original.GetKeys("S")) {
        if (text.CompareNoCase("S") != 0 && rewritten.Get("S", key) != original.Get("S", key)) {
            std::abort();
        }
    }
    return 0;
}
