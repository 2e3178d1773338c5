#include "dkupublicdata/store/StoreJournal.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "dkupublicdata/files/DataFile.h"
#include "dkupublicdata/store/StoreDatabase.h"

namespace {

[[noreturn]] void CannotTell(const CString& path, const char* why) {
    throw CDamagedData(CString("the journal beside it ") + why + ", and cannot be told to be its own", path,
                       EFileProblem::kUnknownJournal);
}

/// Nothing when the database cannot be read as a store with an identity.
std::optional<SStoreIdentity> TryReadIdentity(CDatabase& database) {
    try {
        if (AskStoreKind(database) == EStoreKind::kCurrent) {
            return ReadIdentity(database);
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

std::optional<SStoreIdentity> ReadFileIdentity(const CString& path) {
    CDatabase file(path, CDatabase::EOpen::kSnapshot);
    return TryReadIdentity(file);
}

bool IsWritten(const SCopyWrites& writes, const SStoreIdentity& identity) {
    return std::any_of(writes.spans.begin(), writes.spans.end(), [&](const auto& span) {
        return span.first < identity.pageOffset + identity.pageSize && identity.pageOffset < span.first + span.second;
    });
}

/// The copy as SQLite left it after playing the journal back must be a sound database that fills its file.
void RequireSoundCopy(CDatabase& copy, const SStoreIdentity& played, const SCopyWrites& writes) {
    RequireSoundDatabase(copy, " as its journal would leave it");
    CStatement& pages = copy.Prepare("PRAGMA page_count");
    const std::int64_t size = pages.Step() ? pages.Integer(0) * played.pageSize : -1;
    pages.Reset();
    Require(size == writes.size, "its journal would leave it a size that its pages do not take");
}

/// For a journal that leaves no identity to be read.
SJournalDecision DecideWithoutIdentity(const CString& path, CDatabase& copy) {
    if (const std::optional<SStoreIdentity> file = ReadFileIdentity(path)) {
        if (file->isByClient) {
            return {EJournalVerdict::kForeign, nullptr};
        }
        CannotTell(path, "may hold another program's unfinished change");
    }
    bool isEarlier = false;
    try {
        isEarlier = AskStoreKind(copy) == EStoreKind::kEarlier;
    } catch (const std::exception&) {
    }
    if (isEarlier) {
        CannotTell(path, "would change it");
    }
    throw CDamagedData("SQLite finds it damaged as its journal would leave it");
}

}  // namespace

SJournalDecision DecideJournal(const CString& path) {
    if (IsMissing(path + "-journal")) {
        return {};
    }
    auto copy = std::make_unique<CDatabase>(path, CDatabase::EOpen::kPrivateCopy);
    // SQLite plays the journal back with the first read.
    const std::optional<SStoreIdentity> played = TryReadIdentity(*copy);
    const SCopyWrites writes = GetCopyWrites(copy->Handle());
    if (!writes.isChanged) {
        return {EJournalVerdict::kSpent, nullptr};
    }
    if (!played) {
        if (!writes.spans.empty()) {
            throw CDamagedData("SQLite finds it damaged as its journal would leave it");
        }
        return DecideWithoutIdentity(path, *copy);
    }
    if (!IsWritten(writes, *played)) {
        if (writes.spans.empty()) {
            // Its header gives another size than the file had when the journal was begun.
            return {EJournalVerdict::kForeign, nullptr};
        }
        CannotTell(path, "puts pages back but not its identity");
    }
    const std::string copyPage = ReadCopyBytes(copy->Handle(), played->pageOffset, played->pageSize);
    if (ReadFileBytes(path, played->pageOffset, played->pageSize) == copyPage) {
        RequireSoundCopy(*copy, *played, writes);
        return {EJournalVerdict::kPlayBack, std::move(copy)};
    }
    // The identity's page has been written: by the client's transaction only once the rest of it is whole in the
    // file, by another program's whenever its cache spilled or it committed.
    const std::optional<SStoreIdentity> file = ReadFileIdentity(path);
    if (file && file->isByClient) {
        return {file->previous == played->token ? EJournalVerdict::kSpent : EJournalVerdict::kForeign, nullptr};
    }
    if (file && file->previous == (played->isByClient ? played->token : played->previous)) {
        // Another program's change from the state that the journal puts back.
        RequireSoundCopy(*copy, *played, writes);
        return {EJournalVerdict::kPlayBack, std::move(copy)};
    }
    CannotTell(path, "may hold another program's unfinished change");
}

std::string ReadFileBytes(const CString& path, std::int64_t offset, std::size_t size) {
    std::string bytes(size, '\0');
    const int descriptor = open(path.GetString(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    const ssize_t read = descriptor >= 0 ? pread(descriptor, bytes.data(), size, offset) : -1;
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
