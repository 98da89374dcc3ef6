#pragma once
#include <windows.h>

#include <string>

// Real mouse and keyboard input through the X server the Wine programs run
// on: xdotool, a Linux program, is started from this Windows process.
//
// Wine starts a Unix program given by its Unix path, but returns no process
// handle and does not connect it to pipes. So every call runs
//   /bin/sh -c "/usr/bin/xdotool ARGS; echo $? > MARKER.tmp; mv MARKER.tmp MARKER"
// and waits for the marker file to appear, which also gives xdotool's exit
// code. Screen coordinates are X's: Wine windows under Xvfb (no window
// manager) sit at their Windows screen coordinates.

// True when this process runs under Wine with xdotool at /usr/bin/xdotool.
bool XInputAvailable();

// Runs a /bin/sh script; true when it ended with exit code 0 within `timeoutMs`.
bool RunUnixShell(const std::string& script, DWORD timeoutMs = 10000);

// Runs xdotool with `args`, a shell word list (quote with ShellQuote);
// true when it ended with exit code 0 within `timeoutMs`.
bool RunXdotool(const std::string& args, DWORD timeoutMs = 10000);

// The Unix path of a Windows path, as Wine maps it; empty when it cannot.
std::string ToUnixPath(const std::string& windowsPath);
// The same file through Wine's drive Z:, which shows the whole Unix tree.
std::string ZName(const std::string& windowsPath);
// The same file with the last part of its path by its 8.3 name. Only that
// part: Wine makes 8.3 names from a hash, so two long names in one folder
// (the tests' own, under the temporary folder) can share one.
std::string ShortName(const std::string& windowsPath);

// A word for /bin/sh that stands for `text` exactly.
std::string ShellQuote(const std::string& text);

bool MouseMoveTo(int x, int y);
bool Click(int button = 1);                       // at the pointer
bool TypeText(const std::string& text);           // to the focused window
bool PressKey(const std::string& keysym);         // e.g. "Return", "alt+F4"

// Clicks into the middle of the window's client area until its top-level
// window is the foreground window and stays so; false on timeout.
bool ActivateWindow(HWND window, DWORD timeoutMs = 5000);

// The middle of the window's client area in screen coordinates.
POINT ClientCentre(HWND window);

// A drive letter that Wine maps to a Unix folder through a link in the
// prefix's dosdevices folder, made by Arrive and removed with the object. The
// drive goes at once when its folder is moved away (through Z:) and comes back
// when it is moved back.
class LateDrive {
public:
    LateDrive();
    ~LateDrive();
    std::string Root() const { return std::string(1, letter_) + ":\\"; }
    // The folder the drive shows, reached through Wine's Z: meanwhile.
    std::string Folder() const { return "Z:\\tmp\\" + unixFolder_.substr(5); }
    bool Arrive() const;

private:
    char letter_;
    std::string unixFolder_, link_;
};
