#pragma once

#include <json/value.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string_view>

#include "dkupublicdata/files/DataFile.h"

// Inside the library: records to JSON and back from one list of their fields. A record kind offers
//
//     template <class Visit> void VisitFields(SRecord& record, Visit visit) { visit("name", record.field); ... }
//
// A field that is absent keeps its value; one of the wrong type throws `CDamagedData`.

/// The root value of a JSON text; throws for anything else.
Json::Value ParseJson(const std::string& text);
/// The same for the text of a value that lies that many arrays or objects deep in a JSON text, which counts towards
/// the depth to which values may nest.
Json::Value ParseJsonPart(std::string_view text, int depth);
/// The root object of a file of this version; throws for anything else.
Json::Value ParseVersioned(const std::string& text, int version);
std::string WriteVersioned(Json::Value root, int version);

/// A member that must be there as a list.
const Json::Value& RequireList(const Json::Value& object, const char* name);

inline Json::Value ToJson(std::int32_t value) {
    return value;
}
inline Json::Value ToJson(bool value) {
    return value;
}
inline Json::Value ToJson(const CString& value) {
    return value.Str();
}
void FromJson(const Json::Value& json, std::int32_t& value);
void FromJson(const Json::Value& json, std::uint8_t& value);
void FromJson(const Json::Value& json, bool& value);
void FromJson(const Json::Value& json, CString& value);

/// Converts every other type, by what it is: a map by text, an array, a sequence or a record.
template <class T>
struct SJsonForm;

template <class T>
requires std::is_class_v<T> Json::Value ToJson(const T& value) {
    return SJsonForm<T>::Write(value);
}

template <class T>
void FromJson(const Json::Value& json, T& value) {
    SJsonForm<T>::Read(json, value);
}

template <class T>
void ReadMember(const Json::Value& object, const char* name, T& value) {
    Require(object.isObject(), "an object is expected");
    if (object.isMember(name)) {
        FromJson(object[name], value);
    }
}

template <class Iterator>
Json::Value ToJsonList(Iterator first, Iterator last) {
    Json::Value list(Json::arrayValue);
    std::for_each(first, last, [&](const auto& element) { list.append(ToJson(element)); });
    return list;
}

template <class T>
struct SJsonForm {
    static Json::Value Write(const T& record) {
        Json::Value object(Json::objectValue);
        // The one list of fields serves both directions, so it takes a record that it could change.
        VisitFields(const_cast<T&>(record), [&](const char* name, const auto& field) { object[name] = ToJson(field); });
        return object;
    }
    static void Read(const Json::Value& object, T& record) {
        VisitFields(record, [&](const char* name, auto& field) { ReadMember(object, name, field); });
    }
};

template <class T>
concept Sequence = requires(T sequence) {
    sequence.emplace_back();
};

template <Sequence T>
struct SJsonForm<T> {
    static Json::Value Write(const T& sequence) { return ToJsonList(sequence.begin(), sequence.end()); }
    static void Read(const Json::Value& list, T& sequence) {
        Require(list.isArray(), "a list is expected");
        sequence.clear();
        for (const Json::Value& element : list) {
            FromJson(element, sequence.emplace_back());
        }
    }
};

/// The unused end of an array is left out.
template <class T, std::size_t Size>
struct SJsonForm<std::array<T, Size>> {
    static Json::Value Write(const std::array<T, Size>& array) {
        const auto last = std::find_if(array.rbegin(), array.rend(), [](const T& element) { return element != T(); });
        return ToJsonList(array.begin(), last.base());
    }
    static void Read(const Json::Value& list, std::array<T, Size>& array) {
        Require(list.isArray() && list.size() <= Size, "a shorter list is expected");
        array = {};
        for (Json::ArrayIndex index = 0; index < list.size(); ++index) {
            FromJson(list[index], array[index]);
        }
    }
};

template <class T>
struct SJsonForm<std::map<CString, T>> {
    static Json::Value Write(const std::map<CString, T>& map) {
        Json::Value object(Json::objectValue);
        for (const auto& [key, value] : map) {
            object[key.Str()] = ToJson(value);
        }
        return object;
    }
    static void Read(const Json::Value& object, std::map<CString, T>& map) {
        Require(object.isObject(), "an object is expected");
        for (auto member = object.begin(); member != object.end(); ++member) {
            FromJson(*member, map[member.name()]);
        }
    }
};
