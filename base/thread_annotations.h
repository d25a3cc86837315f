#pragma once

// Annotations that let Clang check, with -Wthread-safety, that shared state
// is only touched with its mutex held: GUARDED_BY on the fields a mutex
// guards, REQUIRES and EXCLUDES on the functions that must or must not be
// called with it held, ACQUIRE and RELEASE on what locks and unlocks it.
// Other compilers see nothing. base/mutex.h has the mutex they name.

#if defined(__clang__)
#define QF_THREAD_ANNOTATION(x) __attribute__((x))
#else
#define QF_THREAD_ANNOTATION(x)
#endif

// A type that is a lock, such as a mutex.
#ifndef CAPABILITY
#define CAPABILITY(name) QF_THREAD_ANNOTATION(capability(name))
#endif

// A type that holds a lock for its lifetime, such as a mutex's lock guard.
#ifndef SCOPED_CAPABILITY
#define SCOPED_CAPABILITY QF_THREAD_ANNOTATION(scoped_lockable)
#endif

// A field read and written only with the lock held.
#ifndef GUARDED_BY
#define GUARDED_BY(lock) QF_THREAD_ANNOTATION(guarded_by(lock))
#endif

// A function called with the locks held, which holds them when it returns.
#ifndef REQUIRES
#define REQUIRES(...) QF_THREAD_ANNOTATION(requires_capability(__VA_ARGS__))
#endif

// A function called without the locks, because it takes them itself.
#ifndef EXCLUDES
#define EXCLUDES(...) QF_THREAD_ANNOTATION(locks_excluded(__VA_ARGS__))
#endif

// A function that returns holding the locks it was called without.
#ifndef ACQUIRE
#define ACQUIRE(...) QF_THREAD_ANNOTATION(acquire_capability(__VA_ARGS__))
#endif

// A function that returns without the locks it was called with.
#ifndef RELEASE
#define RELEASE(...) QF_THREAD_ANNOTATION(release_capability(__VA_ARGS__))
#endif

// A function whose body is not checked, for an access whose safety the
// analysis cannot see; say why beside it.
#ifndef NO_THREAD_SAFETY_ANALYSIS
#define NO_THREAD_SAFETY_ANALYSIS QF_THREAD_ANNOTATION(no_thread_safety_analysis)
#endif
