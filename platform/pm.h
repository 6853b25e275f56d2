// The window API the program is written against, implemented over Qt.
#pragma once

#include "platform/pm_constants.h"
#include "platform/pm_desktop.h"
#include "platform/pm_dialogs.h"
#include "platform/pm_dos.h"
#include "platform/pm_drop.h"
#include "platform/pm_gpi.h"
#include "platform/pm_types.h"
#include "platform/pm_help.h"
#include "platform/pm_prf.h"
#include "platform/pm_resources.h"
#include "platform/pm_win.h"
