// A file that stays in step with the disk: the window watches the file it
// edits, reloads it when another program changed it and the window has
// nothing of its own to lose, and says so in the message line; while the
// tags shown differ from the file for any other reason, the message line's
// own text says that until they agree again. And the Reload command.
#pragma once

// The window watches the file the document names (none while it names
// none). After every load and every write that names the document's file.
void WatchDocumentFile();
// Stops watching; at the window's end.
void StopWatchingDocumentFile();

// WM_FILECHANGED: the watched file is another on the disk, or typing that
// held a reload back was stored or dropped. When its bytes differ from what
// was loaded or last saved, the tags are reloaded if the window has no
// changes and no typing in progress; otherwise the message line is marked
// "File changed on disk", and Save asks before it overwrites the file. A
// file that has gone, or that cannot be loaded, is marked as such and the
// tags stay. The mark ends with a load, a save, or the file holding the
// tags' bytes again.
void FileChangedOnDisk();

// Reload: loads the file again, after the question about unsaved changes.
// Does nothing while the document names no file.
void ReloadCommand();
