#pragma once
// Runs the timed routines and delayed calls of one world at their places in the frame.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/OperationKey.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour;
class Time;

class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    Coroutine Start(Behaviour* owner, Routine routine);
    void Stop(Coroutine c);
    void StopAll(const Behaviour* owner);
    bool IsRunning(Coroutine c) const;
    std::size_t RunningCount() const;

    // Delayed calls of one of the owner's operations. An invalid key matches every call of the owner.
    void Invoke(Behaviour* owner, const OperationKey& op, float delay, float repeatRate = -1.0f);
    void CancelInvoke(const Behaviour* owner, const OperationKey& op);
    bool IsInvoking(const Behaviour* owner, const OperationKey& op) const;

    // Frame phases.
    void ResumeFixedStep();
    void RunInvokes();
    void ResumeFrame();  // next-frame, seconds and condition waits
    void ResumeEndOfFrame();

    const Time& time() const { return time_; }
    std::uint64_t NextStamp() { return ++stamp_; }

private:
    struct Entry {
        std::uint64_t id;
        Behaviour* owner;
        Routine::Handle root;
        std::unique_ptr<RoutineState> state;
        bool running = false;
        bool cancelled = false;
    };
    struct Call {
        Behaviour* owner;
        OperationKey op;
        double due;
        float repeat;
        std::uint64_t order;
        bool cancelled = false;
    };

    void Resume(Entry& e);
    void Destroy(Entry& e);
    bool Ready(const Entry& e, WaitKind phase, std::uint64_t passStamp) const;
    void RunPhase(WaitKind a, WaitKind b, WaitKind c, WaitKind d);
    void Compact();

    const Time& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Entry>> spare_;  // finished, kept for the next Start
    std::vector<Call> calls_;
    // Reused by RunInvokes, which the world runs once a frame and never from inside a call, so firing
    // calls allocates nothing.
    std::vector<std::size_t> due_;
    std::vector<std::uint64_t> dueOrders_;
    std::uint64_t nextId_ = 1;
    std::uint64_t nextOrder_ = 1;
    std::uint64_t stamp_ = 0;
    int depth_ = 0;
};

}  // namespace engine
