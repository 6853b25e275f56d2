// Runs the whole program in a test: a scratch folder as the current folder
// and configuration home, the file to edit, the dialog seam answering every
// question, the URL seam in place of the desktop's browser, and a clean
// shutdown with every program-wide record reset.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/pm.h"

// A window's position and size relative to its parent, origin bottom-left.
SWP WindowPos(HWND hwnd);
LONG WindowHeight(HWND hwnd);
// The metrics of a window's font; its nominal size in tenths of a point;
// its line height.
FONTMETRICS FontMetricsOf(HWND hwnd);
SHORT FontTenths(HWND hwnd);
LONG LineHeight(HWND hwnd);

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file in the scratch folder; returns its full path.
    std::string WriteFile(const std::string& relativePath, const std::string& bytes);
    std::string ReadFile(const std::string& path) const;
    std::string Path(const std::string& relativePath) const;
    // A quick list file with kept lines, the header and these tags.
    static std::string QuicklistBytes(const std::vector<std::pair<std::string, std::string>>& tags);

    // Starts the program as the user would, in the scratch folder (which
    // holds explore.ini when the test wrote one there).
    void Start();
    // Writes explore.ini with these tags (title, URL) and starts the program
    // on it.
    void StartOn(const std::vector<std::pair<std::string, std::string>>& tags);
    // Shuts the program down in its own order.
    void Stop();
    // Delivers Qt events and posted messages; true when WM_QUIT was posted.
    bool Pump();
    // Ends the program and starts it again as a new process would: every
    // program-wide record is fresh, the folder and the profile stay.
    void Restart();

    // The profile in the scratch configuration home, read and written as a
    // separate user of it (the program may hold it open meanwhile).
    static void WriteProfileLong(const char* key, LONG value);
    static void WriteProfileText(const char* key, const std::string& value);
    static std::optional<LONG> ProfileLong(const char* key);
    static std::optional<std::string> ProfileText(const char* key);

    // Places the frame (desktop coordinates) and lets the layout follow.
    static void PlaceFrame(LONG x, LONG y, LONG cx, LONG cy);
    // A WM_TIMER with this timer id at the client.
    static void Tick(USHORT timer);

    // What the lists hold, and their selections.
    std::vector<std::string> Titles() const;
    std::vector<std::string> Urls() const;
    SHORT TitleSelection() const;
    SHORT UrlSelection() const;
    static std::string Text(HWND hwnd);
    void Command(USHORT id);
    // A key message at the client, as the controls pass keys on.
    void Key(USHORT virtualKey, bool release = false);
    void PressAndRelease(USHORT virtualKey);

    std::unique_ptr<QTemporaryDir> scratch_;
    std::unique_ptr<DialogSeam> seam_;
    // Addresses the program handed to the desktop: no test starts a browser.
    std::unique_ptr<UrlSeam> urls_;
    QByteArray savedCwd_;
    bool started_ = false;
};

// Resets every program-wide record to its first state, releasing what they
// hold.
void ResetProgramState();
