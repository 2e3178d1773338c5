/*
 * Works out what playing back a SQLite rollback journal would restore, and whether the journal
 * belongs to a given database, without writing to either. The reader goes through the journal one
 * segment at a time, a header followed by its records, and fills an SJournal with page offsets and
 * a copy of the first page. ReadJournal owns the descriptor and tells a journal that is refused
 * from one that puts nothing back. IsJournalOf then compares the saved first page with the
 * database's current one.
 */
#include "dkupublicdata/files/Journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace {

constexpr std::array<unsigned char, 8> kMagic = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
/// What SQLite takes for the journal's first header before it has read the sector size there: a file that may be
/// overwritten safely, as the file layer's are, has sectors of 512 bytes.
constexpr std::int64_t kFirstSectorSize = 512;
constexpr std::uint32_t kUnknownCount = 0xffffffff;
constexpr std::int64_t kLockBytes = 0x40000000;
constexpr std::size_t kHeaderSize = 28;
constexpr std::size_t kChangeCounter = 24;
constexpr std::size_t kApplicationId = 68;
constexpr std::size_t kFileHeaderSize = 100;

std::uint32_t BigEndian(const unsigned char* bytes) {
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 | bytes[3];
}

std::uint32_t BigEndian(std::string_view bytes, std::size_t offset) {
    return BigEndian(reinterpret_cast<const unsigned char*>(bytes.data()) + offset);
}

// A short read counts as a failure, so a header or record cut off by the end of the file is
// handled like one that cannot be read.
bool ReadAt(int descriptor, void* buffer, std::size_t size, std::int64_t offset) {
    return pread(descriptor, buffer, size, offset) == static_cast<ssize_t>(size);
}

// A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 1536 & 1535 is
// 1024. Zero would pass that test too, so `lowest` has to be above 0.
bool IsPowerOfTwoIn(std::uint32_t value, std::uint32_t lowest, std::uint32_t highest) {
    return value >= lowest && value <= highest && (value & (value - 1)) == 0;
}

/// SQLite's checksum of a record: the segment's nonce and every 200th byte, counted from the end.
std::uint32_t Checksum(std::uint32_t nonce, const std::string& page) {
    std::uint32_t sum = nonce;
    // For a page of 1024 bytes this adds the bytes at 824, 624, 424, 224 and 24. The byte at index
    // 0 is never added, and the sum wraps at 32 bits.
    for (auto index = static_cast<std::int64_t>(page.size()) - 200; index > 0; index -= 200) {
        sum += static_cast<unsigned char>(page[static_cast<std::size_t>(index)]);
    }
    return sum;
}

class CJournalReader {
public:
    CJournalReader(int descriptor, std::int64_t size) : m_descriptor(descriptor), m_size(size) {}

    /// False when SQLite would refuse the journal.
    bool Read(SJournal& journal) {
        std::int64_t sectorSize = kFirstSectorSize;
        for (std::int64_t offset = 0;;) {
            // Headers start on sector boundaries, so the end of the last record is rounded up:
            // with sectors of 512 bytes, 5000 becomes 5120. The first pass gives 0.
            const std::int64_t header = (offset + sectorSize - 1) / sectorSize * sectorSize;
            std::array<unsigned char, kHeaderSize> bytes{};
            // Running out of complete, recognised headers is the normal end of a journal, not a
            // refusal. What earlier segments put back stays in `journal`.
            if (header + sectorSize > m_size || !ReadAt(m_descriptor, bytes.data(), bytes.size(), header) ||
                std::memcmp(bytes.data(), kMagic.data(), kMagic.size()) != 0) {
                return true;
            }
            std::uint32_t count = BigEndian(&bytes[8]);
            const std::uint32_t nonce = BigEndian(&bytes[12]);
            // The first header alone sets the page and sector sizes for the whole journal. Later
            // headers contribute just their record count and nonce.
            if (header == 0) {
                journal.originalPages = BigEndian(&bytes[16]);
                sectorSize = BigEndian(&bytes[20]);
                journal.pageSize = BigEndian(&bytes[24]);
                // These sizes are divisors and buffer lengths further on, so they are checked
                // before use. This is the one place where the journal is refused; all other ends
                // of the loop keep what was read.
                if (!IsPowerOfTwoIn(journal.pageSize, 512, 65536) ||
                    !IsPowerOfTwoIn(static_cast<std::uint32_t>(sectorSize), 32, 65536)) {
                    return false;
                }
            }
            offset = header + sectorSize;
            // A record is a page number of 4 bytes, the page, and a checksum of 4 bytes.
            const std::int64_t recordSize = journal.pageSize + 8;
            // The count was never filled in, so it follows from the file's size. With records of
            // 1032 bytes from offset 512, a file of 4108 bytes gives 3596 / 1032 = 3; the cut
            // fourth is left out.
            if (count == kUnknownCount) {
                count = static_cast<std::uint32_t>((m_size - offset) / recordSize);
            }
            for (std::uint32_t record = 0; record < count; ++record, offset += recordSize) {
                if (!ReadRecord(journal, offset, nonce)) {
                    return true;
                }
            }
        }
    }

private:
    /// False where playing back ends.
    bool ReadRecord(SJournal& journal, std::int64_t offset, std::uint32_t nonce) {
        std::array<unsigned char, 4> number{};
        std::array<unsigned char, 4> sum{};
        std::string page(journal.pageSize, '\0');
        if (!ReadAt(m_descriptor, number.data(), number.size(), offset) ||
            !ReadAt(m_descriptor, page.data(), page.size(), offset + 4)) {
            return false;
        }
        const std::uint32_t pageNumber = BigEndian(number.data());
        // Page 0 does not exist, and SQLite never stores data in the page that holds its lock
        // bytes. With pages of 4096 bytes that is page 262145. Either number ends the playback.
        if (pageNumber == 0 || pageNumber == kLockBytes / journal.pageSize + 1) {
            return false;
        }
        // The page was added by the transaction and goes when the file is cut back. It is passed
        // over without checking its checksum, and playback continues with the next record.
        if (pageNumber > journal.originalPages) {
            return true;
        }
        if (!ReadAt(m_descriptor, sum.data(), sum.size(), offset + 4 + journal.pageSize) ||
            Checksum(nonce, page) != BigEndian(sum.data())) {
            return false;
        }
        // Recorded only after the checksum has matched. The added 4 skips the page number, so the
        // offset points at the page's own bytes.
        journal.pages[pageNumber] = offset + 4;
        if (pageNumber == 1) {
            journal.firstPage = std::move(page);
        }
        return true;
    }

    int m_descriptor;
    std::int64_t m_size;
};

}  // namespace

std::optional<SJournal> ReadJournal(const CString& path, bool& isUsable) {
    // Set before anything can return, so a missing journal counts as usable with nothing to put
    // back.
    isUsable = true;
    const int descriptor = open(path.GetString(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return std::nullopt;
    }
    struct stat status {};
    SJournal journal;
    if (fstat(descriptor, &status) == 0) {
        isUsable = CJournalReader(descriptor, status.st_size).Read(journal);
    }
    close(descriptor);
    // A refused journal is still returned, perhaps partly filled, so callers must look at
    // `isUsable` before they use the result.
    if (isUsable && journal.pages.empty()) {
        return std::nullopt;
    }
    return journal;
}

bool IsJournalOf(const SJournal& journal, std::string_view databaseFirstPage) {
    const std::string_view before = journal.firstPage;
    // An empty first page, as when the journal does not hold it, fails the size test here. The
    // bytes before the change counter must agree in both pages.
    if (before.size() < kFileHeaderSize || databaseFirstPage.size() < before.size() ||
        before.substr(0, kChangeCounter) != databaseFirstPage.substr(0, kChangeCounter)) {
        return false;
    }
    const std::uint32_t counter = BigEndian(before, kChangeCounter);
    const std::uint32_t now = BigEndian(databaseFirstPage, kChangeCounter);
    // An unchanged counter means that the first page was not rewritten, so all of it has to match,
    // not just its header.
    if (now == counter) {
        return databaseFirstPage.substr(0, before.size()) == before;
    }
    // One transaction on, the rest of the page may differ, so the application id is compared
    // instead. The addition wraps, so 0xffffffff is followed by 0.
    return now == counter + 1 && BigEndian(before, kApplicationId) == BigEndian(databaseFirstPage, kApplicationId);
}
