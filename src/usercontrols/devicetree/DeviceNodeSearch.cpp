// Finding a row by the beginning of its caption, as a person types it.

#include <algorithm>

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

/// Where a row stands counted from the row at `start`, wrapping round: the rows after it first.
using SPlace = std::pair<bool, std::vector<int>>;
SPlace PlaceFrom(const std::vector<int>& start, std::vector<int> path) {
    const bool isBefore = path < start;
    return {isBefore, std::move(path)};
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

bool CDeviceNodes::HoldsShownName(const SUnmadeGroup& unmade, std::string_view prefix) const {
    return std::ranges::any_of(unmade.records, [&](const SUnmade& each) {
        if (!IsStored(each)) {
            return false;
        }
        const SDataBaseInfo& record = *each.record;
        // The devices on a vehicle are shown once it is opened, and it is closed when its node is made.
        const bool isShownWhenMade =
            each.kind == kNodeVehicle || (record.pParent && record.pParent->nExtId == kNodeGroup);
        return isShownWhenMade && BeginsWith(NameOf(record, each.kind).Str(), prefix);
    });
}

SDeviceNode* CDeviceNodes::FindShownName(SDeviceNode& from, std::string_view prefix) {
    if (prefix.empty()) {
        return nullptr;
    }
    // What a shown group holds without nodes would stand after the groups in it, all together; those groups are
    // taken in the order of the rows from `from` on.
    const std::vector<int> start = PathOf(from);
    std::vector<std::pair<SPlace, SDeviceNode*>> unmade;
    for (const auto& [group, records] : m_unmade) {
        if (group->isOpen && IsShown(*group)) {
            std::vector<int> path = PathOf(*group);
            path.push_back(static_cast<int>(group->children.size()));
            unmade.emplace_back(PlaceFrom(start, std::move(path)), group);
        }
    }
    std::ranges::sort(unmade, {}, [](const auto& each) -> const SPlace& { return each.first; });
    SDeviceNode* found = FindMadeName(from, prefix);
    for (const auto& [place, group] : unmade) {
        if (found && PlaceFrom(start, PathOf(*found)) < place) {
            break;
        }
        // The search walks through some groups, which gives them their nodes.
        const auto records = m_unmade.find(group);
        if (records != m_unmade.end() && HoldsShownName(records->second, prefix)) {
            MakeContents(*group);
            found = FindMadeName(from, prefix);
        }
    }
    return found;
}

SDeviceNode* CDeviceNodes::FindMadeName(SDeviceNode& from, std::string_view prefix) {
    // The rows walked get their nodes as they are walked.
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
