#pragma once

#include <optional>
#include <string>
#include <string_view>

inline constexpr int kDeepestXmlNesting = 64;

/// The XML library recurses once for each level of nesting, without a limit. This gives the elements and the text of
/// a document as UTF-8 that is safe to hand to it; nothing when they are nested too deeply or plainly malformed. The
/// document is decoded as its byte-order mark or its declaration says, else as `GuessEncoding` tells. A character
/// reference to what XML cannot hold, such as "&#1;" or "&#xD800;", becomes U+FFFD.
std::optional<std::string> ScreenXml(std::string_view bytes);

/// The text without what XML 1.0 cannot hold: controls other than tab and line ends, U+FFFE, U+FFFF, surrogates and
/// bytes that are no UTF-8.
std::string XmlCharacters(std::string_view text);
