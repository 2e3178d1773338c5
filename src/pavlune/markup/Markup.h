#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "properties/ThemeAttribute.h"

/// The attribute that names an entry of a resource dictionary.
constexpr const char* kResourceKeyAttribute = "Key";

/// An element of a parsed markup file, with those in it.
class CMarkupNode final : public IDVRStream {
public:
    /// The root of a file in the theme's markup folder, or at an absolute path. Null, after an error with file and
    /// line, when it is missing, is malformed or has another root tag. `referrer` is the element that asked for it.
    static std::unique_ptr<CMarkupNode> Load(const CString& file, const char* rootTag, IDVRStream* referrer = nullptr);
    static std::unique_ptr<CMarkupNode> Parse(std::string_view markup, const CString& path);

    const CString& GetTagName() override { return m_tag; }
    int GetAttributeCount() override { return static_cast<int>(m_attributes.size()); }
    const CString& GetAttributeName(int index) override { return m_attributes.at(index).first; }
    int GetChildCount() override { return static_cast<int>(m_children.size()); }
    CMarkupNode* GetChild(int index) override { return m_children.at(index).get(); }
    int ReadAttribute(const char* name, void* value, int type, int flags) override;
    void ReportError(const CString& message) override;

    /// The text between the tags of an element that holds no others.
    const CString& GetText() const { return m_text; }

private:
    std::shared_ptr<const CString> m_path;
    int m_line = 0;
    CString m_tag;
    CString m_text;
    std::vector<std::pair<CString, CString>> m_attributes;
    std::vector<std::unique_ptr<CMarkupNode>> m_children;
};

/// Tells whether this thread has reported a markup error since the object was made.
class CMarkupErrors {
public:
    CMarkupErrors();
    bool None() const;

private:
    unsigned m_countAtStart;
};

/// The position of an attribute's value among `words`. Nothing when it is absent or, after an error, none of them.
std::optional<int> ReadWord(IDVRStream* node, const char* name, std::initializer_list<const char*> words);
/// The parts of a text between its commas, without outer blanks.
CStringArray SplitAtCommas(const CString& text);
