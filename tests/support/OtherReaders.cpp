/*
 * Has two external programs judge a GPX file: xmllint checks it against the schema, then gpsbabel
 * turns it into a table beside it, which is read back, stripped of carriage returns and deleted.
 */
#include "support/OtherReaders.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "classlib/File.h"

std::string ReadGpxWithOtherPrograms(const CString& path) {
    const CString check = FormatText("xmllint --noout --nonet --schema '%s' '%s' 2>&1", DK_GPX_SCHEMA, path);
    std::string complaints;
    FILE* output = popen(check.GetString(), "r");
    for (int character = 0; output && (character = std::fgetc(output)) != EOF;) {
        complaints += static_cast<char>(character);
    }
    // pclose waits for xmllint and gives its exit status; the 2>&1 above puts its error output
    // into the complaints.
    EXPECT_TRUE(output && pclose(output) == 0) << complaints;

    const CString table = path + ".csv";
    const CString convert = FormatText("gpsbabel -t -i gpx -f '%s' -o unicsv,utc=0 -F '%s'", path, table);
    EXPECT_EQ(std::system(convert.GetString()), 0) << "gpsbabel cannot read " << path;
    CString points = CFile::ReadAll(table).value_or("");
    points.Replace("\r", "");
    CFile::Remove(table);
    return points.Str();
}
