/*
 * Keeps one list of libraries, which callers reach through the exported function and then fill,
 * search by name or step through.
 */
#include <algorithm>
#include <cstring>
#include <vector>

#include "registry/IDVRLIB.h"

namespace {

/// Lists libraries in the order in which they registered.
class CLibraryManager final : public IDVRLIBMgr {
public:
    // The cursor belongs to the manager, so two listings at once would disturb each other.
    IDVRLIB* GetFirstLIB() override { return LibraryAt(m_cursor = 0); }
    IDVRLIB* GetNextLIB() override { return LibraryAt(++m_cursor); }

    IDVRLIB* FindLIB(const char* tag) override {
        const auto found = std::find_if(m_libraries.begin(), m_libraries.end(),
                                        [tag](IDVRLIB* library) { return std::strcmp(library->GetName(), tag) == 0; });
        // With equal names the library that registered first is found.
        return found == m_libraries.end() ? nullptr : *found;
    }

    // Only the pointer is kept and it is never deleted here, so a library must outlive its use in
    // the list.
    void AddLIB(IDVRLIB* library) override { m_libraries.push_back(library); }

private:
    IDVRLIB* LibraryAt(std::size_t index) const { return index < m_libraries.size() ? m_libraries[index] : nullptr; }

    std::vector<IDVRLIB*> m_libraries;
    std::size_t m_cursor = 0;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) IDVRLIBMgr* DVRGetLIBMgr() {
    static CLibraryManager manager;
    return &manager;
}
