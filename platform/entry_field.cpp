// The entry field: a QLineEdit. A text put in comes back byte for byte as
// long as the user has not changed it; typed text is stored as UTF-8.
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QValidator>

#include <algorithm>

#include "platform/builtin_classes.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "platform/pm_win.h"
#include "platform/qt_text.h"

namespace platform {

namespace {

class EntryFieldState : public ControlState {
public:
    QLineEdit* edit = nullptr;
    std::string bytes;    // the text last put in
    QString shownBytes;   // how it was shown
    bool settingText = false;

    void textChanged(Window& window) override
    {
        bytes = window.text;
        settingText = true;
        edit->setText(DisplayText(bytes));
        edit->setCursorPosition(0);
        settingText = false;
        shownBytes = edit->text();
        AnnounceText(window, shownBytes);
    }

    std::string currentText(const Window&) const override
    {
        const QString shown = edit->text();
        return shown == shownBytes ? bytes : TypedBytes(shown);
    }

    // Putting a text in also puts the cursor at the start and drops the
    // selection and the steps to undo: the field shows the text already only
    // when none of these would change either.
    bool showsAlready(const Window& window, const std::string& text) const override
    {
        return window.text == text && edit->text() == shownBytes && edit->cursorPosition() == 0 &&
               !edit->hasSelectedText() && !edit->isUndoAvailable() && !edit->isRedoAvailable();
    }
};

EntryFieldState* StateOf(HWND hwnd)
{
    Window* window = FindWindow(hwnd);
    return window == nullptr ? nullptr : dynamic_cast<EntryFieldState*>(window->control.get());
}

// Keys the entry field leaves to its owner.
bool PassedOn(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return key >= Qt::Key_F1 && key <= Qt::Key_F24;
    }
}

// A key message sent to the field by the program acts on the field.
bool ActOnKey(QLineEdit& edit, USHORT flags, USHORT character, USHORT key)
{
    if ((flags & KC_KEYUP) != 0)
        return false;
    if ((flags & KC_VIRTUALKEY) != 0) {
        const bool mark = (flags & KC_SHIFT) != 0;
        switch (key) {
        case VK_HOME: edit.home(mark); return true;
        case VK_END: edit.end(mark); return true;
        case VK_LEFT: edit.cursorBackward(mark); return true;
        case VK_RIGHT: edit.cursorForward(mark); return true;
        case VK_BACKSPACE: edit.backspace(); return true;
        case VK_DELETE: edit.del(); return true;
        default: break;
        }
    }
    if ((flags & KC_CHAR) != 0 && character != 0 && !edit.isReadOnly()) {
        edit.insert(QString(QChar(character)));
        return true;
    }
    return false;
}

MRESULT EntryFieldProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    EntryFieldState* state = StateOf(hwnd);
    if (state == nullptr)
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    QLineEdit& edit = *state->edit;
    switch (msg) {
    case EM_SETTEXTLIMIT:
        edit.setMaxLength(std::max<int>(SHORT1FROMMP(mp1), 0));
        return TRUE;
    case EM_SETSEL: {
        const int start = SHORT1FROMMP(mp1);
        const int end = std::min<int>(SHORT2FROMMP(mp1), static_cast<int>(edit.text().size()));
        edit.setSelection(start, std::max(end - start, 0));
        return TRUE;
    }
    case EM_QUERYSEL:
        return MPFROM2SHORT(static_cast<SHORT>(edit.selectionStart()),
                            static_cast<SHORT>(edit.selectionStart() + edit.selectedText().size()));
    case EM_CUT:
        edit.cut();
        return TRUE;
    case EM_COPY:
        edit.copy();
        return TRUE;
    case EM_CLEAR:
        edit.del();
        return TRUE;
    case EM_PASTE:
        edit.paste();
        return TRUE;
    case EM_UNDO:
        edit.undo();
        return TRUE;
    case EM_REDO:
        edit.redo();
        return TRUE;
    case EM_QUERYUNDO:
        return static_cast<MRESULT>((edit.isUndoAvailable() ? EUF_UNDO : 0) | (edit.isRedoAvailable() ? EUF_REDO : 0));
    case WM_CHAR:
        if (ActOnKey(edit, USHORT1FROMMP(mp1), USHORT1FROMMP(mp2), USHORT2FROMMP(mp2)))
            return TRUE;
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

// A field holds one line: a text pasted in with line breaks is made one
// line as it comes in. Each run of line breaks (LF, with the CRs around
// it) becomes one blank, and breaks at the ends of the text go. A lone CR,
// which a line of the file may hold, stays.
class OneLine : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override
    {
        if (!input.contains(QLatin1Char('\n')))
            return Acceptable;
        QString line;
        line.reserve(input.size());
        int kept = position;
        for (qsizetype i = 0; i < input.size();) {
            qsizetype end = i;
            while (end < input.size() && (input[end] == QLatin1Char('\r') || input[end] == QLatin1Char('\n')))
                ++end;
            const QStringView run = QStringView(input).mid(i, end - i);
            if (end == i || !run.contains(QLatin1Char('\n'))) {
                line += input.mid(i, std::max<qsizetype>(end - i, 1));
                i = std::max(end, i + 1);
                continue;
            }
            const bool atAnEnd = i == 0 || end == input.size();
            if (!atAnEnd)
                line += QLatin1Char(' ');
            // The cursor keeps its place in the text around the run.
            if (position >= end)
                kept -= static_cast<int>(run.size() - (atAnEnd ? 0 : 1));
            else if (position > i)
                kept -= static_cast<int>(position - i - (atAnEnd ? 0 : 1));
            i = end;
        }
        input = line;
        position = std::clamp(kept, 0, static_cast<int>(input.size()));
        return Acceptable;
    }
};

class EntryInput : public QObject {
public:
    EntryInput(HWND hwnd, QObject* parent) : QObject(parent), hwnd_(hwnd) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (IsContextMenuKey(*key)) {
                if (event->type() == QEvent::KeyPress)
                    SendContextMenu(hwnd_, cursorPoint(static_cast<QWidget*>(watched)));
                return true;
            }
            if (!PassedOn(key->key()))
                return false;
            SendKeyMessage(hwnd_, *key);
            return true;
        }
        case QEvent::ShortcutOverride:
            // The pop-up keys are the field's, not a shortcut's (F10's).
            if (IsContextMenuKey(*static_cast<QKeyEvent*>(event)))
                event->accept();
            return false;
        case QEvent::FocusIn:
            QtFocusIn(hwnd_, static_cast<QFocusEvent*>(event)->reason());
            return false;
        case QEvent::FocusOut:
            QtFocusOut(hwnd_, static_cast<QFocusEvent*>(event)->reason());
            return false;
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
                rightPressed_ = true;
                return true;
            }
            return false;
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::RightButton)
                return false;
            if (rightPressed_)
                WinSendMsg(hwnd_, WM_BUTTON2CLICK, 0, 0);
            rightPressed_ = false;
            return true;
        }
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
        }
    }

private:
    // Just below the cursor, where the keyboard's pop-up opens, in the
    // field's coordinates.
    static POINTL cursorPoint(const QWidget* widget)
    {
        const auto* edit = qobject_cast<const QLineEdit*>(widget);
        if (edit == nullptr)
            return POINTL{0, 0};
        const QRect cursor = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        return POINTL{cursor.center().x(), edit->height() - 1 - cursor.bottom()};
    }

    HWND hwnd_;
    bool rightPressed_ = false;
};

QWidget* CreateEntryWidget(Window& window, QWidget* parentWidget)
{
    auto state = std::make_unique<EntryFieldState>();
    auto* edit = new QLineEdit(parentWidget);
    edit->setFrame((window.style & ES_MARGIN) != 0);
    edit->setReadOnly((window.style & ES_READONLY) != 0);
    if ((window.style & ES_CENTER) != 0)
        edit->setAlignment(Qt::AlignCenter);
    else if ((window.style & ES_RIGHT) != 0)
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setFocusPolicy(Qt::ClickFocus);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->setTextMargins(1, 0, 1, 0);
    edit->installEventFilter(new EntryInput(window.hwnd, edit));
    edit->setValidator(new OneLine(edit));
    const HWND hwnd = window.hwnd;
    QObject::connect(edit, &QLineEdit::textChanged, edit, [hwnd] {
        if (Window* changed = FindWindow(hwnd))
            NotifyOwner(*changed, EN_CHANGE);
    });
    state->edit = edit;
    window.control = std::move(state);
    window.setFocusCode = EN_SETFOCUS;
    window.killFocusCode = EN_KILLFOCUS;
    window.control->textChanged(window);
    return edit;
}

}  // namespace

WindowClass EntryFieldClass()
{
    return WindowClass{&EntryFieldProc, 0, &CreateEntryWidget};
}

}  // namespace platform
