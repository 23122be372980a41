#include "Runtime/Utilities/MainThreadID.h"

namespace
{
// Static initialisation runs on the thread that loads the program: the main thread.
const pthread_t gMainThreadID = pthread_self();
}

pthread_t GetMainThreadID()
{
    return gMainThreadID;
}
