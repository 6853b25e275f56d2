// How the platform's own widgets show themselves to a screen reader.
#pragma once

class QAccessibleEvent;

namespace platform {

// Lets Qt find the accessible interfaces of the platform's own widgets (the
// lists, the frame). Safe to call often; the first call installs it.
void InstallAccessibleFactory();

// Whether a screen reader listens, so that events for it are worth making:
// Qt's bridge is on, or a test listens in its place.
bool ScreenReaderListens();
// Sends an event to the screen reader (or to the test listening).
void TellScreenReader(QAccessibleEvent& event);

}  // namespace platform
