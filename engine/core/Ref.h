/*
 * Keeps an object alive for as long as some owner holds it, with the count stored in the object
 * itself. A new object starts at zero; the first RefPtr raises it to one, and the release that
 * brings it back to zero deletes it. Because the count travels with the object, a RefPtr made from
 * a raw pointer joins the existing owners.
 */
#pragma once
// Intrusive reference counting for engine objects (nodes, actions, textures).
#include <cstddef>
#include <utility>

namespace engine {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++refCount_; }
    void release() {
        // Only for objects made with new, and only after a matching retain().
        if (--refCount_ == 0) delete this;
    }
    [[nodiscard]] int referenceCount() const { return refCount_; }

private:
    // A plain int, so owners of one object on different threads need their own locking.
    int refCount_ = 0;
};

/// Shared owner of a Ref-derived object.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : p_(o.p_) {
        if (p_) p_->retain();
    }
    // Takes over the other's count, so neither retain nor release is needed.
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : p_(o.get()) {
        if (p_) p_->retain();
    }
    ~RefPtr() {
        if (p_) p_->release();
    }

    // The parameter is already a copy or a moved value; after the swap it carries the old object
    // and releases it on return. Self-assignment is therefore harmless.
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    [[nodiscard]] T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // The temporary takes the pointer and releases it, so p_ is already null when the object's
    // destructor runs.
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.p_ == b.p_; }
    friend bool operator==(const RefPtr& a, std::nullptr_t) { return a.p_ == nullptr; }

private:
    T* p_ = nullptr;
};

/// Allocates a T and hands it to reference counting.
template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) {
    return RefPtr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace engine
