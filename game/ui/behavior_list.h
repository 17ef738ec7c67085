// LBehaviorList<T>: the one live list of a behaviour type, newest first, threaded through the
// behaviours themselves. T holds an LBehaviorLink<T> named links_ and befriends the list; the
// behaviours are the list's to delete, and a behaviour unlinks itself in its destructor.
// Main thread only.
//
//   using List = LBehaviorList<LNodeBehavior>;
//   for (LNodeBehavior* b = List::head; b; b = List::next(b)) ...
#pragma once

#include <cstddef>

template <class T>
struct LBehaviorLink {
    T* next = nullptr;
    T* prev = nullptr;
    bool linked = false;
};

template <class T>
class LBehaviorList {
public:
    static void link(T* b) {
        LBehaviorLink<T>& l = b->links_;
        l.prev = nullptr;
        l.next = head;
        (head ? head->links_.prev : tail) = b;
        head = b;
        l.linked = true;
        ++count;
    }
    // Nothing when b is not linked.
    static void unlink(T* b) {
        LBehaviorLink<T>& l = b->links_;
        if (!l.linked) return;
        (l.prev ? l.prev->links_.next : head) = l.next;
        (l.next ? l.next->links_.prev : tail) = l.prev;
        l.next = l.prev = nullptr;
        l.linked = false;
        --count;
    }
    static T* next(const T* b) { return b->links_.next; }

    // Deletes every behaviour for which pred(b) holds; pred may not delete behaviours.
    template <class Pred>
    static void deleteIf(Pred pred) {
        for (T* b = head; b;) {
            T* following = next(b);
            if (pred(*b)) delete b;
            b = following;
        }
    }
    static void deleteAll() {
        while (head) delete head;
    }

    static inline T* head = nullptr;
    static inline T* tail = nullptr;
    static inline std::size_t count = 0;
};
