// Finding a row by the beginning of its caption, as a person types it.

#include "dkupublicdata/store/KuDataInfo.h"
#include "usercontrols/devicetree/DeviceNodes.h"

namespace {

bool BeginsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char typed, char own) {
               const auto lower = [](char byte) { return byte >= 'A' && byte <= 'Z' ? char(byte - 'A' + 'a') : byte; };
               return lower(typed) == lower(own);
           });
}

/// Whether the node stands in the tree, below the root, and all above it are open.
bool IsShown(const SDeviceNode& node) {
    const SDeviceNode* above = node.parent;
    for (; above && above->parent; above = above->parent) {
        if (!above->isOpen) {
            return false;
        }
    }
    return above && above->kind == kNodeNone;
}

/// The rows from the top level down to the node's own.
std::vector<int> PathOf(const SDeviceNode& node) {
    std::vector<int> rows;
    for (const SDeviceNode* at = &node; at->parent; at = at->parent) {
        rows.push_back(at->row);
    }
    std::ranges::reverse(rows);
    return rows;
}

}  // namespace

SDeviceNode* CDeviceNodes::NextShown(SDeviceNode& node) {
    if (node.isOpen && !ChildrenOf(node).empty()) {
        return node.children.front();
    }
    for (const SDeviceNode* at = &node; at->parent; at = at->parent) {
        if (const auto& siblings = ChildrenOf(*at->parent); at->row + 1 < std::ssize(siblings)) {
            return siblings[at->row + 1];
        }
    }
    return Root().children.empty() ? nullptr : Root().children.front();
}

void CDeviceNodes::MakeBeginning(std::string_view prefix) {
    std::vector<SDeviceNode*> groups;
    for (const auto& [group, unmade] : m_unmade) {
        const bool holdsOne = std::ranges::any_of(unmade.records, [&](const SUnmade& each) {
            const SDataBaseInfo& record = *each.record;
            return IsStored(each) &&
                   BeginsWith((record.strName.IsEmpty() ? record.strSid : record.strName).Str(), prefix);
        });
        if (holdsOne) {
            groups.push_back(group);
        }
    }
    for (SDeviceNode* group : groups) {
        MakeContents(*group);
    }
}

SDeviceNode* CDeviceNodes::FindShownName(SDeviceNode& from, std::string_view prefix) {
    if (prefix.empty()) {
        return nullptr;
    }
    // The rows walked get their nodes as they are walked, and those that begin so now; the others need none.
    MakeBeginning(prefix);
    const auto isCaptioned = [&](const SDeviceNode& node) {
        return BeginsWith(IsCounted(node) ? CaptionOf(node).Str() : node.name.Str(), prefix);
    };
    // Two searches take turns, and the first to end gives the answer: one walks the rows from `from` on, the other
    // goes through the names that begin alike and keeps the match nearest after `from`, or else the first of all.
    const std::vector<SDeviceNode*>& alike = Initials(prefix, std::min<int>(2, std::ssize(prefix)));
    const std::vector<int> start = PathOf(from);
    SDeviceNode* walked = &from;
    SDeviceNode* firstAfter = nullptr;
    SDeviceNode* firstOfAll = nullptr;
    std::vector<int> firstAfterPath;
    std::vector<int> firstOfAllPath;
    for (std::size_t next = 0;; ++next) {
        if (isCaptioned(*walked)) {
            return walked;
        }
        walked = NextShown(*walked);
        if (!walked || walked == &from) {
            return nullptr;
        }
        if (next == alike.size()) {
            return firstAfter ? firstAfter : firstOfAll;
        }
        SDeviceNode& candidate = *alike[next];
        if (!isCaptioned(candidate) || !IsShown(candidate)) {
            continue;
        }
        std::vector<int> path = PathOf(candidate);
        if (path >= start && (!firstAfter || path < firstAfterPath)) {
            firstAfter = &candidate;
            firstAfterPath = path;
        }
        if (!firstOfAll || path < firstOfAllPath) {
            firstOfAll = &candidate;
            firstOfAllPath = std::move(path);
        }
    }
}
