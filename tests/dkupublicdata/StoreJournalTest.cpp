#include <fcntl.h>
#include <gmock/gmock.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <tuple>

#include "StoreSession.h"
#include "classlib/System.h"
#include "dkupublicdata/files/Database.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

namespace fs = std::filesystem;

const CString kStore = CKuDataInfo::kFileName;
const CString kJournal = kStore + "-journal";
const CString kAside = kJournal + ".of-another-database";

/// Another program, such as the sqlite3 shell, that runs the statements with SQLite's own files and dies before it
/// gets to the end of its transaction.
void DieInsideOtherProgram(const CString& path, const char* sql) {
    const pid_t process = fork();
    if (process == 0) {
        sqlite3* database = nullptr;
        sqlite3_open_v2(path.GetString(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        _exit(sqlite3_exec(database, sql, nullptr, nullptr, nullptr) == SQLITE_OK ? 0 : 1);
    }
    int status = 0;
    waitpid(process, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

/// SQLite's own files, for another program that dies just before a write: the one of `dieAtWrite` (from 1) into a
/// database, or its first deletion of a journal.
struct SDyingFiles {
    static inline int dieAtWrite = 0;
    static inline bool dieAtJournalDeletion = false;
    static inline int writes = 0;

    struct SFile {
        sqlite3_file base;
        sqlite3_file* real;
        bool isDatabase;
    };

    static sqlite3_vfs* Usual() { return sqlite3_vfs_find("unix"); }
    static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<SFile*>(file)->real; }

    static const sqlite3_io_methods* Methods() {
        static const sqlite3_io_methods methods = [] {
            sqlite3_io_methods forward{};
            forward.iVersion = 1;
            forward.xClose = [](sqlite3_file* file) {
                const int result = Real(file)->pMethods->xClose(Real(file));
                std::free(Real(file));
                return result;
            };
            forward.xRead = [](sqlite3_file* file, void* bytes, int amount, sqlite3_int64 offset) {
                return Real(file)->pMethods->xRead(Real(file), bytes, amount, offset);
            };
            forward.xWrite = [](sqlite3_file* file, const void* bytes, int amount, sqlite3_int64 offset) {
                if (reinterpret_cast<SFile*>(file)->isDatabase && ++writes == dieAtWrite) {
                    _exit(kOtherProgramKilled);
                }
                return Real(file)->pMethods->xWrite(Real(file), bytes, amount, offset);
            };
            forward.xTruncate = [](sqlite3_file* file, sqlite3_int64 size) {
                return Real(file)->pMethods->xTruncate(Real(file), size);
            };
            forward.xSync = [](sqlite3_file* file, int flags) {
                return Real(file)->pMethods->xSync(Real(file), flags);
            };
            forward.xFileSize = [](sqlite3_file* file, sqlite3_int64* size) {
                return Real(file)->pMethods->xFileSize(Real(file), size);
            };
            forward.xLock = [](sqlite3_file* file, int lock) { return Real(file)->pMethods->xLock(Real(file), lock); };
            forward.xUnlock = [](sqlite3_file* file, int lock) {
                return Real(file)->pMethods->xUnlock(Real(file), lock);
            };
            forward.xCheckReservedLock = [](sqlite3_file* file, int* reserved) {
                return Real(file)->pMethods->xCheckReservedLock(Real(file), reserved);
            };
            forward.xFileControl = [](sqlite3_file* file, int operation, void* argument) {
                return Real(file)->pMethods->xFileControl(Real(file), operation, argument);
            };
            forward.xSectorSize = [](sqlite3_file* file) { return Real(file)->pMethods->xSectorSize(Real(file)); };
            forward.xDeviceCharacteristics = [](sqlite3_file* file) {
                return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
            };
            return forward;
        }();
        return &methods;
    }

    static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* self = reinterpret_cast<SFile*>(file);
        self->base.pMethods = nullptr;
        self->real = static_cast<sqlite3_file*>(std::calloc(1, Usual()->szOsFile));
        self->isDatabase = (flags & SQLITE_OPEN_MAIN_DB) != 0;
        const int result = Usual()->xOpen(Usual(), name, self->real, flags, outFlags);
        if (result != SQLITE_OK) {
            if (self->real->pMethods) {
                self->real->pMethods->xClose(self->real);
            }
            std::free(self->real);
            return result;
        }
        self->base.pMethods = Methods();
        return SQLITE_OK;
    }

    static int Delete(sqlite3_vfs*, const char* name, int syncFolder) {
        if (dieAtJournalDeletion && std::string_view(name).ends_with("-journal")) {
            _exit(kOtherProgramKilled);
        }
        return Usual()->xDelete(Usual(), name, syncFolder);
    }

    static void Register() {
        static sqlite3_vfs files = [] {
            sqlite3_vfs vfs = *Usual();
            vfs.zName = "dying";
            vfs.szOsFile = sizeof(SFile);
            vfs.xOpen = Open;
            vfs.xDelete = Delete;
            return vfs;
        }();
        sqlite3_vfs_register(&files, 1);
    }

    static constexpr int kOtherProgramKilled = 86;
};

/// Another program, such as the sqlite3 shell, that runs the statements with SQLite's own files and dies just before
/// its write `dieAtWrite` into a database, or before it deletes a journal. False when it got to the end.
bool KillOtherProgram(const CString& path, const char* sql, int dieAtWrite, bool dieAtJournalDeletion = false) {
    const pid_t process = fork();
    if (process == 0) {
        SDyingFiles::dieAtWrite = dieAtWrite;
        SDyingFiles::dieAtJournalDeletion = dieAtJournalDeletion;
        SDyingFiles::Register();
        sqlite3* database = nullptr;
        sqlite3_open_v2(path.GetString(), &database, SQLITE_OPEN_READWRITE, nullptr);
        _exit(sqlite3_exec(database, sql, nullptr, nullptr, nullptr) == SQLITE_OK ? 0 : 1);
    }
    int status = 0;
    waitpid(process, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) &&
                (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == SDyingFiles::kOtherProgramKilled));
    return WIFEXITED(status) && WEXITSTATUS(status) == SDyingFiles::kOtherProgramKilled;
}

/// Another program's change that it finished, leaving its log beside the file.
void ChangeWithLogLeft(const CString& path, const char* sql) {
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(path.GetString(), &database), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(database);
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(database);
}

void PutBigEndian(std::string& bytes, std::size_t offset, std::uint32_t value) {
    for (int index = 0; index < 4; ++index) {
        bytes[offset + index] = static_cast<char>(value >> (24 - 8 * index));
    }
}

std::string BigEndian(std::uint32_t value) {
    std::string bytes(4, '\0');
    PutBigEndian(bytes, 0, value);
    return bytes;
}

void OnlyStart(const SaveReport&) {}

bool IsJournal(int file) {
    std::string target(4096, '\0');
    const ssize_t length = readlink(("/proc/self/fd/" + std::to_string(file)).c_str(), target.data(), target.size());
    return length > 0 && target.substr(0, static_cast<std::size_t>(length)).ends_with("-journal");
}

/// The real system, but for a journal that cannot be read: it cannot be opened, its first sector gives an I/O error,
/// memory runs out once it is open, or asking whether it is there fails with an error other than "not there".
class CUnreadableJournal : public ISystem {
public:
    enum class EFault { kTooManyFiles, kNoPermission, kFirstSector, kNoMemory, kStatIO, kStatNoMemory, kStatRefused };

    explicit CUnreadableJournal(EFault fault) : m_fault(fault), m_previous(SetSystem(this)) {}
    ~CUnreadableJournal() override {
        SetSystem(m_previous);
        sqlite3_hard_heap_limit64(0);
    }

    int OpenFile(const CString& path, int flags, int mode) override {
        if (path.Str().ends_with("-journal")) {
            if (m_fault == EFault::kTooManyFiles || m_fault == EFault::kNoPermission) {
                errno = m_fault == EFault::kTooManyFiles ? EMFILE : EACCES;
                return -1;
            }
            if (m_fault == EFault::kNoMemory) {
                sqlite3_hard_heap_limit64(1);
            }
        }
        return ISystem::OpenFile(path, flags, mode);
    }
    bool StatFile(const CString& path, struct stat& status) override {
        static constexpr std::pair<EFault, int> kErrors[] = {
            {EFault::kStatIO, EIO}, {EFault::kStatNoMemory, ENOMEM}, {EFault::kStatRefused, EACCES}};
        for (const auto& [fault, error] : kErrors) {
            if (m_fault == fault && path.Str().ends_with("-journal")) {
                errno = error;
                return false;
            }
        }
        return ISystem::StatFile(path, status);
    }
    std::int64_t ReadFileAt(int file, char* bytes, std::size_t size, std::int64_t offset) override {
        if (m_fault == EFault::kFirstSector && offset < 4096 && IsJournal(file)) {
            errno = EIO;
            return -1;
        }
        return ISystem::ReadFileAt(file, bytes, size, offset);
    }

private:
    EFault m_fault;
    ISystem* m_previous;
};

class StoreJournal;
struct SCase {
    const char* name;
    void (*run)(StoreJournal& test);
};

/// Each case was found by trying the client from outside: with journals, links and files that other programs and
/// copies leave beside the store.
class StoreJournal : public ::testing::TestWithParam<SCase> {
public:
    /// A saved fleet, with the library closed; returns the store's state.
    std::string SaveFleet(int first, int count) {
        data.Restart();
        AddFleet(first, count);
        EXPECT_TRUE(Store().WriteData());
        const std::string state = StoreState();
        CloseDataLibrary();
        return state;
    }

    /// Leaves the journal of a session that was killed while it wrote its transaction into the database: the first
    /// of its pages is there, and the rest are not.
    static void KillInsideCommit(const CString& root, const Session& session) {
        const SSessionEnd end = RunSession(root, session, 2, EWrites::kIntoTheDatabase);
        EXPECT_TRUE(end.isKilled);
        EXPECT_THAT(end.saved, IsEmpty());
    }

    /// The installation under another folder, as a copy taken while the client is closed.
    void CopyTo(const TemporaryFolder& copy) const {
        fs::copy(data.Root().Str(), copy.Path().Str(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }

    /// The store is read as the state, with nothing reported, and takes a save.
    void ExpectRead(const std::string& state, const CStringArray& setAside = {}) {
        data.Restart();
        EXPECT_THAT(GetDamagedFiles(), IsEmpty());
        EXPECT_EQ(GetSetAsideFiles(), setAside);
        EXPECT_EQ(StoreState(), state);
        EXPECT_TRUE(data.ReadConfig(kJournal).empty());
        AddVehicle("Late");
        EXPECT_TRUE(Store().WriteData());
        CloseDataLibrary();
    }

    /// The file at fault is reported as such, and neither the store nor what stands beside it is touched.
    void ExpectLeftAlone(const CString& atFault, EFileProblem problem) {
        const std::string store = data.ReadConfig(kStore);
        const std::string journal = data.ReadConfig(kJournal);
        data.Restart();
        EXPECT_THAT(GetDamagedFiles(), ElementsAre(data.ConfigPath(atFault)));
        EXPECT_EQ(GetFileProblem(data.ConfigPath(atFault)), problem);
        EXPECT_EQ(Store().Vehicles().GetCount(), 0);
        EXPECT_FALSE(Store().WriteData());
        CloseDataLibrary();
        EXPECT_EQ(data.ReadConfig(kStore), store);
        EXPECT_EQ(data.ReadConfig(kJournal), journal);
    }

    /// An earlier version's log, the memory shared beside it and the journal are gone.
    void ExpectNoLogOrJournal() const {
        for (const char* name : {"-wal", "-shm", "-journal"}) {
            EXPECT_FALSE(CFile::Exists(data.ConfigPath(kStore + name))) << name;
        }
    }

    FreshData data;
};

TEST_P(StoreJournal, IsHandledAsSQLiteWouldAndNeverMixedIn) {
    CloseDataLibrary();
    GetParam().run(*this);
}

const SCase kCases[] = {
    // 1: the journal held no first page, as the sqlite3 shell leaves it when its cache spills, and was taken for
    // another file's, so that half of the change stayed.
    // 15: so was an earlier version's store, whose journal was then reported damaged.
    {"TheSqlite3ProgramKilledInAnUpdateThatSpilledItsCache",
     [](StoreJournal& test) {
         for (const bool isEarlier : {false, true}) {
             SCOPED_TRACE(isEarlier);
             CFile::Remove(test.data.ConfigPath(kStore));
             const std::string saved = test.SaveFleet(0, 400);
             if (isEarlier) {
                 MakeEarlierVersion(test.data.ConfigPath(kStore));
             }
             const std::string before = test.data.ReadConfig(kStore);
             DieInsideOtherProgram(test.data.ConfigPath(kStore),
                                   "PRAGMA cache_size = 5; BEGIN; UPDATE devices SET port = 1");
             ASSERT_NE(test.data.ReadConfig(kStore), before);
             ASSERT_FALSE(test.data.ReadConfig(kJournal).empty());
             test.ExpectRead(saved);
             EXPECT_EQ(AskDatabase(test.data.ConfigPath(kStore), "PRAGMA user_version"), "2");
         }
     }},
    // 2: a journal of a copy that went its own way was played into the other copy, which then showed both copies'
    // recorders.
    {"AJournalOfACopyThatWentItsOwnWay",
     [](StoreJournal& test) {
         test.SaveFleet(0, 100);
         const std::string start = test.data.ReadConfig(kStore);
         struct SVariant {
             int saves;
             int recordersEach;
         };
         for (const SVariant variant : {SVariant{5, 1}, SVariant{5, 100}, SVariant{1, 1}}) {
             test.data.WriteConfig(kStore, start);
             TemporaryFolder copy;
             test.CopyTo(copy);
             test.data.Restart();
             for (int save = 0; save < variant.saves; ++save) {
                 AddFleet(2000 + save * variant.recordersEach, variant.recordersEach);
                 ASSERT_TRUE(Store().WriteData());
             }
             const std::string state = StoreState();
             CloseDataLibrary();
             StoreJournal::KillInsideCommit(copy.Path(), AddMoreFleet);
             test.data.WriteConfig(kJournal, CFile::ReadAll(copy.Path("config/" + kJournal)).value_or(""));

             // A copy one save apart leaves no trace of the journal in the file, which already holds a whole change.
             test.ExpectRead(state, variant.saves > 1 ? CStringArray{test.data.ConfigPath(kAside)} : CStringArray{});
             CFile::Remove(test.data.ConfigPath(kAside));
         }
     }},
    // 3: another store's journal cut short cut the store down to that store's size, and deleted itself.
    {"AnotherStoresJournalCutShort",
     [](StoreJournal& test) {
         test.SaveFleet(0, 100);
         TemporaryFolder other;
         test.CopyTo(other);
         const std::string state = test.SaveFleet(100, 200);
         StoreJournal::KillInsideCommit(other.Path(), AddMoreFleet);
         const std::string journal = CFile::ReadAll(other.Path("config/" + kJournal)).value_or("");
         for (const std::size_t size : {512, 1024, 4096, 16896}) {
             SCOPED_TRACE(size);
             const std::string store = test.data.ReadConfig(kStore);
             test.data.WriteConfig(kJournal, journal.substr(0, size));
             test.ExpectRead(state, {test.data.ConfigPath(kAside)});
             EXPECT_EQ(test.data.ReadConfig(kAside), journal.substr(0, size));
             CFile::Remove(test.data.ConfigPath(kAside));
             test.data.Restart();
             Store().Vehicles().DeleteData("Late");
             ASSERT_TRUE(Store().WriteData());
             CloseDataLibrary();
         }
     }},
    // 3: the same beside no store: the first save was reported done and left the new store empty.
    {"AnotherProgramsJournalBesideNoStore",
     [](StoreJournal& test) {
         TemporaryFolder other;
         DieInsideOtherProgram(other.Path("new.db"),
                               "PRAGMA cache_size = 1; BEGIN; CREATE TABLE t (x); WITH RECURSIVE n(i) AS (SELECT 1 "
                               "UNION ALL SELECT i + 1 FROM n WHERE i < 2000) INSERT INTO t SELECT randomblob(500) "
                               "FROM n");
         const std::string journal = CFile::ReadAll(other.Path("new.db-journal")).value_or("").substr(0, 512);
         ASSERT_EQ(journal.size(), 512u);
         test.data.WriteConfig(kJournal, journal);
         test.data.Restart();
         EXPECT_THAT(GetSetAsideFiles(), ElementsAre(test.data.ConfigPath(kAside)));
         AddFleet(0, 50);
         ASSERT_TRUE(Store().WriteData());
         const std::string state = StoreState();
         CloseDataLibrary();
         test.data.Restart();
         EXPECT_THAT(GetDamagedFiles(), IsEmpty());
         EXPECT_EQ(StoreState(), state);
         EXPECT_EQ(Store().Devices().GetCount(), 50);
     }},
    // 4: the file that a super-journal name appended to a journal named was deleted.
    {"AJournalThatNamesASuperJournalElsewhere",
     [](StoreJournal& test) {
         const std::string saved = test.SaveFleet(0, 100);
         const auto pageSize =
             static_cast<std::uint32_t>(std::stoul(AskDatabase(test.data.ConfigPath(kStore), "PRAGMA page_size")));
         const std::string victim = (test.data.Root() + "/victim").Str();
         test.data.WriteConfig("../victim", "keep me");
         StoreJournal::KillInsideCommit(test.data.Root(), RenumberEveryVehicle);
         // As SQLite ends the journal of a transaction over several databases.
         std::uint32_t sum = 0;
         for (const char character : victim) {
             sum += static_cast<std::uint32_t>(static_cast<signed char>(character));
         }
         const std::string magic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
         test.data.WriteConfig(kJournal, test.data.ReadConfig(kJournal) + BigEndian(0x40000000 / pageSize + 1) +
                                             victim + BigEndian(victim.size()) + BigEndian(sum) + magic);
         test.ExpectRead(saved);
         EXPECT_EQ(test.data.ReadConfig("../victim"), "keep me");
     }},
    // 5 and 11: with the store a link, the journal beside the link was looked at and the one beside its target played
    // back; a journal that is a link was followed, one that is a folder reported as an I/O error.
    {"AStoreOrJournalThatIsALinkOrAFolder",
     [](StoreJournal& test) {
         test.SaveFleet(0, 20);
         StoreJournal::KillInsideCommit(test.data.Root(), RenumberEveryVehicle);
         TemporaryFolder elsewhere;
         const std::string store = test.data.ReadConfig(kStore);
         const std::string journal = test.data.ReadConfig(kJournal);
         for (const CString& name : {kStore, kJournal}) {
             fs::rename(test.data.ConfigPath(name).Str(), elsewhere.Path(name).Str());
         }
         fs::create_symlink(elsewhere.Path(kStore).Str(), test.data.ConfigPath(kStore).Str());
         test.ExpectLeftAlone(kStore, EFileProblem::kNotAFile);
         EXPECT_TRUE(fs::is_symlink(test.data.ConfigPath(kStore).Str()));

         fs::remove(test.data.ConfigPath(kStore).Str());
         fs::rename(elsewhere.Path(kStore).Str(), test.data.ConfigPath(kStore).Str());
         fs::create_symlink(elsewhere.Path(kJournal).Str(), test.data.ConfigPath(kJournal).Str());
         test.ExpectLeftAlone(kJournal, EFileProblem::kNotAFile);
         EXPECT_TRUE(fs::is_symlink(test.data.ConfigPath(kJournal).Str()));
         EXPECT_EQ(CFile::ReadAll(elsewhere.Path(kJournal)).value_or(""), journal);
         EXPECT_EQ(test.data.ReadConfig(kStore), store);

         fs::remove(test.data.ConfigPath(kJournal).Str());
         fs::create_directory(test.data.ConfigPath(kJournal).Str());
         test.ExpectLeftAlone(kJournal, EFileProblem::kNotAFile);
         EXPECT_TRUE(fs::is_directory(test.data.ConfigPath(kJournal).Str()));
     }},
    // 6: the first start of a store that an earlier version logged ahead, killed as it converted the store, set the
    // client's own journal aside; the memory that the earlier version shared beside its log stayed for good.
    {"AnEarlierVersionsStoreKilledAtEveryWriteOfItsConversion",
     [](StoreJournal& test) {
         test.SaveFleet(0, 50);
         MakeEarlierVersion(test.data.ConfigPath(kStore));
         ChangeWithLogLeft(test.data.ConfigPath(kStore), "PRAGMA journal_mode = WAL; UPDATE vehicles SET param1 = 7");
         std::map<CString, std::string> earlier;
         for (const char* name : {"", "-wal", "-shm"}) {
             earlier[kStore + name] = test.data.ReadConfig(kStore + name);
             ASSERT_FALSE(earlier[kStore + name].empty()) << name;
         }
         const SSessionEnd whole = RunSession(test.data.Root(), OnlyStart);
         ASSERT_GT(whole.writes, 0);
         test.data.Restart();
         const std::string state = StoreState();
         EXPECT_EQ(Store().Vehicles().GetData("Bus0")->nCarParam1, 7);
         CloseDataLibrary();
         for (int killAt = 1; killAt <= whole.writes; ++killAt) {
             SCOPED_TRACE(killAt);
             for (const auto& [name, bytes] : earlier) {
                 test.data.WriteConfig(name, bytes);
             }
             CFile::Remove(test.data.ConfigPath(kJournal));
             ASSERT_TRUE(RunSession(test.data.Root(), OnlyStart, killAt).isKilled);
             // A log is never left beside the new file, whose header gives its version: a power cut may undo the
             // log's truncation.
             constexpr std::size_t kVersionAt = 60;
             if (test.data.ReadConfig(kStore).substr(kVersionAt, 4) == BigEndian(2)) {
                 EXPECT_FALSE(CFile::Exists(test.data.ConfigPath(kStore + "-wal")));
             }
             test.ExpectRead(state);
             test.ExpectNoLogOrJournal();
             EXPECT_EQ(AskDatabase(test.data.ConfigPath(kStore), "PRAGMA user_version"), "2");
         }
     }},
    // 7: the client's own journal whose last record was cut or broken was taken for another file's, and the fleet
    // was read half written.
    {"ItsOwnJournalWithTheLastRecordCutOrBroken",
     [](StoreJournal& test) {
         const std::string saved = test.SaveFleet(0, 300);
         const std::string start = test.data.ReadConfig(kStore);
         using Mangle = void (*)(std::string&);
         for (const Mangle mangle : std::initializer_list<Mangle>{
                  [](std::string& journal) { journal.resize(journal.size() - 100); },
                  [](std::string& journal) { journal.back() ^= 1; },
              }) {
             test.data.WriteConfig(kStore, start);
             StoreJournal::KillInsideCommit(test.data.Root(), RenumberEveryVehicle);
             std::string journal = test.data.ReadConfig(kJournal);
             mangle(journal);
             test.data.WriteConfig(kJournal, journal);
             test.ExpectRead(saved);
         }
     }},
    // 8: a page size in the journal's header that SQLite reads as the file's was refused; another page size or a
    // bit flipped in the file's size before the transaction cut the store or grew it to gigabytes, though the check
    // of the store as the journal leaves it passed.
    {"AJournalHeaderWithAnotherPageSizeOrSize",
     [](StoreJournal& test) {
         const std::string saved = test.SaveFleet(0, 300);
         const std::string start = test.data.ReadConfig(kStore);
         struct SHeader {
             std::size_t offset;
             std::uint32_t value;  ///< for the page size; a bit of the size is flipped
             enum { kPlayedBack, kSetAside, kLeftAlone } outcome;
         };
         constexpr std::size_t kPageSize = 24;
         constexpr std::size_t kOriginalSize = 16;
         // SQLite takes no record of a journal with another page size, and would only cut the file.
         for (const SHeader header :
              {SHeader{kPageSize, 0, SHeader::kPlayedBack}, SHeader{kPageSize, 4096, SHeader::kSetAside},
               SHeader{kPageSize, 8192, SHeader::kSetAside}, SHeader{kOriginalSize, 0, SHeader::kLeftAlone}}) {
             SCOPED_TRACE(header.value);
             test.data.WriteConfig(kStore, start);
             StoreJournal::KillInsideCommit(test.data.Root(), RenumberEveryVehicle);
             std::string journal = test.data.ReadConfig(kJournal);
             if (header.offset == kOriginalSize) {
                 journal[kOriginalSize + 2] ^= 0x01;
             } else {
                 PutBigEndian(journal, header.offset, header.value);
             }
             test.data.WriteConfig(kJournal, journal);
             if (header.outcome == SHeader::kPlayedBack) {
                 test.ExpectRead(saved);
             } else if (header.outcome == SHeader::kSetAside) {
                 test.ExpectRead(saved, {test.data.ConfigPath(kAside)});
                 EXPECT_EQ(test.data.ReadConfig(kAside), journal);
                 CFile::Remove(test.data.ConfigPath(kAside));
             } else {
                 test.ExpectLeftAlone(kStore, EFileProblem::kDamaged);
                 CFile::Remove(test.data.ConfigPath(kJournal));
             }
         }
     }},
    // 9: with a journal to play back, a store that its user may not write was reported as damaged and not shown.
    {"ItsOwnJournalBesideAStoreThatMayNotBeWritten",
     [](StoreJournal& test) {
         const std::string saved = test.SaveFleet(0, 30);
         const std::string start = test.data.ReadConfig(kStore);
         for (const CString& readOnly : {test.data.ConfigPath(kStore), test.data.ConfigPath("")}) {
             SCOPED_TRACE(readOnly.Str());
             test.data.WriteConfig(kStore, start);
             StoreJournal::KillInsideCommit(test.data.Root(), RenumberEveryVehicle);
             const std::string journal = test.data.ReadConfig(kJournal);
             const mode_t mode = fs::is_directory(readOnly.Str()) ? 0500 : 0400;
             const int verdict = AsOrdinaryUser(test.data.Root(), [&] {
                 chmod(readOnly.GetString(), mode);
                 const bool isOpened = OpenDataLibrary(SDataFolders::Under(test.data.Root())) == EOpenResult::kOpened;
                 const bool isRefused = GetDamagedFiles() == CStringArray{test.data.ConfigPath(kStore)} &&
                                        GetFileProblem(test.data.ConfigPath(kStore)) == EFileProblem::kReadOnly;
                 const bool isShown = StoreState() == saved;
                 AddVehicle("Late");
                 const bool isSaved = Store().WriteData();
                 CloseDataLibrary();
                 chmod(readOnly.GetString(), mode | 0200);
                 return (isOpened ? 0 : 1) | (isRefused ? 0 : 2) | (isShown ? 0 : 4) | (isSaved ? 8 : 0);
             });
             EXPECT_EQ(verdict, 0);
             EXPECT_EQ(test.data.ReadConfig(kJournal), journal);
             CFile::Remove(test.data.ConfigPath(kJournal));
         }
     }},
    // 10: a page that another program overwrote while the client ran was followed by saves reported done.
    {"AStoreWrittenByAnotherProgramWhileTheClientRuns",
     [](StoreJournal& test) {
         test.SaveFleet(0, 20);
         test.data.Restart();
         AddVehicle("Bus");
         ASSERT_TRUE(Store().WriteData());
         const CString path = test.data.ConfigPath(kStore);
         struct stat status {};
         ASSERT_EQ(stat(path.GetString(), &status), 0);
         // The other program writes later than the client did, as far as the file's times can tell.
         for (timespec now{};
              clock_gettime(CLOCK_REALTIME_COARSE, &now) == 0 &&
              std::tie(now.tv_sec, now.tv_nsec) <= std::tie(status.st_mtim.tv_sec, status.st_mtim.tv_nsec);) {
         }
         const int file = open(path.GetString(), O_WRONLY);
         const std::string zeros(4096, '\0');
         EXPECT_EQ(pwrite(file, zeros.data(), zeros.size(), 3 * 4096), static_cast<ssize_t>(zeros.size()));
         close(file);
         AddVehicle("Late");
         EXPECT_FALSE(Store().WriteData());
         EXPECT_EQ(Store().GetWriteState(), CKuDataInfo::EWriteState::kFailed);
     }},
    // 13: a connection whose set-up had failed ran its later statements without it, and so spilled its cache into the
    // file before the transaction was whole in the journal.
    {"ASetUpThatFailedIsRunAgain",
     [](StoreJournal& test) {
         const CString path = test.data.ConfigPath("other.db");
         test.data.WriteConfig("other.db", std::string(4096, 'x'));
         CDatabase database(path, CDatabase::EOpen::kExisting);
         EXPECT_THROW(database.Execute("SELECT 1"), CDatabaseError);
         TemporaryFolder sound;
         DieInsideOtherProgram(sound.Path("sound.db"), "CREATE TABLE t (x)");
         const std::string bytes = CFile::ReadAll(sound.Path("sound.db")).value_or("");
         const int file = open(path.GetString(), O_WRONLY | O_TRUNC);
         EXPECT_EQ(write(file, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
         close(file);
         CStatement& spill = database.Prepare("PRAGMA cache_spill");
         ASSERT_TRUE(spill.Step());
         EXPECT_EQ(spill.Integer(0), 0);
     }},
    // 14: a journal that could not be read, or memory that ran out while SQLite played it back, was taken for one that
    // puts nothing back and deleted, and the fleet was read half written; so was one whose stat failed.
    {"AJournalThatCannotBeReadWhileItIsPlayedBack",
     [](StoreJournal& test) {
         const std::string saved = test.SaveFleet(0, 300);
         StoreJournal::KillInsideCommit(test.data.Root(), RenumberEveryVehicle);
         using EFault = CUnreadableJournal::EFault;
         for (const EFault fault : {EFault::kTooManyFiles, EFault::kNoPermission, EFault::kFirstSector,
                                    EFault::kNoMemory, EFault::kStatIO, EFault::kStatNoMemory, EFault::kStatRefused}) {
             SCOPED_TRACE(static_cast<int>(fault));
             const CUnreadableJournal unreadable(fault);
             test.ExpectLeftAlone(kStore, EFileProblem::kUnknownJournal);
         }
         // And one that its ordinary user may not read.
         const std::string journal = test.data.ReadConfig(kJournal);
         const CString journalPath = test.data.ConfigPath(kJournal);
         const CString storePath = test.data.ConfigPath(kStore);
         const int verdict = AsOrdinaryUser(test.data.Root(), [&] {
             chmod(journalPath.GetString(), 0);
             const bool isOpened = OpenDataLibrary(SDataFolders::Under(test.data.Root())) == EOpenResult::kOpened;
             const bool isRefused = GetDamagedFiles() == CStringArray{storePath} &&
                                    GetFileProblem(storePath) == EFileProblem::kUnknownJournal;
             const bool isShown = Store().Vehicles().GetCount() > 0;
             CloseDataLibrary();
             chmod(journalPath.GetString(), 0600);
             return (isOpened ? 0 : 1) | (isRefused ? 0 : 2) | (isShown ? 4 : 0);
         });
         EXPECT_EQ(verdict, 0);
         EXPECT_TRUE(test.data.ReadConfig(kJournal) == journal);
         test.ExpectRead(saved);
     }},
    // 16: another program's transaction over two databases, killed once its super-journal was deleted, was undone in
    // the store though it had committed, and kept in the other database.
    {"AJournalWhoseSuperJournalIsGone",
     [](StoreJournal& test) {
         test.SaveFleet(0, 50);
         const CString other = test.data.ConfigPath("other.db");
         DieInsideOtherProgram(other, "CREATE TABLE t (x)");
         const CString sql = "ATTACH '" + other +
                             "' AS other; BEGIN; UPDATE devices SET port = 1; "
                             "INSERT INTO other.t VALUES (1); COMMIT";
         ASSERT_TRUE(KillOtherProgram(test.data.ConfigPath(kStore), sql.GetString(), 0, true));
         ASSERT_FALSE(test.data.ReadConfig(kJournal).empty());
         test.data.Restart();
         EXPECT_THAT(GetDamagedFiles(), IsEmpty());
         EXPECT_EQ(Store().Devices().GetCount(), 50);
         for (const SDataDeviceInfo* device : Store().Devices()) {
             EXPECT_EQ(device->nPort, 1) << device->strSid.Str();
         }
         CloseDataLibrary();
         EXPECT_FALSE(CFile::Exists(test.data.ConfigPath(kJournal)));
     }},
    // 17: the sqlite3 program's change that grows the store, killed while it wrote the file, left the file's header
    // claiming pages that it does not hold, and the journal was taken for one that cannot be told; so was the file
    // that the client's own start left when it was killed while it played such a journal back.
    {"TheSqlite3ProgramKilledAtEveryWriteOfAChangeThatGrowsTheStore",
     [](StoreJournal& test) {
         const std::string saved = test.SaveFleet(0, 300);
         const std::string start = test.data.ReadConfig(kStore);
         const char* const kGrow = "UPDATE devices SET password = hex(randomblob(300))";
         int killed = 0;
         for (int dieAt = 1; KillOtherProgram(test.data.ConfigPath(kStore), kGrow, dieAt); ++dieAt) {
             SCOPED_TRACE(dieAt);
             ++killed;
             const std::string store = test.data.ReadConfig(kStore);
             const std::string journal = test.data.ReadConfig(kJournal);
             if (dieAt % 8 == 4) {
                 // The client's own start, killed before each write of its playback.
                 for (int killAt = 1;
                      RunSession(test.data.Root(), OnlyStart, killAt, EWrites::kIntoTheDatabase).isKilled; ++killAt) {
                     SCOPED_TRACE(killAt);
                     test.ExpectRead(saved);
                     test.data.WriteConfig(kStore, store);
                     test.data.WriteConfig(kJournal, journal);
                 }
             }
             test.ExpectRead(saved);
             test.data.WriteConfig(kStore, start);
         }
         EXPECT_GT(killed, 10);
     }},
    // 18: a backup whose last change was another program's, put back beside the journal of a later save, was taken for
    // a journal that cannot be told, and the advice to open it with the sqlite3 program mixed the two.
    {"ABackupPutBackBesideTheJournalOfALaterState",
     [](StoreJournal& test) {
         const bool isLaterProgramsChange[] = {false, true};
         for (const bool isProgramsChange : isLaterProgramsChange) {
             SCOPED_TRACE(isProgramsChange);
             CFile::Remove(test.data.ConfigPath(kStore));
             test.SaveFleet(0, 100);
             DieInsideOtherProgram(test.data.ConfigPath(kStore), "UPDATE vehicles SET param1 = 3");
             const std::string backup = test.data.ReadConfig(kStore);
             test.data.Restart();
             const std::string backupState = StoreState();
             AddFleet(100, 50);
             ASSERT_TRUE(Store().WriteData());
             CloseDataLibrary();
             if (isProgramsChange) {
                 // The journal comes from another program's change after a state that the client left.
                 DieInsideOtherProgram(test.data.ConfigPath(kStore), "UPDATE vehicles SET param1 = 4");
                 DieInsideOtherProgram(test.data.ConfigPath(kStore),
                                       "PRAGMA cache_size = 5; BEGIN; UPDATE devices SET port = 1");
             } else {
                 // Killed at its journal's deletion, which is its last write.
                 const std::string before = test.data.ReadConfig(kStore);
                 const SSessionEnd whole = RunSession(test.data.Root(), AddMoreFleet);
                 ASSERT_EQ(whole.writesAtSave.size(), 1u);
                 test.data.WriteConfig(kStore, before);
                 ASSERT_TRUE(RunSession(test.data.Root(), AddMoreFleet, whole.writesAtSave[0]).isKilled);
             }
             ASSERT_FALSE(test.data.ReadConfig(kJournal).empty());
             test.data.WriteConfig(kStore, backup);
             test.ExpectRead(backupState, {test.data.ConfigPath(kAside)});
             CFile::Remove(test.data.ConfigPath(kAside));
         }
     }},
    // 19: a larger store's journal cut to its header, which only grows the file, was taken for one that cannot be told.
    {"ALargerStoresJournalCutToItsHeader",
     [](StoreJournal& test) {
         const std::string state = test.SaveFleet(0, 100);
         TemporaryFolder other;
         test.CopyTo(other);
         const SSessionEnd grown = RunSession(other.Path(), AddMoreFleet);
         ASSERT_EQ(grown.saved.size(), 1u);
         StoreJournal::KillInsideCommit(other.Path(), RenumberEveryVehicle);
         const std::string journal = CFile::ReadAll(other.Path("config/" + kJournal)).value_or("").substr(0, 512);
         ASSERT_EQ(journal.size(), 512u);
         test.data.WriteConfig(kJournal, journal);
         test.ExpectRead(state, {test.data.ConfigPath(kAside)});
         EXPECT_EQ(test.data.ReadConfig(kAside), journal);
     }},
    // 20: a store that the sqlite3 program switched to write through a log was reported as of an unknown version.
    {"AStoreThatAnotherProgramSwitchedToALog",
     [](StoreJournal& test) {
         test.SaveFleet(0, 50);
         ChangeWithLogLeft(test.data.ConfigPath(kStore), "PRAGMA journal_mode = WAL; UPDATE vehicles SET param1 = 7");
         ASSERT_FALSE(test.data.ReadConfig(kStore + "-wal").empty());
         test.data.Restart();
         EXPECT_THAT(GetDamagedFiles(), IsEmpty());
         const SDataCarInfo* vehicle = Store().Vehicles().GetData("Bus0");
         EXPECT_TRUE(vehicle && vehicle->nCarParam1 == 7);
         const std::string state = StoreState();
         CloseDataLibrary();
         test.ExpectRead(state);
         test.ExpectNoLogOrJournal();
         EXPECT_EQ(AskDatabase(test.data.ConfigPath(kStore), "PRAGMA journal_mode"), "delete");
     }},
    // 21: with a trigger that the client does not make, the journal was played into the store before it was reported.
    {"AStoreWithATriggerOfAnotherProgramAndItsJournal",
     [](StoreJournal& test) {
         test.SaveFleet(0, 100);
         DieInsideOtherProgram(test.data.ConfigPath(kStore),
                               "CREATE TRIGGER extra AFTER UPDATE ON devices BEGIN SELECT 1; END");
         DieInsideOtherProgram(test.data.ConfigPath(kStore),
                               "PRAGMA cache_size = 5; BEGIN; UPDATE devices SET port = 1");
         ASSERT_FALSE(test.data.ReadConfig(kJournal).empty());
         test.ExpectLeftAlone(kStore, EFileProblem::kDamaged);
     }},
};

INSTANTIATE_TEST_SUITE_P(FoundFromOutside, StoreJournal, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SCase>& info) { return std::string(info.param.name); });

}  // namespace
