#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "core/containers/block_data_container.h"

struct NQMapLink {
    NQMapLink* next = nullptr;
};

// The bucket table of a chained hash map. The order of iteration (buckets upwards, each chain from its head) shows in
// choice lists and stored texts, so the table sizes and the linking rules must stay as they are.
class NQMapBase {
public:
    NQMapBase() = default;
    NQMapBase(const NQMapBase&) = delete;
    NQMapBase& operator=(const NQMapBase&) = delete;
    virtual ~NQMapBase() = default;

    [[nodiscard]] int32_t GetCount() const { return m_count; }
    [[nodiscard]] bool IsEmpty() const { return m_count == 0; }
    [[nodiscard]] int32_t GetBucketCount() const { return m_bucketCount; }

    // Makes a table for about `entries` nodes (a fifth more with `pad`) and moves the present ones into it.
    void InitHashTable(int32_t entries, bool pad);
    // Keeps the table. The class that destroys the nodes calls this in its own destructor.
    void RemoveAll();

protected:
    virtual void FreeNode(NQMapLink* node) = 0;
    [[nodiscard]] virtual int32_t BucketOfNode(const NQMapLink* node) const = 0;
    [[nodiscard]] virtual size_t NodeSize() const = 0;

    // hash % m_bucketCount by two multiplications, for a division costs as much as the rest of a lookup.
    [[nodiscard]] int32_t BucketOfHash(uint32_t hash) const {
        const uint64_t fraction = m_bucketReciprocal * hash;
        return static_cast<int32_t>((static_cast<unsigned __int128>(fraction) * m_bucketCount) >> 64);
    }
    [[nodiscard]] bool HasRoomForNode() const { return m_bucketCount > 0 && m_count + 1 <= 2 * m_bucketCount + 2; }

    int32_t m_count = 0;
    int32_t m_bucketCount = 0;
    uint64_t m_bucketReciprocal = 0;  // 2^64 / m_bucketCount, rounded up.
    std::unique_ptr<CBlockDataContainer> m_pool;
    std::unique_ptr<NQMapLink*[]> m_buckets;
};

// The value of a set's nodes.
struct NQNoValue {};

// A hash map from integers, characters or pointers; other keys override HashKey and KeysEqual. `KeyArg` is how a key
// is passed. Iteration yields nodes with `key` and `value`; adding or removing ends it.
template <class Key, class Value, class KeyArg = Key>
class NQMap : public NQMapBase {
public:
    struct Node : NQMapLink {
        explicit Node(KeyArg newKey) : key(newKey) {}

        const Key key;
        [[no_unique_address]] Value value{};
    };

    template <class NodeType>
    class Iterator {
    public:
        Iterator(NQMapLink* const* bucket, NQMapLink* const* end) : m_nextBucket(bucket), m_end(end) { Settle(); }
        NodeType& operator*() const { return *static_cast<Node*>(m_node); }
        NodeType* operator->() const { return static_cast<Node*>(m_node); }
        Iterator& operator++() {
            m_node = m_node->next;
            Settle();
            return *this;
        }
        bool operator==(const Iterator& other) const { return m_node == other.m_node; }

    private:
        void Settle() {
            while (!m_node && m_nextBucket != m_end)
                m_node = *m_nextBucket++;
        }

        NQMapLink* const* m_nextBucket;
        NQMapLink* const* m_end;
        NQMapLink* m_node = nullptr;
    };

    NQMap() = default;
    ~NQMap() override { RemoveAll(); }

    // Takes the nodes from a block pool from now on. Call it while the map is empty.
    void UsePool() {
        static_assert(std::is_trivially_destructible_v<Node>, "pooled nodes are never destroyed");
        m_pool = std::make_unique<CBlockDataContainer>(sizeof(Node));
    }

    Node* FindOrAdd(KeyArg key, bool& added) {
        const uint32_t hash = HashKey(key);
        NQMapLink** link = FindLink(key, hash);
        added = !link || !*link;
        if (!added)
            return static_cast<Node*>(*link);
        if (!HasRoomForNode()) {
            InitHashTable(m_count + 1, false);
            link = FindLink(key, hash);
        }
        Node* node = NewNode(key);
        *link = node;
        ++m_count;
        return node;
    }
    Node* FindOrAdd(KeyArg key) {
        bool added = false;
        return FindOrAdd(key, added);
    }
    Value& operator[](KeyArg key) { return FindOrAdd(key)->value; }

    // Null when the key is absent.
    [[nodiscard]] Value* Find(KeyArg key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }
    [[nodiscard]] const Value* Find(KeyArg key) const {
        NQMapLink** link = FindLink(key, HashKey(key));
        return link && *link ? &static_cast<Node*>(*link)->value : nullptr;
    }
    // Leaves `out` alone when the key is absent.
    bool Lookup(KeyArg key, Value& out) const {
        const Value* value = Find(key);
        if (value)
            out = *value;
        return value != nullptr;
    }
    [[nodiscard]] bool Exists(KeyArg key) const { return Find(key) != nullptr; }

    bool Remove(KeyArg key) {
        NQMapLink** link = FindLink(key, HashKey(key));
        if (!link || !*link)
            return false;
        NQMapLink* node = std::exchange(*link, (*link)->next);
        --m_count;
        FreeNode(node);
        return true;
    }

    [[nodiscard]] Iterator<Node> begin() { return {m_buckets.get(), m_buckets.get() + m_bucketCount}; }
    [[nodiscard]] Iterator<Node> end() { return {nullptr, nullptr}; }
    [[nodiscard]] Iterator<const Node> begin() const { return {m_buckets.get(), m_buckets.get() + m_bucketCount}; }
    [[nodiscard]] Iterator<const Node> end() const { return {nullptr, nullptr}; }

protected:
    [[nodiscard]] virtual uint32_t HashKey(KeyArg key) const {
        if constexpr (std::is_pointer_v<KeyArg>)
            return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(key));
        else
            return static_cast<uint32_t>(key);
    }
    [[nodiscard]] virtual bool KeysEqual(KeyArg key, const Key& nodeKey) const { return nodeKey == key; }

    virtual Node* NewNode(KeyArg key) {
        return m_pool ? new (m_pool->Allocate(sizeof(Node))) Node(key) : new Node(key);
    }
    virtual void DestroyNode(Node* node) {
        if (!m_pool)
            delete node;
    }

    void FreeNode(NQMapLink* node) final { DestroyNode(static_cast<Node*>(node)); }
    [[nodiscard]] int32_t BucketOfNode(const NQMapLink* node) const final {
        return BucketOfHash(HashKey(static_cast<const Node*>(node)->key));
    }
    [[nodiscard]] size_t NodeSize() const final { return sizeof(Node); }

private:
    // The link that points at the key's node, or the null link at the end of its chain; null without a table.
    [[nodiscard]] NQMapLink** FindLink(KeyArg key, uint32_t hash) const {
        if (m_bucketCount == 0)
            return nullptr;
        NQMapLink** link = &m_buckets[BucketOfHash(hash)];
        while (*link && !KeysEqual(key, static_cast<Node*>(*link)->key))
            link = &(*link)->next;
        return link;
    }
};

// Turns a map into a set.
template <class Map, class KeyArg>
class NQSetOf : public Map {
public:
    // Whether the key was new.
    bool Add(KeyArg key) {
        bool added = false;
        this->FindOrAdd(key, added);
        return added;
    }
};

template <class Key>
using NQUniqueList = NQSetOf<NQMap<Key, NQNoValue>, Key>;

// Turns a map to pointers into one that deletes their objects.
template <class Map, class KeyArg, class T>
class NQOwningMapOf : public Map {
public:
    ~NQOwningMapOf() override { this->RemoveAll(); }

    // Null when the key is absent.
    [[nodiscard]] T* Get(KeyArg key) const {
        T* const* object = this->Find(key);
        return object ? *object : nullptr;
    }
    // Deletes the object that it replaces.
    void Set(KeyArg key, T* object) {
        T* old = std::exchange((*this)[key], object);
        if (old != object)
            delete old;
    }
    // Removes the entry and hands its object back.
    [[nodiscard]] T* Detach(KeyArg key) {
        T** slot = this->Find(key);
        T* object = slot ? std::exchange(*slot, nullptr) : nullptr;
        this->Remove(key);
        return object;
    }

protected:
    void DestroyNode(typename Map::Node* node) override {
        delete node->value;
        Map::DestroyNode(node);
    }
};

template <class Key, class T>
using NQOwnedPtrMap = NQOwningMapOf<NQMap<Key, T*>, Key, T>;
