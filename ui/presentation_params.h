// Filling the presentation parameter block: a foreground and a background
// colour index and a font ("8.Helv": points, a full stop, the face).
#pragma once

#include <string>
#include <vector>

#include "platform/pm_types.h"

std::vector<BYTE> PresentationParams(LONG foreground, LONG background, const std::string& font);
