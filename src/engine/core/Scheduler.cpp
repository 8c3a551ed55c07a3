/*
 * Keeps a world's coroutines and delayed calls and runs them against its clock. A routine that
 * waits records through RequestWait what it waits for and when it asked; the phase methods go over
 * the entries and resume those whose wait is over. Stopping or finishing destroys the coroutine
 * frame at once or when it suspends, but the emptied entry stays in place until Compact moves it
 * to the spare list, which is put off while a routine is on the stack. Delayed calls live in a
 * list of their own.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Frame times are sums of float steps; a wait of exactly 4 s must not slip a frame because the sum
// came out a hair short.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

namespace detail {
void RequestWait(RoutineState& s, WaitKind kind, double seconds) {
    const Time& t = s.scheduler->time();
    s.kind = kind;
    s.requestFrame = t.frameCount();
    s.requestFixed = t.fixedStepCount();
    s.requestStamp = s.scheduler->NextStamp();
    if (kind == WaitKind::Seconds) s.until = t.timeAsDouble() + seconds;
    if (kind == WaitKind::SecondsRealtime) s.until = t.unscaledTimeAsDouble() + seconds;
}
}  // namespace detail

Scheduler::~Scheduler() {
    for (auto& e : entries_)
        if (e->root) e->root.destroy();
}

// An invalid routine gives an empty handle. A routine that ends without waiting is already over
// when its handle is returned, so IsRunning is false for it.
Coroutine Scheduler::Start(Behaviour* owner, Routine routine) {
    if (!routine.Valid()) return {};
    // Entries of finished routines are used again: routines start and end all through a frame.
    std::unique_ptr<Entry> entry;
    if (spare_.empty()) {
        entry = std::make_unique<Entry>();
        entry->state = std::make_unique<RoutineState>();
    } else {
        entry = std::move(spare_.back());
        spare_.pop_back();
        *entry->state = RoutineState{};
        entry->running = entry->cancelled = false;
    }
    // A reused entry gets a fresh id, so handles to its former routine match nothing.
    entry->id = nextId_++;
    entry->owner = owner;
    entry->root = routine.Release();
    entry->state->scheduler = this;
    entry->state->leaf = entry->root;
    entry->root.promise().state = entry->state.get();
    Coroutine handle{entry->id};
    entries_.push_back(std::move(entry));
    // Runs synchronously up to the first wait.
    Resume(*entries_.back());
    if (depth_ == 0) Compact();
    return handle;
}

void Scheduler::Resume(Entry& e) {
    if (!e.root || e.cancelled) return;
    e.running = true;
    ++depth_;
    // Ready rejects None, so the old wait cannot fire a second time.
    e.state->kind = WaitKind::None;
    auto leaf = e.state->leaf;
    leaf.resume();
    --depth_;
    e.running = false;
    if (e.cancelled || e.state->done) Destroy(e);
}

void Scheduler::Destroy(Entry& e) {
    e.cancelled = true;
    if (e.running || !e.root) return;  // a routine stopping itself goes once it suspends
    e.root.destroy();
    e.root = {};
}

void Scheduler::Stop(Coroutine c) {
    for (auto& e : entries_)
        if (e->id == c.id && !e->cancelled) Destroy(*e);
}

void Scheduler::StopAll(const Behaviour* owner) {
    for (auto& e : entries_)
        if (e->owner == owner && !e->cancelled) Destroy(*e);
}

bool Scheduler::IsRunning(Coroutine c) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->id == c.id && !e->cancelled && e->root; });
}

std::size_t Scheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->cancelled && e->root; }));
}

// Frame-based waits need a later frame than the one they were asked in: a zero-second wait from
// frame 5 resumes in frame 6 at the earliest.
bool Scheduler::Ready(const Entry& e, WaitKind phase, std::uint64_t passStamp) const {
    const RoutineState& s = *e.state;
    if (e.cancelled || !e.root || s.kind != phase) return false;
    switch (phase) {
        case WaitKind::Seconds:
            return time_.frameCount() > s.requestFrame && time_.timeAsDouble() + kTimeEpsilon >= s.until;
        case WaitKind::SecondsRealtime:
            return time_.frameCount() > s.requestFrame && time_.unscaledTimeAsDouble() + kTimeEpsilon >= s.until;
        case WaitKind::NextFrame:
            return time_.frameCount() > s.requestFrame;
        case WaitKind::Until:
            // With predicateWhile true the wait lasts as long as the predicate holds; with false
            // it lasts until it holds.
            return time_.frameCount() > s.requestFrame && s.predicate && s.predicate() != s.predicateWhile;
        case WaitKind::FixedStep:
            return time_.fixedStepCount() > s.requestFixed;
        case WaitKind::EndOfFrame:
            // A wait asked for during this pass has a later stamp and is left for the next one: in
            // pass 10, a request stamped 9 resumes and one stamped 11 does not.
            return s.requestStamp < passStamp;
        case WaitKind::None:
            return false;
    }
    return false;
}

// Takes up to four kinds in one sweep, so routines resume in entry order, not kind by kind. The
// count is read first, so entries added during the sweep are not visited in it.
void Scheduler::RunPhase(WaitKind a, WaitKind b, WaitKind c, WaitKind d) {
    const std::uint64_t pass = NextStamp();
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        WaitKind k = e.state->kind;
        if ((k == a || k == b || k == c || k == d) && Ready(e, k, pass)) Resume(e);
    }
    if (depth_ == 0) Compact();
}

void Scheduler::ResumeFixedStep() {
    RunPhase(WaitKind::FixedStep, WaitKind::FixedStep, WaitKind::FixedStep, WaitKind::FixedStep);
}

void Scheduler::ResumeFrame() {
    RunPhase(WaitKind::NextFrame, WaitKind::Seconds, WaitKind::SecondsRealtime, WaitKind::Until);
}

void Scheduler::ResumeEndOfFrame() {
    RunPhase(WaitKind::EndOfFrame, WaitKind::EndOfFrame, WaitKind::EndOfFrame, WaitKind::EndOfFrame);
}

// Survivors keep the order they were started in.
void Scheduler::Compact() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i]->root && !entries_[i]->running)
            spare_.push_back(std::move(entries_[i]));
        else
            entries_[kept++] = std::move(entries_[i]);
    }
    entries_.resize(kept);
}

void Scheduler::Invoke(Behaviour* owner, const OperationKey& op, float delay, float repeatRate) {
    if (!op.valid()) return;
    calls_.push_back({owner, op, time_.timeAsDouble() + std::max(delay, 0.0f), repeatRate, nextOrder_++, false});
}

// Only flags the calls, so the list keeps its layout while RunInvokes goes through it.
void Scheduler::CancelInvoke(const Behaviour* owner, const OperationKey& op) {
    for (auto& c : calls_)
        if (c.owner == owner && (!op.valid() || c.op == op)) c.cancelled = true;
}

bool Scheduler::IsInvoking(const Behaviour* owner, const OperationKey& op) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.owner == owner && (!op.valid() || c.op == op);
    });
}

// The due calls are picked before the first one fires, so a call added meanwhile waits for the
// next run, even with no delay.
void Scheduler::RunInvokes() {
    const double now = time_.timeAsDouble() + kTimeEpsilon;
    due_.clear();
    for (std::size_t i = 0; i < calls_.size(); ++i)
        if (!calls_[i].cancelled && calls_[i].due <= now) due_.push_back(i);
    if (due_.empty()) return;
    std::sort(due_.begin(), due_.end(), [&](std::size_t x, std::size_t y) {
        return calls_[x].due != calls_[y].due ? calls_[x].due < calls_[y].due : calls_[x].order < calls_[y].order;
    });
    dueOrders_.clear();
    for (auto i : due_) dueOrders_.push_back(calls_[i].order);
    for (auto order : dueOrders_) {
        // Calls may add or cancel calls: find it again by its order.
        auto it = std::find_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.order == order; });
        if (it == calls_.end() || it->cancelled) continue;
        // Copied, and the entry updated, before the call is made, since the call may grow calls_
        // and leave the iterator dangling. A repeat counts from the due time, so lateness does not
        // add up: due 2.0 with repeat 0.5 gives 2.5 even when fired at 2.1.
        Behaviour* owner = it->owner;
        const OperationKey op = it->op;
        if (it->repeat > 0.0f) {
            it->due += it->repeat;
        } else {
            it->cancelled = true;
        }
        op(*owner);
    }
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }),
                 calls_.end());
}

}  // namespace engine
