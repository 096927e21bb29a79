// A process that does nothing until it is ended.

#include "nq/win32.h"

int wmain() {
    ::Sleep(INFINITE);
    return 0;
}
