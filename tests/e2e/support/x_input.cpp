/*
 * Drives real X input from a Windows process under Wine by starting /bin/sh scripts with
 * CreateProcessA and waiting for a marker file that each script renames into place, whose first
 * byte is the script's exit status. RunUnixShell is the one path to the shell: RunXdotool, the
 * mouse and key helpers, ActivateWindow and LateDrive all go through it. Windows paths become Unix
 * paths through Wine's wine_get_unix_file_name export. MarkerPath's static counter gives every
 * call in a process its own marker. LateDrive picks a free letter and makes its folder when
 * constructed, and Arrive links that letter to the folder.
 */
#include "x_input.h"

#include "pump.h"
#include "test_process.h"
#include "test_support.h"

namespace {

const char kXdotool[] = "/usr/bin/xdotool";

// Wine's own export: the Unix path of a Windows path, on the process heap.
typedef char*(CDECL* UnixFileNameProc)(LPCWSTR);

// Looked up on each call; null outside Wine, which is how XInputAvailable and ToUnixPath tell.
UnixFileNameProc UnixFileName()
{
    return reinterpret_cast<UnixFileNameProc>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name"));
}

} // namespace

std::string ToUnixPath(const std::string& windowsPath)
{
    UnixFileNameProc convert = UnixFileName();
    if (!convert)
        return std::string();
    wchar_t wide[MAX_PATH] = {};
    // The path is converted through the ANSI code page into a MAX_PATH buffer, so a longer path
    // fails here and gives an empty string.
    if (!MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, wide, MAX_PATH))
        return std::string();
    char* unixPath = convert(wide);
    if (!unixPath)
        return std::string();
    std::string result = unixPath;
    // The export returns its string on the process heap, so it is copied first and then freed
    // there.
    HeapFree(GetProcessHeap(), 0, unixPath);
    return result;
}

std::string ZName(const std::string& windowsPath)
{
    // An empty conversion leaves just "Z:"; "/tmp/a" becomes "Z:\tmp\a".
    std::string name = "Z:" + ToUnixPath(windowsPath);
    for (char& c : name) {
        if (c == '/')
            c = '\\';
    }
    return name;
}

std::string ShortName(const std::string& windowsPath)
{
    WIN32_FIND_DATAA found = {};
    HANDLE find = FindFirstFileA(windowsPath.c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return windowsPath;
    FindClose(find);
    // With no backslash, npos + 1 wraps to 0 and the result is the short name alone.
    return windowsPath.substr(0, windowsPath.find_last_of('\\') + 1) + found.cAlternateFileName;
}

namespace {

std::string MarkerPath()
{
    // Process id plus counter keeps markers apart within a process and across processes; pid 300's
    // third call gives "klr_xdo_300_3".
    static int counter = 0;
    char folder[MAX_PATH] = {};
    GetTempPathA(sizeof(folder), folder);
    return std::string(folder) + "klr_xdo_" + std::to_string(GetCurrentProcessId()) + "_" +
           std::to_string(++counter);
}

} // namespace

bool XInputAvailable()
{
    // The check goes through drive Z: rather than using kXdotool, since a Unix path cannot be
    // tested from here directly.
    return UnixFileName() != nullptr &&
           GetFileAttributesA("Z:\\usr\\bin\\xdotool") != INVALID_FILE_ATTRIBUTES;
}

std::string ShellQuote(const std::string& text)
{
    // Each quote closes the word, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
    std::string out = "'";
    for (char c : text) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

bool RunUnixShell(const std::string& script, DWORD timeoutMs)
{
    std::string marker = MarkerPath();
    std::string unixMarker = ToUnixPath(marker);
    if (unixMarker.empty())
        return false;
    // Both names are quoted, so a temporary folder with blanks still works.
    std::string m = ShellQuote(unixMarker), tmp = ShellQuote(unixMarker + ".tmp");
    // The rename makes the marker appear whole.
    std::string whole = "{ " + script + "; } >/dev/null 2>&1; echo $? >" + tmp + "; mv " + tmp + " " + m;
    std::string line = "/bin/sh -c " + QuoteArgument(whole);
    STARTUPINFOA si = NoStandardHandles();
    PROCESS_INFORMATION pi = {};
    // The process is watched only through the marker, so any handles are closed at once.
    if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return false;
    if (pi.hThread)
        CloseHandle(pi.hThread);
    if (pi.hProcess)
        CloseHandle(pi.hProcess);
    // Polls for the marker for up to timeoutMs while pumping messages.
    bool done = PumpUntil([&] { return GetFileAttributesA(marker.c_str()) != INVALID_FILE_ATTRIBUTES; },
                          timeoutMs);
    if (!done)
        return false;
    std::string code = ReadBytes(marker);
    DeleteFileA(marker.c_str());
    // The shell's exit status: only success starts with a 0.
    return !code.empty() && code[0] == '0';
}

bool RunXdotool(const std::string& args, DWORD timeoutMs)
{
    // The arguments go in unquoted, so callers quote each word themselves.
    return RunUnixShell(std::string(kXdotool) + " " + args, timeoutMs);
}

bool MouseMoveTo(int x, int y)
{
    return RunXdotool("mousemove " + std::to_string(x) + " " + std::to_string(y));
}

bool Click(int button)
{
    return RunXdotool("click " + std::to_string(button));
}

bool TypeText(const std::string& text)
{
    // "--" ends xdotool's options, so text that begins with "-" is typed rather than taken as an
    // option.
    return RunXdotool("type --delay 20 -- " + ShellQuote(text));
}

bool PressKey(const std::string& keysym)
{
    return RunXdotool("key -- " + ShellQuote(keysym));
}

POINT ClientCentre(HWND window)
{
    RECT r = {};
    GetClientRect(window, &r);
    // Integer halves: a client area from 0 to 301 gives 150.
    POINT p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(window, &p);
    return p;
}

bool ActivateWindow(HWND window, DWORD timeoutMs)
{
    POINT p = ClientCentre(window);
    // The foreground window is always a top-level window, so the test compares against the root,
    // not the child.
    HWND root = GetAncestor(window, GA_ROOT);
    // One xdotool call both moves the pointer and clicks.
    std::string click = "mousemove " + std::to_string(p.x) + " " + std::to_string(p.y) + " click 1";
    DWORD start = GetTickCount();
    // The click can come before a program shown a moment ago has taken the
    // foreground it was given, and then that program takes it back: the click
    // is repeated until the window has the foreground and keeps it past a
    // round trip to the thread that held it before.
    for (;;) {
        HWND before = GetForegroundWindow();
        if (!RunXdotool(click))
            return false;
        if (PumpUntil([&] { return GetForegroundWindow() == root; }, 1000)) {
            DWORD_PTR ignored = 0;
            if (before && before != root)
                SendMessageTimeoutA(before, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &ignored);
            if (GetForegroundWindow() == root)
                return true;
        }
        // Checked only after an attempt fails, so the whole call can run past timeoutMs by one
        // attempt; unsigned subtraction keeps this right across a GetTickCount wrap.
        if (GetTickCount() - start >= timeoutMs)
            return false;
    }
}

// Starts at 'k' and steps past every letter whose root exists, stopping at 'y' at most; with K:
// and L: taken it picks M:.
LateDrive::LateDrive() : letter_('k')
{
    char prefix[MAX_PATH] = {};
    GetEnvironmentVariableA("WINEPREFIX", prefix, sizeof(prefix));
    while (letter_ < 'y' && GetFileAttributesA(Root().c_str()) != INVALID_FILE_ATTRIBUTES)
        ++letter_;
    // Folder() strips the leading "/tmp/" and reaches this same folder through Z:\tmp\.
    unixFolder_ = "/tmp/klr-drive-" + std::to_string(GetCurrentProcessId());
    link_ = std::string(prefix) + "/dosdevices/" + letter_ + ":";
    // Only the folder is made now; the letter has no drive until Arrive makes the link.
    MakeFolders(Folder());
}

LateDrive::~LateDrive()
{
    // rm -f succeeds even if Arrive never made the link.
    RunUnixShell("rm -f " + ShellQuote(link_));
    RemoveTree(Folder());
}

bool LateDrive::Arrive() const
{
    // Wine may see the new link only after a moment, so the root is polled for up to ten seconds.
    return RunUnixShell("ln -s " + ShellQuote(unixFolder_) + " " + ShellQuote(link_)) &&
           PumpUntil([&] { return GetFileAttributesA(Root().c_str()) != INVALID_FILE_ATTRIBUTES; }, 10000);
}
