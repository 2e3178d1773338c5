#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "classlib/CString.h"

// Inside the library: what the rollback journal that an interrupted transaction left beside a database puts back when
// SQLite plays it back, so that the database can be checked as it will be before anything is written to it.

struct SJournal {
    std::uint32_t pageSize = 0;
    /// The database's size in pages before the transaction. Playing the journal back cuts the file to it.
    std::uint32_t originalPages = 0;
    /// Each page that is put back, with the offset of its bytes in the journal; a later record replaces an earlier.
    std::map<std::uint32_t, std::int64_t> pages;
    /// The first page as it was before the transaction; empty when the journal does not hold it.
    std::string firstPage;
};

/// Reads the journal as SQLite plays it back: segment by segment, up to the first record that is cut or whose checksum
/// fails. Nothing when there is no journal or it puts nothing back. `isUsable` is false for a journal that SQLite
/// would refuse to play back.
std::optional<SJournal> ReadJournal(const CString& path, bool& isUsable);

/// Whether the journal was written for the database whose first page is given: that page is the one the journal
/// holds, or the same file one transaction on. A transaction always writes the first page's change counter into its
/// journal before it writes any page of the database, so a journal without it was written for another file.
bool IsJournalOf(const SJournal& journal, std::string_view databaseFirstPage);
