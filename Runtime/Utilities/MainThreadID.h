#pragma once

#include <pthread.h>

// The main thread: the one that loads the program and runs its static
// initialisation. Thread::CurrentThreadIsMainThread compares with it; the log,
// below the thread library, reads it here.
pthread_t GetMainThreadID();
