#include "dkupublicdata/users/KeyProtection.h"

#include <sodium.h>

#include <mutex>
#include <vector>

#include "classlib/File.h"
#include "dkupublicdata/files/DataFile.h"
#include "dkupublicdata/settings/DataEnvironment.h"

namespace {

using Bytes = std::vector<unsigned char>;

constexpr std::string_view kPrefix = "@Protected1@";
constexpr int kBase64 = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
constexpr std::size_t kOverhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;

enum class EIfMissing { kFail, kCreate };

std::mutex g_secretMutex;

/// The secret of the folder that it came from, read once; see `ForgetSecret`.
struct SKnownSecret {
    CString path;
    Bytes secret;
};
std::optional<SKnownSecret> g_known;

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

std::optional<Bytes> GetSecret(EIfMissing ifMissing) {
    if (sodium_init() < 0) {
        return std::nullopt;
    }
    const CString path = CDataEnvironment::GetData()->GetPathSecret() + kSecretFileName;
    const std::lock_guard lock(g_secretMutex);
    if (!g_known || g_known->path != path) {
        const std::optional<Bytes> secret = ReadSecret(path, ifMissing);
        if (!secret) {
            return std::nullopt;
        }
        g_known = SKnownSecret{path, *secret};
    }
    return g_known->secret;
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

}  // namespace

std::optional<CString> ProtectKey(const CString& key) {
    if (key.IsEmpty()) {
        return key;
    }
    const std::optional<Bytes> secret = GetSecret(EIfMissing::kCreate);
    if (!secret) {
        return std::nullopt;
    }
    const Bytes plain(key.Str().begin(), key.Str().end());
    Bytes sealed(kOverhead + plain.size());
    unsigned char* nonce = sealed.data();
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, plain.data(), plain.size(), nonce, secret->data());
    return CString(kPrefix) + ToBase64(sealed);
}

std::optional<CString> UnprotectKey(const CString& text) {
    if (!IsProtectedKey(text)) {
        return text;
    }
    const std::optional<Bytes> secret = GetSecret(EIfMissing::kFail);
    const Bytes sealed = FromBase64(text.Mid(kPrefix.size()));
    if (!secret || sealed.size() <= kOverhead) {
        return std::nullopt;
    }
    Bytes plain(sealed.size() - kOverhead);
    const unsigned char* nonce = sealed.data();
    if (crypto_secretbox_open_easy(plain.data(), nonce + crypto_secretbox_NONCEBYTES,
                                   sealed.size() - crypto_secretbox_NONCEBYTES, nonce, secret->data()) != 0) {
        return std::nullopt;
    }
    return std::string(plain.begin(), plain.end());
}

void ForgetSecret() {
    const std::lock_guard lock(g_secretMutex);
    g_known.reset();
}

bool IsProtectedKey(const CString& text) {
    return text.Str().starts_with(kPrefix);
}
