#pragma once

#include <optional>
#include <string>
#include <string_view>

inline constexpr int kDeepestXmlNesting = 64;

/// The XML library recurses once for each level of nesting, without a limit. This gives the elements and the text of
/// a document as UTF-8 that is safe to hand to it; nothing when they are nested too deeply or plainly malformed. The
/// document is decoded as its byte-order mark or its declaration says, else as `GuessEncoding` tells.
std::optional<std::string> ScreenXml(std::string_view bytes);
