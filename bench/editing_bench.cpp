// The editing commands of the running program on its largest quick list,
// 32,767 tags: a move with its change check, both sorts' commands, Undo Sort
// and a save.
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <fcntl.h>
#include <unistd.h>
#include <benchmark/benchmark.h>
#include <fstream>
#include <string>

#include "app/command_dispatch.h"
#include "app/startup.h"
#include "bench/peak_memory.h"
#include "document/change_tracking.h"
#include "document/save.h"
#include "document/tag_store.h"
#include "platform/pm.h"
#include "settings/settings.h"
#include "ui/command_ids.h"
#include "ui/shell_state.h"

namespace {

constexpr int kTags = 32767;

// The program itself, started once in a scratch folder on a generated file.
struct Program {
    QTemporaryDir folder;
    DialogSeam seam;
    HWND titleList = NULLHANDLE;
    HWND urlList = NULLHANDLE;
    std::string path;

    Program()
    {
        qputenv("XDG_CONFIG_HOME", folder.filePath(QStringLiteral("config")).toUtf8());
        path = folder.filePath(QStringLiteral("explore.ini")).toStdString();
        std::string data = "[main]\r\nhome=https://example.org/\r\nautoload=1\r\n[quicklist]\r\n";
        for (int i = 0; i < kTags; ++i) {
            // Titles in no order, so that a sort has work to do.
            const int key = (i * 7919) % kTags;
            data += "quicklist= Bookmark " + std::to_string(key) + " of the reading list\r\n";
            data += "https://www.example.org/articles/" + std::to_string(i) + "/index.html\r\n";
        }
        std::ofstream(path, std::ios::binary) << data;
        CommandLineFile = path;
        StartProgram();
        titleList = TagStore.TitleList;
        urlList = TagStore.UrlList;
        // Saving asks nothing and makes no backup: the write itself is measured.
        Settings.Confirm_Save = 0;
        Settings.Create_Backup = 0;
    }
};

Program& TheProgram()
{
    static Program* program = new Program;
    TagStore.TitleList = program->titleList;
    TagStore.UrlList = program->urlList;
    return *program;
}

void Select(SHORT index)
{
    WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(index), MPFROMLONG(TRUE));
}

bool Ready(benchmark::State& state)
{
    TheProgram();
    if (TagStore.TagCount == kTags)
        return true;
    state.SkipWithError("the program did not load 32,767 tags");
    return false;
}

// With an argument of 1 the time includes what Qt does for the views after
// the command: their layout of the moved rows and their painting.
void BM_PromoteWithChangeCheck(benchmark::State& state)
{
    if (!Ready(state))
        return;
    const bool viewsUpdated = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        Select(kTags / 2);
        state.ResumeTiming();
        DispatchCommand(cmd::Promote);
        if (viewsUpdated)
            QCoreApplication::processEvents();
        state.PauseTiming();
        DispatchCommand(cmd::Demote);
        if (viewsUpdated)
            QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    if (ChangeTracker.ChangeState != kNoChanges)
        state.SkipWithError("Promote and Demote did not come back to the loaded order");
    state.counters["peak_MiB"] = PeakResidentMiB();
}
BENCHMARK(BM_PromoteWithChangeCheck)->ArgName("views_updated")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SortAscending(benchmark::State& state)
{
    if (!Ready(state))
        return;
    for (auto _ : state) {
        DispatchCommand(cmd::SortAscending);
        state.PauseTiming();
        DispatchCommand(cmd::UndoSort);
        state.ResumeTiming();
    }
    if (ChangeTracker.ChangeState != kNoChanges)
        state.SkipWithError("Undo Sort did not give the loaded order back");
    state.counters["peak_MiB"] = PeakResidentMiB();
}
BENCHMARK(BM_SortAscending)->Unit(benchmark::kMillisecond);

void BM_UndoSort(benchmark::State& state)
{
    if (!Ready(state))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        DispatchCommand(cmd::SortDescending);
        state.ResumeTiming();
        DispatchCommand(cmd::UndoSort);
    }
    if (ChangeTracker.ChangeState != kNoChanges)
        state.SkipWithError("Undo Sort did not give the loaded order back");
    state.counters["peak_MiB"] = PeakResidentMiB();
}
BENCHMARK(BM_UndoSort)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state)
{
    if (!Ready(state))
        return;
    for (auto _ : state)
        DispatchCommand(cmd::Save);
    if (ChangeTracker.ChangeState != kNoChanges || !TheProgram().seam.asked.empty())
        state.SkipWithError("the save did not go through quietly");
    state.counters["peak_MiB"] = PeakResidentMiB();
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

// What no save can beat: the bytes Save writes, written with plain calls to
// a new file beside the target, synced, and renamed over it.
void BM_WriteAndSyncPlain(benchmark::State& state)
{
    if (!Ready(state))
        return;
    const std::string bytes = QuicklistFileBytes(TagStore.TitleList, TagStore.UrlList);
    const std::string target = TheProgram().folder.filePath(QStringLiteral("plain.ini")).toStdString();
    const std::string temporary = target + ".new";
    for (auto _ : state) {
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        const bool synced = ::fsync(fd) == 0;
        ::close(fd);
        if (!written || !synced || ::rename(temporary.c_str(), target.c_str()) != 0) {
            state.SkipWithError("the plain write failed");
            return;
        }
    }
}
BENCHMARK(BM_WriteAndSyncPlain)->Unit(benchmark::kMillisecond);

}  // namespace
