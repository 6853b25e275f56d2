// The program's dialog templates.
#pragma once

void RegisterDialogs();
