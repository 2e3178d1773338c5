/*
 * Tests the keyed record tables: how they number, find, delete, copy and read records. A record
 * can be reached by its id, by its key or by its position, and these part ways as soon as one is
 * deleted. Most tests compare the table with a list of "id key name" rows, which shows order and
 * numbering together. A small table with two-byte records stands in for the real formats when
 * files are read.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "dkupublicdata/store/DataTables.h"
#include "support/Fakes.h"
#include "support/TemporaryFolder.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

template <class Record = SDataGroupInfo>
Record Keyed(const CString& key) {
    Record record;
    record.strSid = key;
    // The table must replace this with its own number, so 57 never shows up in the expected rows.
    record.nId = 57;
    return record;
}

/// "id key name" of each record, in order.
template <class Table>
CStringArray Rows(const Table& table) {
    CStringArray rows;
    for (const SDataBaseInfo* record : table) {
        rows.push_back(FormatText("%d %s %s", record->nId, record->strSid, record->strName));
    }
    return rows;
}

/// Its records are two bytes of key each; "!!" is a damaged one.
class TwoByteTable : public CDataGroupInfo {
    void Read(CFile* file, SDataGroupInfo& record) override {
        // A short read leaves a '?' in the key, so a record cut off by the end of the file would
        // be visible if it were kept.
        std::string key(2, '?');
        file->Read(key.data(), key.size());
        if (key == "!!") {
            throw std::runtime_error("damaged");
        }
        record.strSid = key;
    }
};

template <class Table>
CStringArray RowsOfFile(const std::string& contents) {
    const TemporaryFolder folder;
    CFile file;
    EXPECT_TRUE(file.Open(folder.Write("records", contents)));
    Table table;
    table.ReadFile(&file);
    return Rows(table);
}

std::string Count(std::int32_t count) {
    // Built from pointer and length, because the four bytes may contain zeros.
    return {reinterpret_cast<const char*>(&count), sizeof count};
}

TEST(Container, NumbersRecordsFillsEmptyTextsAndRefusesATakenKey) {
    CDataGroupInfo table;
    EXPECT_TRUE(table.AddData(Keyed("b")));
    EXPECT_TRUE(table.AddData(Keyed("B")));
    EXPECT_FALSE(table.AddData(Keyed("b")));
    EXPECT_TRUE(table.AddData(Keyed("")));

    // Keys differ by case. The refused record uses up no id, and the one with an empty key gets
    // its id as key and name.
    EXPECT_THAT(Rows(table), ElementsAre("0 b b", "1 B B", "2 2 2"));
    EXPECT_EQ(table.GetData(1), table.GetData("B"));
    EXPECT_EQ(table.GetDataByIndex(1), table.GetData("B"));
    EXPECT_EQ(table.GetDataByIndex(-1), nullptr);
    EXPECT_EQ(table.GetDataByIndex(3), nullptr);
}

TEST(Container, DeletingMovesNoRecordAndReusesIdsOnlyAfterClearing) {
    CDataGroupInfo table;
    for (const char* key : {"a", "b", "c"}) {
        table.AddData(Keyed(key));
    }
    const SDataGroupInfo* last = table.GetData("c");

    // The key passed in belongs to the very record that is being deleted.
    EXPECT_TRUE(table.DeleteData(table.GetData("b")->strSid));
    EXPECT_FALSE(table.DeleteData("b"));
    table.AddData(Keyed("d"));
    // The new record gets id 3; the freed id 1 is not given out again.
    EXPECT_THAT(Rows(table), ElementsAre("0 a a", "2 c c", "3 d d"));
    EXPECT_EQ(table.GetData(1), nullptr);
    // Position 1 now belongs to "c", still at its old address, so pointers to other records
    // survive a deletion.
    EXPECT_EQ(table.GetDataByIndex(1), last);

    table.Delete();
    table.AddData(Keyed("c"));
    EXPECT_THAT(Rows(table), ElementsAre("0 c c"));
}

TEST(Container, KeepsTheOrderAndThePositionsThroughManyDeletionsAndAdditions) {
    CDataGroupInfo table;
    // A plain list that goes through the same changes and serves as the reference.
    CStringArray expected;
    const auto add = [&](int number) {
        const CString key = std::to_string(number);
        // A failed ASSERT leaves only this lambda, not the test.
        ASSERT_TRUE(table.AddData(Keyed(key)));
        expected.push_back(key);
    };
    // Positions and iteration are checked separately, as both have to skip the holes.
    const auto check = [&] {
        CStringArray byIndex;
        for (int index = 0; index < table.GetCount(); ++index) {
            byIndex.push_back(table.GetDataByIndex(index)->strSid);
        }
        CStringArray walked;
        for (const SDataGroupInfo* record : table) {
            walked.push_back(record->strSid);
        }
        ASSERT_EQ(byIndex, expected);
        ASSERT_EQ(walked, expected);
    };
    for (int number = 0; number < 300; ++number) {
        add(number);
    }
    // Every third, then most of the rest, which closes the holes on the way, then some at both ends.
    for (const int step : {3, 2, 5}) {
        // Erasing moves the rest down by one, so the index advances by one less than the step.
        // With step 3 the indexes 0, 2, 4 hit the original positions 0, 3, 6.
        for (std::size_t index = 0; index < expected.size(); index += step - 1) {
            ASSERT_TRUE(table.DeleteData(expected[index]));
            expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(index));
        }
        check();
        // 1003, 1002 and 1005 lie beyond the 300 keys in use.
        add(1000 + step);
        check();
    }
    // The list holds copies of both keys, because erasing from expected would invalidate
    // references into it.
    for (const CString& key : CStringArray{expected.front(), expected.back()}) {
        table.DeleteData(key);
        std::erase(expected, key);
    }
    check();
    EXPECT_EQ(table.GetDataByIndex(table.GetCount()), nullptr);
}

TEST(Container, CopiesOwnTheirRecordsAndMemberTables) {
    auto source = std::make_unique<CDataChannelGroup>();
    for (const char* key : {"gone", "z", "a"}) {
        source->AddData(Keyed<SDataChannelGroup>(key));
    }
    // Leaves a gap at id 0, which the copies must preserve: their rows start at 1.
    source->DeleteData("gone");
    EXPECT_TRUE(source->AddItem("z", Keyed<SDataChannelGroupItem>("D1_0")));
    EXPECT_FALSE(source->AddItem("gone", Keyed<SDataChannelGroupItem>("D1_0")));

    CDataChannelGroup constructed = *source;
    CDataChannelGroup assigned;
    assigned.AddData(Keyed<SDataChannelGroup>("old"));
    assigned = *source;
    // Emptied after copying and then destroyed, so a member table shared with a copy would show up
    // below.
    source->GetData("z")->pItems->Delete();
    source.reset();

    for (CDataChannelGroup* copy : {&constructed, &assigned}) {
        copy->AddData(Keyed<SDataChannelGroup>("new"));
        // Numbering goes on at 3 in each copy, and "old" is gone from the assigned one.
        EXPECT_THAT(Rows(*copy), ElementsAre("1 z z", "2 a a", "3 new new"));
        EXPECT_EQ(copy->GetData(1), copy->GetData("z"));
        EXPECT_THAT(Rows(*copy->GetData("z")->pItems), ElementsAre("0 D1_0 D1_0"));
    }
}

TEST(Container, AGroupAddedAgainStartsWithoutMembers) {
    CDataChannelGroup table;
    table.AddData(Keyed<SDataChannelGroup>("g"));
    table.AddItem("g", Keyed<SDataChannelGroupItem>("D1_0"));
    table.DeleteData("g");
    table.AddData(Keyed<SDataChannelGroup>("g"));
    // The new group must not inherit the members stored under the same key before.
    EXPECT_EQ(table.GetData("g")->pItems->GetCount(), 0);
}

TEST(Container, ReadsARecordFileAsFarAsItIsWhole) {
    // A file is a count followed by the records. Reading ends at the count, at the end of the file
    // or at a damaged record, and keeps what came before. In the fourth case the second "aa" is
    // refused as a duplicate, so "bb" gets id 1.
    const std::pair<std::string, CStringArray> cases[] = {
        {"abc", {}},
        {Count(-1) + "aa", {}},
        {Count(1) + "aabb", {"0 aa aa"}},
        {Count(3) + "aaaabb", {"0 aa aa", "1 bb bb"}},
        {Count(5) + "aabb!!cc", {"0 aa aa", "1 bb bb"}},
        {Count(INT32_MAX) + "aab", {"0 aa aa"}},
    };
    for (const auto& [contents, rows] : cases) {
        EXPECT_EQ(RowsOfFile<TwoByteTable>(contents), rows) << contents;
    }

    WarningLog warnings;
    // This table has no record format of its own, so it reads nothing, whatever the count says,
    // and leaves a warning.
    EXPECT_THAT(RowsOfFile<CDataGroupInfo>(Count(INT32_MAX) + "aa"), IsEmpty());
    EXPECT_THAT(warnings.Take(), ::testing::HasSubstr("no record file"));
}

}  // namespace
