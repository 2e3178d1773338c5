/*
 * Checks how tracks are written to GPX and how GPX from elsewhere is read. The `Gpx` fixture keeps
 * one file in a temporary folder: `Add` collects records for `Save`, while `Load` writes raw text
 * there and parses it into `name` and `points`. The name starts as `before`, which shows whether a
 * failed load touched it. Saved files are also read by other programs, since a writer and a reader
 * that share a mistake would agree with each other.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "BlackBoxData.h"
#include "classlib/Encoding.h"
#include "classlib/File.h"
#include "dkumorview/recordings/blackbox/GpxFile.h"
#include "dkumorview/recordings/blackbox/XmlScreen.h"
#include "support/Fakes.h"
#include "support/GermanLocale.h"
#include "support/Names.h"
#include "support/OtherReaders.h"
#include "support/TemporaryFolder.h"

using testing::HasSubstr;
using namespace std::string_literals;

class Gpx : public testing::Test {
protected:
    Gpx() { file.SetPath(path.GetString()); }

    void Add(int second, double latitude, double longitude) {
        BlackBoxItem& record = records.emplace_back(RecordAt(second));
        record.latitude = latitude;
        record.longitude = longitude;
    }

    bool Load(const std::string& contents) {
        folder.Write("track.gpx", contents);
        return file.Load(name, &points);
    }

    TemporaryFolder folder;
    CString path = folder.Path("track.gpx");
    GpxFile file;
    std::vector<BlackBoxItem> records;
    CString name = "before";
    std::vector<GpxTrackPoint> points;
};

TEST_F(Gpx, AnotherProgramReadsWhatWasWrittenUnderAGermanLocale) {
    // Of the six records only the first and the last have a usable fix. The others are flagged
    // invalid, not a number, above 90 degrees or infinite, and are left out of the file.
    Add(9, 22.5, 114.1234567);
    Add(10, 1, 1);
    records.back().gpsValid = 0;
    Add(11, NAN, 1);
    Add(12, 90.1, 1);
    Add(13, 1, -INFINITY);
    Add(64, -33.25, 180);
    const CString trackName = " 公交  <7> & &#x1; \"x\"\t\u007F\U0001F68C ";
    {
        FakeSystem clock;
        clock.utcNow = COleDateTime(2024, 3, 6, 10, 20, 30);
        // This locale has a decimal comma, which would turn 22.5 into `22,5` in the file and spoil
        // it for other readers.
        const GermanLocale german;
        // Characters that XML does not allow, and a byte that is no UTF-8 after a GBK character.
        ASSERT_TRUE(file.Save(trackName + "\x01\x1F\uFFFE\uFFFF", &records));
        // The control character vanishes, while the stray byte FF comes back as U+FFFD.
        ASSERT_TRUE(file.Save(*ToGbk("公交") + "\x01\xFF", &records));
        ASSERT_TRUE(file.Load(name, &points));
        EXPECT_EQ(name, "公交\uFFFD");
        points.clear();
        ASSERT_TRUE(file.Save(trackName + "\x01\x1F\uFFFE\uFFFF", &records));
        ASSERT_TRUE(file.Load(name, &points));
    }
    EXPECT_EQ(name, trackName);
    ASSERT_EQ(points.size(), 2U);
    EXPECT_EQ(points[0].latitude, 22.5);
    // Coordinates keep six decimals, so 114.1234567 comes back as 114.123457.
    EXPECT_EQ(points[0].longitude, 114.123457);
    EXPECT_EQ(points[0].time, records[0].time);
    const std::string written = *CFile::ReadAll(path);
    EXPECT_THAT(written, HasSubstr("<time>2024-03-05T08:00:09Z</time>"));
    // Cut off at the end of the metadata, so that the time of a track point cannot satisfy the
    // check.
    EXPECT_THAT(written.substr(0, written.find("</metadata>")), HasSubstr("<time>2024-03-06T10:20:30Z</time>"));

    // Longitude 180 is read as -180, the same meridian, and the records left out make no gap in
    // the numbering.
    EXPECT_EQ(ReadGpxWithOtherPrograms(path),
              "No,Latitude,Longitude,Date,Time\n"
              "1,22.500000,114.123457,2024/03/05,08:00:09\n"
              "2,-33.250000,-180.000000,2024/03/05,08:01:04\n");
}

TEST(XmlText, KeepsOnlyTheCharactersThatXmlHolds) {
    // Each pair holds a text and what is left of it. The bars show that a malformed sequence
    // vanishes without its neighbours: the cut character at the end of the third text does not
    // swallow the `>` behind it. U+FFFE and U+FFFF are well-formed UTF-8 but no XML characters, so
    // only U+FFFD stays.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"a\t\n\r\x01\x7F b", "a\t\n\r\x7F b"},
        {"\xF0\x9F\x9A\x8C \xE5\x85\xAC", "\xF0\x9F\x9A\x8C \xE5\x85\xAC"},
        // Overlong, a surrogate, beyond U+10FFFF, lead bytes of no UTF-8, a lone continuation, a cut character.
        {"<\xC0\x80|\xED\xA0\x80|\xF4\x90\x80\x80|\xF8\x90\x80\x80|\xFB\x90\x80\x80|\x80|\xE5\x85>", "<||||||>"},
        {"\xEF\xBF\xBE\xEF\xBF\xBF\xEF\xBF\xBD", "\xEF\xBF\xBD"},
    };
    for (const auto& [text, kept] : cases) {
        EXPECT_EQ(XmlCharacters(text), kept) << text;
    }
}

TEST_F(Gpx, AFailedWriteLeavesTheOldFile) {
    ASSERT_TRUE(file.Save("old", &records));
    // Fails for want of records, and the next save for want of disk space. Neither may touch what
    // the first one wrote.
    EXPECT_FALSE(file.Save("new", nullptr));
    FakeSystem system;
    system.diskFull = true;
    EXPECT_FALSE(file.Save("new", &records));
    EXPECT_TRUE(file.Load(name, &points));
    EXPECT_EQ(name, "old");
    EXPECT_EQ(ReadGpxWithOtherPrograms(path), "No,Latitude,Longitude\n");
}

TEST_F(Gpx, ReadsAFileInTheEncodingThatItDeclares) {
    // The bytes D0 BB CE B0 are sound in GBK and in UTF-8 alike. Undeclared, they are taken as two
    // Chinese characters; declared as UTF-8, they are a Cyrillic and a Greek letter. C3 BC in the
    // fifth case could be either as well, yet is read as the UTF-8 letter ü.
    const std::pair<std::string, CString> cases[] = {
        {"<?xml version='1.0' encoding='ISO-8859-1'?><gpx><trk><name>Caf\xE9 M\xFCnchen</name></trk></gpx>",
         "Café München"},
        {"<?xml version=\"1.0\" encoding = \"GB2312\" ?><gpx><trk><name>\xD0\xBB\xCE\xB0</name></trk></gpx>", "谢伟"},
        {"<?xml version=\"1.0\"?><gpx><trk><name>\xD0\xBB\xCE\xB0</name></trk></gpx>", "谢伟"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><gpx><trk><name>\xD0\xBB\xCE\xB0</name></trk></gpx>", "лΰ"},
        {"<?xml version=\"1.0\"?><gpx><trk><name>T\xC3\xBCr</name></trk></gpx>", "Tür"},
        // A mark or a declaration that the bytes belie is guessed past, as with no declaration.
        {"\xEF\xBB\xBF<gpx><trk><name>" + InGbk("北京西站") + "</name></trk></gpx>", "北京西站"},
        {"<?xml version='1.0' encoding='UTF-8'?><gpx><trk><name>" + InGbk("北京西站") + "</name></trk></gpx>",
         "北京西站"},
    };
    for (const auto& [contents, expected] : cases) {
        EXPECT_TRUE(Load(contents));
        EXPECT_EQ(name, expected) << contents;
    }
}

TEST_F(Gpx, ReadsTheFirstSegmentOfAForeignFile) {
    ASSERT_TRUE(
        Load("\xEF\xBB\xBF<?xml version='1.0'?><!-- <a> --><gpx><trk><name><![CDATA[<b>]]></name><trkseg>"
             "<trkpt lat='1.5' lon='x' note='/>'/><trkpt lon='2'><time>soon</time></trkpt>"
             "</trkseg><trkseg><trkpt/></trkseg></trk></gpx>"));
    EXPECT_EQ(name, "<b>");
    ASSERT_EQ(points.size(), 2U);
    // Values that cannot be read become 0 and the point itself is kept. The third point belongs to
    // another segment and does not count.
    EXPECT_TRUE(points[0].latitude == 1.5 && points[0].longitude == 0 && points[1].time == SYSTEMTIME());
}

TEST_F(Gpx, ReadsWhatIsNoCoordinateOrCharacterAsMissingOrReplaced) {
    // The first five references name no character that XML allows, and each becomes one U+FFFD;
    // the fifth number does not even fit into 32 bits. Each coordinate is judged by itself: the
    // fifth point loses its latitude but keeps longitude 180. A value must be a number as a whole,
    // so `45.5abc` gives 0, yet white space around it and a plus sign are accepted.
    ASSERT_TRUE(
        Load("<gpx><trk><name>a&#1;b&#xFFFE;c&#xD800;d&#x110000;e&#99999999999;&#x41;&#66;</name><trkseg>"
             "<trkpt lat='NaN' lon='inf'/><trkpt lat='1e308' lon='-inf'/><trkpt lat='91' lon='181'/>"
             "<trkpt lat='-90' lon='-180'/><trkpt lat='&#1;' lon='180'/>"
             "<trkpt lat='45.5abc' lon='45,5'/><trkpt lat='45.5 46' lon='1_0'/><trkpt lat=' 45.5&#10;' lon='+1'/>"
             "</trkseg></trk></gpx>"));
    EXPECT_EQ(name, "a\uFFFDb\uFFFDc\uFFFDd\uFFFDe\uFFFDAB");
    std::vector<std::pair<double, double>> coordinates;
    for (const GpxTrackPoint& point : points) {
        coordinates.emplace_back(point.latitude, point.longitude);
    }
    EXPECT_EQ(coordinates, (std::vector<std::pair<double, double>>{
                               {0, 0}, {0, 0}, {0, 0}, {-90, -180}, {0, 180}, {0, 0}, {0, 0}, {45.5, 1}}));
}

TEST_F(Gpx, ReadsTheTextOfANameInAllItsPartsAndWithTheLineEndsOfXml) {
    // A bare CR and a CR LF both become LF, within CDATA too, but line ends written as references
    // are kept: `&#13;&#10;` stays CR LF.
    const std::pair<std::string, CString> cases[] = {
        {"<gpx><trk><name>北京<![CDATA[&]]>上海</name></trk></gpx>", "北京&上海"},
        {"<?xml version='1.0' encoding='GBK'?><gpx><trk><name>" + InGbk("北京") + "<![CDATA[<&>]]>" + InGbk("上海") +
             "</name></trk></gpx>",
         "北京<&>上海"},
        {"<gpx><trk><name>a<![CDATA[]]>b<!-- c -->c<![CDATA[d]]></name></trk></gpx>", "abcd"},
        {"<gpx><trk><name>a\rb\r\nc<![CDATA[\r\n]]>d&#13;&#10;</name></trk></gpx>", "a\nb\nc\nd\r\n"},
    };
    for (const auto& [contents, expected] : cases) {
        EXPECT_TRUE(Load(contents)) << contents;
        EXPECT_EQ(name, expected) << contents;
    }
}

TEST_F(Gpx, KnowsTheElementsOfGpxByTheirNamespaceWhateverTheirPrefix) {
    const std::string track = "<trk><name>A</name><trkseg><trkpt lat='1' lon='2'/></trkseg></trk>";
    const std::string prefixed = "<g:trk><g:name>A</g:name><g:trkseg><g:trkpt lat='1' lon='2'/></g:trkseg></g:trk>";
    // Has the same local names but other values, so reading the wrong track would show as B, 3 and
    // 4.
    const std::string other = "<o:trk><o:name>B</o:name><o:trkseg><o:trkpt lat='3' lon='4'/></o:trkseg></o:trk>";
    const std::string gpx = "http://www.topografix.com/GPX/1/1";
    const std::string contents[] = {
        "<g:gpx xmlns:g='" + gpx + "'>" + prefixed + "</g:gpx>",
        "<gpx xmlns='" + gpx + "' xmlns:g='" + gpx + "'>" + prefixed + "</gpx>",
        "<gpx xmlns='http://www.topografix.com/GPX/1/0'>" + track + "</gpx>",
        // Elements of other namespaces are not those of GPX, even where they have the same names.
        "<gpx xmlns='" + gpx + "' xmlns:o='http://example.com/other'>" + other + track + "</gpx>",
        "<g:gpx xmlns:g='" + gpx + "' xmlns='http://example.com/other'>" + track + prefixed + "</g:gpx>",
    };
    for (const std::string& text : contents) {
        points.clear();
        name = "before";
        EXPECT_TRUE(Load(text)) << text;
        EXPECT_EQ(name, "A") << text;
        ASSERT_EQ(points.size(), 1U) << text;
        EXPECT_TRUE(points[0].latitude == 1 && points[0].longitude == 2) << text;
    }
    // A root without a namespace is accepted in the tests above; one in a foreign namespace is
    // refused, even with a complete track in it.
    EXPECT_FALSE(Load("<gpx xmlns='http://example.com/other'>" + track + "</gpx>"));
    EXPECT_FALSE(Load("<o:gpx xmlns:o='http://example.com/other'>" + track + "</o:gpx>"));
}

TEST_F(Gpx, RefusesMissingMalformedAndDeeplyNestedFiles) {
    EXPECT_FALSE(file.Load(name, &points));
    for (const std::string& text :
         {""s, "words"s, "<other/>"s, "<gpx><trk><name>cut</name>"s, "<gpx><trk></a></gpx>"s,
          // An entity that XML does not define, and bytes that no encoding reads whole.
          "<gpx><trk><name>a&nbsp;b</name></trk></gpx>"s, "<gpx><trk><name>a & b</name></trk></gpx>"s,
          "<gpx><trk><name a='&x;'/></trk></gpx>"s,
          "<?xml version='1.0' encoding='UTF-8'?><gpx><trk><name>Caf\xE9</name></trk></gpx>"s,
          "<gpx><trk><name>" + InGbk("北京") + "\xFF</name></trk></gpx>"}) {
        EXPECT_FALSE(Load(text)) << text;
    }
    // Each opens a level; all but the first also seem to close it.
    for (const char* level : {"<a>", "<a b='/>'>", "<a><!--</a>-->", "<a><![CDATA[</a>]]>", "<a>&#x</a>x1;"}) {
        std::string text = "<gpx>";
        // A reader that called itself for each level would go 200,000 calls deep and could run out
        // of stack, so the depth has to end in an ordinary refusal.
        for (int count = 0; count < 200'000; ++count) {
            text += level;
        }
        EXPECT_FALSE(Load(text + "</gpx>")) << level;
    }
    // Some of these texts hold a readable name before they break off, such as `cut`. None of it
    // may reach the caller, so the outputs can be set only after the whole file has been read.
    EXPECT_EQ(name, "before");
    EXPECT_TRUE(points.empty());
}

TEST(GpxTime, IsReadInEveryFormOfXmlSchemaAndWithoutLeadingZerosAsUtc) {
    // The third field, the day of the week, and the milliseconds stay 0, so `.250` is dropped. An
    // offset is subtracted to reach UTC: 23:34:09 on the 4th at -07:30 is 07:04:09 on the 5th.
    const SYSTEMTIME expected = {2024, 3, 0, 5, 7, 4, 9, 0};
    for (const char* text :
         {"2024-03-05T07:04:09Z", "2024-3-5T7:4:9Z", "2024-03-05T07:04:09.250Z", "2024-03-05T07:04:09",
          "2024-03-05T08:04:09.000+01:00", "2024-03-04T23:34:09-07:30", "2024-03-05T21:04:09+14:00",
          "2024-03-05T07:04:09-00:00", "\n  2024-03-05T07:04:09Z\t", "\n  2024-03-05T15:04:09+08:00\n  "}) {
        SYSTEMTIME time;
        EXPECT_TRUE(GpxFile::ParseTime(text, time) && time == expected) << text;
    }
    // Offsets and the hour 24 can cross a day, a month or a year: 00:30 on 1 March at +01:00 is
    // 23:30 on 29 February in a leap year, and 24:00:00 is the next midnight.
    const std::pair<const char*, SYSTEMTIME> acrossDays[] = {
        {"2024-03-01T00:30:00+01:00", {2024, 2, 0, 29, 23, 30, 0, 0}},
        {"2023-12-31T23:30:00-01:00", {2024, 1, 0, 1, 0, 30, 0, 0}},
        {"2024-03-05T24:00:00+01:00", {2024, 3, 0, 5, 23, 0, 0, 0}},
        {"2024-03-05T24:00:00Z", {2024, 3, 0, 6, 0, 0, 0, 0}},
        {"2023-12-31T24:00:00.000", {2024, 1, 0, 1, 0, 0, 0, 0}},
        {"2024-02-29T12:00:00Z", {2024, 2, 0, 29, 12, 0, 0, 0}},
    };
    for (const auto& [text, moment] : acrossDays) {
        SYSTEMTIME time;
        EXPECT_TRUE(GpxFile::ParseTime(text, time) && time == moment) << text;
    }
    // Year 67560 would wrap to 2024 in a 16-bit field (67560 - 65536), so it has to be refused
    // before it is stored. Offsets end at 14:00, the hour 24 needs zeros behind it, and 00:30 on
    // the first day of year 1 at +01:00 would fall into the year before.
    for (const char* text : {"2025-13-05T07:04:09Z",
                             "2025-03-05 07:04:09",
                             "2025-03-05T07:60:00Z",
                             "2025-03-05T25:00:00Z",
                             "67560-3-5T7:4:9Z",
                             "2025-03-05T07:04:09+01",
                             "2025-03-05T07:04:09+1:00",
                             "2025-03-05T07:04:09+14:30",
                             "2025-03-05T07:04:09+01:00x",
                             "2025-03-05T07:04:09-",
                             "0001-01-01T00:30:00+01:00",
                             "2024-02-30T07:04:09Z",
                             "2023-02-29T07:04:09Z",
                             "2024-04-31T07:04:09Z",
                             "2024-03-05T24:30:00Z",
                             "2024-03-05T24:00:00.5Z",
                             "2024-03-05T07:04Z",
                             "2024-03-05TZ",
                             "2024-03-05T07:04:09ZJUNK",
                             "2024-03-05T07:04:09.Z",
                             "2024-03-05T07:04:09 Z",
                             "2024-03-05T+7:04:09Z",
                             ""}) {
        // Filled beforehand, so that a refused text is also seen to leave the time alone.
        SYSTEMTIME time = expected;
        EXPECT_TRUE(!GpxFile::ParseTime(text, time) && time == expected) << text;
    }
}
