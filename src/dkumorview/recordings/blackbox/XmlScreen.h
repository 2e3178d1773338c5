#pragma once

#include <optional>
#include <string>
#include <string_view>

inline constexpr int kDeepestXmlNesting = 64;

/// The XML library recurses once for each level of nesting, without a limit. This gives the elements and the text of
/// a document as UTF-8 that is safe to hand to it, with its line ends as line feeds; nothing when they are nested too
/// deeply or plainly malformed. The library skips an "&" that begins no reference it knows, so a reference to any
/// entity but the five of XML is malformed. The document is decoded as `DecodeValidText` does with its byte-order
/// mark or its declaration, and is malformed when no encoding reads every byte of it. A character reference to what
/// XML cannot hold, such as "&#1;" or "&#xD800;", becomes U+FFFD.
std::optional<std::string> ScreenXml(std::string_view bytes);

/// The text without what XML 1.0 cannot hold: controls other than tab and line ends, U+FFFE, U+FFFF, surrogates and
/// bytes that are no UTF-8.
std::string XmlCharacters(std::string_view text);
