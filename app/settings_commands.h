// Storing the settings with the font the entry fields show, and the Window
// menu's commands that store the frame's place or put it back.
#pragma once

// Measures TitleEntry's font (into FontMetricsBuffer), takes it as
// FontNameSize when the user chose it and clears FontNameSize when the
// entry field shows the desktop's font, and stores all values in the profile.
void WriteSettings();

// Window menu: store the frame's position and size and the split bar; put
// the frame back to the default place and size.
void SavePositionCommand();
void RestorePositionCommand();
