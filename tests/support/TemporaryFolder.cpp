/*
 * Creates a uniquely named folder under the system's temporary directory, fills it on request and
 * deletes the whole tree on destruction.
 */
#include "support/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

TemporaryFolder::TemporaryFolder() {
    std::string path = std::filesystem::temp_directory_path() / "dkumorview-XXXXXX";
    // mkdtemp replaces the six X in place, so path holds the real name only after this call.
    if (!mkdtemp(path.data())) {
        throw std::runtime_error("cannot create " + path);
    }
    m_path = path;
}

TemporaryFolder::~TemporaryFolder() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path.Str(), ignored);
}

CString TemporaryFolder::Write(const CString& name, std::string_view contents) const {
    const std::filesystem::path path = Path(name).Str();
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
    return path.string();
}
