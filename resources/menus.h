// The program's menu templates.
#pragma once

void RegisterMenus();
