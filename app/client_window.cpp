#include "app/client_window.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "app/command_dispatch.h"
#include "app/disk_watch.h"
#include "app/file_commands.h"
#include "app/font_zoom.h"
#include "app/link_check_commands.h"
#include "app/load_messages.h"
#include "app/settings_commands.h"
#include "app/startup.h"
#include "app/timer_duties.h"
#include "document/change_tracking.h"
#include "document/document_file.h"
#include "document/tag_store.h"
#include "editing/keyboard.h"
#include "editing/link_drops.h"
#include "editing/selection.h"
#include "editing/undo_redo.h"
#include "platform/pm.h"
#include "settings/settings.h"
#include "ui/child_windows.h"
#include "ui/fly_over.h"
#include "ui/layout.h"
#include "ui/list_popup.h"
#include "ui/presentation_params.h"
#include "ui/shell_state.h"
#include "ui/split_bar.h"
#include "ui/status_fields.h"
#include "ui/toolbar.h"

namespace {

constexpr ULONG kListStyle = WS_VISIBLE | WS_TABSTOP | LS_NOADJUSTPOS | LS_HORZSCROLL;
constexpr ULONG kEntryStyle = WS_VISIBLE | WS_TABSTOP | ES_AUTOSCROLL | ES_MARGIN;
constexpr ULONG kCounterStyle = ES_CENTER | ES_AUTOSCROLL | ES_MARGIN | ES_READONLY;
constexpr ULONG kMessageLineStyle = ES_AUTOSCROLL | ES_MARGIN | ES_READONLY;
constexpr ULONG kProbeStyle = ES_CENTER | ES_MARGIN;
constexpr USHORT kProbeId = 38;

constexpr const char* kQuitQuestion = "   Do really want to Quit ?";

HWND CreateControl(HWND parent, const char* cls, const char* text, ULONG style, const LayoutBox& box, HWND owner,
                   USHORT id)
{
    return WinCreateWindow(parent, cls, text, style, box.x, box.y, box.cx, box.cy, owner, HWND_TOP, id, nullptr,
                           ShellState.PresentationParameterBlock.data());
}

void MeasureFlyOverFont()
{
    ShellState.PresentationParameterBlock = PresentationParams(CLR_BLACK, CLR_BACKGROUND, "10.System");
    const HWND probe =
        CreateControl(HWND_DESKTOP, WC_ENTRYFIELD, " ", kProbeStyle, LayoutBox{}, ShellState.FrameWindow, kProbeId);
    if (MeasureFont(probe)) {
        FlyOver.FlyOverCharWidth = FontMetricsBuffer.lAveCharWidth;
        FlyOver.FlyOverLineHeight = FontMetricsBuffer.lMaxBaselineExt;
    }
    WinDestroyWindow(probe);
}

void CreateDocumentControls(HWND client)
{
    const LayoutColumns columns = StartColumns(LayoutMetrics.FrameWidth, CurrentBands(), LayoutMetrics.EntryBottom);
    ShellState.PresentationParameterBlock = PresentationParams(CLR_BLACK, CLR_BACKGROUND, Settings.FontNameSize);
    TagStore.TitleList = CreateControl(client, WC_LISTBOX, "Title", kListStyle, columns.TitleList, client, 2);
    ChildWindows.TitleEntry =
        CreateControl(client, WC_ENTRYFIELD, "URL-Title", kEntryStyle, columns.TitleEntry, client, 10);
    TagStore.UrlList = CreateControl(client, WC_LISTBOX, "URL", kListStyle, columns.UrlList, client, 3);
    ChildWindows.UrlEntry = CreateControl(client, WC_ENTRYFIELD, "URL", kEntryStyle, columns.UrlEntry, client, 11);
    WinSetAccessibleName(TagStore.TitleList, "Titles");
    WinSetAccessibleName(TagStore.UrlList, "URLs");
    WinSetAccessibleName(ChildWindows.TitleEntry, "Title");
    WinSetAccessibleName(ChildWindows.UrlEntry, "URL");
}

void CreateStatusFields(HWND client)
{
    const LONG width = LayoutMetrics.FrameWidth;
    const LONG unit = LayoutMetrics.StatusUnit;
    const HWND frame = ShellState.FrameWindow;
    // No font of their own: the status fields show the client's, as the
    // lists do, which is the desktop's font or the one the user chose.
    ShellState.PresentationParameterBlock = PresentationParams(CLR_DARKBLUE, CLR_PALEGRAY, "");
    ChildWindows.TagCounterField =
        CreateControl(client, WC_ENTRYFIELD, "Tags", kCounterStyle,
                      StartStatusLine(width, unit, LayoutMetrics.StatusHeight).TagCounter, frame, 12);
    // The other two fields take the height of the counter's font.
    MeasureStatusFont(ChildWindows.TagCounterField);
    WinShowWindow(ChildWindows.TagCounterField, TRUE);
    const LayoutStatusLine status = StartStatusLine(width, unit, LayoutMetrics.StatusHeight);
    ChildWindows.ChangeStateField =
        CreateControl(client, WC_ENTRYFIELD, "Changed", kCounterStyle, status.ChangeState, frame, 45);
    WinShowWindow(ChildWindows.ChangeStateField, TRUE);
    ChildWindows.MessageLine =
        CreateControl(client, WC_ENTRYFIELD, "URL-Title", kMessageLineStyle, status.MessageLine, frame, 13);
    WinShowWindow(ChildWindows.MessageLine, TRUE);
    WinSetAccessibleName(ChildWindows.MessageLine, "Message");
    WinSetAccessibleName(ChildWindows.ChangeStateField, "Changes");
    WinSetAccessibleName(ChildWindows.TagCounterField, "Tag");
    // The change indicator and the counter tell a state: a screen reader
    // hears each new one.
    WinAnnounceTextChanges(ChildWindows.ChangeStateField, TRUE);
    WinAnnounceTextChanges(ChildWindows.TagCounterField, TRUE);
}

void BuildMainWindow(HWND client)
{
    if (ShellState.ProfileOpenFailed == 0)
        ReadSettings(ShellState.ProfileHandle);
    else
        WriteSettings();
    ShellState.SizeWePointer = WinQuerySysPointer(HWND_DESKTOP, SPTR_SIZEWE, FALSE);

    MeasureClientFont(client);
    const StartupPlacement placement = StartupGeometry();
    const FrameGeometry& geometry = placement.frame;
    if (placement.splitKept) {
        Split.SplitOffset = placement.splitOffset;
        Split.SplitReferenceWidth = placement.splitReferenceWidth;
    }

    ShellState.FrameWindow = WinQueryWindow(client, QW_PARENT);
    ShellState.MenuBarWindow = WinWindowFromID(ShellState.FrameWindow, FID_MENU);
    ShellState.TitleBarWindow = WinWindowFromID(ShellState.FrameWindow, FID_TITLEBAR);
    WinSetWindowPos(ShellState.FrameWindow, HWND_TOP, geometry.x, geometry.y, geometry.cx, geometry.cy,
                    SWP_SIZE | SWP_MOVE | SWP_SHOW | SWP_ACTIVATE);

    TakeStartLayout();

    if (Settings.Large_Icons == 1) {
        Toolbar.IconSetBase = 20;
        Toolbar.ButtonSize = 35;
    }
    MeasureFlyOverFont();
    CreateDocumentControls(client);
    CreateStatusFields(client);
    // The counter counts from the start, behind a message box of the load
    // as well.
    ShowTagCounter();
    WinSendMsg(ChildWindows.TitleEntry, EM_SETTEXTLIMIT, MPFROMSHORT(TagTextLimit), 0);
    WinSendMsg(ChildWindows.UrlEntry, EM_SETTEXTLIMIT, MPFROMSHORT(TagTextLimit), 0);
    WinSendMsg(ChildWindows.MessageLine, EM_SETTEXTLIMIT, MPFROMSHORT(TagTextLimit), 0);

    BuildToolbar(client);

    // The lists share one saved class procedure, and so do the entry fields.
    ListPopup.SavedListProc = WinSubclassWindow(TagStore.TitleList, ListSubclassProc);
    WinSubclassWindow(TagStore.UrlList, ListSubclassProc);
    Keyboard.SavedEntryProc = WinSubclassWindow(ChildWindows.TitleEntry, EntryFieldSubclass);
    WinSubclassWindow(ChildWindows.UrlEntry, EntryFieldSubclass);

    DefaultIniSearch();
    // A refused file leaves an empty quick list without a file: nothing in
    // it differs from what a first Save would write.
    if (LoadQuicklistAndTell(ShellState.FrameWindow, TagStore.TitleList, TagStore.UrlList, ChildWindows.MessageLine) ==
        LoadOutcome::Refused) {
        TakeBaseline();
        CheckChanges();
    }
    WatchDocumentFile();
    WinSendMsg(TagStore.TitleList, LM_SELECTITEM, MPFROMSHORT(0), MPFROMLONG(TRUE));
    ShowTagCounter();
    ShowNormalMessage();
    WinSetFocus(HWND_DESKTOP, TagStore.TitleList);
}

void PaintClient(HWND client)
{
    RECTL area;
    const HPS hps = WinBeginPaint(client, 0, &area);
    GpiErase(hps);
    WinFillRect(hps, &area, CLR_PALEGRAY);
    WinEndPaint(hps);
}

// A font dropped on the client area (or chosen with the zoom keys) becomes
// the font of both lists and both entry fields.
void ClientFontChanged(MPARAM mp1, MPARAM mp2)
{
    WinRemovePresParam(TagStore.TitleList, PP_FONTNAMESIZE);
    WinRemovePresParam(TagStore.UrlList, PP_FONTNAMESIZE);
    WinRemovePresParam(ChildWindows.TitleEntry, PP_FONTNAMESIZE);
    WinRemovePresParam(ChildWindows.UrlEntry, PP_FONTNAMESIZE);
    WinSendMsg(ShellState.FrameWindow, WM_SIZE, mp1, mp2);
    RECTL frame;
    WinQueryWindowRect(ShellState.FrameWindow, &frame);
    WinInvalidateRect(ShellState.FrameWindow, &frame, TRUE);
}

// A right click on the client's own surface opens the title list's pop-up;
// the point goes with it in the list's coordinates, where it names no tag.
void PostRightClickToTitleList(HWND client, MPARAM mp1, MPARAM mp2)
{
    POINTL point{SHORT1FROMMP(mp1), SHORT2FROMMP(mp1)};
    WinMapWindowPoints(client, TagStore.TitleList, &point, 1);
    WinPostMsg(TagStore.TitleList, WM_BUTTON2CLICK,
               MPFROM2SHORT(static_cast<SHORT>(point.x), static_cast<SHORT>(point.y)), mp2);
}

// Links dropped on either list; the list hears whether they were taken.
MRESULT LinksDropped(MPARAM mp1, MPARAM mp2)
{
    const bool taken = DropLinks(SHORT1FROMMP(mp1), *static_cast<const DROPLINKS*>(PVOIDFROMMP(mp2)));
    RefreshTagCounter();
    ShowUndoRedoItems();
    return taken ? TRUE : FALSE;
}

void CloseRequested()
{
    if (!ConfirmClose())
        return;
    ReleaseDocumentBuffers();
    WinPostMsg(ShellState.ClientWindow, WM_QUIT, 0, 0);
}

void Control(USHORT id, USHORT code)
{
    switch (id) {
    case 2:
    case 3:
        ListNotification(id, code);
        RefreshTagCounter();
        ShowUndoRedoItems();
        return;
    case 10:
    case 11:
        EntryNotification(id, code);
        ShowUndoRedoItems();
        return;
    default:
        return;
    }
}

}  // namespace

bool ConfirmClose()
{
    if (Settings.Confirm_Quit == 1 &&
        WinMessageBox(HWND_DESKTOP, ShellState.ClientWindow, kQuitQuestion, kNotificationCaption, 0,
                      MB_YESNO | MB_ICONQUESTION | MB_MOVEABLE) != MBID_YES)
        return false;
    // Unsaved changes are asked about whether or not the quit question was.
    return MayDropChanges();
}

void QuitCommand()
{
    if (ConfirmClose())
        WinPostMsg(ShellState.ClientWindow, WM_QUIT, 0, 0);
}

void DefaultIniSearch()
{
    if (!CommandLineFile.empty()) {
        // A name relative to the current directory is shown, and kept, with
        // its full path, as a file found by the search is.
        std::error_code error;
        const std::filesystem::path full = std::filesystem::absolute(CommandLineFile, error);
        DocumentFile.LoadPath = error ? CommandLineFile : full.string();
        return;
    }
    const char* etc = nullptr;
    DosScanEnv("ETC", &etc);
    if (DosSearchPath(SEARCH_CUR_DIRECTORY, etc, kDefaultIniName, &DocumentFile.LoadPath) == NO_ERROR)
        return;
    if (DosSearchPath(SEARCH_PATH, etc, kDefaultIniName, &DocumentFile.LoadPath) == NO_ERROR)
        return;
    // None found: a Save creates one in the folder the program started in.
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    DocumentFile.LoadPath = error ? std::string(kDefaultIniName) : (here / kDefaultIniName).string();
}

MRESULT ClientWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_CREATE:
        ShellState.ClientWindow = hwnd;
        BuildMainWindow(hwnd);
        return 0;
    case WM_DESTROY:
        StopLinkCheckForGood();
        StopWatchingDocumentFile();
        ReleaseDocumentBuffers();
        return 0;
    case WM_SIZE:
        LayoutMainWindow();
        return 0;
    case WM_HITTEST:
        return SplitBarHitTest(USHORT1FROMMP(mp1), USHORT2FROMMP(mp1), Selection.LeftButtonHeld != 0);
    case WM_COMMAND:
        DispatchCommand(USHORT1FROMMP(mp1), USHORT1FROMMP(mp2));
        return 0;
    case WM_PAINT:
        PaintClient(hwnd);
        return 0;
    case WM_TIMER:
        TimerTick(USHORT1FROMMP(mp1));
        return 0;
    case WM_FILECHANGED:
        FileChangedOnDisk();
        RefreshTagCounter();
        ShowUndoRedoItems();
        return 0;
    case WM_DROPLINKS:
        return LinksDropped(mp1, mp2);
    case WM_LINKSCHECKED:
        LinkAnswersArrived(LONGFROMMP(mp1) != 0);
        return 0;
    case WM_QUERYITEMMARK:
        return LinkMarkOfRow(mp1, mp2);
    case WM_CLOSE:
        CloseRequested();
        return 0;
    case WM_PRESPARAMCHANGED:
        ClientFontChanged(mp1, mp2);
        return 0;
    case WM_FRAMEMARGINS:
        FitFrameOnScreen(ShellState.FrameWindow);
        return 0;
    case WM_CONTROL:
        Control(USHORT1FROMMP(mp1), USHORT2FROMMP(mp1));
        return 0;
    case WM_BUTTON1DOWN:
        // The press is hit-tested as a move is: the pointer may have come to
        // the gap without a move the client saw, or left it for a list.
        SplitBarHitTest(USHORT1FROMMP(mp1), USHORT2FROMMP(mp1), Selection.LeftButtonHeld != 0);
        LeftButtonDown();
        return 0;
    case WM_BUTTON1UP:
        EndSplitDrag();
        LeftButtonUp();
        ShowUndoRedoItems();
        return 0;
    case WM_CHAR:
        if (SplitKey(mp1, mp2))
            return 0;
        if (ZoomFontKey(mp1, mp2))
            return 0;
        if (LinkCheckEscKey(mp1, mp2))
            return 0;
        KeyboardModel(mp1, mp2);
        RefreshTagCounter();
        ShowUndoRedoItems();
        return 0;
    case WM_BUTTON1CLICK:
        WinSetFocus(HWND_DESKTOP, ShellState.FrameWindow);
        return 0;
    case WM_BUTTON2CLICK:
        WinSetFocus(HWND_DESKTOP, ShellState.FrameWindow);
        PostRightClickToTitleList(hwnd, mp1, mp2);
        return 0;
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}
