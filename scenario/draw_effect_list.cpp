// Shared draw-effect lists: blocks from their own pool, counted holders, the loop-reach test.
#include "scenario/draw_effect_list.h"

#include <new>
#include <utility>
#include <vector>

#include "scenario/draw_effect_object.h"

namespace {

// Lists are built in raw blocks and destroyed when their last handle goes. Create starts the count
// at 1, the two intrusive_ptr hooks move it, and a running total of item capacity rises in Create
// and Append and falls on release. Reaches finds loops that would close a cycle, whose counts
// could never drop to 0.
struct stListPoolTag {};
using ListPool =
    boost::singleton_pool<stListPoolTag, sizeof(stDrawEffectList), boost::default_user_allocator_new_delete,
                          boost::details::pool::null_mutex, 1024, 0>;

int64_t s_LiveRoom = 0;  // capacity of the Items of every list alive

void* TakeBlock() {
    void* p = adv_pool::kUseHeap ? ::operator new(sizeof(stDrawEffectList)) : ListPool::malloc();
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

void GiveBlock(void* p) {
    if (adv_pool::kUseHeap)
        ::operator delete(p);
    else
        ListPool::free(p);
}

}  // namespace

DrawEffectListHandle stDrawEffectList::Create(std::size_t reserve) {
    void* block = TakeBlock();
    stDrawEffectList* list = nullptr;
    try {
        list = new (block) stDrawEffectList();
        if (reserve > 0) list->Items.reserve(reserve);
        s_LiveRoom += static_cast<int64_t>(list->Items.capacity());
    } catch (...) {
        // list is still null if the constructor threw; if reserve threw, the total has not been
        // raised yet, so only the object and block need undoing.
        if (list) list->~stDrawEffectList();
        GiveBlock(block);
        throw;
    }
    // Passing false stops the handle from counting itself a second time, which would keep the list
    // from ever being freed.
    return DrawEffectListHandle(list, false);  // RefCount starts at 1: this handle
}

void stDrawEffectList::Append(std::shared_ptr<IDrawEffectObject> step) {
    const size_t before = Items.capacity();
    Items.push_back(std::move(step));
    // Growth from capacity 4 to 8 adds 4; an append that fits adds 0.
    s_LiveRoom += static_cast<int64_t>(Items.capacity() - before);
}

int64_t stDrawEffectList::LiveRoom() { return s_LiveRoom; }

bool stDrawEffectList::Reaches(const stDrawEffectList* target) const {
    if (target == nullptr) return false;
    // Depth-first over loop bodies. Lists shared by several loops are visited once.
    std::vector<const stDrawEffectList*> pending{this}, seen;
    while (!pending.empty()) {
        const stDrawEffectList* list = pending.back();
        pending.pop_back();
        if (list == target) return true;
        bool known = false;
        // Two loops sharing a body push it twice; the second visit ends here.
        for (const stDrawEffectList* s : seen) known = known || s == list;
        if (known) continue;
        seen.push_back(list);
        for (const auto& step : list->Items) {
            if (const stDrawEffectList* body = step ? LoopBodyOf(*step) : nullptr) pending.push_back(body);
        }
    }
    return false;
}

void intrusive_ptr_add_ref(stDrawEffectList* list) { ++list->RefCount; }

void intrusive_ptr_release(stDrawEffectList* list) {
    if (--list->RefCount > 0) return;
    // Capacity must be read before the destructor runs; dropping the steps may in turn release the
    // lists their loops hold.
    s_LiveRoom -= static_cast<int64_t>(list->Items.capacity());
    list->~stDrawEffectList();
    GiveBlock(list);
}
