// The program's accelerator table.
#pragma once

void RegisterAccelerators();
