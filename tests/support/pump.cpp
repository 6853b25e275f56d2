#include "tests/support/pump.h"

PumpResult PumpMessages()
{
    PumpResult result;
    QMSG message;
    // Posting from inside a dispatched message queues more; stop when quiet.
    for (int round = 0; round < 1000; ++round) {
        if (WinPeekMsg(0, &message, NULLHANDLE, 0, 0, PM_REMOVE) == FALSE)
            break;
        if (message.msg == WM_QUIT) {
            result.quitSeen = true;
            continue;
        }
        result.dispatched.push_back(message);
        WinDispatchMsg(0, &message);
    }
    return result;
}
