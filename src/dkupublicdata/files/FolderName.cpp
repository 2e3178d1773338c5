/*
 * Escapes the bytes of a name that would mean something in a path, and puts a SHA-256 digest in
 * place of a result that grows too long.
 */
#include "dkupublicdata/files/FolderName.h"

#include <sodium.h>

#include <array>

namespace {

constexpr int kLongestFolderName = 120;

CString Digest(const CString& text) {
    std::array<unsigned char, crypto_hash_sha256_BYTES> hash{};
    crypto_hash_sha256(hash.data(), reinterpret_cast<const unsigned char*>(text.GetString()), text.GetLength());
    std::array<char, 2 * crypto_hash_sha256_BYTES + 1> hex{};
    return sodium_bin2hex(hex.data(), hex.size(), hash.data(), hash.size());
}

}  // namespace

CString ToFolderName(const CString& name) {
    // `ResolvePath` takes "data" and "Data" for one folder.
    const bool ambiguous = name.CompareNoCase("data") == 0;
    CString folder;
    for (const char character : name.Str()) {
        // Without the cast, bytes from 0x80 on could be negative and be escaped as control
        // characters.
        const int byte = static_cast<unsigned char>(character);
        const bool special = byte < ' ' || std::string_view("%./\\@").find(character) != std::string_view::npos;
        folder += special || ambiguous ? FormatText("%%%02X", byte) : CString(std::string(1, character));
    }
    // An escape is "%" and two hex digits, as "a.b" gives "a%2Eb", so no escaped name starts with
    // "%%" like a digest.
    return folder.GetLength() > kLongestFolderName ? "%%" + Digest(name) : folder;
}
