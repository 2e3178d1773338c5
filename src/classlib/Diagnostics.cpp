#include "classlib/Diagnostics.h"

#include <cstdio>
#include <cstdlib>

#include "classlib/Encoding.h"
#include "classlib/Replaceable.h"

namespace {

constinit CReplaceable<IDiagnostics> g_diagnostics;

/// The number of bytes of a UTF-8 character that begins with this byte, if it is a character's first.
std::size_t GetCharacterLength(unsigned char first) {
    return first < 0x80 ? 1 : first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : 2;
}

bool IsControl(std::string_view character) {
    const auto byte = [&](std::size_t index) { return static_cast<unsigned char>(character[index]); };
    constexpr unsigned char kDelete = 0x7F;
    // C1 controls are U+0080 to U+009F.
    return byte(0) < 0x20 || byte(0) == kDelete || (character.size() == 2 && byte(0) == 0xC2 && byte(1) < 0xA0);
}

void AppendEscaped(std::string& line, std::string_view bytes) {
    for (const char byte : bytes) {
        line += FormatText("\\x%02x", static_cast<int>(static_cast<unsigned char>(byte))).Str();
    }
}

/// The terminal that shows the line takes none of its bytes for a command, and the line stays one line.
std::string ToPrintableLine(std::string_view message) {
    if (message.ends_with('\n')) {
        message.remove_suffix(1);
    }
    std::string line;
    for (std::size_t position = 0; position < message.size();) {
        const std::size_t length = GetCharacterLength(static_cast<unsigned char>(message[position]));
        const std::string_view character = message.substr(position, length);
        // A byte that begins no whole character is shown alone, and reading goes on with the next.
        const bool isWhole = length == 1 || (character.size() == length && IsUtf8(character));
        const std::string_view shown = isWhole ? character : character.substr(0, 1);
        if (isWhole && !IsControl(shown)) {
            line += shown;
        } else {
            AppendEscaped(line, shown);
        }
        position += shown.size();
    }
    return line + "\n";
}

void WriteLine(const CString& message) {
    std::fputs(ToPrintableLine(message.Str()).c_str(), stderr);
}

}  // namespace

void IDiagnostics::Trace(const CString& message) {
    if (std::getenv("DKU_TRACE")) {
        WriteLine(message);
    }
}

void IDiagnostics::Warn(const CString& message) {
    WriteLine(message);
}

IDiagnostics& Diagnostics() {
    return g_diagnostics.Get();
}

IDiagnostics* SetDiagnostics(IDiagnostics* diagnostics) {
    return g_diagnostics.Set(diagnostics);
}

CString WithLocation(const CString& file, int line, const CString& message) {
    return file + ":" + std::to_string(line) + ": " + message;
}
