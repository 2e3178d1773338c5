/*
 * Parses and writes JSON text through jsoncpp with strict settings and converts single values into
 * typed fields. Both whole texts and parts go through ParseJsonPart, which turns the library's
 * errors into CDamagedData. The FromJson overloads check a value's type before they assign it, so
 * a rejected value leaves the field as it was.
 */
#include "dkupublicdata/files/JsonFields.h"

#include <json/reader.h>
#include <json/writer.h>

#include <limits>
#include <memory>

namespace {

constexpr int kDeepestNesting = 16;

}  // namespace

Json::Value ParseJson(const std::string& text) {
    return ParseJsonPart(text, 0);
}

Json::Value ParseJsonPart(std::string_view text, int depth) {
    Json::CharReaderBuilder builder;
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    // A part gets only the nesting its surroundings leave over: at depth 2 the limit is 14, so a
    // file read in parts obeys the same limit as one read whole.
    builder["stackLimit"] = kDeepestNesting - depth;
    // A whole text must have an object or array as its root, but a part may be a bare number or
    // string.
    builder["strictRoot"] = depth == 0;
    Json::Value value;
    std::string problem;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    try {
        if (!reader->parse(text.data(), text.data() + text.size(), &value, &problem)) {
            throw CDamagedData(problem);
        }
    } catch (const Json::Exception& tooDeep) {
        throw CDamagedData(tooDeep.what());
    }
    return value;
}

Json::Value ParseVersioned(const std::string& text, int version) {
    const Json::Value root = ParseJson(text);
    // An absent version leaves the 0 in place, which fails the check for any version other than 0.
    std::int32_t found = 0;
    ReadMember(root, "version", found);
    Require(found == version, "its version is unknown");
    return root;
}

std::string WriteVersioned(Json::Value root, int version) {
    root["version"] = version;
    Json::StreamWriterBuilder builder;
    builder["commentStyle"] = "None";
    // Passes every byte on as it is, so that a text which is not UTF-8 comes back unchanged.
    builder["emitUTF8"] = true;
    return Json::writeString(builder, root) + "\n";
}

const Json::Value& RequireList(const Json::Value& object, const char* name) {
    // Looking up a name in a const object yields a null value when it is absent and adds nothing,
    // so one test covers both a missing member and a wrong type.
    Require(object.isObject() && object[name].isArray(), "a list is missing");
    return object[name];
}

void FromJson(const Json::Value& json, std::int32_t& value) {
    Require(json.isInt(), "a whole number is expected");
    value = json.asInt();
}

void FromJson(const Json::Value& json, std::uint8_t& value) {
    // isUInt turns away -1, and the limit turns away 256, which the cast would otherwise make 0.
    Require(json.isUInt() && json.asUInt() <= std::numeric_limits<std::uint8_t>::max(), "a byte is expected");
    value = static_cast<std::uint8_t>(json.asUInt());
}

void FromJson(const Json::Value& json, bool& value) {
    Require(json.isBool(), "true or false is expected");
    value = json.asBool();
}

void FromJson(const Json::Value& json, CString& value) {
    Require(json.isString(), "a text is expected");
    value = json.asString();
}
