// Turns a command id into the call of its command.
#pragma once

#include "platform/pm_types.h"

// Runs the command; an id without a command is ignored.
void DispatchCommand(USHORT id);

// The Quit command: ends the program when the close rule says so.
void QuitCommand();
