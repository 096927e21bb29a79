#pragma once

#include <type_traits>

// A doubly linked list of pointers, as in NQList<Star*>. It does not own what they point to.
template <class T>
class NQList {
    static_assert(std::is_pointer_v<T>);

public:
    struct Node {
        Node* next;
        Node* previous;
        T value;
    };

    class Iterator {
    public:
        explicit Iterator(const Node* node) : m_node(node) {}
        T operator*() const { return m_node->value; }
        Iterator& operator++() {
            m_node = m_node->next;
            return *this;
        }
        bool operator==(const Iterator&) const = default;

    private:
        const Node* m_node;
    };

    NQList() = default;
    NQList(const NQList&) = delete;
    NQList& operator=(const NQList&) = delete;
    ~NQList() {
        DeleteChain(m_head);
        DeleteChain(m_spares);
    }

    [[nodiscard]] int GetCount() const { return m_count; }
    [[nodiscard]] bool IsEmpty() const { return m_count == 0; }
    [[nodiscard]] Node* GetHead() const { return m_head; }
    [[nodiscard]] Node* GetTail() const { return m_tail; }
    [[nodiscard]] Iterator begin() const { return Iterator(m_head); }
    [[nodiscard]] Iterator end() const { return Iterator(nullptr); }

    Node* AddTail(T value) {
        Node* node = TakeNode();
        *node = {nullptr, m_tail, value};
        (m_tail ? m_tail->next : m_head) = node;
        m_tail = node;
        ++m_count;
        return node;
    }

    // Null when the list is empty.
    T RemoveHead() {
        if (!m_head)
            return nullptr;
        const T value = m_head->value;
        Remove(m_head);
        return value;
    }

    // Returns the node that followed, so that a walk can go on.
    Node* Remove(Node* node) {
        Node* next = node->next;
        (node->previous ? node->previous->next : m_head) = next;
        (next ? next->previous : m_tail) = node->previous;
        --m_count;
        RecycleNode(node);
        return next;
    }

    void RemoveAll() {
        while (m_head)
            Remove(m_head);
    }

private:
    static constexpr int kMaxSpares = 2;  // Enough for a queue that is filled and drained in turns.

    Node* TakeNode() {
        if (!m_spares)
            return new Node;
        Node* node = m_spares;
        m_spares = node->next;
        --m_spareCount;
        return node;
    }

    void RecycleNode(Node* node) {
        if (m_spareCount == kMaxSpares) {
            delete node;
            return;
        }
        node->next = m_spares;
        m_spares = node;
        ++m_spareCount;
    }

    static void DeleteChain(Node* node) {
        while (node) {
            Node* next = node->next;
            delete node;
            node = next;
        }
    }

    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    Node* m_spares = nullptr;
    int m_count = 0;
    int m_spareCount = 0;
};
