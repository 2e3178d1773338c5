/*
 * Turns record fields into row values and back, one overload for each field type. Writer and
 * reader must visit the fields in the same order, since the names are ignored and position alone
 * tells columns apart. Channel names, parameters and group members are packed into byte strings
 * without a count, so the end of the bytes ends the list, and damaged bytes are refused while
 * reading.
 */
#include "dkupublicdata/store/StoreColumns.h"

#include <algorithm>
#include <limits>

#include "dkupublicdata/files/DataFile.h"
#include "dkupublicdata/users/KeyProtection.h"

namespace {

// The compact forms: unsigned numbers of 7 bits a byte, the lowest first; signed ones folded into them.

void PutNumber(std::string& bytes, std::uint64_t number) {
    // The high bit says that more bytes follow: 300 becomes 0xAC, 0x02. Zero still takes one byte.
    for (; number >= 0x80; number >>= 7) {
        bytes += static_cast<char>(number | 0x80);
    }
    bytes += static_cast<char>(number);
}

void PutSigned(std::string& bytes, std::int32_t number) {
    // Folding keeps small negative numbers short: 0, -1, 1, -2 become 0, 1, 2, 3. Plain conversion
    // to unsigned would make -1 five bytes long.
    PutNumber(bytes, (static_cast<std::uint32_t>(number) << 1) ^ static_cast<std::uint32_t>(number >> 31));
}

void PutText(std::string& bytes, const CString& text) {
    PutNumber(bytes, text.Str().size());
    bytes += text.Str();
}

class CBytesReader {
public:
    explicit CBytesReader(std::string_view bytes) : m_bytes(bytes) {}

    bool AtEnd() const { return m_bytes.empty(); }

    std::uint64_t Number() {
        std::uint64_t number = 0;
        for (int shift = 0;; shift += 7) {
            // Checked before each byte is taken, so an unfinished number cannot read past the end,
            // and the shift stays below the 64 bits of the result; ten bytes are the most that are
            // accepted.
            Require(!m_bytes.empty() && shift < 64, "a number in a column is cut off");
            const auto byte = static_cast<unsigned char>(m_bytes.front());
            m_bytes.remove_prefix(1);
            number |= std::uint64_t{byte & 0x7FU} << shift;
            if (byte < 0x80) {
                return number;
            }
        }
    }

    std::int32_t Signed() {
        const std::uint64_t folded = Number();
        Require(folded <= std::numeric_limits<std::uint32_t>::max(), "a number in a column is too large");
        const auto half = static_cast<std::uint32_t>(folded);
        // Undoes `PutSigned`: the lowest bit becomes a mask of all ones or zeros. For 3, half of
        // it is 1, and flipping all its bits gives -2.
        return static_cast<std::int32_t>((half >> 1) ^ (~(half & 1) + 1));
    }

    CString Text() {
        const std::uint64_t size = Number();
        // The size comes from the stored bytes, so it is compared with what remains before
        // anything is cut off.
        Require(size <= m_bytes.size(), "a text in a column is cut off");
        const CString text(m_bytes.substr(0, size));
        m_bytes.remove_prefix(size);
        return text;
    }

private:
    std::string_view m_bytes;
};

std::string Encode(const Channels& channels) {
    // Searching from the back drops the default entries at the end, while those between others are
    // kept to hold their places. If all are default, `last.base()` is the beginning and the blob
    // is empty.
    const auto last =
        std::find_if(channels.rbegin(), channels.rend(), [](const auto& c) { return c != SDataChannelName(); });
    std::string bytes;
    std::for_each(channels.begin(), last.base(), [&](const SDataChannelName& channel) {
        PutText(bytes, channel.strChannelName);
        PutSigned(bytes, channel.nChannelValue);
    });
    return bytes;
}

std::string Encode(const Parameters& parameters) {
    // Trailing zeros are left out in the same way: 5, 0, -1, 0, 0 is stored as the three bytes 10,
    // 0, 1.
    const auto last =
        std::find_if(parameters.rbegin(), parameters.rend(), [](std::int32_t value) { return value != 0; });
    std::string bytes;
    std::for_each(parameters.begin(), last.base(), [&](std::int32_t value) { PutSigned(bytes, value); });
    return bytes;
}

}  // namespace

std::string EncodeMembers(const CDataChannelGroupItem& members) {
    std::string bytes;
    for (const SDataChannelGroupItem* member : members) {
        PutText(bytes, member->strSid);
        PutText(bytes, member->strName);
    }
    return bytes;
}

std::vector<std::pair<CString, CString>> DecodeMembers(std::string_view bytes) {
    CBytesReader reader(bytes);
    std::vector<std::pair<CString, CString>> members;
    while (!reader.AtEnd()) {
        // The key is read in a statement of its own because C++ does not fix the order in which
        // arguments are evaluated; in one call, key and name could be swapped.
        CString key = reader.Text();
        members.emplace_back(std::move(key), reader.Text());
    }
    return members;
}

void SRowWriter::operator()(const char*, std::int32_t number) const {
    row->numbers.push_back(number);
}

void SRowWriter::operator()(const char*, const CString& text) const {
    row->texts.push_back(text.Str());
}

void SRowWriter::operator()(const char*, const SPassword& password) const {
    const std::optional<CString> text = ProtectKey(password.plain);
    // Failing here stops the whole row, so the password is not stored unprotected in its place.
    if (!text) {
        throw SCannotProtectKey();
    }
    row->texts.push_back(text->Str());
}

void SRowWriter::operator()(const char*, const Channels& channels) const {
    // Packed bytes join the texts, so `texts` holds text and blob columns together in the order of
    // visiting, apart from `numbers`.
    row->texts.push_back(Encode(channels));
}

void SRowWriter::operator()(const char*, const Parameters& parameters) const {
    row->texts.push_back(Encode(parameters));
}

std::string_view SRowReader::Take(CStatement::EType type) const {
    const int column = state->column++;
    Require(state->row.TypeOf(column) == type, "a column has a value of the wrong type");
    return state->row.Text(column);
}

void SRowReader::operator()(const char*, std::int32_t& number) const {
    const int column = state->column++;
    const std::int64_t value = state->row.Integer(column);
    // Both type and range must hold before the value is narrowed to 32 bits: 2147483648 is
    // refused, and so is a text of digits.
    Require(state->row.TypeOf(column) == CStatement::EType::kInteger && value >= INT32_MIN && value <= INT32_MAX,
            "a column has no number of the right size");
    number = static_cast<std::int32_t>(value);
}

void SRowReader::operator()(const char*, CString& text) const {
    text = CString(Take(CStatement::EType::kText));
}

void SRowReader::operator()(const char*, SPassword& password) const {
    password.plain = CString(Take(CStatement::EType::kText));
}

void SRowReader::operator()(const char*, Channels& channels) const {
    CBytesReader bytes(Take(CStatement::EType::kBlob));
    for (SDataChannelName& channel : channels) {
        if (bytes.AtEnd()) {
            // Entries beyond the stored ones are left untouched, so the record must come with its
            // defaults in place for the dropped tail to read back right.
            return;
        }
        channel.strChannelName = bytes.Text();
        channel.nChannelValue = bytes.Signed();
    }
    // Reached only when every channel has been filled; bytes still left would belong to channels
    // that the array has no place for.
    Require(bytes.AtEnd(), "a device has too many channel names");
}

void SRowReader::operator()(const char*, Parameters& parameters) const {
    CBytesReader bytes(Take(CStatement::EType::kBlob));
    for (std::int32_t& value : parameters) {
        if (bytes.AtEnd()) {
            return;
        }
        value = bytes.Signed();
    }
    Require(bytes.AtEnd(), "a device has too many parameters");
}
