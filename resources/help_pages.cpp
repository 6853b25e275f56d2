// The help library: one page per topic, each page's text in HTML. Links
// between pages name the target page's title after "#".
#include "resources/help_pages.h"

namespace {

// Holds the program's help as HTML string literals and returns them as an ordered list of titled
// pages. ProgramHelpPages at the end pairs every literal with its title, and links inside the
// texts find a page by that title. A page therefore has an entry in that list, a row in the topic
// table of this first literal and perhaps links in other literals, which must change together. The
// texts also repeat captions, messages, keys and limits, often on several pages, so a change in
// behaviour may touch more than one of them. All of it is constant data without shared mutable
// state.
const char* const kContents = R"html(
<h2>Tivora</h2>
<p>Tivora edits the <b>quick list</b> of your web browser: the list of
favourite pages that the browser keeps in its settings file
<tt>explore.ini</tt>. Each entry of the quick list is called a <b>tag</b>. A
tag has two parts: a <b>title</b>, the name you see in the browser, and a
<b>URL</b>, the address of the page.</p>

<p>With Tivora you can</p>
<ul>
<li>put the tags in the order you like: one place up or down, straight to
the top or the bottom, or by dragging them with the mouse;</li>
<li>sort the tags by title, and undo the sort;</li>
<li>find a tag by a word in its title or URL;</li>
<li>add, change and delete tags;</li>
<li>save the list back into the file, keeping a backup copy of the old
file.</li>
</ul>
<p>The status line at the bottom of the window always shows whether your
tags differ from the file on disk.</p>

<h3>Getting started</h3>
<ol>
<li>Start Tivora. It opens <tt>explore.ini</tt> by itself when it can find
it; otherwise choose the file with <b>File &rarr; Open</b>.</li>
<li>Click a tag to select it. Its title and URL appear in the two entry
fields above the lists.</li>
<li>Move, sort, add, change or delete tags.</li>
<li>Press <tt>Ctrl+S</tt> to save. Tivora keeps a copy of the old file,
<tt>explore.tvb</tt>.</li>
</ol>

<h3>Help topics</h3>
<table border="0" cellpadding="3">
<tr><td><a href="#Loading a quick list">Loading a quick list</a></td>
<td>The quick list file, and which file Tivora opens.</td></tr>
<tr><td><a href="#The main window">The main window</a></td>
<td>Lists, entry fields, toolbar, split bar and status line.</td></tr>
<tr><td><a href="#Editing tags">Editing tags</a></td>
<td>Changing, adding and deleting tags.</td></tr>
<tr><td><a href="#Reordering tags">Reordering tags</a></td>
<td>Moving tags up and down, also with the mouse.</td></tr>
<tr><td><a href="#Sorting">Sorting</a></td>
<td>Sorting by title, and Undo Sort.</td></tr>
<tr><td><a href="#Finding tags">Finding tags</a></td>
<td>Find and Find Next.</td></tr>
<tr><td><a href="#Link health">Link health</a></td>
<td>Dead, moved and duplicate links.</td></tr>
<tr><td><a href="#Saving and backups">Saving and backups</a></td>
<td>Save, Save as, the backup file, and quitting.</td></tr>
<tr><td><a href="#Import and export">Import and export</a></td>
<td>Tags from and to the bookmark file of any browser.</td></tr>
<tr><td><a href="#Keys and mouse">Keys and mouse</a></td>
<td>All keys and mouse actions at a glance.</td></tr>
<tr><td><a href="#Settings">Settings</a></td>
<td>The Properties dialog and the Window menu.</td></tr>
</table>

<p>Press <tt>F1</tt> in the main window, or choose <b>Help &rarr; Help
index...</b>, to open this help. <b>Help &rarr; Product information</b> shows
the version of Tivora.</p>
)html";

// States the file format rule by rule, so it has to change with the parser. Only one blank after
// "quicklist=" is dropped: with two blanks in front of "News", the title is a blank and "News". A
// title line that ends the file still makes a tag, with an empty URL. The sample inside the pre
// element is shown with its line breaks as typed, so do not rewrap it; elsewhere a line break
// counts as a blank. The limit is spelled 32767 here and in kImportExport but 32,767 in kEditing,
// so a search for one spelling misses the other.
const char* const kLoading = R"html(
<h2>Loading a quick list</h2>

<h3>The quick list file</h3>
<p>Your browser keeps its quick list at the end of its settings file,
<tt>explore.ini</tt>. The file begins with the browser's other settings;
Tivora leaves those lines exactly as they are. After a line
<tt>[quicklist]</tt> come the tags, two lines for each tag: first the title,
written after <tt>quicklist=</tt> and a space, then the URL.</p>
<pre>
[quicklist]
quicklist= Example Domain
http://www.example.com/
quicklist= Qt Documentation
https://doc.qt.io/qt-6/
</pre>
<p>The tags appear in Tivora in the order they have in the file, which is
the order the browser shows them in.</p>
<p>In detail:</p>
<ul>
<li>Lines may end the Windows way (CR&nbsp;LF) or the Unix way (LF), even
mixed in one file. A CR elsewhere is a character of its line.</li>
<li>The <tt>[quicklist]</tt> line may be any line of the file, the first one
too; blanks in front of it and text after it are allowed. When the file has
several, the tags follow the last one.</li>
<li>A title line begins with <tt>quicklist=</tt> in any letter case
(<tt>QuickList=</tt> too). The title is what follows, less one blank if
there is one.</li>
<li>The line after a title line is its URL, whatever it holds; an empty line
is an empty URL. A title line that is the last line of the file has an empty
URL.</li>
<li>After the last tag only blank lines may follow. Any other line where a
title line belongs makes Tivora refuse the file (see below).</li>
</ul>

<h3>Which file Tivora opens</h3>
<p>When you start Tivora without naming a file, it looks for
<tt>explore.ini</tt></p>
<ol>
<li>in the current folder, and then</li>
<li>in the folders listed in the environment variable <tt>ETC</tt>. Separate
several folders with <tt>:</tt> or <tt>;</tt>, for example:</li>
</ol>
<pre>export ETC=/etc/browser:$HOME/browser</pre>
<p>To edit a particular file, name it when you start Tivora:</p>
<pre>tivora ~/browser/explore.ini</pre>
<p>The file does not have to be called <tt>explore.ini</tt>.</p>

<h3>Opening another file</h3>
<p><b>File &rarr; Open</b> (<tt>Ctrl+O</tt>, or the first toolbar button)
lets you choose another file. If your tags have changes that are not saved
yet, Tivora first asks <i>Discard Changes?</i>; answer <b>No</b> to keep
them. (You can switch this question off: see
<a href="#Settings">Settings</a>.) The tags of the new file replace those in
the window, and Undo Sort has nothing left to undo.</p>
<p>After loading, the first tag is selected, the message line shows the
file name and the change indicator shows <b>No Changes</b>.</p>

<h3>When the file changes on disk</h3>
<p>While a file is open, Tivora watches it. When another program (your
browser, say) changes the file and your tags have no changes that are not
saved, Tivora loads the file again by itself: the same place in the list
stays selected (the last tag, when the list became shorter), and the message
line says <i>File reloaded: changed on disk</i>.</p>
<p>When your tags do have changes, Tivora keeps them and the message line
says <i>File changed on disk</i>. If you then save, Tivora first asks
whether to overwrite the other program's version; answer <b>No</b> to keep
it. While you are typing into a tag, the file is loaded as soon as you
press <b>Esc</b> (or <b>Enter</b> without having changed the tag); if you
store a change with <b>Enter</b>, it is a change of yours like any other.</p>
<p>A file deleted on disk is reported as <i>File deleted on disk</i>; your
tags stay in the window, and <b>Save</b> writes them anew. When the file
on disk became something Tivora cannot load (see below), Tivora says why,
keeps your tags, and the message line says <i>File on disk can not be
loaded</i>; <b>Save</b> asks before it overwrites that file.</p>
<p>Each of these marks stays in the message line, between the hints, for as
long as the tags in the window are not what the file on disk holds: until
the file is loaded again, your tags are saved, or the file holds again
what was loaded or last saved. The change indicator still compares your
tags with what was last loaded or saved.</p>
<p><b>File &rarr; Reload</b> (<tt>F5</tt>) loads the file from disk again at
any time. If your tags have changes that are not saved yet, Tivora first
asks <i>Discard Changes?</i>, as <b>Open</b> does. A list that has not been
saved to a file yet has nothing to reload.</p>

<h3>When a file cannot be loaded</h3>
<p>Before Tivora takes a file it checks that it can edit all of it. A file
it cannot edit whole is not loaded at all: the tags in the window, the file
that <b>Save</b> writes and Undo Sort stay as they were, and the refused
file is never written.</p>
<p><b>File not found !</b><br>
There is no file of that name yet. The lists are empty and the message line
names the file: add your tags, and <b>Save</b> creates it. When Tivora
starts without a file and finds no <tt>explore.ini</tt>, this is
<tt>explore.ini</tt> in the current folder.</p>
<p><b>&hellip; is a Folder, not a File !</b>, <b>&hellip; is not a File but
a Pipe, a Device or a Socket !</b>, <b>&hellip; may not be read: Permission
denied !</b>, <b>&hellip; can not be opened !</b><br>
The name you gave is not a file Tivora can read. The message names it.</p>
<p><b>&hellip; is larger than 256 MB !</b><br>
A quick list, even with the most tags Tivora holds, is far smaller; the
file is something else.</p>
<p><b>&hellip; could not be read to its end !</b><br>
Reading the file failed part way, for example on a failing disk or a
network folder that went away. Tivora loads nothing rather than part of the
file, which a Save would then make the whole of it.</p>
<p><b>No QuickList-Tags or no [quicklist] Section found in INI-File !</b><br>
Tivora found no line beginning with <tt>[quicklist]</tt> (in small letters;
blanks in front of it are allowed). The lists stay empty. Tags that you add
and save are written after a new <tt>[quicklist]</tt> line at the end of the
file; the lines of the file stay as they were.</p>
<p><b>Line &hellip; of the File is not part of a Tag: &hellip;</b><br>
Where a title line belongs, the file has a line that is none: a blank line
between two tags, a second URL line, a line such as <tt>key=value</tt>, or
another section such as <tt>[other]</tt> after the quick list. Read as a
title, that line would shift every tag after it, so Tivora does not load the
file. The message gives the number of the line, counted from 1 as a text
editor counts, and shows how it begins (control characters as <tt>^</tt> and
a letter, <tt>^I</tt> for a tab). Correct the line in a text editor, or move
another section in front of <tt>[quicklist]</tt>, and load the file
again.</p>
<p><b>The File contains NUL-Bytes !</b><br>
The file holds zero bytes, so it is not a text file that Tivora can edit
without damage. Nothing is loaded.</p>
<p><b>The File holds more than 32767 Tags !</b><br>
Tivora can hold at most 32767 tags. Nothing is loaded.</p>
<p><b>The File holds a Text longer than 32767 Characters !</b><br>
A title or URL is longer than the entry fields can edit. Nothing is
loaded.</p>
<p>When a file found at start-up is not loaded, Tivora names no file:
<b>Save</b> then asks where to save, as <b>Save as</b> does, and saves
there from then on.</p>
)html";

// The word "fourteen" must agree with the rows of the toolbar table, and with the picture ids
// 301-314 and 401-414, fourteen in each run. A new button changes all of these. Every toolbar row
// has three cells, name, action and key; a row without a key keeps an empty third cell so that the
// columns stay even. The change indicator is described as a comparison and not as a flag: with
// tags A, B, C, moving B down gives A, C, B and "Changed", and moving it back gives "No Changes"
// again.
const char* const kMainWindow = R"html(
<h2>The main window</h2>
<p>From top to bottom, the main window holds:</p>
<ul>
<li>the <b>menu bar</b> with the menus File, Edit, Window and Help;</li>
<li>the <b>toolbar</b>, a row of fourteen buttons;</li>
<li>two <b>entry fields</b>, showing the title (left) and the URL (right) of
the selected tag. Here you change a tag: see
<a href="#Editing tags">Editing tags</a>;</li>
<li>the two <b>lists</b>: all titles on the left, all URLs on the right. The
URL beside a title belongs to the same tag. Selecting a tag in one list
selects it in the other as well, and scrolling the list you are working in
scrolls the other one along;</li>
<li>the <b>status line</b>.</li>
</ul>
<p>A right click in the lists, or in the space between them, opens a pop-up
menu with the most used commands. A right click on a tag selects that tag
first, and the commands act on it.</p>

<h3>The status line</h3>
<table border="0" cellpadding="3">
<tr><td valign="top"><b>Message line</b> (left)</td>
<td>Normally the name of the file you are editing, as in
<tt>File - /home/anna/explore.ini</tt>. While you type in an entry field it
reminds you of <tt>Enter</tt> and <tt>Esc</tt>; while you save it names the
backup file; and from time to time it shows a tip about the mouse.</td></tr>
<tr><td valign="top"><b>Change indicator</b> (middle)</td>
<td><b>No Changes</b>: the tags are the same as in the file on disk, as it
was last loaded or saved.<br>
<b>Changed</b>: the tags differ from the file. Save them to keep your
changes.<br>
<b>Mem Error</b>: Tivora ran short of memory and could not compare. The next
change you make compares again.</td></tr>
<tr><td valign="top"><b>Tag counter</b> (right)</td>
<td><tt>Tag 3/12</tt> means that the third of twelve tags is
selected.</td></tr>
</table>
<p>The change indicator really compares the tags with the file: if you move
a tag and then move it back, it shows <b>No Changes</b> again.</p>

<h3>The toolbar</h3>
<p>The buttons, from left to right, with their keys:</p>
<table border="0" cellpadding="3">
<tr><td><b>Open</b></td><td>Loads another quick list file.</td>
<td><tt>Ctrl+O</tt></td></tr>
<tr><td><b>Save</b></td><td>Saves the tags into the file.</td>
<td><tt>Ctrl+S</tt></td></tr>
<tr><td><b>Find</b></td><td>Finds a tag by a word in its title or URL.</td>
<td><tt>Ctrl+F</tt></td></tr>
<tr><td><b>Find Next</b></td><td>Finds the next tag with the same
word.</td><td><tt>Ctrl+N</tt></td></tr>
<tr><td><b>Promote</b></td><td>Moves the selected tag one place
up.</td><td></td></tr>
<tr><td><b>Demote</b></td><td>Moves the selected tag one place
down.</td><td></td></tr>
<tr><td><b>Add</b></td><td>Inserts a new, empty tag in front of the
selected one.</td><td><tt>Insert</tt> in a list</td></tr>
<tr><td><b>Delete</b></td><td>Deletes the selected tag.</td>
<td><tt>Delete</tt> in a list</td></tr>
<tr><td><b>Move to Top</b></td><td>Makes the selected tag the first
one.</td><td><tt>Ctrl+T</tt></td></tr>
<tr><td><b>Move to Bottom</b></td><td>Makes the selected tag the last one
(its fly-over help says <i>Move to End</i>).</td><td><tt>Ctrl+B</tt></td></tr>
<tr><td><b>Sort Ascending</b></td><td>Sorts the tags by title, from A to
Z.</td><td></td></tr>
<tr><td><b>Sort Descending</b></td><td>Sorts the tags by title, from Z to
A.</td><td></td></tr>
<tr><td><b>Undo Sort</b></td><td>Puts back the order from before the last
sort.</td><td><tt>Alt+Backspace</tt></td></tr>
<tr><td><b>Quit</b></td><td>Ends Tivora.</td><td></td></tr>
</table>

<h3>Fly-over help</h3>
<p>Rest the pointer on a toolbar button, and a small yellow label with the
button's name appears just below the toolbar. It stays for about a second;
to see it again, move the pointer off the toolbar and back. In the
<a href="#Settings">Settings</a> you can switch the labels off
(<b>Fly-Over Help</b>) or have them wait about half a second before they
appear (<b>Fly-Over Help Delay</b>). The same yellow label, in the middle of
the window, tells you <b>Found none</b> when a search finds nothing.</p>

<h3>The split bar</h3>
<p>The narrow gap between the two lists is a split bar. Over it the pointer
turns into a left-right arrow: hold down the left mouse button and drag to
make the title list wider or narrower. Without the mouse, choose
<b>Window &rarr; Move Split Bar</b>: <tt>Left</tt> and <tt>Right</tt> move
the split bar, <tt>Enter</tt> keeps it where it is and <tt>Esc</tt> puts it
back. When you resize the window, the split bar keeps its place in
proportion.</p>

<h3>Font size</h3>
<p>The lists, the entry fields and the status line show the desktop's font
and follow it when it changes. <tt>Ctrl+Plus</tt> (or <tt>Ctrl+=</tt>) and
<tt>Ctrl+Minus</tt> make their text one point larger or smaller (from 6 to
36 points); <tt>Ctrl+0</tt> goes back to the desktop's font.</p>

<h3>Window position</h3>
<p><b>Window &rarr; Save current Position</b> remembers the window's position
and size, the place of the split bar and, when you chose one, the font for
the next start. <b>Window &rarr; Restore default Position</b> puts the
window back at its standard place and size, with the split bar in the
middle, and remembers that. The window always opens whole on the screen,
its title bar included.</p>
<p>Under Wayland the desktop places every window itself and does not tell a
program where its window is: there Tivora remembers the window's size and
the split bar, but keeps the position it remembered before.</p>
)html";

// Two rules here are easily mixed up. Enter with one field empty moves the cursor to that field
// and stores nothing yet, while selecting another tag or using one of the listed commands stores
// the texts as they are, an empty one included; when both are empty the tag is removed. New tags
// go in front of the selected one: with A and B in the list and B selected, Add gives A, new, B,
// which is why a tag meant for the end needs Move to Bottom afterwards. The schemes listed under
// opening a tag also explain which dropped links are refused, so keep both passages in step.
const char* const kEditing = R"html(
<h2>Editing tags</h2>

<h3>Selecting a tag</h3>
<p>Click a tag in either list, or move through a list with the arrow keys.
The entry fields above the lists show the selected tag's title and URL, and
the tag counter shows its place, for example <tt>Tag 3/12</tt>.</p>

<h3>Changing a tag</h3>
<ol>
<li>Select the tag and press <tt>Enter</tt>, or click into one of the entry
fields. With <tt>Enter</tt> the cursor is at the start of the title.</li>
<li>Change the title. <tt>Tab</tt> takes you to the URL field (the cursor at
the start of the URL) and back; <tt>Shift+Tab</tt> takes you to the title
field.</li>
<li>Press <tt>Enter</tt>. Tivora stores both texts in the tag and puts the
keyboard focus back in the title list.</li>
</ol>
<p>Press <tt>Esc</tt> instead to throw away what you typed: the entry fields
show the tag's stored texts again, and the tag stays as it was.</p>
<p>A tag needs a title and a URL. While one of the two fields is empty,
<tt>Enter</tt> in the other field takes you to the empty one; <tt>Enter</tt>
in the empty field does nothing until you type something.</p>
<p>Your typing is thrown away only by <tt>Esc</tt>, or with the tag when you
delete it. If you select another tag instead (with the mouse, the arrow keys or Find), or use one of the
commands Add, Promote, Demote, Move, Sort, Undo Sort, Open in Browser, Open
or Quit, Tivora
first stores what you typed in the tag you were editing, as
<tt>Enter</tt> would; if both fields are empty, that tag is removed. A field
you left empty stays empty in the tag. Clicking somewhere else without
selecting another tag keeps your typing in the fields, not yet stored.</p>
<p>Titles and URLs can be up to 32,767 characters long.</p>

<h3>Adding a tag</h3>
<p>Click <b>Add</b> on the toolbar, press <tt>Insert</tt> in a list, or choose
<b>Edit &rarr; Add Tag</b> (also in the pop-up menu). A new, empty tag appears
in front of the selected tag, and the cursor waits in the title field:</p>
<ol>
<li>type the title and press <tt>Enter</tt>;</li>
<li>type the URL and press <tt>Enter</tt>.</li>
</ol>
<p>Pressing <tt>Esc</tt> before you type anything removes the new tag again.
To put a new tag at the end of the list, add it, fill it in, then use
<b>Move to Bottom</b> (<tt>Ctrl+B</tt>).</p>

<h3>Dropping links from a browser or a file manager</h3>
<p>Drag a link or a bookmark from your web browser, or files from your file
manager, and drop them on either list: each becomes a new tag in front of
the tag under the pointer (at the end of the list when you drop below the
last tag), with the page's title and its URL; a link without a title gets
its URL as title. Several links become several tags, in their order, and
the first of them is selected. Text that is not a URL is not taken, and
neither is a <tt>javascript:</tt> or <tt>data:</tt> link: Tivora says
<i>This URL can not be opened</i>, as <b>Open in Browser</b> would. Line
breaks in a dropped title or URL become blanks. Typing not yet stored is
stored first, as with the commands. If the list cannot take all the links
(it holds at most 32,767 tags), or a text is longer than 32,767 characters,
none are added and the message line says why; otherwise it says how many
links were added and how many of them the list already held. <b>Undo</b>
(<tt>Ctrl+Z</tt>) takes all the tags of one drop away again.</p>

<h3>Deleting a tag</h3>
<p>Click <b>Delete</b> on the toolbar, press <tt>Delete</tt> in a list, or
choose <b>Edit &rarr; Delete Tag</b> (also in the pop-up menu). Tivora asks
<i>Delete selected Tag ?</i>; answer <b>Yes</b> to delete it. An empty tag
(no title, no URL) is deleted without asking, and you can switch the
question off altogether (<b>Verify Deleting Tags</b> in the
<a href="#Settings">Settings</a>). The tag that followed the deleted one is
selected next.</p>
<p>Another way: clear both entry fields of a tag and press <tt>Enter</tt> or
<tt>Esc</tt>. The tag is removed without a question.</p>
<p><b>Edit &rarr; Undo</b> (<tt>Ctrl+Z</tt>) brings a deleted tag back, in
its place and selected. And until you save, the file on disk still holds
it: opening the same file again (and answering <b>Yes</b> to <i>Discard
Changes?</i>) brings back the tags as saved.</p>

<h3>Opening a tag in the browser</h3>
<p>Select a tag and press <tt>Ctrl+Enter</tt>, or choose <b>Edit &rarr; Open
in Browser</b> (also in the pop-up menu): your desktop's default program
opens the tag's URL, usually your web browser. Only web and file addresses
are opened, those beginning with <tt>http:</tt>, <tt>https:</tt>,
<tt>ftp:</tt> or <tt>file:</tt>. Any other URL (a <tt>javascript:</tt> or
<tt>data:</tt> address, a mail address, a command, a text without a scheme)
is never handed on: Tivora says <i>This URL can not be opened</i>
instead.</p>

<h3>Cut, copy and paste</h3>
<p>In the entry fields, <tt>Shift+Del</tt> cuts the selected text,
<tt>Ctrl+Ins</tt> copies it and <tt>Shift+Ins</tt> pastes; the same commands
are in the <b>Edit</b> menu. If you switch on <b>Cut/Copy/Paste-PopUp</b> in
the <a href="#Settings">Settings</a>, a right click in an entry field opens a
small menu with the three commands. Like typing, a paste changes only the
entry field until it is stored with <tt>Enter</tt> or by selecting another
tag.</p>
<p>In a list, the same commands (and <tt>Ctrl+X</tt>, <tt>Ctrl+C</tt> and <tt>Ctrl+V</tt>)
act on the tags. <b>Copy</b> puts the selected tag on the clipboard as a
link, with its title and URL, the way a web browser copies one: paste it
into a browser, a mail or a document. <b>Cut</b> copies the tag and deletes
it without asking. <b>Paste</b> adds the links on the clipboard (copied from
a browser, or from Tivora) in front of the selected tag, as a drop does.
<b>Undo</b> takes back a cut or a paste in one step.</p>
)html";

// The paragraph on repeated moves follows from the selection staying at its place in the list.
// With A, B, C, D and C selected at place 3, Ctrl+T gives C, A, B, D and place 3 now holds B; a
// second press gives B, C, A, D, so B and C stand at the top in their old order. Ctrl+B mirrors
// this: with B selected at place 2, two presses give A, C, D, B and then A, D, B, C. If a move
// ever took the selection along, as Promote and Demote do, this text would be wrong.
const char* const kReordering = R"html(
<h2>Reordering tags</h2>
<p>The browser shows the quick list in the order of the file: once you
save, the order you see in Tivora is the order you get in the browser. When
a tag moves, its title and its URL always move together.</p>

<h3>One place up or down</h3>
<p><b>Promote</b> moves the selected tag one place up, <b>Demote</b> one
place down. Both are toolbar buttons, and items of <b>Edit &rarr; Move
Tag</b> (<b>&rarr; Up</b>, <b>&rarr; Down</b>). The keys are
<tt>Alt+Up</tt> and <tt>Alt+Down</tt>, in a list or in an entry field.
The tag stays selected, so clicking or pressing again moves it on.</p>
<p>While you are changing a tag's title or URL in an entry field,
<tt>Alt+Up</tt> and <tt>Alt+Down</tt> move nothing: store your typing with
<tt>Enter</tt> (or throw it away with <tt>Esc</tt>) first. The toolbar
buttons and the menu items store the typing and then move the tag.</p>
<p><tt>Ctrl+M</tt> opens <b>Edit &rarr; Move Tag</b>; then press
<tt>U</tt>, <tt>D</tt>, <tt>T</tt> or <tt>B</tt>, or choose with the arrow
keys and <tt>Enter</tt>.</p>

<h3>To the top or the bottom</h3>
<p><b>Move to Top</b> makes the selected tag the first one, <b>Move to
Bottom</b> the last one. Use the toolbar buttons, <tt>Ctrl+T</tt> and
<tt>Ctrl+B</tt>, <b>Edit &rarr; Move Tag</b>, or the pop-up menu (<b>Move
Top</b>, <b>Move Bottom</b>).</p>
<p>After these two commands the selection stays at the same place in the
list, so it now marks the tag next to the one that moved: after Move to Top
the tag that stood just above it, after Move to Bottom the one that stood
just below. So pressing <tt>Ctrl+T</tt> several times moves the selected tag
and the ones above it to the top, keeping their order; pressing
<tt>Ctrl+B</tt> several times moves the selected tag and the ones below it to
the end, keeping their order as well.</p>

<h3>With the mouse</h3>
<p>Press the left mouse button on a tag, keep it pressed and move the pointer
up or down: the tag travels with the pointer. Held above or below the list,
the pointer scrolls the list a row at a time and the tag goes along. Release
the button where the tag should stay: it stays where the list and the tag
counter show it. This works in either list. A click without moving the
pointer only selects a tag; it never moves one.</p>

<p>After each move the change indicator in the status line shows whether
the order now differs from the file.</p>
)html";

// Describes two separate mechanisms that must not be merged when editing. Undo Sort goes back to
// the order before the last sort, once, and survives moves but not an added, deleted or changed
// tag, since restoring the old tags would lose that change. Undo and Redo walk through all steps,
// and an Undo Sort is itself one such step. Example for the sort rules: "item 10", "Item 2", "item
// 2" sorts ascending to "Item 2", "item 2", "item 10", because 2 is less than 10 by value and the
// two equal titles keep their order.
const char* const kSorting = R"html(
<h2>Sorting</h2>
<p><b>Sort Ascending</b> puts the tags in alphabetical order of their titles,
from A to Z; <b>Sort Descending</b> from Z to A. You find both on the
toolbar, under <b>Edit &rarr; Sort</b> and in the pop-up menu (<b>Sort
Ascend.</b>, <b>Sort Descend.</b>).</p>
<ul>
<li>Only the titles count; each URL stays with its title.</li>
<li>Capital and small letters count as the same.</li>
<li>Numbers are sorted by their value: <i>item 2</i> comes before
<i>item 10</i>.</li>
<li>Tags with the same title keep their order.</li>
</ul>
<p>After sorting, the first tag is selected.</p>

<h3>Undo Sort</h3>
<p><b>Undo Sort</b> puts the tags back the way they were just before the last
sort. Use the toolbar button, <tt>Alt+Backspace</tt>, <b>Edit &rarr; Undo
Sort</b> or the pop-up menu. It is available after a sort and can be used
once; the next sort makes it available again.</p>
<ul>
<li>Undo Sort always goes back to the moment before the <i>last</i> sort:
after Sort Ascending and then Sort Descending, it gives you the ascending
order.</li>
<li>Saving does not affect Undo Sort. After opening a file there is nothing
to undo.</li>
<li>Moving tags after a sort (Promote, Demote, Move, or with the mouse)
keeps Undo Sort: it still puts back the order from before the sort.</li>
<li>Adding, deleting or changing a tag after a sort (also removing one by
clearing both of its fields) ends Undo Sort: it is no longer available,
because putting back the tags from before the sort would undo that change
as well. Undo Sort never removes, brings back or empties a tag.</li>
</ul>

<h3>Undo and Redo</h3>
<p><b>Edit &rarr; Undo</b> (<tt>Ctrl+Z</tt>) takes back the last change of
the tags, and <b>Edit &rarr; Redo</b> (<tt>Ctrl+Y</tt> or
<tt>Ctrl+Shift+Z</tt>) makes it again. Both are in the pop-up menu of the
lists too, and the items say what they would undo or redo: <b>Undo Delete
Tag</b>, <b>Redo Sort</b>.</p>
<ul>
<li>Every change is one step: a move (by a button, a key, the menu or a
whole drag with the mouse), a tag added with the texts you typed into it, a
deletion, a change stored in the entry fields, a sort, an Undo Sort and a
drop of links.</li>
<li>Undo puts back the tags, their order, their texts and the selected tag
exactly as they were before the step. Undoing back to the file as it was
loaded or saved shows <b>No Changes</b> again.</li>
<li>While the cursor is in an entry field, <tt>Ctrl+Z</tt> and
<tt>Ctrl+Y</tt> undo and redo your typing there; the items then read
<b>Undo Typing</b> and <b>Redo Typing</b>.</li>
<li>A new change after an undo ends what could be redone. Saving keeps
everything; opening or reloading a file starts afresh.</li>
</ul>
)html";

// The search order wraps around: with five tags and the third selected, Tivora tries 4, 5, 1, 2
// and finally 3. Searching both fields is not simply the nearest match in that order. If the next
// title match is tag 2 and the next URL match is tag 5, tag 2 is selected, because it stands
// higher in the list, although 5 would be reached first. The words in bold are the captions of
// FindDialog in dialogs.cpp, so rename them together. Ticking neither box means the same as
// ticking both.
const char* const kFinding = R"html(
<h2>Finding tags</h2>

<h3>Find</h3>
<p>Press <tt>Ctrl+F</tt>, click <b>Find</b> on the toolbar or choose
<b>Edit &rarr; Find</b>. In the Find dialog:</p>
<ul>
<li>type the text to look for into <b>Find</b>;</li>
<li>under <b>Search</b>, tick <b>Title</b>, <b>URL</b> or both, to say where
Tivora should look. With neither ticked, it looks in both;</li>
<li>click <b>Find</b> or press <tt>Enter</tt>. <b>Cancel</b> or
<tt>Esc</tt> closes the dialog without searching.</li>
</ul>
<p>Tivora looks for the text anywhere in the titles or URLs, ignoring the
difference between capital and small letters. It starts with the tag after
the selected one, goes on to the end of the list, then continues from the
top; the selected tag itself comes last. The first tag that matches is
selected and shown in the entry fields.</p>
<p>When you look in both titles and URLs, Tivora takes the next match among
the titles and the next match among the URLs and selects the one that
stands higher in the list.</p>
<p>When no tag matches, a yellow <b>Found none</b> appears in the middle of
the window for a moment, and the selection stays where it was.</p>
<p>The dialog remembers your text and your choice of Title and URL until you
quit Tivora.</p>

<h3>Find Next</h3>
<p><b>Find Next</b> (<tt>Ctrl+N</tt>, the toolbar button or <b>Edit &rarr;
Find Next</b>) looks for the same text again, starting after the tag that is
selected now. In the menus it becomes available after your first search.
Confirming the Find dialog with an empty text switches it off again.</p>
)html";

// The marks in the table are those shown in the title list; they are written as character
// references because a raw string literal does not translate backslash escapes. An unknown host
// name counts as dead only if other sites answered, since otherwise a check made offline would
// offer the whole list to Delete Dead Links. The duplicate rule is narrow: a host in capitals with
// :80 written out equals the same http address in small letters without it, and %7E equals a
// tilde, but a slash added at the end of a path makes a different address. The 3 in the quoted
// question is a sample number.
const char* const kLinkHealth = R"html(
<h2>Link health</h2>
<p>A quick list grows for years, and some of its oldest tags point at pages
that are gone, have moved, or are listed twice. The commands of
<b>Edit &rarr; Links</b> find them.</p>

<h3>Check Links</h3>
<p><b>Check Links</b> asks each site whether the page of every <tt>http</tt>
and <tt>https</tt> URL is still there, and looks for the file of every
<tt>file:</tt> URL. Before the first check after Tivora starts, it asks you
whether it may connect to the sites. The check runs in the background: you
can go on working while it runs. The message line shows how far it is;
<tt>Esc</tt> or <b>Check Links</b> again stops it, and what was checked stays
marked. Each checked tag gets a mark in the title list:</p>
<table border="0" cellpadding="3">
<tr><td>&#x2713;</td><td><b>OK</b>: the page answered, perhaps after a
temporary redirect.</td></tr>
<tr><td>&rarr;</td><td><b>Moved</b>: the site says the page has a new address
for good (a permanent redirect).</td></tr>
<tr><td>&#x2717;</td><td><b>Dead</b>: the page is gone (404, 410), or the
site's name no longer exists.</td></tr>
<tr><td>!</td><td><b>Failing</b>: the site did not answer properly (a server
error, a refused connection, a certificate error, no answer in time). Try
again later before you delete such a tag.</td></tr>
<tr><td>&ndash;</td><td><b>Skipped</b>: not a web or file link.</td></tr>
</table>
<p>Rest the mouse on a marked tag, or let your screen reader read it, to hear
the state and the site's answer. A tag whose URL you change loses its mark
until the next check. Tivora sends no cookies and keeps none. A site whose
name no longer exists counts as dead only when other sites answered: when
none answers (your computer is offline), such links count as failing, and
<b>Delete Dead Links</b> leaves them.</p>

<h3>Acting on what the check found</h3>
<p><b>Next Problem Link</b> (<tt>F8</tt>) selects the next tag whose link is
dead, moved or failing, or that repeats an earlier tag's link.
<b>Update Moved Links</b> gives each moved tag its new address.
<b>Delete Dead Links</b> asks, and deletes the tags whose links are dead.
Each of them is one step for <b>Undo</b>. Nothing else changes a tag because
of a check.</p>

<h3>Duplicate links</h3>
<p><b>Edit &rarr; Links &rarr; Find Duplicates</b> marks every tag whose URL
leads to the same address as a tag above it, and the message line says how
many there are. Two URLs lead to the same address when they differ only in
the capitals of the scheme and the host name (<tt>HTTP://Example.org</tt> is
<tt>http://example.org</tt>), in a written default port (<tt>:80</tt> for
<tt>http</tt>, <tt>:443</tt> for <tt>https</tt>), in an empty path
(<tt>http://example.org</tt> is <tt>http://example.org/</tt>), or in letters,
digits and <tt>- . _ ~</tt> written as <tt>%</tt> codes (<tt>%7E</tt> is
<tt>~</tt>). Nothing else is guessed: a slash at the end, the order of a
query or a <tt>www.</tt> make different addresses. The marks follow your
changes while you move, edit and delete tags, until you open or reload a
file. <b>Next Problem Link</b> (<tt>F8</tt>) goes to the next marked
tag.</p>
<p><b>Edit &rarr; Links &rarr; Delete Duplicates</b> asks <i>Delete 3
duplicate links ?</i> (with their number) and, on <b>Yes</b>, deletes them
all: the first tag of each address stays, with its title. One <b>Undo</b>
brings every deleted tag back in its place. When there are none, the message
line says so and nothing is deleted.</p>
<p>Importing a bookmark file, dropping links and pasting them add every link
even when the list holds it already; the message line says how many of the
new tags were already in the list.</p>

<h3>From the command line</h3>
<p><tt>tivora --check-links</tt> checks the links of the quick list without
opening a window and prints one line for each tag.</p>
)html";

// The numbered steps are in the order in which they happen, and the order matters. The check for a
// foreign change comes before the backup, so after Yes the backup holds the other program's
// version; the backup comes before the write, so it holds the old bytes. The file is looked at
// again at the very end because the questions and the backup take time. Keep two outcomes apart:
// answering No to overwriting an old backup still saves, but a backup that fails stops the save.
// Save as leaves the edited file's name alone, so a later Save goes to the original file.
const char* const kSaving = R"html(
<h2>Saving and backups</h2>

<h3>Save</h3>
<p>Press <tt>Ctrl+S</tt>, click <b>Save</b> on the toolbar, or choose
<b>File &rarr; Save</b>. Tivora</p>
<ol>
<li>asks <i>Do you really want to save ?</i> (setting <b>Verify Saving
File</b>). Answer <b>No</b> and nothing is saved;</li>
<li>checks that the file on disk is still the one you loaded or last saved.
If another program has changed it since (your browser rewrites it when it
ends), Tivora asks <i>The File was changed by another program ! Overwrite
it ?</i>, whatever the setting. <b>No</b>, the default, leaves the other
program's file as it is and keeps your tags in the window; <b>Yes</b> saves,
and the backup then keeps the other program's version;</li>
<li>copies the file as it is on disk, before this save, to the
<b>backup file</b> (setting <b>Always Creating Backup</b>);</li>
<li>writes the tags into the file. The lines in front of
<tt>[quicklist]</tt> stay exactly as they were.</li>
</ol>
<p>A file you have not changed is written back byte for byte. When you
have changed it, everything you did not change stays as it was: the lines in
front of the tags, the blank lines after them, and every tag whose title and
URL you did not edit, with its own way of writing <tt>quicklist=</tt> and its
own line ends, wherever you moved it. A tag you added or edited is written
as <tt>quicklist=</tt>, a space and the title, then the URL, with the line
ends most lines of the file have (CR&nbsp;LF in a new file).</p>
<p>Afterwards the change indicator shows <b>No Changes</b>.</p>

<h3>The backup file</h3>
<p>The backup file has the name of your file with the extension
<tt>.tvb</tt>, in the same folder: the backup of <tt>explore.ini</tt> is
<tt>explore.tvb</tt>. While you save, the message line shows its name.</p>
<p>If a backup file is already there, Tivora asks <i>The Backupfile *.TVB
already exists ! Overwrite it ?</i></p>
<ul>
<li><b>Yes</b> replaces the old backup with the present file, then
saves.</li>
<li><b>No</b> leaves the old backup as it is and saves without a new
backup.</li>
</ul>
<p>If the backup cannot be made for any other reason (a full disk, a
folder you may not write to, or a file whose backup would be the file
itself, such as one whose name ends in <tt>.tvb</tt>), Tivora says
<i>Could not backup INI-File !</i> and does not save. A new backup is
written whole before it takes the old one's place, so a failed backup never
spoils the one you had. A file that does not exist yet has nothing to back
up.</p>
<p>To go back to the backup, open the <tt>.tvb</tt> file with <b>File &rarr;
Open</b> and save it under the original name with <b>Save as</b>, or copy
it over the original file yourself.</p>

<h3>Safe writing</h3>
<p>Tivora writes the new file next to the old one and puts it in place only
when it is complete and on the disk. Until then the new file has no name,
so a crash or a power loss leaves nothing behind; on the few file systems
that cannot hold a file without a name it has a hidden name
(<tt>.explore.ini.tivora-</tt> and six letters), and the next save of the
file removes what a crash left of it. The file keeps its owner, group,
permissions, access lists and extended attributes, and so does the backup:
nobody can read the backup who cannot read the file.</p>
<p>As the very last step, after every question, after the backup and after
the new bytes are on the disk, Tivora looks at the file once more. If
another program changed it in the meantime, Tivora asks <i>The File was
changed by another program ! Overwrite it ?</i> again before it replaces
the file.</p>
<p>A file that has other names (hard links), or whose owner a new file
could not keep, is written in place instead. Before that, a complete copy of
its old bytes is put beside it under the name of the file followed by
<tt>.tivora-previous</tt> (<tt>explore.ini.tivora-previous</tt>); the copy
goes when the file is written. If Tivora or the computer stops in the middle
of such a write, the copy stays, and the next time you open the file Tivora
says that <i>a save was interrupted</i>, names the copy and asks whether to
<b>take the previous version back</b>. <b>Yes</b> writes it back into the
file (all its names see it) and removes the copy; <b>No</b> leaves both as
they are. While the copy is there, <b>Save</b> asks before it writes over the
file, and then makes no backup of a file that may be damaged.</p>
<p>If saving fails, Tivora tells you:</p>
<ul>
<li><i>Can not save to File ! File is probably write protected.</i> &ndash;
you may not change the file, or may not create files in its folder;</li>
<li><i>Could not write the File ! The File was not saved and is
unchanged.</i> &ndash; writing failed, for example because the disk is
full; Tivora read the file back and it holds its old bytes;</li>
<li><i>Could not write the File ! The File may be damaged.</i> &ndash; a
write in place failed and the old bytes could not be put back; the message
names the copy of the previous version, and the next time you open the file
Tivora offers it back;</li>
<li><i>The File was written, but the Disk did not confirm it !</i> &ndash;
the file holds your tags, but after a power loss it may hold its previous
version; save again to be sure.</li>
</ul>
<p>Your tags stay in the window as they are, and the change indicator keeps
showing <b>Changed</b>.</p>

<h3>Save as</h3>
<p><b>File &rarr; Save as</b> writes the tags into another file that you
choose; the file dialog suggests the backup file's name. Save as makes no
backup and does not ask <i>Do you really want to save ?</i>; the file dialog
itself asks before it replaces a file that exists.</p>
<p>Tivora goes on editing the original file: the message line still names
it, and a later <b>Save</b> writes to the original file (with its backup)
again. Note that right after Save as the change indicator shows <b>No
Changes</b>, because the tags match the file just written, although the
original file has not changed.</p>

<h3>Quitting</h3>
<p>Quit with <b>File &rarr; Quit</b>, the <b>Quit</b> toolbar button, the
pop-up menu or the window's close button.</p>
<ul>
<li>With <b>Verify Application Close</b> on, Tivora first asks <i>Do really
want to Quit ?</i>.</li>
<li>Then, if the tags have unsaved changes and <b>Verify Discard
Changes</b> is on, Tivora asks <i>Discard Changes?</i>, whether or not it
asked the first question. <b>No</b> is the default answer of this
question: pressing <tt>Enter</tt> keeps your changes.</li>
<li><b>No</b> to either question keeps Tivora running with your tags as
they are, so that you can save them.</li>
<li>Text typed into the entry fields and not yet stored is stored first,
as <tt>Enter</tt> would, so it counts as an unsaved change.</li>
<li>With both settings off, Tivora ends at once.</li>
</ul>
)html";

// Separates what stops an import from what is only left out. Too little room, or a file that
// cannot be read to its end, imports nothing; a link that is too long or begins with place: is
// skipped and counted. Example for the room: a list of 32760 tags takes 7 more, so a file with 10
// ordinary links adds none instead of the first 7. Folders are flattened in file order: link a, a
// folder holding b, then link c come in as a, b, c, and the folder's name is dropped.
const char* const kImportExport = R"html(
<h2>Import and export</h2>
<p>Every web browser can export its bookmarks to a <b>bookmark file</b>, an
HTML file usually called <tt>bookmarks.html</tt>, and import bookmarks from
one. Tivora reads and writes the same files, so your tags can travel to and
from any browser.</p>

<h3>Import</h3>
<p><b>File &rarr; Import&hellip;</b> asks for a bookmark file and adds every
link in it as a new tag after the last one, in the order of the file. Links
in folders and in folders of folders all come in one after another; a
folder's name does not become a tag. A link without a title gets its URL as
title. The first imported tag is selected, and the message line tells how
many tags came in and how many of them were already in the list (see
<a href="#Finding tags">duplicate links</a>).</p>
<ul>
<li>One <b>Undo</b> (<tt>Ctrl+Z</tt> in a list, or <b>Edit &rarr; Undo
Import</b>) takes all imported tags away again.</li>
<li>Tivora imports all links of the file or none: when the quick list has no
room for all of them (it holds at most 32767 tags), it says so and imports
nothing.</li>
<li>A link whose title or URL is longer than 32767 characters cannot be
edited whole; it is left out, and the message line counts it.</li>
<li>Links that are queries of a browser's own, such as <i>Most Visited</i>
or <i>Recent Tags</i> (their address begins with <tt>place:</tt>), mean
nothing outside that browser; they are left out, and the message line
counts them.</li>
<li>A file that cannot be read to its end (a NUL byte in it, or bytes that
are no characters of its charset) would give only some of its links: it
imports none, and a message says why.</li>
<li>Line breaks and other control characters in a title become blanks,
and runs of blanks one blank; a URL loses its line breaks.</li>
<li>A file that cannot be read, or holds no links, is named in a message,
and nothing changes.</li>
</ul>

<h3>Export</h3>
<p><b>File &rarr; Export&hellip;</b> writes all tags, in their order, to a
bookmark file that you choose; text typed into the entry fields is stored
first. The file is written in UTF-8 in the format the browsers use, and is
written safely, as <b>Save</b> writes: it is replaced only once the new file
is complete. Export changes nothing in Tivora: your quick list file, the
change indicator and Undo stay as they were.</p>
<p>Export never writes over the quick list you are editing or its backup,
whatever name leads to them (a link, say): it says so, and writes
nothing.</p>
<p>A title or URL that is not valid UTF-8 is written as Tivora shows it.
Open the exported file in your browser's bookmark manager with its
<i>Import bookmarks from HTML</i> command; opened as a page, it shows your
tags as a list of links.</p>
)html";

// A summary of keys that are explained on other pages, so a changed key has to be corrected here
// and there: Ctrl+T, for instance, also stands in kMainWindow and kReordering, F5 in kLoading and
// F8 in kLinkHealth. The tables are split by where the keyboard focus is, because one key can mean
// different things: Enter starts editing in a list, stores the texts in an entry field, searches
// in the Find dialog and keeps the position while the split bar is moved. Put a new key in the
// table of its place, and in the first one only if it works throughout the main window.
const char* const kKeysAndMouse = R"html(
<h2>Keys and mouse</h2>

<h3>Keys anywhere in the main window</h3>
<table border="0" cellpadding="3">
<tr><td><tt>Ctrl+O</tt></td><td>Open another file</td></tr>
<tr><td><tt>F5</tt></td><td>Reload the file from disk</td></tr>
<tr><td><tt>F8</tt></td><td>Select the next tag with a problem link</td></tr>
<tr><td><tt>Ctrl+S</tt></td><td>Save</td></tr>
<tr><td><tt>Ctrl+F</tt></td><td>Find</td></tr>
<tr><td><tt>Ctrl+N</tt></td><td>Find Next</td></tr>
<tr><td><tt>Ctrl+T</tt></td><td>Move the selected tag to the top</td></tr>
<tr><td><tt>Ctrl+B</tt></td><td>Move the selected tag to the bottom</td></tr>
<tr><td><tt>Ctrl+Z</tt></td><td>Undo the last change (in an entry field:
of your typing)</td></tr>
<tr><td><tt>Ctrl+Y</tt>, <tt>Ctrl+Shift+Z</tt></td><td>Redo</td></tr>
<tr><td><tt>Alt+Backspace</tt></td><td>Undo Sort</td></tr>
<tr><td><tt>Alt+Up</tt>, <tt>Alt+Down</tt></td><td>Move the selected tag one
place up or down (not while you are changing its texts)</td></tr>
<tr><td><tt>Ctrl+M</tt></td><td>Open the Move Tag menu</td></tr>
<tr><td><tt>Ctrl+Enter</tt></td><td>Open the selected tag's URL in your
browser</td></tr>
<tr><td><tt>Shift+Del</tt>, <tt>Ctrl+X</tt></td><td>Cut (the text in an entry field, the
selected tag in a list)</td></tr>
<tr><td><tt>Ctrl+Ins</tt>, <tt>Ctrl+C</tt></td><td>Copy (the text in an entry
field, the selected tag in a list)</td></tr>
<tr><td><tt>Shift+Ins</tt>, <tt>Ctrl+V</tt></td><td>Paste (text in an entry
field, links as new tags in a list)</td></tr>
<tr><td><tt>Ctrl+Plus</tt>, <tt>Ctrl+Minus</tt></td><td>Larger or smaller font
in the lists and entry fields</td></tr>
<tr><td><tt>Ctrl+0</tt></td><td>Standard font</td></tr>
<tr><td><tt>F1</tt></td><td>This help (<tt>Esc</tt> or <tt>Ctrl+W</tt>
closes it)</td></tr>
<tr><td><tt>F10</tt></td><td>Open the first menu of the menu bar; a lone
<tt>Alt</tt> takes you to the menu bar</td></tr>
<tr><td><tt>Shift+F10</tt>, <tt>Menu</tt></td><td>Open the pop-up menu of the
list or the entry field you are in, at the selected tag or the
cursor</td></tr>
</table>

<h3>Keys in the lists</h3>
<table border="0" cellpadding="3">
<tr><td><tt>Up</tt>, <tt>Down</tt></td><td>Select the tag above or
below</td></tr>
<tr><td><tt>Enter</tt></td><td>Start editing the selected tag, with the cursor
at the start of the title</td></tr>
<tr><td><tt>Tab</tt></td><td>Go to the other list</td></tr>
<tr><td><tt>Shift+Tab</tt></td><td>Go to the title list</td></tr>
<tr><td><tt>Insert</tt></td><td>Add a tag in front of the selected
one</td></tr>
<tr><td><tt>Delete</tt></td><td>Delete the selected tag</td></tr>
</table>

<h3>Keys in the entry fields</h3>
<table border="0" cellpadding="3">
<tr><td><tt>Enter</tt></td><td>Store the title and the URL in the tag; if one
of the two fields is still empty, go there first</td></tr>
<tr><td><tt>Esc</tt></td><td>Throw away what you typed; the fields show the
stored texts again</td></tr>
<tr><td><tt>Tab</tt></td><td>Go to the other entry field</td></tr>
<tr><td><tt>Shift+Tab</tt></td><td>Go to the title field</td></tr>
<tr><td><tt>Ctrl+X</tt>, <tt>Ctrl+C</tt>, <tt>Ctrl+V</tt></td><td>Cut, Copy
and Paste, as <tt>Shift+Del</tt>, <tt>Ctrl+Ins</tt> and
<tt>Shift+Ins</tt></td></tr>
<tr><td><tt>Ctrl+A</tt></td><td>Select the whole text of the field</td></tr>
</table>
<p>Clearing both fields and pressing <tt>Enter</tt> or <tt>Esc</tt> removes the
tag.</p>

<h3>Keys in the Find dialog</h3>
<table border="0" cellpadding="3">
<tr><td><tt>Enter</tt></td><td>Find</td></tr>
<tr><td><tt>Esc</tt></td><td>Cancel</td></tr>
<tr><td><tt>Tab</tt>, <tt>Shift+Tab</tt></td><td>Go to the next or the
previous field, check box or button</td></tr>
<tr><td><tt>Space</tt></td><td>Tick or clear the check box</td></tr>
</table>

<h3>Keys while moving the split bar</h3>
<p>After <b>Window &rarr; Move Split Bar</b>:</p>
<table border="0" cellpadding="3">
<tr><td><tt>Left</tt>, <tt>Right</tt></td><td>Move the split bar</td></tr>
<tr><td><tt>Enter</tt></td><td>Keep it where it is</td></tr>
<tr><td><tt>Esc</tt></td><td>Put it back where it was</td></tr>
</table>

<h3>Mouse</h3>
<table border="0" cellpadding="3">
<tr><td valign="top">Click a tag</td><td>Select it</td></tr>
<tr><td valign="top">Drag a tag with the left button held down</td>
<td>Move it up or down the list</td></tr>
<tr><td valign="top">Drop links from a browser or files from a file manager on a list</td>
<td>Add them as tags in front of the tag under the pointer</td></tr>
<tr><td valign="top">Drag the gap between the lists</td>
<td>Make the title list wider or narrower</td></tr>
<tr><td valign="top">Right click in a list, or between the lists (on a tag: selects it first)</td>
<td>Pop-up menu: File (Open, Save, Save as), Properties, Move Top, Move
Bottom, Sort Ascend., Sort Descend., Undo Sort, Add Tag, Delete Tag, Open
in Browser, Find, Find Next, Quit</td></tr>
<tr><td valign="top">Right click in an entry field</td>
<td>Cut, Copy and Paste menu, when <b>Cut/Copy/Paste-PopUp</b> is switched on
in the <a href="#Settings">Settings</a></td></tr>
<tr><td valign="top">Rest the pointer on a toolbar button</td>
<td>Show the button's name (fly-over help)</td></tr>
</table>
)html";

// The two tables follow PropertiesDialog in dialogs.cpp: four check boxes under General and five
// under User Prompts, with the same captions in the same order. Other pages quote these captions
// too, among them kMainWindow, kEditing and kSaving, so a renamed box has to be followed through
// all of them. The tables also state the starting values: of the General boxes only Fly-Over Help
// is on, while all the prompts are. With XDG_CONFIG_HOME set to /x, the settings file is
// /x/tivora/TIVORA.INI. Links in several pages lead here, so the title "Settings" cannot change
// alone.
const char* const kSettings = R"html(
<h2>Settings</h2>
<p>Choose <b>Edit &rarr; Properties</b>, or <b>Properties</b> in the pop-up
menu of the lists. Tick or clear the check boxes and press <b>OK</b> (or
<tt>Enter</tt>): the changes apply as soon as the dialog closes, and Tivora
keeps them for the next start. <b>Cancel</b> (or <tt>Esc</tt>) changes
nothing. <tt>Tab</tt> goes from box to box, top to bottom, and
<tt>Space</tt> ticks or clears the box.</p>

<h3>General</h3>
<table border="0" cellpadding="3">
<tr><td valign="top"><b>Large Icons</b></td>
<td>Larger toolbar buttons. Off at first.</td></tr>
<tr><td valign="top"><b>Fly-Over Help</b></td>
<td>Show a button's name when the pointer rests on it. On at first.</td></tr>
<tr><td valign="top"><b>Fly-Over Help Delay</b></td>
<td>Wait about half a second before showing the name. Off at
first.</td></tr>
<tr><td valign="top"><b>Cut/Copy/Paste-PopUp</b></td>
<td>A right click in an entry field opens a menu with Cut, Copy and Paste.
Off at first.</td></tr>
</table>

<h3>User Prompts</h3>
<p>Which questions Tivora asks. All of them are on at first.</p>
<table border="0" cellpadding="3">
<tr><td valign="top"><b>Verify Application Close</b></td>
<td>Ask <i>Do really want to Quit ?</i> before Tivora ends.</td></tr>
<tr><td valign="top"><b>Verify Discard Changes</b></td>
<td>Ask <i>Discard Changes?</i> before unsaved changes are lost: when you
open another file, and when you quit (after <i>Do really want to Quit ?</i>
when that is asked too).</td></tr>
<tr><td valign="top"><b>Verify Saving File</b></td>
<td>Ask <i>Do you really want to save ?</i> before saving.</td></tr>
<tr><td valign="top"><b>Verify Deleting Tags</b></td>
<td>Ask <i>Delete selected Tag ?</i> before a tag is deleted.</td></tr>
<tr><td valign="top"><b>Always Creating Backup</b></td>
<td>Copy the old file to the backup file (<tt>.tvb</tt>) before saving.
See <a href="#Saving and backups">Saving and backups</a>.</td></tr>
</table>

<h3>Window position and font</h3>
<p><b>Window &rarr; Save current Position</b> remembers the window's position
and size, the place of the split bar between the lists, and the font of the
lists, entry fields and status line when you chose one (with
<tt>Ctrl+Plus</tt> and <tt>Ctrl+Minus</tt>, or by dropping a font on the
window); with the desktop's font, or after <tt>Ctrl+0</tt>, no font is
stored and the window follows the desktop's font. <b>Window &rarr; Restore
default Position</b> puts the window back at its standard place and size,
with the split bar in the middle, and remembers that. Pressing <b>OK</b> in
the Properties dialog stores the font as well.</p>
<p>Under Wayland a program cannot place its window or learn where it is:
there <b>Save current Position</b> remembers the size and the split bar and
keeps the position remembered before.</p>
<p>Nothing is stored when you quit: what you want to keep for the next
start, store with these commands.</p>

<h3>Where the settings are kept</h3>
<p>Tivora keeps its settings in the file <tt>TIVORA.INI</tt> in the folder
<tt>~/.config/tivora</tt> (or <tt>$XDG_CONFIG_HOME/tivora</tt> when that
variable is set). To start again with the standard settings, quit Tivora and
delete that file.</p>
)html";

}  // namespace

// Builds a new list on every call, so a caller may keep or change its copy without affecting later
// calls. The page texts are string literals, which live as long as the program runs, so pointers
// to them do not expire. The first string of an entry is more than a heading: a link is "#"
// followed by that title, blanks and capitals included. The link "#Saving and backups" in
// kContents, for example, leads to the ninth entry; rename the entry alone and the link no longer
// names a page.
std::vector<HelpPage> ProgramHelpPages()
{
    // Contents stands first, and the other eleven entries come in the same order as the rows of
    // its topic table, so insert a new page at the same point in both. Titles have to stay
    // different from one another, because a link names its page by title alone. Apart from
    // Contents, each title also equals the top heading inside its page's text, so a renamed page
    // needs the new name here, in that heading and in the links that point to it.
    return {
        {"Contents", kContents},
        {"Loading a quick list", kLoading},
        {"The main window", kMainWindow},
        {"Editing tags", kEditing},
        {"Reordering tags", kReordering},
        {"Sorting", kSorting},
        {"Finding tags", kFinding},
        {"Link health", kLinkHealth},
        {"Saving and backups", kSaving},
        {"Import and export", kImportExport},
        {"Keys and mouse", kKeysAndMouse},
        {"Settings", kSettings},
    };
}
