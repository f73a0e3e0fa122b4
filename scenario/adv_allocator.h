// The talk scene's pooled allocator: drawables, their strings, draw effects, effect lists and message
// elements are made with std::allocate_shared through it, from one pool per allocation size.
#pragma once

#include <boost/pool/pool.hpp>
#include <boost/pool/singleton_pool.hpp>
#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace adv_pool {

// Pools grow by 1024 blocks at a time, have no upper limit and keep freed blocks for the next object
// of the same size. Everything in the talk scene runs on the main thread, so the pools take no lock.
struct stPoolTag {};
template <std::size_t Bytes>
using Pool = boost::singleton_pool<stPoolTag, Bytes, boost::default_user_allocator_new_delete,
                                   boost::details::pool::null_mutex, 1024, 0>;

// Array storage (vectors, strings) goes to power-of-two size classes; bigger arrays go to the heap.
constexpr std::size_t kLargestClass = 4096;

inline void* AllocateBytes(std::size_t bytes) {
    if (bytes <= 16) return Pool<16>::malloc();
    if (bytes <= 32) return Pool<32>::malloc();
    if (bytes <= 64) return Pool<64>::malloc();
    if (bytes <= 128) return Pool<128>::malloc();
    if (bytes <= 256) return Pool<256>::malloc();
    if (bytes <= 512) return Pool<512>::malloc();
    if (bytes <= 1024) return Pool<1024>::malloc();
    if (bytes <= 2048) return Pool<2048>::malloc();
    if (bytes <= 4096) return Pool<4096>::malloc();
    return ::operator new(bytes);
}

inline void FreeBytes(void* p, std::size_t bytes) {
    if (bytes <= 16) return Pool<16>::free(p);
    if (bytes <= 32) return Pool<32>::free(p);
    if (bytes <= 64) return Pool<64>::free(p);
    if (bytes <= 128) return Pool<128>::free(p);
    if (bytes <= 256) return Pool<256>::free(p);
    if (bytes <= 512) return Pool<512>::free(p);
    if (bytes <= 1024) return Pool<1024>::free(p);
    if (bytes <= 2048) return Pool<2048>::free(p);
    if (bytes <= 4096) return Pool<4096>::free(p);
    ::operator delete(p);
}

// The sanitizer build hands every allocation to the heap, so that a use after free stays visible
// instead of landing in a pooled block that is still mapped. The build says so for all of its code
// (the tests' own files are compiled without the sanitizer); the compiler's own word covers other builds.
#if defined(NUKU_ADDRESS_SANITIZER) || defined(__SANITIZE_ADDRESS__)
constexpr bool kUseHeap = true;
#else
constexpr bool kUseHeap = false;
#endif

}  // namespace adv_pool

// A standard allocator over the pools: one object (allocate_shared's block) comes from the pool of
// exactly its size; arrays from the size classes above.
template <class T>
class ADV_allocator {
public:
    using value_type = T;
    ADV_allocator() noexcept = default;
    template <class U>
    ADV_allocator(const ADV_allocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        // Pool blocks are aligned to pointer size only.
        static_assert(alignof(T) <= alignof(void*),
                      "talk-scene objects must not need more than pointer alignment");
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
        void* p = nullptr;
        if constexpr (adv_pool::kUseHeap) {
            p = ::operator new(n * sizeof(T));
        } else if (n == 1) {
            p = adv_pool::Pool<sizeof(T)>::malloc();
        } else {
            p = adv_pool::AllocateBytes(n * sizeof(T));
        }
        if (p == nullptr) throw std::bad_alloc();
        return static_cast<T*>(p);
    }

    void deallocate(T* p, std::size_t n) noexcept {
        if (p == nullptr) return;
        if constexpr (adv_pool::kUseHeap) {
            ::operator delete(p);
        } else if (n == 1) {
            adv_pool::Pool<sizeof(T)>::free(p);
        } else {
            adv_pool::FreeBytes(p, n * sizeof(T));
        }
    }

    template <class U>
    bool operator==(const ADV_allocator<U>&) const noexcept {
        return true;
    }
};

// A talk-scene object made by shared-pointer construction through the pools.
template <class T, class... Args>
std::shared_ptr<T> MakeADVShared(Args&&... args) {
    return std::allocate_shared<T>(ADV_allocator<T>(), std::forward<Args>(args)...);
}

// Containers whose storage comes from the pools.
template <class T>
using ADVVector = std::vector<T, ADV_allocator<T>>;
using ADVString = std::basic_string<char, std::char_traits<char>, ADV_allocator<char>>;
