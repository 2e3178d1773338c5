/*
 * Carries out one connection's writes, cuts, syncs and reads so that a chosen page reaches the
 * disk last in a commit and first in a playback. The Note calls about the journal set the flags
 * that decide whether a write goes straight through, is held, or is queued. Sync releases a held
 * page, and PutPage writes it between two syncs. Read and GetSize lay the waiting changes over the
 * file, so SQLite sees its own writes before they are on the disk. A failure of the ordered page
 * is remembered in `m_failure` and returned by later writes, cuts and syncs.
 */
#include "dkupublicdata/files/PageOrder.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "classlib/System.h"

namespace {

// Reads errno, so it must run before any other call can change it. A full disk or an exhausted
// quota is told apart from other write errors.
int WriteResult(bool isWritten) {
    return isWritten ? SQLITE_OK : errno == ENOSPC || errno == EDQUOT ? SQLITE_FULL : SQLITE_IOERR_WRITE;
}

int WriteAt(int descriptor, std::string_view bytes, std::int64_t offset) {
    return WriteResult(System().WriteFileAt(descriptor, bytes, offset));
}

int Cut(int descriptor, std::int64_t size) {
    return ftruncate(descriptor, size) == 0 ? SQLITE_OK : SQLITE_IOERR_TRUNCATE;
}

/// Copies what of the span at `from` lies inside the read of `amount` bytes at `offset`.
void CopyInto(char* bytes, int amount, std::int64_t offset, std::string_view span, std::int64_t from) {
    // A read of 100 bytes at 50 and a span that starts at 100 overlap from 100 to 150, so 50 bytes
    // go to `bytes` + 50. Spans that do not touch the read copy nothing.
    const std::int64_t begin = std::max(offset, from);
    const std::int64_t end = std::min<std::int64_t>(offset + amount, from + static_cast<std::int64_t>(span.size()));
    if (begin < end) {
        std::memcpy(bytes + (begin - offset), span.data() + (begin - from), end - begin);
    }
}

}  // namespace

// `m_failure` is left alone, so opening the journal again does not revive a file that has failed.
void CPageOrder::NoteJournalOpened() {
    // What a playback that failed left waiting never reached the file; SQLite plays the journal back from its start.
    m_isOrdered = true;
    m_isReadingJournal = false;
    m_isPlayingBack = false;
    m_waiting.clear();
}

void CPageOrder::NoteJournalWritten() {
    if (m_isPlayingBack && m_failure == SQLITE_OK) {
        // What SQLite believes it wrote may wait here, or may have been dropped.
        Fail(SQLITE_IOERR_WRITE);
    }
    // From here the page on the disk is not a newly committed one, so reading the journal back, as
    // for a savepoint, needs no order until the next commit's sync.
    m_isOrdered = false;
    m_isReadingJournal = false;
}

int CPageOrder::Write(int descriptor, std::string_view bytes, std::int64_t offset) {
    if (m_failure != SQLITE_OK) {
        return m_failure;
    }
    if (m_isReadingJournal) {
        return WriteBack(descriptor, bytes, offset, false);
    }
    if (IsPage(offset, bytes.size())) {
        // Success is reported although nothing is on the disk yet. Writing the page again before
        // the sync replaces the held copy.
        m_held = bytes;
        return SQLITE_OK;
    }
    // Two ranges overlap when each starts before the other ends: a write of 1024 bytes at 1024
    // touches a page of 4096 bytes at 0. The held bytes go first, so that the newer write wins.
    if (!m_held.empty() && offset < m_page.offset + m_page.size &&
        m_page.offset < offset + static_cast<std::int64_t>(bytes.size())) {
        // A write over part of the page, as of another page size, comes after it.
        const std::string held = std::exchange(m_held, {});
        if (const int result = WriteAt(descriptor, held, m_page.offset); result != SQLITE_OK) {
            return result;
        }
    }
    return WriteAt(descriptor, bytes, offset);
}

int CPageOrder::Truncate(int descriptor, std::int64_t size) {
    if (m_failure != SQLITE_OK) {
        return m_failure;
    }
    if (m_isReadingJournal) {
        return WriteBack(descriptor, {}, size, true);
    }
    // A held page beyond the cut is dropped, since writing it at the sync would make the file grow
    // again.
    if (!m_held.empty() && m_page.offset >= size) {
        m_held.clear();
    }
    return Cut(descriptor, size);
}

int CPageOrder::Sync(int descriptor) {
    if (m_failure != SQLITE_OK) {
        return m_failure;
    }
    if (m_isPlayingBack && !m_isPageBack) {
        // A playback that does not put the page back leaves it as it is, whatever the order.
        m_isPageBack = true;
        if (const int result = WriteWaiting(descriptor); result != SQLITE_OK) {
            return result;
        }
    }
    if (!System().SyncFile(descriptor)) {
        return SQLITE_IOERR_FSYNC;
    }
    if (!m_held.empty()) {
        // Every other page is on the disk before this one is written.
        m_isOrdered = true;
        return PutPage(descriptor, std::exchange(m_held, {}));
    }
    return SQLITE_OK;
}

int CPageOrder::Read(int descriptor, char* bytes, int amount, std::int64_t offset) const {
    const int result = ReadFileAt(descriptor, bytes, amount, offset);
    // A short read is not final while something waits, since the waiting bytes may lie past the
    // file's end on the disk.
    if (result == SQLITE_IOERR_READ || (m_held.empty() && m_waiting.empty())) {
        return result;
    }
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        return SQLITE_IOERR_READ;
    }
    // Applied in the order they were queued, so later changes cover earlier ones. A cut at 8192
    // zeroes the last 2048 bytes of a 4096-byte read at 6144.
    for (const SWaiting& waiting : m_waiting) {
        if (!waiting.isCut) {
            CopyInto(bytes, amount, offset, waiting.bytes, waiting.offset);
        } else if (waiting.offset < offset + amount) {
            const std::int64_t from = std::max(waiting.offset, offset);
            std::memset(bytes + (from - offset), 0, offset + amount - from);
        }
    }
    if (!m_held.empty()) {
        CopyInto(bytes, amount, offset, m_held, m_page.offset);
    }
    // Judged by the size the file will have, not the size it has on the disk.
    return offset + amount <= GetSize(status.st_size) ? SQLITE_OK : SQLITE_IOERR_SHORT_READ;
}

std::int64_t CPageOrder::GetSize(std::int64_t fileSize) const {
    std::int64_t size = fileSize;
    // A cut sets the size and a write can only raise it, so order matters: 8192 bytes cut to 4096,
    // then 4096 bytes written at 8192, give 12288.
    for (const SWaiting& waiting : m_waiting) {
        size = waiting.isCut ? waiting.offset
                             : std::max<std::int64_t>(size, waiting.offset + std::int64_t(waiting.bytes.size()));
    }
    return m_held.empty() ? size : std::max<std::int64_t>(size, m_page.offset + m_page.size);
}

void CPageOrder::Drop() {
    m_held.clear();
    m_waiting.clear();
}

void CPageOrder::BeginPlayback() {
    m_isPlayingBack = true;
    // Without an ordered page there is nothing to wait for, so the playback writes straight
    // through from the start.
    m_isPageBack = m_page.size == 0;
    // The transaction is undone: what it would write last must never reach the file.
    m_held.clear();
    m_waiting.clear();
}

int CPageOrder::WriteBack(int descriptor, std::string_view bytes, std::int64_t offset, bool isCut) {
    if (!m_isPlayingBack) {
        BeginPlayback();
    }
    if (m_isPageBack) {
        return isCut ? Cut(descriptor, offset) : WriteAt(descriptor, bytes, offset);
    }
    // The ordered page is written and synced ahead of everything queued before it; then the queue
    // follows in its own order, and later changes go straight to the file.
    if (!isCut && IsPage(offset, bytes.size())) {
        if (const int result = PutPage(descriptor, bytes); result != SQLITE_OK) {
            return result;
        }
        m_isPageBack = true;
        return WriteWaiting(descriptor);
    }
    // The bytes are copied, because the view refers to the caller's buffer and the entry outlives
    // the call.
    m_waiting.push_back({offset, std::string(bytes), isCut});
    return SQLITE_OK;
}

int CPageOrder::WriteWaiting(int descriptor) {
    // The queue is emptied before the first write, so entries are never written twice, even when
    // one of them fails.
    for (const SWaiting& waiting : std::exchange(m_waiting, {})) {
        const int result =
            waiting.isCut ? Cut(descriptor, waiting.offset) : WriteAt(descriptor, waiting.bytes, waiting.offset);
        if (result != SQLITE_OK) {
            return result;
        }
    }
    return SQLITE_OK;
}

int CPageOrder::PutPage(int descriptor, std::string_view bytes) {
    std::string before(bytes.size(), '\0');
    // Saves the old page before touching it. A short read is accepted, since the page may lie past
    // the end of the file.
    if (ReadFileAt(descriptor, before.data(), m_page.size, m_page.offset) == SQLITE_IOERR_READ) {
        return Fail(SQLITE_IOERR_READ);
    }
    if (!System().WriteFileAt(descriptor, bytes, m_page.offset)) {
        // The code is taken from errno now, before the attempt to put the old page back can
        // overwrite it.
        const int result = WriteResult(false);
        // A write that stopped part-way leaves no page that is neither.
        if (System().WriteFileAt(descriptor, before, m_page.offset)) {
            System().SyncFile(descriptor);
        }
        return Fail(result);
    }
    return System().SyncFile(descriptor) ? SQLITE_OK : Fail(SQLITE_IOERR_FSYNC);
}

// Nothing here clears `m_failure` again, and the first error is what later calls return. With the
// waiting changes dropped, reads show just what the file holds.
int CPageOrder::Fail(int result) {
    m_failure = result;
    Drop();
    return result;
}
