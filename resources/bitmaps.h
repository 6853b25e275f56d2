#pragma once

// Registers the toolbar pictures (ids 301-314 and 401-414) and the program icon (ids 1 and 16).
void RegisterBitmaps();
