#include "registry/DVRString.h"

#include <cstring>
#include <utility>

std::uint32_t CDVRString::s_emptyBlock[] = {};

CDVRString::~CDVRString() {
    if (m_block != s_emptyBlock) {
        delete[] m_block;
    }
}

void CDVRString::Assign(const char* text) {
    Assign(text, static_cast<std::uint32_t>(std::strlen(text)));
}

void CDVRString::Assign(const char* text, std::uint32_t length) {
    CDVRString previous;
    if (length > GetCapacity() || GetCapacity() > 3 * (length + 8)) {
        Swap(previous);
        Allocate(length);
    }
    std::memmove(Characters(), text, length);
    SetLength(length);
}

void CDVRString::Swap(CDVRString& other) {
    std::swap(m_block, other.m_block);
}

void CDVRString::Allocate(std::uint32_t capacity) {
    if (capacity > 0) {
        m_block = new std::uint32_t[(capacity + 15) / 4];
        m_block[kCapacity] = capacity;
    }
}

void CDVRString::SetLength(std::uint32_t length) {
    if (m_block != s_emptyBlock) {
        m_block[kLength] = length;
        Characters()[length] = '\0';
    }
}
