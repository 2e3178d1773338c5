#include <gmock/gmock.h>

#include <optional>

#include "dkupublicdata/files/DataFile.h"
#include "dkupublicdata/files/JsonFields.h"
#include "dkupublicdata/files/JsonObjectFile.h"
#include "support/TemporaryFolder.h"

using ::testing::HasSubstr;

namespace {

class JsonObjectFile : public ::testing::Test {
protected:
    /// The text as the file reads it into one tree: the members of `shape`, each list an element at a time, then the
    /// rest. Nothing when it refuses the text.
    std::optional<Json::Value> ReadInParts(const std::string& text, const Json::Value& shape) {
        const CString path = m_folder.Write("file.json", text);
        try {
            CJsonObjectFile file(path);
            Json::Value root(Json::objectValue);
            for (const std::string& name : shape.getMemberNames()) {
                if (shape[name].isArray()) {
                    Json::Value& list = root[name] = Json::Value(Json::arrayValue);
                    file.ReadList(name, [&](const Json::Value& element) { list.append(element); });
                } else {
                    root[name] = file.ReadMember(name).value();
                }
            }
            file.ReadRest();
            return root;
        } catch (const CDamagedData& problem) {
            m_problem = problem.what();
            return std::nullopt;
        }
    }

    /// Expects the file to take the text exactly when jsoncpp takes it whole as an object, and to read the same.
    void ExpectReadAsJsoncppReadsIt(const std::string& text) {
        std::optional<Json::Value> whole;
        try {
            whole = ParseJson(text);
        } catch (const CDamagedData&) {
        }
        if (whole && !whole->isObject()) {
            whole.reset();
        }
        EXPECT_EQ(ReadInParts(text, whole.value_or(Json::Value(Json::objectValue))), whole) << text;
    }

    std::string m_problem;

private:
    TemporaryFolder m_folder;
};

TEST_F(JsonObjectFile, TakesAndRefusesWhatJsoncppTakesAndRefusesWhole) {
    const std::string deepList = std::string(14, '[') + std::string(14, ']');
    const std::string deepValue = std::string(15, '[') + std::string(15, ']');
    for (const std::string& text : {
             // taken
             std::string("{}"),
             std::string(" \r\n\t{ \"a\" : 1 } \n"),
             std::string("\xEF\xBB\xBF{\"a\":[]}"),
             std::string(R"({"list":[1, "two", [3], {"four":4}, null, true, -5.5e3],"b":{"c":[{"d":"}]\"["}]}})"),
             std::string(R"({"a\"b" : [ "\\", "\u005d" ] , "\u0061x":2, "list" : [ ] })"),
             std::string(R"({"a":true,"list":[{}],"z":"x"})"),
             std::string("{\"a\":\"\0\"}\0 more", 15),
             "{\"list\":[" + deepList + "],\"a\":" + deepValue + "}",
             // refused
             std::string(),
             std::string("[]"),
             std::string("\"a\""),
             std::string("{\"a\":1,}"),
             std::string("{\"a\":[1,]}"),
             std::string("{\"a\":[,1]}"),
             std::string("{\"a\":[1 2]}"),
             std::string("{\"a\" 1}"),
             std::string("{\"a\":1 \"b\":2}"),
             std::string("{a:1}"),
             std::string("{\"a\":1}}"),
             std::string("{\"a\":1} x"),
             std::string("{\"a\":[1]"),
             std::string("{\"a\":\"x"),
             std::string("{\"a\":[}]}"),
             std::string("{\"a\":{]}"),
             std::string("{\"a\":1,\"a\":2}"),
             std::string("{\"a\":1,\"\\u0061\":2}"),
             std::string("{\"a\":[1]} // note"),
             std::string("{\"a\":/* note */1}"),
             std::string("{\"a\":['x']}"),
             std::string("{\"a\":[NaN]}"),
             std::string("{\"a\":tru}"),
             std::string("{\"a\":1\0}", 8),
             std::string("{\"b\":[1e]}"),
             std::string("{\"b\":{\"c\":1,\"c\":2}}"),
             "{\"list\":[[" + deepList + "]]}",
             "{\"a\":[" + deepValue + "]}",
         }) {
        ExpectReadAsJsoncppReadsIt(text);
    }
}

TEST_F(JsonObjectFile, AgreesWithJsoncppOnEveryCutAndChangedByteOfAText) {
    const std::string sound = R"({ "list" : [ {"k":"a,b]"}, [1, 2], "x\"y" ], "a" : {"n":[null]}, "z" : -1 })";
    for (std::size_t size = 0; size < sound.size(); ++size) {
        ExpectReadAsJsoncppReadsIt(sound.substr(0, size));
    }
    for (std::size_t place = 0; place < sound.size(); ++place) {
        for (const char character : {'"', ',', ']', '}', '[', '{', ':', ' ', '\\', 'x', '\0'}) {
            std::string changed = sound;
            changed[place] = character;
            ExpectReadAsJsoncppReadsIt(changed);
        }
    }
}

TEST_F(JsonObjectFile, NamesTheByteWhereADamagedElementBegins) {
    Json::Value shape(Json::objectValue);
    shape["list"] = Json::Value(Json::arrayValue);
    EXPECT_EQ(ReadInParts(R"({"list":[1, {"a":}]})", shape), std::nullopt);
    EXPECT_THAT(m_problem, HasSubstr("at byte 12: "));
}

}  // namespace
