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
// SQLite's writes of the journal tell a transaction that goes forward. It reads the journal to play it back whole, and
// also to roll back to a savepoint or a statement that failed, and then goes on with the transaction. Only a playback
// while the file may show the page as a commit wrote it needs the order: from the commit's sync of the page, or from
// the journal's open (the file may show it from before), until the journal is next written. Before that the page waits
// for the commit's sync, so what SQLite writes as it reads the journal goes straight through, a write of the page
// taking the place of the one that waits. A journal written during an ordered playback means SQLite went on with a
// transaction that was taken for undone: the file fails for good. When the ordered page or its sync fails, the page is
// put back as it was where it can be, and the file refuses every later write, cut and sync with that failure: what the
// disk holds is left for the journal to decide at the next start. Reads see what waits in memory; a close drops it.
// Used by the connection's thread alone; results are SQLite's codes.
class CPageOrder {
public:
    void SetPage(const SHeldPage& page) { m_page = page; }
    /// The journal was opened: a playback that SQLite began and did not finish is over, and one may begin.
    void NoteJournalOpened();
    /// The journal was written: SQLite writes the file forward.
    void NoteJournalWritten();
    /// The journal was read: what SQLite writes into the file now is played back, in order where that is needed.
    void NoteJournalRead() { m_isReadingJournal = m_isReadingJournal || m_isOrdered; }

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
    /// Whether the file may show the page as a commit wrote it, so that a playback must put it back first.
    bool m_isOrdered = false;
    bool m_isReadingJournal = false;
    bool m_isPlayingBack = false;
    bool m_isPageBack = false;
    std::vector<SWaiting> m_waiting;
    int m_failure = 0;
};
