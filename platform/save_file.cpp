// Safe saving over QSaveFile.
#include <QFileInfo>
#include <QSaveFile>
#include <map>
#include <memory>

#include "platform/pm_dos.h"

namespace {

std::map<HSAVEFILE, std::unique_ptr<QSaveFile>>& Files()
{
    static std::map<HSAVEFILE, std::unique_ptr<QSaveFile>> files;
    return files;
}

HSAVEFILE g_next = 1;
bool g_failNextWrite = false;

QSaveFile* Find(HSAVEFILE file)
{
    auto found = Files().find(file);
    return found == Files().end() ? nullptr : found->second.get();
}

}  // namespace

APIRET DosSaveFileOpen(const char* path, HSAVEFILE* file)
{
    if (path == nullptr || file == nullptr || *path == '\0')
        return ERROR_ACCESS_DENIED;
    *file = 0;
    QString target = QString::fromUtf8(path);
    const QFileInfo info(target);
    if (info.isSymLink()) {
        // Write through the link (and any chain of links) to the file.
        const QString canonical = info.canonicalFilePath();
        target = canonical.isEmpty() ? info.symLinkTarget() : canonical;
    }
    const QFileInfo targetInfo(target);
    if (targetInfo.exists() && (!targetInfo.isFile() || !targetInfo.isWritable()))
        return ERROR_ACCESS_DENIED;
    auto save = std::make_unique<QSaveFile>(target);
    save->setDirectWriteFallback(false);
    if (!save->open(QIODevice::WriteOnly))
        return ERROR_ACCESS_DENIED;
    *file = g_next++;
    Files()[*file] = std::move(save);
    return NO_ERROR;
}

APIRET DosSaveFileWrite(HSAVEFILE file, const void* data, ULONG size)
{
    QSaveFile* save = Find(file);
    if (save == nullptr)
        return ERROR_INVALID_HANDLE;
    if (g_failNextWrite) {
        g_failNextWrite = false;
        save->cancelWriting();
        return ERROR_WRITE_FAULT;
    }
    const qint64 written = save->write(static_cast<const char*>(data), static_cast<qint64>(size));
    if (written != static_cast<qint64>(size)) {
        save->cancelWriting();
        return ERROR_WRITE_FAULT;
    }
    return NO_ERROR;
}

APIRET DosSaveFileCommit(HSAVEFILE file)
{
    auto found = Files().find(file);
    if (found == Files().end())
        return ERROR_INVALID_HANDLE;
    const bool committed = found->second->commit();
    Files().erase(found);
    return committed ? NO_ERROR : ERROR_WRITE_FAULT;
}

void DosSaveFileCancel(HSAVEFILE file)
{
    auto found = Files().find(file);
    if (found == Files().end())
        return;
    found->second->cancelWriting();
    Files().erase(found);
}

void DosFailNextSaveFileWrite(bool fail)
{
    g_failNextWrite = fail;
}
