#pragma once

#include <cstdint>

/// A compact text: one pointer, one allocation when it is not empty and none when it is.
class CDVRString {
public:
    CDVRString() = default;
    explicit CDVRString(const char* text) { Assign(text); }
    CDVRString(const CDVRString&) = delete;
    CDVRString& operator=(const CDVRString&) = delete;
    ~CDVRString();

    /// The source may lie in this text. The block is reused unless it is too small or wastefully large.
    void Assign(const char* text);
    void Assign(const char* text, std::uint32_t length);
    void Swap(CDVRString& other);

    const char* GetText() const { return Characters(); }
    std::uint32_t GetCapacity() const { return m_block[kCapacity]; }

private:
    /// The words of a block.
    enum { kLength, kCapacity, kCharacters };

    char* Characters() const { return reinterpret_cast<char*>(m_block + kCharacters); }
    void Allocate(std::uint32_t capacity);
    void SetLength(std::uint32_t length);

    static std::uint32_t s_emptyBlock[kCharacters + 1];
    std::uint32_t* m_block = s_emptyBlock;
};
