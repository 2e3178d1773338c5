#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dkupublicdata/files/FileLayer.h"

// Inside the library: the order in which one connection's writes reach a file, for the layer over the folder. One page
// of a database may be ordered (`SHeldPage`), the page that tells at the next start whether the journal beside the file
// still has anything to put back:
// - A commit's write of the page waits in memory until the file is synced: every other page is synced first, then the
//   page is written and synced again. A file that shows the page as a commit wrote it holds the whole transaction.
// - A playback of the journal (SQLite's rollback of a transaction, or of a journal that it found left behind) writes
//   the page as the journal puts it back first, and syncs it, before any other page is put back or the file is cut.
//   Until then those wait in memory; a commit's page that waits is dropped. So a file that shows the page as the
//   journal holds it may be part-way through the playback, and the journal decides.
// SQLite's writes of the journal tell a transaction that goes forward, its reads a playback. When the ordered page or
// its sync fails, the page is put back as it was where it can be, and the file refuses every later write, cut and sync
// with that failure: what the disk holds is left for the journal to decide at the next start. Reads see what waits in
// memory; a close drops it. Used by the connection's thread alone; results are SQLite's codes.
class CPageOrder {
public:
    void SetPage(const SHeldPage& page) { m_page = page; }
    /// The journal was opened or written: SQLite writes the file forward, and a playback that it began and did not
    /// finish is over.
    void NoteJournalWritten();
    /// The journal was read: what SQLite writes into the file now is played back.
    void NoteJournalRead() { m_isReadingJournal = true; }

    int Write(int descriptor, std::string_view bytes, std::int64_t offset);
    int Truncate(int descriptor, std::int64_t size);
    int Sync(int descriptor);
    int Read(int descriptor, char* bytes, int amount, std::int64_t offset) const;
    /// The size of the file once what waits is written, from its size on the disk.
    std::int64_t GetSize(std::int64_t fileSize) const;
    /// For the file's close: what waits never reaches it.
    void Drop();

private:
    /// A write, or a cut to `offset` when `isCut`, that waits for the ordered page.
    struct SWaiting {
        std::int64_t offset = 0;
        std::string bytes;
        bool isCut = false;
    };

    bool IsPage(std::int64_t offset, std::size_t size) const {
        return m_page.size > 0 && offset == m_page.offset && size == static_cast<std::size_t>(m_page.size);
    }
    void BeginPlayback();
    int WriteBack(int descriptor, std::string_view bytes, std::int64_t offset, bool isCut);
    int WriteWaiting(int descriptor);
    /// Writes the ordered page and syncs it; on failure, puts back what the file held there and fails for good.
    int PutPage(int descriptor, std::string_view bytes);
    int Fail(int result);

    SHeldPage m_page;
    /// A commit's write of the ordered page, until the sync.
    std::string m_held;
    bool m_isReadingJournal = false;
    bool m_isPlayingBack = false;
    bool m_isPageBack = false;
    std::vector<SWaiting> m_waiting;
    int m_failure = 0;
};
