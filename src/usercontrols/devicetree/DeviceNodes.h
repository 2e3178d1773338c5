#pragma once

#include <array>
#include <chrono>
#include <deque>
#include <functional>
#include <memory_resource>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "dkupublicdata/records/DataRecords.h"
#include "dkupublicdata/records/Subjects.h"

class CKuDataInfo;

struct SDeviceNode {
    explicit SDeviceNode(std::pmr::memory_resource* memory) : children(memory) {}

    EKuNodeKind kind = kNodeNone;
    CString key;
    /// As the tree shows it, without a group's count.
    CString name;
    /// Null for the root and for a node that stands nowhere, such as the empty automatic group.
    SDeviceNode* parent = nullptr;
    /// The position among the parent's children.
    int row = 0;
    /// The record's place in the order of its table, or the channel's number: children of a kind stand in this order.
    int order = 0;
    std::pmr::vector<SDeviceNode*> children;
    /// The children that have no node yet: the channels of a device, or the vehicles and devices of a group.
    int unread = 0;
    /// Of the children, those that a view has been given; the view's business.
    int shown = 0;
    bool isOpen = false;
    /// These count the node itself and all below it.
    int vehicles = 0;
    int devices = 0;
    int checkedDevices = 0;
    /// Where the node stands in the two lists of names that begin as its own does.
    std::array<int, 2> initialSlots{-1, -1};
};

/// Told before and after each change of the nodes' places, so that a view can follow. Between the two calls the nodes
/// are not to be read.
class CDeviceNodesWatcher {
public:
    virtual ~CDeviceNodesWatcher() = default;
    /// A node goes to `row` of `parent`; after it, it is `child`.
    virtual void BeginInsert(SDeviceNode& parent, int row) = 0;
    virtual void EndInsert(SDeviceNode& child) = 0;
    virtual void BeginRemove(SDeviceNode& child) = 0;
    virtual void EndRemove(SDeviceNode& parent, int row) = 0;
    /// `row` counts the parent's children without `child`.
    virtual void BeginMove(SDeviceNode& child, SDeviceNode& parent, int row) = 0;
    virtual void EndMove(SDeviceNode& child) = 0;
    /// Its name, its counts or its tick.
    virtual void Changed(SDeviceNode& node) = 0;
};

/// A copy of the store's hierarchy, with a tick for each device. A record without a parent stands at the top level,
/// and the automatic group is left out while it is empty. Children stand groups first, then vehicles, (at the top level
/// the automatic group,) then devices, each in the order of their table. A node keeps its address while it exists.
/// Finding a node by key and following a notice cost the same in any fleet.
///
/// Every group has its node from the start, with the counts of all below it; the vehicles and devices in a group get
/// theirs when they are first asked for, or a few groups at a time through `MakeSome`, so that a tree of a large fleet
/// shows its first rows after one look at each record.
class CDeviceNodes {
public:
    /// The store, which may be null, is read again for the names of channels and in `Follow`. Groups start open when
    /// `opensGroups` and show the number of their vehicles after their names when `showsCounts`; the automatic group
    /// shows `automaticName`.
    CDeviceNodes(CKuDataInfo* store, EKuNodeKind deepestKind, bool opensGroups, const CString& automaticName,
                 bool showsCounts = false);
    CDeviceNodes(const CDeviceNodes&) = delete;
    CDeviceNodes& operator=(const CDeviceNodes&) = delete;

    /// Stands above the top level.
    SDeviceNode& Root() { return m_nodes.front(); }
    /// Makes the nodes of a device's channels, or of what a group holds, when they are first asked for.
    const std::pmr::vector<SDeviceNode*>& ChildrenOf(SDeviceNode& node);
    static int CountChildren(const SDeviceNode& node) { return static_cast<int>(node.children.size()) + node.unread; }
    /// Null when the tree does not show it.
    SDeviceNode* Find(EKuNodeKind kind, const CString& key);
    /// The text of the node's row.
    CString CaptionOf(const SDeviceNode& node) const;

    /// Whether some record of a group has no node yet.
    bool IsPartlyMade() const { return !m_unmade.empty() || !m_displaced.empty(); }
    /// Makes the nodes of groups until all have them or `budget` has passed, and tells the watcher of the counts that
    /// changed as they were made. False when all have their nodes.
    bool MakeSome(std::chrono::steady_clock::duration budget, CDeviceNodesWatcher& watcher);
    /// Tells the watcher of the counts that changed as nodes were made since it was last told.
    void TellRecounted(CDeviceNodesWatcher& watcher);

    /// Shows the record of a store notice as the store holds it now: its node comes, goes, moves or changes, and the
    /// nodes below a node that goes stand where the store has put their records. Only the groups concerned get the
    /// nodes of what they hold, which costs a look at each record that has none yet.
    void Follow(EKuDataType type, const CString& key, CDeviceNodesWatcher& watcher);
    /// Whether following the notice takes the node away, or the channel with its device.
    bool TakesAway(EKuDataType type, const CString& key, const SDeviceNode& node) const;

    /// The first node from `from` on, in the order of the rows shown (those whose ancestors are all open), whose
    /// caption begins with `prefix`, the letters A to Z in either case; it wraps round to the top. Null when there is
    /// none. It costs at most twice the smaller of the rows up to the match and the captions that begin with the
    /// prefix's first two letters. While some records have no node yet, only the groups up to the match get theirs, and
    /// the search looks at the records without a node of the shown groups before it.
    SDeviceNode* FindShownName(SDeviceNode& from, std::string_view prefix);
    /// The row shown after the node's, or the first row after the last. Null when there is no row.
    SDeviceNode* NextShown(SDeviceNode& node);

    /// Told of a node just before the number of its ticked devices changes.
    using TickWatcher = std::function<void(SDeviceNode&)>;
    /// Ticks or clears every device in or below the node.
    static void SetChecked(SDeviceNode& node, bool checked, const TickWatcher& watcher = {});

    /// Calls `visit` for the node and then for those below it that have been made, in the tree's order.
    template <class Visit>
    static void Walk(SDeviceNode& node, const Visit& visit) {
        visit(node);
        for (SDeviceNode* child : node.children) {
            Walk(*child, visit);
        }
    }

private:
    /// Up to the children of a large group.
    static constexpr std::pmr::pool_options kPoolOptions{0, 64 * 1024};

    struct SKey {
        EKuNodeKind kind;
        std::string_view key;
    };
    /// Not `noexcept`, so that the set keeps each hash: otherwise it hashes the keys again to find where a bucket ends.
    struct SKeyHash {
        using is_transparent = void;
        std::size_t operator()(const SKey& key) const;
        std::size_t operator()(const SDeviceNode* node) const { return (*this)({node->kind, node->key.Str()}); }
    };
    struct SKeyEqual {
        using is_transparent = void;
        static SKey Of(const SKey& key) { return key; }
        static SKey Of(const SDeviceNode* node) { return {node->kind, node->key.Str()}; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const noexcept {
            return Of(a).kind == Of(b).kind && Of(a).key == Of(b).key;
        }
    };

    /// A record of a group without its node yet, and its id, by which the table still has it or not.
    struct SUnmade {
        const SDataBaseInfo* record;
        std::int32_t id;
        EKuNodeKind kind;
    };
    /// What a group holds that has no node yet.
    struct SUnmadeGroup {
        std::vector<SUnmade> records;
        int vehicles = 0;
        int devices = 0;
    };

    SDeviceNode& Make(EKuNodeKind kind, const CString& key, const CString& name, int order);
    SDeviceNode& MakeDevice(const SDataDeviceInfo& device);
    /// Gives the group the nodes of what it holds as the store holds it now. A record that the store has deleted
    /// meanwhile is left out, one that it moved goes to `m_displaced`, and the group to `m_recounted` when its counts
    /// change so.
    void MakeContents(SDeviceNode& group);
    /// The node of the group that holds a vehicle or device, the vehicle's if it is on one; null for none.
    SDeviceNode* GroupHolding(const SDataBaseInfo& record);
    /// Whether the record is still the one in its table under its id.
    bool IsStored(const SUnmade& unmade) const;
    /// The counts of every node, with what the groups hold without nodes.
    void CountAll();
    /// The store's record of a group, vehicle or device; null for another kind.
    const SDataBaseInfo* StoredRecord(EKuNodeKind kind, const CString& key) const;
    /// The node and all below it go for good.
    void Free(SDeviceNode& node);
    SDeviceNode* Lookup(EKuNodeKind kind, const CString& key);
    void Index(SDeviceNode& node);
    void Unindex(SDeviceNode& node);
    std::vector<SDeviceNode*>& Initials(std::string_view name, int length);

    // In DeviceNodeChanges.cpp.
    /// Of the groups whose records have no nodes yet: that which holds the record, and those that hold one that the
    /// store has deleted. Each costs a look at every record without a node.
    void MakeHolderOf(EKuNodeKind kind, std::int32_t id);
    void MakeHoldersOfDeleted();
    /// Places the records that were not where their groups had them when those got their nodes.
    void PlaceDisplaced(CDeviceNodesWatcher& watcher);
    SDeviceNode& Place(const SDataBaseInfo& record, EKuNodeKind kind, CDeviceNodesWatcher& watcher);
    SDeviceNode& ParentFor(const SDataBaseInfo& record, CDeviceNodesWatcher& watcher);
    void Remove(SDeviceNode& node, CDeviceNodesWatcher& watcher);
    void FollowChannels(SDeviceNode& node, const SDataDeviceInfo& device, CDeviceNodesWatcher& watcher);
    void Rename(SDeviceNode& node, const CString& name, CDeviceNodesWatcher& watcher);
    void Insert(SDeviceNode& node, SDeviceNode& parent, CDeviceNodesWatcher& watcher);
    void Detach(SDeviceNode& node, CDeviceNodesWatcher& watcher);
    void Move(SDeviceNode& node, SDeviceNode& parent, CDeviceNodesWatcher& watcher);
    /// Shows the automatic group while it has children and only then.
    void PlaceAutomatic(CDeviceNodesWatcher& watcher);
    CString NameOf(const SDataBaseInfo& record, EKuNodeKind kind) const;

    /// Whether a record that the group holds without a node would be shown, once made, with a name that begins so.
    bool HoldsShownName(const SUnmadeGroup& unmade, std::string_view prefix) const;
    /// `FindShownName` among the nodes made, and those of the groups that it walks through.
    SDeviceNode* FindMadeName(SDeviceNode& from, std::string_view prefix);
    /// What the index of initials goes by: the caption's first two letters.
    std::string_view IndexedText(const SDeviceNode& node, std::string& buffer) const;
    bool IsCounted(const SDeviceNode& node) const { return m_showsCounts && node.kind == kNodeGroup; }

    CKuDataInfo* m_store;
    EKuNodeKind m_deepestKind;
    bool m_opensGroups;
    bool m_showsCounts;
    CString m_automaticName;
    /// Allocated one by one, the nodes of a large fleet double the time to open the tree, so the pool takes its blocks
    /// from one that holds them all. What the pool is given back it hands out again, so that following the store for
    /// a long time takes no more memory than the largest fleet followed. Of the larger blocks, which it does not keep,
    /// there are few, such as the buckets of `m_byKey` and the rows of the top level.
    std::pmr::monotonic_buffer_resource m_blocks;
    std::pmr::unsynchronized_pool_resource m_memory{kPoolOptions, &m_blocks};
    std::pmr::deque<SDeviceNode> m_nodes{&m_memory};
    /// Nodes that went, for the next ones.
    std::vector<SDeviceNode*> m_free;
    /// Groups, vehicles and devices.
    std::pmr::unordered_set<SDeviceNode*, SKeyHash, SKeyEqual> m_byKey{&m_memory};
    /// By the first letter, or the first two, of the caption in lower case.
    std::unordered_map<std::uint16_t, std::vector<SDeviceNode*>> m_byInitials;
    /// By group node.
    std::unordered_map<SDeviceNode*, SUnmadeGroup> m_unmade;
    /// Groups whose counts changed when their nodes were made, which the next watcher is told of.
    std::vector<SDeviceNode*> m_recounted;
    /// Records that had moved out of their group when its nodes were made, to be placed where the store holds them.
    std::vector<SUnmade> m_displaced;
    SDeviceNode* m_automatic = nullptr;
};
