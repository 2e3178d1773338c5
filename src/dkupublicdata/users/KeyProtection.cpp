#include "dkupublicdata/users/KeyProtection.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <span>
#include <vector>

#include "classlib/File.h"
#include "dkupublicdata/files/DataFile.h"
#include "dkupublicdata/settings/DataEnvironment.h"

namespace {

using Bytes = std::vector<unsigned char>;

constexpr std::string_view kPrefix = "@Protected2@";
/// The form of the texts that do not tell their secret. They are still read.
constexpr std::string_view kUnnamedPrefix = "@Protected1@";
static_assert(kPrefix.size() == kUnnamedPrefix.size());
constexpr int kBase64 = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
constexpr std::size_t kOverhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
/// A protected text names its secret: enough of a hash to tell secrets apart, and nothing that helps to find one.
constexpr std::size_t kSecretIdSize = 8;
/// The name's own check, which tells an altered name from the name of another secret.
constexpr std::size_t kCheckSize = 4;
constexpr std::size_t kNameSize = kSecretIdSize + kCheckSize;
constexpr std::string_view kNameContext = "names the secret";

enum class EIfMissing { kFail, kCreate };

std::mutex g_secretMutex;

CString GetSecretPath() {
    return CDataEnvironment::GetData()->GetPathSecret() + kSecretFileName;
}

std::optional<Bytes> ReadSecret(const CString& path, EIfMissing ifMissing) {
    if (ifMissing == EIfMissing::kCreate && IsMissing(path)) {
        std::string secret(crypto_secretbox_KEYBYTES, '\0');
        randombytes_buf(secret.data(), secret.size());
        if (!WriteDataFile(path, secret)) {
            return std::nullopt;
        }
    }
    const std::string secret = CFile::ReadAll(path).value_or("");
    if (secret.size() != crypto_secretbox_KEYBYTES) {
        return std::nullopt;
    }
    return Bytes(secret.begin(), secret.end());
}

/// The secret with its name, read once; see `ForgetSecret`.
struct SSecret {
    std::array<unsigned char, crypto_secretbox_KEYBYTES> key;
    std::array<unsigned char, kNameSize> name;
};
std::optional<SSecret> g_known;
/// Set once a stored key has shown that the secret is not the one it was protected under.
bool g_isAtFault = false;

std::array<unsigned char, kNameSize> GetName(std::span<const unsigned char> secret);

bool IsSodiumReady() {
    static const bool kIsReady = sodium_init() >= 0;
    return kIsReady;
}

/// Keeps the secret, of the right size, with its name; the caller holds `g_secretMutex`.
void Know(std::span<const unsigned char> secret) {
    SSecret known{};
    std::copy(secret.begin(), secret.end(), known.key.begin());
    known.name = GetName(known.key);
    g_known = known;
}

/// Nothing while the secret counts as damaged: a key protected now could not be read once the right one is back.
std::optional<SSecret> GetSecret(EIfMissing ifMissing) {
    if (!IsSodiumReady()) {
        return std::nullopt;
    }
    const std::lock_guard lock(g_secretMutex);
    if (!g_known && !g_isAtFault) {
        const CString path = GetSecretPath();
        const std::optional<Bytes> secret = IsDamaged(path) ? std::nullopt : ReadSecret(path, ifMissing);
        if (!secret) {
            return std::nullopt;
        }
        Know(*secret);
    }
    return g_isAtFault ? std::nullopt : g_known;
}

/// The first `size` bytes of a hash of the bytes under the key.
Bytes Digest(std::span<const unsigned char> bytes, std::span<const unsigned char> key, std::size_t size) {
    std::array<unsigned char, crypto_generichash_BYTES_MIN> hash{};
    crypto_generichash(hash.data(), hash.size(), bytes.data(), bytes.size(), key.data(), key.size());
    return Bytes(hash.begin(), hash.begin() + size);
}

std::array<unsigned char, kNameSize> GetName(std::span<const unsigned char> secret) {
    const auto* context = reinterpret_cast<const unsigned char*>(kNameContext.data());
    const Bytes id = Digest({context, kNameContext.size()}, secret, kSecretIdSize);
    const Bytes check = Digest(id, {}, kCheckSize);
    std::array<unsigned char, kNameSize> name{};
    std::copy(check.begin(), check.end(), std::copy(id.begin(), id.end(), name.begin()));
    return name;
}

bool IsName(std::span<const unsigned char> name) {
    const Bytes check = Digest(name.first(kSecretIdSize), {}, kCheckSize);
    return std::equal(check.begin(), check.end(), name.begin() + kSecretIdSize);
}

CString ToBase64(const Bytes& bytes) {
    std::string text(sodium_base64_encoded_len(bytes.size(), kBase64), '\0');
    return sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), kBase64);
}

/// Empty when the text is no Base64.
Bytes FromBase64(const CString& text) {
    Bytes bytes(text.GetLength() + 1);
    std::size_t size = 0;
    const int result = sodium_base642bin(bytes.data(), bytes.size(), text.GetString(), text.GetLength(), "\r\n", &size,
                                         nullptr, kBase64);
    bytes.resize(result == 0 ? size : 0);
    return bytes;
}

struct SOpened {
    std::optional<CString> key;
    /// Why the secret, not the text, is at fault; empty when it is not.
    const char* secretProblem = "";
};

SOpened Open(const CString& text) {
    if (!IsProtectedKey(text)) {
        return {text};
    }
    const Bytes sealed = FromBase64(text.Mid(kPrefix.size()));
    const std::size_t nameSize = text.Str().starts_with(kPrefix) ? kNameSize : 0;
    if (sealed.size() <= nameSize + kOverhead || (nameSize > 0 && !IsName({sealed.data(), nameSize}))) {
        return {};
    }
    const std::optional<SSecret> secret = GetSecret(EIfMissing::kFail);
    if (!secret) {
        return {std::nullopt, IsMissing(GetSecretPath()) ? "is missing" : "is damaged"};
    }
    if (nameSize > 0 && !std::equal(sealed.begin(), sealed.begin() + nameSize, secret->name.begin())) {
        return {std::nullopt, "is not the secret that a key was protected under"};
    }
    Bytes plain(sealed.size() - nameSize - kOverhead);
    const unsigned char* nonce = sealed.data() + nameSize;
    if (crypto_secretbox_open_easy(plain.data(), nonce + crypto_secretbox_NONCEBYTES,
                                   sealed.size() - nameSize - crypto_secretbox_NONCEBYTES, nonce,
                                   secret->key.data()) != 0) {
        return {};
    }
    return {std::string(plain.begin(), plain.end())};
}

}  // namespace

void CheckSecret() {
    ReadDataFile(GetSecretPath(), [](const std::string& secret) {
        Require(secret.size() == crypto_secretbox_KEYBYTES, "it does not hold a secret of the right size");
        if (IsSodiumReady()) {
            const std::lock_guard lock(g_secretMutex);
            Know({reinterpret_cast<const unsigned char*>(secret.data()), secret.size()});
        }
    });
}

std::optional<CString> ProtectKey(const CString& key) {
    if (key.IsEmpty()) {
        return key;
    }
    const std::optional<SSecret> secret = GetSecret(EIfMissing::kCreate);
    if (!secret) {
        return std::nullopt;
    }
    const Bytes plain(key.Str().begin(), key.Str().end());
    Bytes sealed(secret->name.begin(), secret->name.end());
    sealed.resize(kNameSize + kOverhead + plain.size());
    unsigned char* nonce = sealed.data() + kNameSize;
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, plain.data(), plain.size(), nonce, secret->key.data());
    return CString(kPrefix) + ToBase64(sealed);
}

std::optional<CString> UnprotectKey(const CString& text) {
    return Open(text).key;
}

CString RequireUnprotected(const CString& text) {
    const SOpened opened = Open(text);
    if (*opened.secretProblem != '\0') {
        const std::lock_guard lock(g_secretMutex);
        g_isAtFault = true;
        throw CDamagedData(opened.secretProblem, GetSecretPath());
    }
    Require(opened.key.has_value(), "a protected key was altered");
    return opened.key.value();
}

void ForgetSecret() {
    const std::lock_guard lock(g_secretMutex);
    g_known.reset();
    g_isAtFault = false;
}

bool IsProtectedKey(const CString& text) {
    return text.Str().starts_with(kPrefix) || text.Str().starts_with(kUnnamedPrefix);
}
