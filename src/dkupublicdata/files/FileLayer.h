#pragma once

#include <sqlite3.h>

#include <cstdint>

// Inside the library: what SQLite's two file layers of the library share, the one over the files in the folder
// ("DatabaseFiles.cpp") and the one that keeps a private copy in memory ("PrivateCopy.cpp"). Both give SQLite the same
// sectors and the same promises about a write, so that SQLite plays a journal back into a private copy as it would into
// the file, and both treat a file that SQLite names on its own alike.

/// Reads the bytes at the offset through `System()`, giving zeros past the end of the file. Returns `SQLITE_OK`,
/// `SQLITE_IOERR_SHORT_READ` at the end, or `SQLITE_IOERR_READ`.
int ReadFileAt(int descriptor, char* bytes, int amount, sqlite3_int64 offset);

/// A layer's own methods of a file; a file control may be missing.
struct SFileMethods {
    int (*close)(sqlite3_file*);
    int (*read)(sqlite3_file*, void*, int, sqlite3_int64);
    int (*write)(sqlite3_file*, const void*, int, sqlite3_int64);
    int (*truncate)(sqlite3_file*, sqlite3_int64);
    int (*sync)(sqlite3_file*, int);
    int (*fileSize)(sqlite3_file*, sqlite3_int64*);
    int (*fileControl)(sqlite3_file*, int, void*);
};
/// With what both layers share filled in: the size of a sector, what a write may be trusted to do, and locks that are
/// always granted, since each layer keeps other processes away by other means.
sqlite3_io_methods MakeFileMethods(const SFileMethods& own);

/// Registers a layer, which leaves the rest to SQLite's usual files.
using OpenFile = int (*)(sqlite3_vfs*, const char*, sqlite3_file*, int, int*);
using DeleteFile = int (*)(sqlite3_vfs*, const char*, int);
using AccessFile = int (*)(sqlite3_vfs*, const char*, int, int*);
const char* RegisterFiles(const char* name, int fileSize, OpenFile open, DeleteFile remove, AccessFile access);

/// Whether the name is that of a database that a layer has open, of its journal or of its log: one that SQLite derives
/// from the database's own, and not one that it read inside a journal, such as a super-journal's.
bool IsOwnFileName(const char* name);
void NoteDatabaseOpen(const char* name);
void NoteDatabaseClosed(const char* name);

/// A file that SQLite names from inside a journal, a super-journal, is there or not as the file system says, so that a
/// journal whose super-journal is gone is stale, as SQLite takes it. It is never opened, written or deleted: opening it
/// gives an empty file in memory.
int OpenEmptyFile(sqlite3_file* file, int flags, int* outFlags);

/// Notes why a file of this thread could not be opened, for `TakeOpenProblem`.
void NoteOpenProblem(int error);

/// A page of a database whose writes the layer over the folder orders: a commit's only when the file is synced, once
/// every other page that was written has reached the disk, and a playback's of the journal first (see "PageOrder.h").
/// For `sqlite3_file_control` with `kHoldPageControl`.
struct SHeldPage {
    std::int64_t offset = 0;
    int size = 0;
};
constexpr int kHoldPageControl = 0x444b4d01;
/// Sets the `int` to 1 when the database's size and time of change are as this connection last left them.
constexpr int kUnchangedControl = 0x444b4d02;

sqlite3_vfs* UsualFiles();
