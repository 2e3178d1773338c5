#include "dkupublicdata/store/StoreJournal.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "classlib/System.h"
#include "dkupublicdata/files/DataFile.h"
#include "dkupublicdata/store/StoreDatabase.h"

namespace {

[[noreturn]] void CannotTell(const CString& path, const CString& why) {
    throw CDamagedData("the journal beside it " + why + ", and cannot be told to be its own", path,
                       EFileProblem::kUnknownJournal);
}

/// A database as far as it could be read: which store it is, and its identity.
struct SReading {
    EStoreKind kind = EStoreKind::kOther;
    std::optional<SStoreIdentity> identity;
    /// SQLite finds it damaged, or its identity is not as the client writes it.
    bool isMalformed = false;
};

/// Any failure but SQLite's finding that the database is damaged cannot be told: a journal that could not be read, or
/// memory that ran out, says nothing of what the journal holds.
template <class Read>
SReading ReadOrCannotTell(const CString& path, const char* what, Read read) {
    SReading reading;
    try {
        read(reading);
    } catch (const CDamagedData&) {
        reading.isMalformed = true;
    } catch (const CDatabaseError& problem) {
        if (problem.GetCause() != CDatabaseError::ECause::kMalformed) {
            CannotTell(path, CString("could not be read with ") + what + " (" + problem.what() + ")");
        }
        reading.isMalformed = true;
    } catch (const std::exception& problem) {
        CannotTell(path, CString("could not be read with ") + what + " (" + problem.what() + ")");
    }
    return reading;
}

void ReadStore(CDatabase& database, SReading& reading) {
    reading.kind = AskStoreKind(database);
    if (reading.kind == EStoreKind::kCurrent) {
        reading.identity = ReadIdentity(database);
        reading.isMalformed = !reading.identity;
    }
}

/// The file as it stands. Its header may claim more pages than it holds while another program's change that grows it
/// is cut short: SQLite then reads the pages that it holds, as it does for a header whose size it finds invalid.
SReading ReadFileStore(const CString& path) {
    return ReadOrCannotTell(path, "the file", [&](SReading& reading) {
        CDatabase file(path, CDatabase::EOpen::kSnapshot);
        sqlite3_db_config(file.Handle(), SQLITE_DBCONFIG_WRITABLE_SCHEMA, 1, nullptr);
        ReadStore(file, reading);
    });
}

std::string ReadFileOrCannotTell(const CString& path, const SStoreIdentity& identity) {
    try {
        return ReadFileBytes(path, identity.pageOffset, identity.pageSize);
    } catch (const std::exception& problem) {
        CannotTell(path, CString("could not be compared with the file (") + problem.what() + ")");
    }
}

bool IsWritten(const SCopyWrites& writes, const SStoreIdentity& identity) {
    return std::any_of(writes.spans.begin(), writes.spans.end(), [&](const auto& span) {
        return span.first < identity.pageOffset + identity.pageSize && identity.pageOffset < span.first + span.second;
    });
}

/// A page put back lies inside the file as it was, or holds anything but the zeros with which SQLite grows a file to
/// the size in the journal's header.
bool PutsPageBack(CDatabase& copy, const SCopyWrites& writes) {
    return std::any_of(writes.spans.begin(), writes.spans.end(), [&](const auto& span) {
        if (span.first < writes.sizeBefore) {
            return true;
        }
        const std::string bytes = ReadCopyBytes(copy.Handle(), span.first, static_cast<int>(span.second));
        return bytes.size() != static_cast<std::size_t>(span.second) ||
               std::any_of(bytes.begin(), bytes.end(), [](char byte) { return byte != '\0'; });
    });
}

/// The copy as SQLite left it after playing the journal back must be a sound store of the client that fills its file.
void RequireSoundCopy(CDatabase& copy, const SCopyWrites& writes) {
    const char* const kAs = " as its journal would leave it";
    RequireSoundDatabase(copy, kAs);
    RequireStoreOfClient(copy, kAs);
    CStatement& pages = copy.Prepare("SELECT page_count * page_size FROM pragma_page_count, pragma_page_size");
    const std::int64_t size = pages.Step() ? pages.Integer(0) : -1;
    pages.Reset();
    Require(size == writes.size, "its journal would leave it a size that its pages do not take");
}

SJournalDecision PlayBack(std::unique_ptr<CDatabase> copy, const SCopyWrites& writes) {
    RequireSoundCopy(*copy, writes);
    return {EJournalVerdict::kPlayBack, std::move(copy)};
}

/// For a journal that leaves no identity to be read.
SJournalDecision DecideWithoutIdentity(const CString& path, const SReading& played, const SReading& file) {
    if (file.identity) {
        if (file.identity->isByClient) {
            return {EJournalVerdict::kForeign, nullptr};
        }
        CannotTell(path, "may hold another program's unfinished change");
    }
    if (played.kind == EStoreKind::kEarlier) {
        CannotTell(path, "would change it");
    }
    throw CDamagedData("SQLite finds it damaged as its journal would leave it");
}

/// For a journal that puts back the identity's page, which the file does not hold as it is put back.
SJournalDecision DecideByIdentity(const CString& path, std::unique_ptr<CDatabase> copy, const SCopyWrites& writes,
                                  const SStoreIdentity& played, const SReading& file) {
    if (!file.identity) {
        CannotTell(path, "may hold another program's unfinished change, and the file has no identity to be read");
    }
    const SStoreIdentity& now = *file.identity;
    if (now.token == played.token) {
        // Changed since without renewing the identity, as a schema change or VACUUM does.
        CannotTell(path, "may hold another program's unfinished change that renews no identity");
    }
    // The identity's page has been written: by the client's transaction only once the rest of it is whole in the
    // file, by another program's whenever its cache spilled or it committed.
    if (now.isByClient) {
        return {now.previous == played.token ? EJournalVerdict::kSpent : EJournalVerdict::kForeign, nullptr};
    }
    if (now.previous == (played.isByClient ? played.token : played.previous)) {
        // Another program's change from the state that the journal puts back.
        return PlayBack(std::move(copy), writes);
    }
    // Another program changed the file from another state than the one that the client left in the journal: the
    // journal's state is none that the file came from, such as one that came after it.
    return {EJournalVerdict::kForeign, nullptr};
}

}  // namespace

SJournalDecision DecideJournal(const CString& path) {
    if (IsMissing(path + "-journal")) {
        return {};
    }
    std::unique_ptr<CDatabase> copy;
    // SQLite plays the journal back with the first read.
    const SReading played = ReadOrCannotTell(path, "SQLite", [&](SReading& reading) {
        copy = std::make_unique<CDatabase>(path, CDatabase::EOpen::kPrivateCopy);
        ReadStore(*copy, reading);
    });
    const SCopyWrites writes = GetCopyWrites(copy->Handle());
    if (writes.isFaulty) {
        CannotTell(path, "could not be read whole with SQLite");
    }
    if (!writes.isChanged) {
        if (!writes.isJournalSeen) {
            CannotTell(path, "was not read by SQLite");
        }
        return {EJournalVerdict::kSpent, nullptr};
    }
    if (!PutsPageBack(*copy, writes)) {
        // Its header gives another size than the file had when the journal was begun.
        return {EJournalVerdict::kForeign, nullptr};
    }
    const SReading file = ReadFileStore(path);
    if (played.isMalformed) {
        throw CDamagedData("SQLite finds it damaged as its journal would leave it");
    }
    if (played.kind == EStoreKind::kEarlier && file.kind == EStoreKind::kEarlier) {
        // An earlier version's store has no identity to tell whose the journal is: it is played back as SQLite would.
        return PlayBack(std::move(copy), writes);
    }
    if (!played.identity) {
        return DecideWithoutIdentity(path, played, file);
    }
    if (!IsWritten(writes, *played.identity)) {
        CannotTell(path, "puts pages back but not its identity");
    }
    const std::string copyPage = ReadCopyBytes(copy->Handle(), played.identity->pageOffset, played.identity->pageSize);
    if (ReadFileOrCannotTell(path, *played.identity) == copyPage) {
        return PlayBack(std::move(copy), writes);
    }
    return DecideByIdentity(path, std::move(copy), writes, *played.identity, file);
}

std::string ReadFileBytes(const CString& path, std::int64_t offset, std::size_t size) {
    std::string bytes(size, '\0');
    const int descriptor = System().OpenFile(path, O_RDONLY | O_NOFOLLOW | O_CLOEXEC, 0);
    const std::int64_t read = descriptor >= 0 ? System().ReadFileAt(descriptor, bytes.data(), size, offset) : -1;
    const int error = errno;
    if (descriptor >= 0) {
        close(descriptor);
    }
    if (read < 0) {
        throw CDatabaseError("cannot read " + path + ": " + std::strerror(error));
    }
    bytes.resize(static_cast<std::size_t>(read));
    return bytes;
}
