#include "dkupublicdata/text/FString.h"

#include <algorithm>
#include <random>

CString CFString::CreateGuid(int length) {
    constexpr std::string_view kAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> position(0, kAlphabet.size() - 1);
    std::string key(std::max(length, 0), ' ');
    std::generate(key.begin(), key.end(), [&] { return kAlphabet[position(random)]; });
    return key;
}

CStringArray CFString::Split(const CString& text, char separator) {
    const std::string& whole = text.Str();
    CStringArray pieces;
    for (std::size_t start = 0; !whole.empty() && start <= whole.size();) {
        const std::size_t end = std::min(whole.find(separator, start), whole.size());
        pieces.emplace_back(whole.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}
