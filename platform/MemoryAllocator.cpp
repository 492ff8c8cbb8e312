#include "platform/MemoryAllocator.h"

#include <malloc.h>

void GrowHeapsInLargeSteps()
{
#ifdef M_TOP_PAD
    mallopt(M_TOP_PAD, 64 << 20);
#endif
}
