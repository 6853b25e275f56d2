// Message boxes, the file dialog and dialog boxes built from templates.
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include "platform/builtin_classes.h"
#include "platform/keys.h"
#include "platform/pm_dialogs.h"
#include "platform/pm_resources.h"
#include "platform/pm_win.h"
#include "platform/qt_text.h"
#include "platform/window_registry.h"

namespace platform {
namespace {

DialogSeam* g_seam = nullptr;

// The Qt window a box opens over. Null for an unknown handle or a window without a widget; the box
// then has no parent.
QWidget* TopLevelOf(HWND hwnd)
{
    Window* window = FindWindow(hwnd);
    if (window == nullptr || !window->widget)
        return nullptr;
    return window->widget->window();
}

// Returned by WinFileDlg whether the user accepted or cancelled; lReturn tells which. NULLHANDLE
// is kept for a null FILEDLG.
constexpr HWND kFileDialogRan = HWND_DESKTOP;

// What a dialog box keeps in its window record: the procedure its messages go to, and the result
// WinDismissDlg leaves for WinDlgBox. A dialog that ends without a dismissal counts as cancelled.
class DialogState : public ControlState {
public:
    PFNWP dialogProc = nullptr;
    ULONG result = DID_CANCEL;
    // Set even when the dismissal comes during WM_INITDLG, before the modal loop has begun;
    // WinDlgBox then skips the loop.
    bool dismissed = false;
};

// Null also for a window that is no dialog box. Look the state up again after sending a message,
// since the handler may have destroyed the window.
DialogState* DialogStateOf(HWND hwnd)
{
    Window* window = FindWindow(hwnd);
    return window == nullptr ? nullptr : dynamic_cast<DialogState*>(window->control.get());
}

// The window of a dialog box: Qt's own Enter, Esc and close handling give way
// to messages for the dialog procedure.
class DialogWidget : public QDialog {
public:
    DialogWidget(HWND hwnd, QWidget* parent) : QDialog(parent), hwnd_(hwnd) {}

protected:
    void keyPressEvent(QKeyEvent* event) override { SendKeyMessage(hwnd_, *event); }
    void keyReleaseEvent(QKeyEvent* event) override { SendKeyMessage(hwnd_, *event); }
    // Ignoring the event keeps Qt from hiding the dialog by itself. Unless the dialog procedure
    // takes WM_CLOSE, WinDefDlgProc turns it into WM_COMMAND with DID_CANCEL, and that dismisses
    // the dialog.
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        WinSendMsg(hwnd_, WM_CLOSE, 0, 0);
    }
    void reject() override { WinSendMsg(hwnd_, WM_CLOSE, 0, 0); }

private:
    HWND hwnd_;
};

// Dialog units: a quarter of the average character width across, an eighth
// of the character height down.
struct DialogUnits {
    double x = 1.5;
    double y = 2.0;
    // Adding 0.5 before the cut rounds to the nearest pixel: with x = 1.75, 10 units are 17.5 and
    // become 18.
    int toX(SHORT units) const { return static_cast<int>(units * x + 0.5); }
    int toY(SHORT units) const { return static_cast<int>(units * y + 0.5); }
};

// The divisors are floating point to keep the fraction: a width of 7 gives 1.75, so 100 units are
// 175 pixels and not 100.
DialogUnits UnitsFor(const QFont& font)
{
    const QFontMetrics fm(font);
    return DialogUnits{fm.averageCharWidth() / 4.0, fm.height() / 8.0};
}

}  // namespace
}  // namespace platform

using namespace platform;

DialogSeam::DialogSeam() : previous_(g_seam)
{
    g_seam = this;
}

// Seams must end in the reverse order of their creation, or g_seam would be left pointing at one
// that is gone.
DialogSeam::~DialogSeam()
{
    g_seam = previous_;
}

DialogSeam* DialogSeam::active()
{
    return g_seam;
}

// Blocks until the box is answered and returns an MBID_ value. With an active seam no box is
// shown: the question is recorded and the answer comes from the seam's queue.
ULONG WinMessageBox(HWND, HWND owner, const char* text, const char* caption, USHORT, ULONG style)
{
    const std::string message = text != nullptr ? text : "";
    const std::string title = caption != nullptr ? caption : "";
    if (DialogSeam* seam = DialogSeam::active()) {
        seam->asked.push_back({AskedQuestion::Kind::MessageBox, message, title, style, owner});
        // Runs before the queue is looked at, so the callback can still add the answer to this
        // very question.
        if (seam->whileMessageBoxIsOpen)
            seam->whileMessageBoxIsOpen(seam->asked.back());
        if (seam->messageBoxAnswers.empty())
            return seam->answerWhenEmpty;
        const ULONG answer = seam->messageBoxAnswers.front();
        seam->messageBoxAnswers.pop_front();
        return answer;
    }

    QMessageBox box(TopLevelOf(owner));
    box.setWindowTitle(QString::fromUtf8(title.c_str()));
    box.setText(DisplayText(message));
    // Without this Qt guesses the format, and a text that looks like markup would lose its tags.
    box.setTextFormat(Qt::PlainText);
    if ((style & MB_ICONEXCLAMATION) != 0)
        box.setIcon(QMessageBox::Warning);
    else if ((style & MB_ICONQUESTION) != 0)
        box.setIcon(QMessageBox::Question);
    // The low four bits hold the button set; a set not listed here gets a single OK.
    switch (style & 0x000F) {
    case MB_OKCANCEL: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MB_YESNO: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MB_CANCEL: box.setStandardButtons(QMessageBox::Cancel); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    const QList<QAbstractButton*> buttons = box.buttons();
    const bool second = (style & MB_DEFBUTTON2) != 0 && buttons.size() > 1;
    if ((style & 0x000F) == MB_YESNO)
        box.setDefaultButton(second ? QMessageBox::No : QMessageBox::Yes);
    box.exec();
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok: return MBID_OK;
    case QMessageBox::Yes: return MBID_YES;
    case QMessageBox::No: return MBID_NO;
    case QMessageBox::Cancel: return MBID_CANCEL;
    // A box closed without one of these buttons counts as refused: No for a Yes/No box, else
    // Cancel, even where no Cancel button was shown.
    default: return (style & 0x000F) == MB_YESNO ? MBID_NO : MBID_CANCEL;
    }
}

// The FILEDLG carries both the request and the answer. lReturn is set on each run; szFullFile
// changes only on acceptance, so a cancelled dialog leaves the caller's name as it was.
HWND WinFileDlg(HWND, HWND owner, FILEDLG* dialog)
{
    if (dialog == nullptr)
        return NULLHANDLE;
    const bool save = (dialog->fl & FDS_SAVEAS_DIALOG) != 0;
    if (DialogSeam* seam = DialogSeam::active()) {
        seam->asked.push_back({AskedQuestion::Kind::FileDialog, dialog->pszTitle != nullptr ? dialog->pszTitle : "",
                               dialog->pszOKButton != nullptr ? dialog->pszOKButton : "", dialog->fl, owner});
        DialogSeam::FileAnswer answer;
        if (!seam->fileAnswers.empty()) {
            answer = seam->fileAnswers.front();
            seam->fileAnswers.pop_front();
        }
        dialog->lReturn = answer.ok ? DID_OK : DID_CANCEL;
        if (answer.ok)
            dialog->szFullFile = answer.path;
        return kFileDialogRan;
    }

    QFileDialog box(TopLevelOf(owner));
    box.setOption(QFileDialog::DontUseNativeDialog);
    box.setWindowTitle(QString::fromUtf8(dialog->pszTitle != nullptr ? dialog->pszTitle : ""));
    box.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    box.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QString listed = dialog->pszIType != nullptr ? QString::fromUtf8(dialog->pszIType)
                                                         : QStringLiteral("INI files (*.ini *.INI)");
    box.setNameFilters({listed, QStringLiteral("All files (*)")});
    if (dialog->pszOKButton != nullptr)
        box.setLabelText(QFileDialog::Accept, QString::fromUtf8(dialog->pszOKButton).trimmed());
    const QString initial = PathForDialog(dialog->szFullFile);
    // A name with "*" is a pattern and no file to select, so the dialog starts in the current
    // directory with all files listed.
    if (initial.contains(QLatin1Char('*'))) {
        box.setDirectory(QDir::current());
        box.selectNameFilter(QStringLiteral("All files (*)"));
    } else if (!initial.isEmpty()) {
        box.selectFile(initial);
    }
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) {
        dialog->lReturn = DID_CANCEL;
        return kFileDialogRan;
    }
    dialog->lReturn = DID_OK;
    // The file offered is taken by its own bytes when the user keeps it.
    const QString selected = box.selectedFiles().constFirst();
    // The dialog reports absolute paths, so the offered name is made absolute for the comparison.
    // If "/tmp/a.ini" is offered and kept, its bytes stay untouched; a relative "a.ini" is
    // replaced by the full path even when kept, because it does not begin with "/".
    const bool offered = !initial.isEmpty() && QFileInfo(initial).absoluteFilePath() == selected &&
                         !dialog->szFullFile.empty() && dialog->szFullFile.front() == '/';
    dialog->szFullFile = offered ? dialog->szFullFile : ChosenPathBytes(selected);
    return kFileDialogRan;
}

namespace {

// Stands in front of the caller's procedure, which gets the messages first and must pass those it
// does not handle to WinDefDlgProc. Otherwise Esc, Tab, Enter and closing do nothing.
MRESULT DialogFrameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    DialogState* state = DialogStateOf(hwnd);
    if (state == nullptr || state->dialogProc == nullptr)
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    return state->dialogProc(hwnd, msg, mp1, mp2);
}

// The first control of the dialog whose template style has WS_TABSTOP.
HWND FirstTabStop(const Window& dialog)
{
    for (HWND child : dialog.children) {
        if (Window* control = FindWindow(child); control != nullptr && (control->style & WS_TABSTOP) != 0)
            return child;
    }
    return NULLHANDLE;
}

}  // namespace

// Builds the dialog, runs it until it is dismissed, destroys it and returns the result given to
// WinDismissDlg. An unknown template or a null procedure gives DID_ERROR before anything is
// created.
ULONG WinDlgBox(HWND parent, HWND owner, PFNWP dlgProc, HMODULE, ULONG dialogId, void* createParams)
{
    RegisterBuiltinClasses();
    const DialogTemplate* layout = FindDialogTemplate(dialogId);
    if (layout == nullptr || dlgProc == nullptr)
        return DID_ERROR;

    // Even with a seam the dialog is built in full; only the modal loop is replaced, so a handler
    // works on real controls.
    DialogSeam* seam = DialogSeam::active();
    if (seam != nullptr)
        seam->asked.push_back({AskedQuestion::Kind::DialogBox, layout->title, "", dialogId, owner});

    auto record = std::make_unique<Window>();
    // The handle is made before the widget, which needs it to send its messages.
    const HWND hwnd = NewHandle();
    record->hwnd = hwnd;
    record->className = "#dialog";
    record->proc = &DialogFrameProc;
    record->classProc = &DialogFrameProc;
    record->parent = HWND_DESKTOP;
    record->owner = owner;
    record->id = dialogId;
    record->style = layout->frameStyle;
    record->text = layout->title;
    auto* widget = new DialogWidget(hwnd, TopLevelOf(owner));
    widget->setWindowTitle(QString::fromUtf8(layout->title.c_str()));
    widget->setModal(true);
    record->widget = widget;
    auto state = std::make_unique<DialogState>();
    state->dialogProc = dlgProc;
    record->control = std::move(state);
    const DialogUnits units = UnitsFor(widget->font());
    record->cx = units.toX(layout->cx);
    record->cy = units.toY(layout->cy);
    widget->setFixedSize(record->cx, record->cy);
    // The record must be registered before the controls are created with its handle as parent, and
    // before any message, since DialogFrameProc finds its state through the handle.
    Window& dialog = AddWindow(std::move(record));
    FindWindow(HWND_DESKTOP)->children.push_back(hwnd);

    for (const DialogItemTemplate& item : layout->items) {
        const HWND control =
            WinCreateWindow(hwnd, item.className, item.text.c_str(), item.style | WS_VISIBLE, units.toX(item.x),
                            units.toY(item.y), units.toX(item.cx), units.toY(item.cy), hwnd, HWND_TOP, item.id,
                            nullptr, nullptr);
        // Tab in WinDefDlgProc skips widgets without Qt::TabFocus. An entry field, for one, is
        // created with click focus alone and could not be reached by Tab without this.
        if (Window* created = FindWindow(control); created != nullptr && created->widget &&
                                                    (item.style & WS_TABSTOP) != 0)
            created->widget->setFocusPolicy(Qt::StrongFocus);
    }

    // Place the dialog: beside the pointer, or relative to its parent.
    POINTL origin{layout->x, layout->y};
    origin.x = units.toX(layout->x);
    origin.y = units.toY(layout->y);
    // The template's position is an offset from the pointer or from the parent; with the desktop
    // as parent it is used as it is.
    if ((layout->frameStyle & FS_MOUSEALIGN) != 0) {
        POINTL pointer;
        WinQueryPointerPos(HWND_DESKTOP, &pointer);
        origin.x += pointer.x;
        origin.y += pointer.y;
    } else if (parent != HWND_DESKTOP) {
        WinMapWindowPoints(parent, HWND_DESKTOP, &origin, 1);
    }
    // The whole dialog stays on the screen.
    const LONG screenWidth = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
    const LONG screenHeight = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    // The limit of 0 is applied last and wins. On a screen 1000 wide, a dialog of 400 at 700 moves
    // to 600; one of 1200 would get -200 and is put at 0.
    dialog.x = std::max<LONG>(std::min<LONG>(origin.x, screenWidth - dialog.cx), 0);
    dialog.y = std::max<LONG>(std::min<LONG>(origin.y, screenHeight - dialog.cy), 0);
    ApplyGeometry(dialog);

    // Sent once the controls exist, so the procedure can fill them. A result other than FALSE
    // means it has set the focus itself, and the first tab stop is left alone.
    const MRESULT focusSet = WinSendMsg(hwnd, WM_INITDLG, 0, MPFROMP(createParams));
    if (focusSet == FALSE) {
        if (Window* first = FindWindow(FirstTabStop(dialog)); first != nullptr && first->widget)
            first->widget->setFocus(Qt::TabFocusReason);
    }

    // WM_INITDLG may already have dismissed or destroyed the dialog. Entering exec() after a
    // dismissal would show it again and wait for a second one.
    DialogState* running = DialogStateOf(hwnd);
    if (running != nullptr && !running->dismissed) {
        if (seam != nullptr) {
            if (!seam->dialogHandlers.empty()) {
                // Taken off the queue before it runs, so a dialog opened inside the handler gets
                // the next one.
                auto handler = std::move(seam->dialogHandlers.front());
                seam->dialogHandlers.pop_front();
                handler(hwnd);
            }
            // A handler that leaves the dialog open has the effect of a user cancelling it.
            if (DialogState* after = DialogStateOf(hwnd); after != nullptr && !after->dismissed)
                WinDismissDlg(hwnd, DID_CANCEL);
        } else {
            widget->exec();
        }
    }
    DialogState* ended = DialogStateOf(hwnd);
    // Read before the window is destroyed, as the state belongs to its record.
    const ULONG result = ended != nullptr ? ended->result : DID_CANCEL;
    WinDestroyWindow(hwnd);
    return result;
}

// Stores the result and ends the modal loop, but does not destroy the window; WinDlgBox does that
// afterwards. A later call replaces the result. FALSE means the handle is no dialog box.
BOOL WinDismissDlg(HWND dialog, ULONG result)
{
    DialogState* state = DialogStateOf(dialog);
    if (state == nullptr)
        return FALSE;
    state->result = result;
    state->dismissed = true;
    // The 0 is not used: WinDlgBox reads the result from the state.
    if (auto* widget = qobject_cast<QDialog*>(ChildArea(dialog)))
        widget->done(0);
    return TRUE;
}

// Default handling for dialog procedures. Esc and closing are sent on as WM_COMMAND instead of
// dismissing at once, so the procedure can still step in.
MRESULT WinDefDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    Window* dialog = FindWindow(hwnd);
    if (dialog == nullptr)
        return 0;
    switch (msg) {
    case WM_COMMAND:
        // A command that gets here ends the dialog with its id as the result. A procedure must
        // handle itself the buttons that are to leave the dialog open.
        WinDismissDlg(hwnd, static_cast<ULONG>(USHORT1FROMMP(mp1)));
        return 0;
    case WM_CLOSE:
        WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(static_cast<SHORT>(DID_CANCEL)), 0);
        return 0;
    case WM_CHAR: {
        const USHORT flags = USHORT1FROMMP(mp1);
        if ((flags & KC_VIRTUALKEY) == 0 || (flags & KC_KEYUP) != 0)
            return FALSE;
        const USHORT key = USHORT2FROMMP(mp2);
        auto* widget = qobject_cast<QDialog*>(dialog->widget.data());
        if (key == VK_ESC) {
            WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(static_cast<SHORT>(DID_CANCEL)), 0);
            return TRUE;
        }
        if ((key == VK_TAB || key == VK_BACKTAB) && widget != nullptr) {
            QWidget* current = widget->focusWidget();
            QWidget* next = current != nullptr ? (key == VK_TAB ? current->nextInFocusChain()
                                                                : current->previousInFocusChain())
                                               : nullptr;
            // The focus chain also holds widgets that take no Tab focus, which are passed over.
            // Coming back to the current widget ends the search, so a lone tab stop keeps the
            // focus.
            while (next != nullptr && next != current &&
                   (next->focusPolicy() & Qt::TabFocus) == 0)
                next = key == VK_TAB ? next->nextInFocusChain() : next->previousInFocusChain();
            if (next != nullptr)
                next->setFocus(key == VK_TAB ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return TRUE;
        }
        // Enter presses the push button that has the focus, else the
        // default one.
        if (key == VK_NEWLINE && widget != nullptr) {
            if (auto* focused = qobject_cast<QPushButton*>(widget->focusWidget())) {
                focused->click();
                return TRUE;
            }
            for (QPushButton* button : widget->findChildren<QPushButton*>()) {
                if (button->isDefault()) {
                    button->click();
                    return TRUE;
                }
            }
        }
        // Not used here: another key, or Enter with neither a focused nor a default push button.
        return FALSE;
    }
    default:
        return 0;
    }
}
