// The files a write must never take the place of without a Save: the quick
// list being edited and its backup, under whatever name they are reached.
#pragma once

#include <string>

enum class OwnFile {
    None,       // another file
    QuickList,  // the file being edited
    Backup,     // its backup
};

// Which of the document's files path names, if any. A path names a file when
// it is the same path, another name of the same file (a symbolic link to it,
// or a hard link), or a link that ends at the file's name while no file
// bears that name yet: a write there would create it. An empty iniPath or
// backupPath names nothing. Paths are bytes, of any length.
OwnFile OwnFileAt(const std::string& path, const std::string& iniPath, const std::string& backupPath);
