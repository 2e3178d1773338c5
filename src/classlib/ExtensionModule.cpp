#include "classlib/ExtensionModule.h"

#include <vector>

namespace {

std::vector<const SExtensionModule*>& Chain() {
    static std::vector<const SExtensionModule*> chain;
    return chain;
}

}  // namespace

bool InitExtensionModule(const SExtensionModule& module) {
    if (FindExtensionModule(module.name)) {
        return false;
    }
    Chain().push_back(&module);
    return true;
}

void TermExtensionModule(const SExtensionModule& module) {
    std::erase(Chain(), &module);
}

const SExtensionModule* FindExtensionModule(const CString& name) {
    for (const SExtensionModule* module : Chain()) {
        if (name == module->name) {
            return module;
        }
    }
    return nullptr;
}
