#pragma once

#include <memory>
#include <optional>
#include <string>

#include "dkupublicdata/store/StoreIdentity.h"

// Inside the library: what becomes of a journal beside the store's database before the database is first read. SQLite
// plays the journal back into a private copy of the file, and what it did there and the store's identity tell whose
// the journal is ("docs/data.md" gives the whole table, in the order in which it is decided):
// - SQLite could not read the journal or the file, for whatever reason: it cannot be told. "Spent" only where SQLite
//   read the journal and found nothing in it to put back.
// - the journal puts no page back, yet would cut or grow the file: no journal that SQLite wrote for this file does.
//   It is set aside.
// - an earlier version's store has no identity: its journal is played back as SQLite would.
// - the journal puts back the identity's page as the file holds it: it was written for the file from the state that
//   it is in, and its transaction had not reached the identity, which is written last. SQLite plays it back.
// - the file holds the identity as the client's own transaction wrote it from the state that the journal puts back:
//   that transaction is whole in the file, which it wrote last, and the journal has only to go.
// - the client changed the file last, and from another state: the journal was written for another file, or for a copy
//   of this one that went its own way. It is set aside.
// - another program changed the identity in the file from the state that the client left in the journal: the journal
//   is that program's unfinished transaction. SQLite plays it back. Two copies that other programs changed since the
//   client last wrote either cannot be told apart this way.
// - another program changed the file from another state: the journal is another state's, such as a later one's beside
//   a backup that was put back. It is set aside.
// Anything else cannot be told: the journal does not put back the identity, or another program left the file
// unreadable or changed it without renewing the identity. Both files are then left as they are. Whatever is played
// back must leave a sound store of the client with nothing in it that the client does not make.

enum class EJournalVerdict {
    kNone,      ///< no journal
    kPlayBack,  ///< written for this file, which is sound as the journal leaves it
    kSpent,     ///< its change is whole in the file, or it puts nothing back: it may be deleted
    kForeign,   ///< not written for this file: it is to be set aside
};

struct SJournalDecision {
    EJournalVerdict verdict = EJournalVerdict::kNone;
    /// For `kPlayBack`: the private copy, played back and checked, which may be read in the file's place.
    std::unique_ptr<CDatabase> copy;
};

/// For a database that is locked against other programs. Throws `CDamagedData` when the file would be damaged once
/// played back, and of the kind `EFileProblem::kUnknownJournal` when the journal cannot be told.
SJournalDecision DecideJournal(const CString& path);

/// The bytes of the file at the offset, read beside SQLite; fewer where it is shorter. Throws `CDatabaseError` when it
/// cannot be read.
std::string ReadFileBytes(const CString& path, std::int64_t offset, std::size_t size);
