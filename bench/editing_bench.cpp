// The editing commands of the running program on its largest quick list,
// 32,767 tags: a move with its change check, both sorts' commands, Undo Sort,
// Undo and Redo with the memory their history holds, and a save.
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QListView>
#include <QTreeView>
#include <QAbstractListModel>
#include <QKeyEvent>
#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <unistd.h>
#include <benchmark/benchmark.h>
#include <fstream>
#include <memory>
#include <string>

#include "app/command_dispatch.h"
#include "app/startup.h"
#include "bench/peak_memory.h"
#include "document/change_tracking.h"
#include "document/save.h"
#include "document/tag_history.h"
#include "document/tag_store.h"
#include "platform/list_view.h"
#include "platform/pm.h"
#include "settings/settings.h"
#include "ui/command_ids.h"
#include "ui/shell_state.h"
#include "editing/link_health.h"
#include "platform/link_checker.h"
#include "platform/test_access.h"
#include "tests/support/web_server.h"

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
        Settings.Confirm_Delete = 0;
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

// A step of one tag in the middle of the list, for Undo and Redo to play:
// a move, a deletion or a new title.
enum class OneTagStep { Promote, Delete, Edit };

void MakeStep(OneTagStep step)
{
    Select(kTags / 2);
    switch (step) {
    case OneTagStep::Promote: DispatchCommand(cmd::Promote); break;
    case OneTagStep::Delete: DispatchCommand(cmd::DeleteTag); break;
    case OneTagStep::Edit:
        // A new title, noted as an edit stored with Enter notes it.
        BeginTagStep(StepKind::EditTag);
        ChangeTagTitle(kTags / 2, "A title typed in place");
        EndTagStep();
        CheckChanges();
        break;
    }
    QCoreApplication::processEvents();
}

// Undo (argument 0) or Redo (1) of a single-tag step, with the views
// updated: what Qt does for them is inside the time.
void BM_UndoRedoOneTag(benchmark::State& state, OneTagStep step)
{
    if (!Ready(state))
        return;
    const bool redo = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        MakeStep(step);
        if (redo) {
            DispatchCommand(cmd::Undo);
            QCoreApplication::processEvents();
        }
        state.ResumeTiming();
        DispatchCommand(redo ? cmd::Redo : cmd::Undo);
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (redo) {
            DispatchCommand(cmd::Undo);
            QCoreApplication::processEvents();
        }
        state.ResumeTiming();
    }
    if (ChangeTracker.ChangeState != kNoChanges || TagStore.TagCount != kTags)
        state.SkipWithError("Undo did not come back to the loaded tags");
    state.counters["peak_MiB"] = PeakResidentMiB();
}
BENCHMARK_CAPTURE(BM_UndoRedoOneTag, promote, OneTagStep::Promote)
    ->ArgName("redo")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_UndoRedoOneTag, delete, OneTagStep::Delete)
    ->ArgName("redo")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_UndoRedoOneTag, edit, OneTagStep::Edit)
    ->ArgName("redo")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Undo of a sort, with the views updated.
void BM_UndoOfASort(benchmark::State& state)
{
    if (!Ready(state))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        DispatchCommand(cmd::SortAscending);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        DispatchCommand(cmd::Undo);
        QCoreApplication::processEvents();
    }
    if (ChangeTracker.ChangeState != kNoChanges)
        state.SkipWithError("Undo did not give the loaded order back");
    state.counters["peak_MiB"] = PeakResidentMiB();
}
BENCHMARK(BM_UndoOfASort)->Unit(benchmark::kMillisecond);

// What no undo of an Add or a Delete can beat: one row put into each of
// two views (as the window has two lists) over plain models of 32,767 rows,
// with the views updated. Argument 0 measures the lists' own view, which
// places rows by arithmetic; 1 and 2 Qt's tree view of one column with
// uniform rows and its list view with uniform items, which lay out every
// row again when one comes or goes.
class PlainRows : public QAbstractListModel {
public:
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("Bookmark %1").arg(index.row())) : QVariant();
    }
    void insertOne(int row)
    {
        beginInsertRows(QModelIndex(), row, row);
        ++rows;
        endInsertRows();
    }
    void removeOne(int row)
    {
        beginRemoveRows(QModelIndex(), row, row);
        --rows;
        endRemoveRows();
    }
    int rows = kTags - 1;
};

enum class ViewKind { Own, QtTree, QtList };

std::unique_ptr<QAbstractItemView> PlainView(ViewKind kind, PlainRows& model)
{
    std::unique_ptr<QAbstractItemView> view;
    if (kind == ViewKind::Own) {
        view = std::make_unique<platform::ListView>(nullptr);
    } else if (kind == ViewKind::QtList) {
        auto list = std::make_unique<QListView>();
        list->setUniformItemSizes(true);
        view = std::move(list);
    } else {
        auto tree = std::make_unique<QTreeView>();
        tree->setUniformRowHeights(true);
        tree->setRootIsDecorated(false);
        tree->setHeaderHidden(true);
        view = std::move(tree);
    }
    view->setModel(&model);
    view->resize(400, 600);
    view->show();
    return view;
}

void BM_RowIntoTwoViews(benchmark::State& state)
{
    if (!Ready(state))
        return;
    const auto kind = static_cast<ViewKind>(state.range(0));
    PlainRows titles;
    PlainRows urls;
    const auto titleView = PlainView(kind, titles);
    const auto urlView = PlainView(kind, urls);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        titles.insertOne(kTags / 2);
        urls.insertOne(kTags / 2);
        QCoreApplication::processEvents();
        state.PauseTiming();
        titles.removeOne(kTags / 2);
        urls.removeOne(kTags / 2);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RowIntoTwoViews)->ArgName("view")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A history of 1,000 single-tag steps (moves, deletions, edits in turn):
// the memory its steps hold, and how much the process grew meanwhile. The
// time is that of making the steps.
void BM_HistoryOf1000Steps(benchmark::State& state)
{
    if (!Ready(state))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        ClearTagHistory();
        const double before = ResidentMiB();
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i)
            MakeStep(static_cast<OneTagStep>(i % 3));
        state.PauseTiming();
        state.counters["history_MiB"] = static_cast<double>(TagHistoryBytes()) / (1024.0 * 1024.0);
        state.counters["rss_growth_MiB"] = ResidentMiB() - before;
        // Back to the loaded tags for the rows after this one.
        while (CanUndoTagStep())
            DispatchCommand(cmd::Undo);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    if (ChangeTracker.ChangeState != kNoChanges || TagStore.TagCount != kTags)
        state.SkipWithError("undoing the 1,000 steps did not give the loaded tags back");
}
BENCHMARK(BM_HistoryOf1000Steps)->Iterations(1)->Unit(benchmark::kMillisecond);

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

// Delivers Qt events, then the posted messages, as the program's loop does.
void DeliverEverything()
{
    QCoreApplication::processEvents();
    QMSG message;
    while (WinPeekMsg(0, &message, NULLHANDLE, 0, 0, PM_REMOVE) != FALSE) {
        if (message.msg != WM_QUIT)
            WinDispatchMsg(0, &message);
    }
}

// The window while Check Links runs over all 32,767 tags, against web
// servers on eight loopback addresses: every 20 ms a Down is queued for the
// title list, and its response is the time until the selection moved, with
// the answers, the progress and the marks being taken in between. The time
// of an iteration is the whole check; the counters are the keys' responses.
void BM_KeyWhileCheckingLinks(benchmark::State& state)
{
    if (!Ready(state))
        return;
    std::vector<std::unique_ptr<WebServer>> servers;
    for (int i = 0; i < 8; ++i) {
        auto server = std::make_unique<WebServer>("127.0.0." + std::to_string(i + 1));
        server->server().Get(R"(/page/\d+)", [](const httplib::Request&, httplib::Response&) {});
        server->server().new_task_queue = [] { return new httplib::ThreadPool(8); };
        if (!server->Start()) {
            state.SkipWithError("the web servers did not start");
            return;
        }
        servers.push_back(std::move(server));
    }
    QWidget* list = platform::WidgetOfWindow(TagStore.TitleList);
    using Clock = std::chrono::steady_clock;
    std::vector<double> responses;
    const double peakBefore = PeakResidentMiB();
    for (auto _ : state) {
        LinkHealth = {};
        std::vector<LinkQuestion> questions = PrepareLinkCheck();
        // Each tag's question goes to a loopback server; the answer comes
        // back to the tag's own URL.
        for (LinkQuestion& question : questions)
            question.Url = servers[question.Id % servers.size()]->Url("/page/" + std::to_string(question.Id));
        if (!WinStartLinkCheck(ShellState.ClientWindow, std::move(questions), LinkCheckLimits{})) {
            state.SkipWithError("the check did not start");
            return;
        }
        LinkHealth.Running = true;
        RefreshLinkMarks();
        Select(0);
        Clock::time_point nextKey = Clock::now();
        while (LinkHealth.Running) {
            if (Clock::now() >= nextKey && TagStore.CurrentTag < kTags - 1) {
                const SHORT before = TagStore.CurrentTag;
                const Clock::time_point pressed = Clock::now();
                QCoreApplication::postEvent(list, new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
                QCoreApplication::postEvent(list, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier));
                while (TagStore.CurrentTag == before && LinkHealth.Running)
                    DeliverEverything();
                responses.push_back(std::chrono::duration<double, std::milli>(Clock::now() - pressed).count());
                nextKey = pressed + std::chrono::milliseconds(20);
            }
            DeliverEverything();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (LinkHealth.Counts.Checked != kTags)
            state.SkipWithError("the check did not answer every tag");
    }
    RefreshLinkMarks();
    std::sort(responses.begin(), responses.end());
    if (!responses.empty()) {
        state.counters["keys"] = static_cast<double>(responses.size());
        state.counters["key_median_ms"] = responses[responses.size() / 2];
        state.counters["key_p99_ms"] = responses[responses.size() * 99 / 100];
        state.counters["key_max_ms"] = responses.back();
    }
    state.counters["peak_MiB"] = PeakResidentMiB();
    state.counters["peak_before_MiB"] = peakBefore;
    LinkHealth = {};
}
BENCHMARK(BM_KeyWhileCheckingLinks)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
