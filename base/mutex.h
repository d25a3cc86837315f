#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "base/thread_annotations.h"

namespace qf {

// std::mutex as a capability Clang's thread-safety analysis knows: the
// standard library's own carries no annotations.
class CAPABILITY("mutex") Mutex {
 public:
  Mutex() = default;
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;

  void lock() ACQUIRE() { mutex_.lock(); }
  void unlock() RELEASE() { mutex_.unlock(); }

 private:
  friend class ConditionVariable;
  std::mutex mutex_;
};

// Holds a mutex from its construction to its end, and lets go of it for a
// while in between (unlock, then lock again) when work is better done
// without it.
class SCOPED_CAPABILITY MutexLock {
 public:
  explicit MutexLock(Mutex& mutex) ACQUIRE(mutex) : mutex_(mutex) { mutex_.lock(); }
  ~MutexLock() RELEASE() {
    if (held_) mutex_.unlock();
  }
  MutexLock(const MutexLock&) = delete;
  MutexLock& operator=(const MutexLock&) = delete;

  void unlock() RELEASE() {
    mutex_.unlock();
    held_ = false;
  }
  void lock() ACQUIRE() {
    mutex_.lock();
    held_ = true;
  }

 private:
  Mutex& mutex_;
  bool held_ = true;
};

// Lets go of a held mutex from its construction to its end, and holds it
// again then, also when an exception leaves.
class SCOPED_CAPABILITY MutexUnlock {
 public:
  explicit MutexUnlock(Mutex& mutex) RELEASE(mutex) : mutex_(mutex) { mutex_.unlock(); }
  // To the analysis the end of a scope releases the scope, which for this
  // one means holding the mutex again.
  ~MutexUnlock() RELEASE() { mutex_.lock(); }
  MutexUnlock(const MutexUnlock&) = delete;
  MutexUnlock& operator=(const MutexUnlock&) = delete;

 private:
  Mutex& mutex_;
};

// A condition variable for Mutex. Each wait is called with the mutex held,
// lets go of it while it waits and holds it again when it returns, as
// std::condition_variable's do. A predicate runs with the mutex held; the
// analysis learns that from a REQUIRES on the lambda.
class ConditionVariable {
 public:
  void notifyAll() { changed_.notify_all(); }

  // Waits until `done()` is true.
  template <class Predicate>
  void wait(Mutex& mutex, Predicate done) REQUIRES(mutex) NO_THREAD_SAFETY_ANALYSIS {
    std::unique_lock lock(mutex.mutex_, std::adopt_lock);
    changed_.wait(lock, done);
    lock.release();  // still held, as the caller holds it
  }

  // Waits until `done()` is true or `timeout` has passed; returns `done()`.
  template <class Rep, class Period, class Predicate>
  bool waitFor(Mutex& mutex, std::chrono::duration<Rep, Period> timeout, Predicate done)
      REQUIRES(mutex) NO_THREAD_SAFETY_ANALYSIS {
    std::unique_lock lock(mutex.mutex_, std::adopt_lock);
    const bool result = changed_.wait_for(lock, timeout, done);
    lock.release();
    return result;
  }

 private:
  std::condition_variable changed_;
};

}  // namespace qf
