#include "document/own_files.h"

#include "platform/pm.h"

namespace {

struct FolderAndName {
    std::string folder;
    std::string name;
};

FolderAndName Split(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// Whether a name leads to something that is there; stamp then tells which
// file it is.
bool IsThere(const std::string& path, FILESTAMP& stamp)
{
    return DosQueryFileStamp(path.c_str(), &stamp) == NO_ERROR;
}

bool SameFile(const std::string& path, const std::string& own)
{
    if (own.empty())
        return false;
    if (path == own)
        return true;
    FILESTAMP pathStamp;
    FILESTAMP ownStamp;
    const bool pathThere = IsThere(path, pathStamp);
    const bool ownThere = IsThere(own, ownStamp);
    if (pathThere && ownThere)
        return pathStamp.device == ownStamp.device && pathStamp.inode == ownStamp.inode;
    // A file that is not there yet is one with another name when both are
    // the same name in the same folder, once every link is followed.
    std::string pathEnd;
    std::string ownEnd;
    DosQueryLinkEnd(path.c_str(), &pathEnd);
    DosQueryLinkEnd(own.c_str(), &ownEnd);
    if (pathEnd == ownEnd)
        return true;
    const FolderAndName a = Split(pathEnd);
    const FolderAndName b = Split(ownEnd);
    if (a.name.empty() || a.name != b.name)
        return false;
    FILESTAMP aFolder;
    FILESTAMP bFolder;
    return IsThere(a.folder, aFolder) && IsThere(b.folder, bFolder) && aFolder.device == bFolder.device &&
           aFolder.inode == bFolder.inode;
}

}  // namespace

OwnFile OwnFileAt(const std::string& path, const std::string& iniPath, const std::string& backupPath)
{
    if (SameFile(path, iniPath))
        return OwnFile::QuickList;
    if (SameFile(path, backupPath))
        return OwnFile::Backup;
    return OwnFile::None;
}
