#include "classlib/Conversion.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string_view>

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

/// Set once a thread's converters are closed. A trace written while the process ends still converts after that, so
/// it opens a converter for each conversion again. Being trivial, the flag outlives the converters.
thread_local bool t_convertersClosed = false;

/// The converters that one thread opened, by the names of their encodings. Names from outside, such as those that
/// files declare, are many, so past a few the converter of a new pair is closed after its use.
class CConverters {
public:
    CConverters() = default;
    ~CConverters() {
        for (std::size_t index = 0; index < m_count; ++index) {
            iconv_close(m_entries[index].converter);
        }
        t_convertersClosed = true;
    }
    CConverters(const CConverters&) = delete;
    CConverters& operator=(const CConverters&) = delete;

    /// A converter in its initial state, which the caller closes when `kept` is false; `kNoConverter` for names that
    /// iconv does not know.
    iconv_t Open(const char* from, const char* to, bool& kept) {
        for (std::size_t index = 0; index < m_count; ++index) {
            const SEntry& entry = m_entries[index];
            if (entry.from == from && entry.to == to) {
                iconv(entry.converter, nullptr, nullptr, nullptr, nullptr);
                kept = true;
                return entry.converter;
            }
        }
        const iconv_t converter = iconv_open(to, from);
        kept = converter != kNoConverter && m_count < kKept;
        if (kept) {
            m_entries[m_count++] = {from, to, converter};
        }
        return converter;
    }

private:
    static constexpr std::size_t kKept = 12;
    struct SEntry {
        std::string from;
        std::string to;
        iconv_t converter = kNoConverter;
    };
    std::array<SEntry, kKept> m_entries;
    std::size_t m_count = 0;
};

constexpr std::size_t kUtf32Width = 4;

/// Room for the input converted when each character takes one byte in every encoding but UTF-32, as in the ASCII that
/// most of a long text is. A text of other characters needs more, which the conversion makes as it goes.
std::size_t FirstOutputSize(std::size_t inputSize, std::string_view from, std::string_view to) {
    const std::size_t characters = from == "UTF-32LE" ? inputSize / kUtf32Width : inputSize;
    return (to == "UTF-32LE" ? characters * kUtf32Width : characters) + kUtf32Width;
}

}  // namespace

std::optional<SConverted> Convert(std::string_view input, const char* from, const char* to, Replacement replace) {
    thread_local CConverters converters;
    bool kept = false;
    iconv_t converter = t_convertersClosed ? iconv_open(to, from) : converters.Open(from, to, kept);
    if (converter == kNoConverter) {
        return std::nullopt;
    }
    constexpr std::size_t kMostGrowth = kUtf32Width;
    SConverted converted;
    std::string& output = converted.text;
    output.resize(FirstOutputSize(input.size(), from, to));
    std::size_t done = 0;
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    bool failed = false;
    while (!failed) {
        char* out = output.data() + done;
        std::size_t outLeft = output.size() - done;
        const bool whole = iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1);
        done = out - output.data();
        if (whole) {
            break;
        }
        if (errno == E2BIG) {
            output.resize(output.size() * 2);
        } else if (errno == EINVAL) {
            converted.cut = inLeft;
            break;
        } else if (replace) {
            const std::string_view replacement = replace(static_cast<unsigned char>(*in));
            output.resize(std::max(output.size(), done + replacement.size() + inLeft * kMostGrowth));
            done += replacement.copy(output.data() + done, replacement.size());
            ++in;
            --inLeft;
        } else {
            failed = true;
        }
    }
    if (!kept) {
        iconv_close(converter);
    }
    if (failed) {
        return std::nullopt;
    }
    output.resize(done);
    return converted;
}
