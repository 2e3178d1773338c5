#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dkupublicdata/files/Database.h"
#include "dkupublicdata/store/StoreFields.h"
#include "dkupublicdata/store/StoreRows.h"

// Inside the library: the fields of the store's records as the columns of its rows, in the order of `VisitFields`,
// then the parent's key, or a channel group's members. Numbers are integers and texts are texts. A device's channel
// names, its parameters and a channel group's members are each a column of their own compact form.

/// A table's statements, each with the row's values bound in the order of its columns.
struct STableStatements {
    std::string create;
    std::string select;  ///< every row in the order of adding, the columns as the row has them
    std::string insert;
    /// Sets every column but the key, and binds the key last. A record's key changes only by its deletion and its
    /// addition under the new key, which are written as a removal and an insertion, so an update leaves the index of
    /// keys as it is.
    std::string update;
    std::string remove;  ///< binds the key alone
    std::string count;   ///< of the rows
};

const STableStatements& GetStatements(int table);
const char* GetTableName(int table);

/// Whether a row's key is among the values bound: it is not for `update`.
enum class EKeyColumn { kBound, kLeftOut };

/// Binds the row's values to a statement from the first place on, in the order of the table's columns; returns the
/// next place.
int BindRow(int table, const SStoreRow& row, CStatement& statement, EKeyColumn key = EKeyColumn::kBound);

using Channels = std::array<SDataChannelName, kNamedChannelCount>;
using Parameters = decltype(SDataDeviceInfo::arDevParam);

/// Puts the fields of a record into a row; a visitor of `VisitFields`. Throws `SCannotProtectKey`.
struct SRowWriter {
    SStoreRow* row;

    void operator()(const char* name, std::int32_t number) const;
    void operator()(const char* name, const CString& text) const;
    void operator()(const char* name, const SPassword& password) const;
    void operator()(const char* name, const Channels& channels) const;
    void operator()(const char* name, const Parameters& parameters) const;
};

/// Reads the fields of a record from the columns of a row, from the first on; a visitor of `VisitFields`. A password
/// is read as it is stored. Throws `CDamagedData` for a column of the wrong type or size.
struct SRowReader {
    struct SState {
        const CStatement& row;
        int column = 0;
    };
    SState* state;

    /// The next column, a text or a blob.
    std::string_view Take(CStatement::EType type) const;

    void operator()(const char* name, std::int32_t& number) const;
    void operator()(const char* name, CString& text) const;
    void operator()(const char* name, SPassword& password) const;
    void operator()(const char* name, Channels& channels) const;
    void operator()(const char* name, Parameters& parameters) const;
};

/// Keys and names of the members, in order.
std::string EncodeMembers(const CDataChannelGroupItem& members);
/// Throws `CDamagedData` when the bytes are cut off.
std::vector<std::pair<CString, CString>> DecodeMembers(std::string_view bytes);
