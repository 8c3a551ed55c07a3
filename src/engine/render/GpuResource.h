#pragma once
// Copies that a drawing backend keeps of meshes, pictures, shaders and materials (buffers and textures
// on the GPU, or only a count in the null backend) are tied to the object they copy. When the object
// dies, or takes other contents whole by assignment, every backend holding a copy hears of it and frees
// it; when a backend dies first, the objects it held forget it. So unloading a scene frees what its
// particle meshes, camera images and materials had on the GPU.
//
//   GpuTable<GpuMesh> meshes{[](GpuMesh& m) { glDeleteBuffers(1, &m.vbo); ... }};
//   GpuMesh* g = meshes.Find(mesh.residency());        // per draw: a short scan, no hashing
//   if (!g) g = &meshes.Add(mesh.residency());         // first draw: a slot of its own

#include <cstdint>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

class GpuResidency;

// The backend side: one per kind of copy it keeps.
class GpuHolder {
public:
    // The object behind `slot` is gone, or its contents were replaced whole: free the copy.
    virtual void Released(std::uint32_t slot) = 0;

protected:
    GpuHolder() = default;
    ~GpuHolder() = default;
    GpuHolder(const GpuHolder&) = delete;
    GpuHolder& operator=(const GpuHolder&) = delete;
};

// The object side: which holders keep a copy of it, and in which of their slots.
class GpuResidency {
public:
    GpuResidency() = default;
    // A copy is a new object that nobody holds yet.
    GpuResidency(const GpuResidency&) noexcept {}
    GpuResidency& operator=(const GpuResidency& other) noexcept {
        if (this != &other) ReleaseAll();
        return *this;
    }
    ~GpuResidency() { ReleaseAll(); }

    // The slot `holder` keeps this object's copy in; -1 when it has none.
    std::int64_t SlotIn(const GpuHolder& holder) const {
        for (const Held& h : held_)
            if (h.holder == &holder) return h.slot;
        return -1;
    }
    void Add(GpuHolder& holder, std::uint32_t slot) { held_.push_back({&holder, slot}); }
    // The holder lets go on its own (it is shutting down): nothing is called back.
    void Forget(const GpuHolder& holder) {
        for (std::size_t i = 0; i < held_.size(); ++i)
            if (held_[i].holder == &holder) {
                held_[i] = held_.back();
                held_.pop_back();
                return;
            }
    }
    bool held() const { return !held_.empty(); }

private:
    void ReleaseAll() noexcept {
        // Taken out first, so a holder that looks back at this object finds nothing half-released.
        std::vector<Held> held = std::move(held_);
        held_.clear();
        for (const Held& h : held) h.holder->Released(h.slot);
    }
    struct Held {
        GpuHolder* holder;
        std::uint32_t slot;
    };
    std::vector<Held> held_;  // one backend almost always; two where a test keeps null and GL side by side
};

// Slots of one kind of copy, reused after a release. `free` is called with a copy when its object goes
// (or when the table is cleared); the table's own end only detaches, so the backend frees its GPU
// objects first, while its context is still there.
template <class T>
class GpuTable final : public GpuHolder {
public:
    explicit GpuTable(std::function<void(T&)> free) : free_(std::move(free)) {}
    ~GpuTable() { Detach(); }

    T* Find(const GpuResidency& r) {
        const std::int64_t s = r.SlotIn(*this);
        return s < 0 ? nullptr : &slots_[static_cast<std::size_t>(s)].data;
    }
    T& Add(GpuResidency& r) {
        std::uint32_t s;
        if (!vacant_.empty()) {
            s = vacant_.back();
            vacant_.pop_back();
        } else {
            s = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        slots_[s] = Slot{T{}, &r};
        r.Add(*this, s);
        ++live_;
        return slots_[s].data;
    }
    T& FindOrAdd(GpuResidency& r) {
        T* t = Find(r);
        return t ? *t : Add(r);
    }
    void Released(std::uint32_t slot) override {
        if (slot >= slots_.size() || !slots_[slot].owner) return;
        free_(slots_[slot].data);
        slots_[slot] = Slot{};
        vacant_.push_back(slot);
        --live_;
    }
    // Frees every copy (the backend is going) and leaves the objects knowing nothing of this table.
    void Clear() {
        for (std::uint32_t s = 0; s < slots_.size(); ++s)
            if (GpuResidency* owner = slots_[s].owner) {
                owner->Forget(*this);
                Released(s);
            }
    }
    std::size_t live() const { return live_; }
    template <class F>
    void ForEach(F&& f) {
        for (Slot& s : slots_)
            if (s.owner) f(s.data);
    }

private:
    void Detach() {
        for (Slot& s : slots_)
            if (s.owner) s.owner->Forget(*this);
        slots_.clear();
    }
    struct Slot {
        T data{};
        GpuResidency* owner = nullptr;
    };
    std::function<void(T&)> free_;
    std::deque<Slot> slots_;  // grows without moving: backends keep pointers to their copies
    std::vector<std::uint32_t> vacant_;
    std::size_t live_ = 0;
};

}  // namespace engine
