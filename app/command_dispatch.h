// Turns a command id into the call of its command.
#pragma once

#include "platform/pm_constants.h"
#include "platform/pm_types.h"

// Runs the command; an id without a command is ignored. The source is the
// WM_COMMAND's (CMDSRC_MENU, CMDSRC_ACCELERATOR, CMDSRC_PUSHBUTTON).
void DispatchCommand(USHORT id, USHORT source = CMDSRC_MENU);

// The Quit command: ends the program when the close rule says so.
void QuitCommand();
