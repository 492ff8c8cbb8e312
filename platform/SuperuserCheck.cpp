#include "platform/SuperuserCheck.h"

#include <unistd.h>

bool RunsAsSuperuser()
{
    return ::geteuid() == 0;
}
