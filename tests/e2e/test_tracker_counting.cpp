#include <gtest/gtest.h>

#include "message_box.h"
#include "pump.h"
#include "stat_record.h"
#include "top_windows.h"
#include "tracker_run.h"
#include "x_input.h"

// The real tracker counting a real application from the hook library's reports.

namespace {

const char kApp[] = "klr_testapp.exe";

struct Running {
    TestProcess tracker;
    HWND indicator = nullptr;
};

bool StartTracker(const TrackerWorld& world, Running& run)
{
    if (!world.Start(run.tracker))
        return false;
    run.indicator = world.WaitForIndicator(run.tracker.Pid());
    return run.indicator != nullptr;
}

// Mouse and keyboard into the application for a few seconds.
void UseApplication(HWND window, int seconds)
{
    POINT centre = ClientCentre(window);
    for (int i = 0; i < seconds * 2; ++i) {
        MouseMoveTo(centre.x + (i % 2 ? 20 : -20), centre.y + (i % 3) * 5);
        TypeText("ab");
        PumpFor(300);
    }
}

bool AllPositive(const Counters& c)
{
    return c.loaded > 0 && c.active > 0 && c.mouse > 0 && c.keyboard > 0;
}

// Today's three files under `logPath`: the day file holds `dayLine`, the totals `totalLine`.
void Seed(const std::string& logPath, const std::string& dayLine, const std::string& totalLine)
{
    const std::string day = DayFileOf(logPath);
    MakeFolders(day.substr(0, day.find_last_of('\\')));
    WriteBytes(day, dayLine);
    WriteBytes(MonthTotalOf(logPath), totalLine);
    WriteBytes(YearTotalOf(logPath), totalLine);
}

// The tracker's message boxes showing `text`: how many, and the first.
int CountBoxes(DWORD pid, const std::string& text, HWND* first = nullptr)
{
    int count = 0;
    WaitForTopWindow([&](HWND w) {
        if (WindowProcessId(w) == pid && MessageBoxText(w) == text && count++ == 0 && first)
            *first = w;
        return false;
    }, 0);
    return count;
}

// Answers the tracker's box of `text` once it is there.
bool Answer(DWORD pid, const std::string& text)
{
    HWND box = nullptr;
    return PumpUntil([&] { return CountBoxes(pid, text, &box) == 1; }, 10000) && PressDialogButton(box, IDOK);
}

// Sends the tracker a message and waits until it has handled it.
void Tell(HWND indicator, UINT message, WPARAM wParam = 0)
{
    DWORD_PTR result = 0;
    SendMessageTimeoutA(indicator, message, wParam, 0, SMTO_NORMAL, 10000, &result);
}

} // namespace

TEST(TrackerCounting, ForegroundMouseAndKeyboardSecondsGrowInAllThreeFiles)
{
    ASSERT_TRUE(XInputAvailable());
    TrackerWorld world;
    // Already open before the tracker starts: counted by its first look around.
    TestProcess app;
    ASSERT_TRUE(app.Start(TestAppPath(), {"--title", "klr counted", "--pos", "200", "420"}));
    HWND window = FindTopWindow("klr counted", app.Pid());
    ASSERT_NE(window, nullptr);

    Running run;
    ASSERT_TRUE(StartTracker(world, run));
    const std::string day = DayFileOf(world.LogPath());
    EXPECT_TRUE(PumpUntil([&] { return ReadCounters(day, kApp).loaded > 0; }, 10000)) << ReadBytes(day);

    ASSERT_TRUE(ActivateWindow(window));
    UseApplication(window, 4);
    Counters first;
    ASSERT_TRUE(PumpUntil([&] { return AllPositive(first = ReadCounters(day, kApp)); }, 10000)) << ReadBytes(day);
    UseApplication(window, 3);
    Counters later;
    EXPECT_TRUE(PumpUntil([&] {
        later = ReadCounters(day, kApp);
        return later.loaded > first.loaded && later.active > first.active && later.mouse > first.mouse &&
               later.keyboard > first.keyboard;
    }, 10000)) << ReadBytes(day);

    ASSERT_TRUE(CloseTracker(run.tracker, run.indicator));
    Counters inDay = ReadCounters(day, kApp);
    Counters inMonth = ReadCounters(MonthTotalOf(world.LogPath()), kApp);
    Counters inYear = ReadCounters(YearTotalOf(world.LogPath()), kApp);
    // A fresh log folder: the totals hold what the day holds, the three being
    // saved from one look at the lists.
    EXPECT_TRUE(AllPositive(inDay));
    for (const Counters& total : {inMonth, inYear}) {
        EXPECT_EQ(total.loaded, inDay.loaded);
        EXPECT_EQ(total.active, inDay.active);
        EXPECT_EQ(total.mouse, inDay.mouse);
        EXPECT_EQ(total.keyboard, inDay.keyboard);
    }
    // Loaded runs every second, the rest only while used.
    EXPECT_GE(inDay.loaded, inDay.active);
}

// The viewer's reload (message 2114) moves the saves to the folder that
// "kaltrow.ini" names, keeping what that folder's files hold; a file that
// another program holds changes nothing. Going back and forth between two
// folders while a day file of the first stays held loses nothing of either.
TEST(TrackerCounting, ReloadedSettingsMoveTheNextSavesToTheNewFolder)
{
    TrackerWorld world;
    const std::string a = world.LogPath();
    std::string day, total;
    AppendStatRecord(day, kApp, "1:0:0", "0:0:0", "0:0:0", "0:0:0");
    AppendStatRecord(total, kApp, "10:0:0", "0:0:0", "0:0:0", "0:0:0");
    Seed(a, day, total);
    HANDLE heldDay = HoldUnshared(DayFileOf(a));
    TestProcess app;
    ASSERT_TRUE(app.Start(TestAppPath(), {"--title", "klr moved", "--pos", "200", "420"}));
    ASSERT_NE(FindTopWindow("klr moved", app.Pid()), nullptr);
    Running run;
    ASSERT_TRUE(StartTracker(world, run));
    EXPECT_TRUE(Answer(run.tracker.Pid(), DayFileOf(a) + " problem"));
    auto grows = [](const std::string& file, long beyond) {
        return PumpUntil([&] { return ReadCounters(file, kApp).loaded > beyond; }, 10000);
    };

    // Another log folder where today's files already hold other applications' times.
    TempDir b;
    std::string stored;
    AppendStatRecord(stored, "stored.exe", "2:0:0", "1:0:0", "0:10:0", "0:5:0");
    Seed(b.Path(), stored, stored);
    world.WriteKaltrowIni(b.Path(), 1, 0);
    // Held by another program, "kaltrow.ini" cannot be read: nothing changes,
    // the default folder least of all.
    HANDLE heldSettings = HoldUnshared(world.KaltrowIni());
    Tell(run.indicator, 2114);
    EXPECT_TRUE(grows(MonthTotalOf(a), ReadCounters(MonthTotalOf(a), kApp).loaded + 1));
    EXPECT_FALSE(FileExists(DayFileOf(world.DataFolder() + "\\Log")));
    CloseHandle(heldSettings);

    // A, B, A, then B while counting stops for a moment: what the list counted
    // when it last left A is then in B's day file.
    Tell(run.indicator, 2114);
    ASSERT_TRUE(grows(DayFileOf(b.Path()), 0)) << ReadBytes(DayFileOf(b.Path()));
    world.WriteKaltrowIni(a, 1, 0);
    Tell(run.indicator, 2114);
    ASSERT_TRUE(grows(MonthTotalOf(a), ReadCounters(MonthTotalOf(a), kApp).loaded + 1));
    Tell(run.indicator, WM_COMMAND, 32782);  // Stop
    world.WriteKaltrowIni(b.Path(), 1, 0);
    const long before = ReadCounters(DayFileOf(b.Path()), kApp).loaded;
    Tell(run.indicator, 2114);
    Counters left;
    ASSERT_TRUE(PumpUntil([&] { return (left = ReadCounters(DayFileOf(b.Path()), kApp)).loaded > before; }, 10000));
    Tell(run.indicator, WM_COMMAND, 32781);  // Start
    const std::string newFiles[] = {DayFileOf(b.Path()), MonthTotalOf(b.Path()), YearTotalOf(b.Path())};
    long was[3];
    for (int i = 0; i < 3; ++i)
        was[i] = ReadCounters(newFiles[i], kApp).loaded;
    EXPECT_TRUE(PumpUntil([&] {
        for (int i = 0; i < 3; ++i) {
            if (ReadCounters(newFiles[i], kApp).loaded <= was[i] + 1)
                return false;
        }
        return true;
    }, 10000)) << ReadBytes(newFiles[0]);
    for (const std::string& file : newFiles) {
        EXPECT_EQ(ReadCounters(file, "stored.exe").loaded, 7200) << file;
        EXPECT_EQ(ReadCounters(file, "stored.exe").keyboard, 300) << file;
    }
    CloseHandle(heldDay);
    EXPECT_TRUE(PumpUntil([&] { return ReadCounters(DayFileOf(a), kApp).loaded != 3600; }, 10000));
    EXPECT_EQ(ReadCounters(DayFileOf(a), kApp).loaded, 3600 + left.loaded) << ReadBytes(DayFileOf(a));
    EXPECT_TRUE(CloseTracker(run.tracker, run.indicator));
}

// Another program holds the day file and the month total without sharing when
// the tracker starts (a backup or a virus scanner does that): the saves go on
// while the user leaves the tracker's box open, naming the same log folder by
// other names changes nothing, and each file, once free, holds each stored
// second once.
TEST(TrackerCounting, FilesHeldAtStartStopNoSaveAndAreJoinedOnce)
{
    TrackerWorld world;
    const std::string log = world.LogPath() + "\\Long log folder";
    world.WriteKaltrowIni(log, 1, 0);
    const std::string files[3] = {DayFileOf(log), MonthTotalOf(log), YearTotalOf(log)};
    std::string day, total;
    AppendStatRecord(day, kApp, "1:0:0", "0:0:0", "0:0:0", "0:0:0");
    AppendStatRecord(total, kApp, "10:0:0", "0:0:0", "0:0:0", "0:0:0");
    Seed(log, day, total);
    HANDLE held[2];
    for (int i = 0; i < 2; ++i)
        held[i] = HoldUnshared(files[i]);
    TestProcess app;
    ASSERT_TRUE(app.Start(TestAppPath(), {"--title", "klr held", "--pos", "200", "420"}));
    ASSERT_NE(FindTopWindow("klr held", app.Pid()), nullptr);
    // "kaltrow.ini" is held for a moment as the tracker starts: it waits for
    // it rather than take the default log folder.
    HANDLE heldSettings = HoldUnshared(world.KaltrowIni());
    Running run;
    ASSERT_TRUE(world.Start(run.tracker));
    PumpFor(1000);
    CloseHandle(heldSettings);
    run.indicator = world.WaitForIndicator(run.tracker.Pid());
    ASSERT_NE(run.indicator, nullptr);

    const std::string dayBox = files[0] + " problem";
    ASSERT_TRUE(PumpUntil([&] { return CountBoxes(run.tracker.Pid(), dayBox) == 1; }, 10000));
    // The box stays open: the year total is still saved, and no second box comes.
    EXPECT_TRUE(PumpUntil([&] { return ReadCounters(files[2], kApp).loaded >= 36003; }, 10000)) << ReadBytes(files[2]);
    EXPECT_EQ(CountBoxes(run.tracker.Pid(), dayBox), 1);
    for (const std::string& text : {dayBox, files[1] + " problem"})
        EXPECT_TRUE(Answer(run.tracker.Pid(), text)) << text;

    // The same folder by its 8.3 name through Settings OK, then by its name
    // through Wine's Z: from the viewer.
    const std::string shortName = ShortName(log);
    ASSERT_NE(shortName, log);
    PostMessageA(run.indicator, WM_COMMAND, 32779, 0);  // Settings
    HWND settings = FindTopWindow("Settings - Kaltrow", run.tracker.Pid(), 10000);
    ASSERT_NE(settings, nullptr);
    SendMessageA(GetDlgItem(settings, 1062), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(shortName.c_str()));
    SendMessageA(GetDlgItem(settings, 1033), BM_CLICK, 0, 0);
    world.WriteKaltrowIni(ZName(log), 1, 0);
    Tell(run.indicator, 2114);

    // The day file comes free first, then the month total.
    for (int i = 0; i < 2; ++i) {
        CloseHandle(held[i]);
        const long stored = i == 0 ? 3600 : 36000;
        EXPECT_TRUE(PumpUntil([&] { return ReadCounters(files[i], kApp).loaded > stored; }, 10000)) << ReadBytes(files[i]);
    }
    ASSERT_TRUE(CloseTracker(run.tracker, run.indicator));
    const long counted = ReadCounters(files[0], kApp).loaded - 3600;
    EXPECT_GT(counted, 0);
    for (int i = 1; i < 3; ++i)
        EXPECT_EQ(ReadCounters(files[i], kApp).loaded, 36000 + counted) << ReadBytes(files[i]);
}

// The log folder is on a drive that comes only after the tracker started (a
// USB disk, a network drive mapped at logon): what its files hold is not known
// until then, so nothing stored there is written over.
TEST(TrackerCounting, ALogFolderOnADriveThatComesLaterKeepsWhatItHolds)
{
    TrackerWorld world;
    LateDrive drive;
    const std::string there = drive.Folder() + "\\log";
    std::string stored;
    AppendStatRecord(stored, "stored.exe", "2:0:0", "1:0:0", "0:0:0", "0:0:0");
    Seed(there, stored, stored);
    const std::string logPath = drive.Root() + "log";
    world.WriteKaltrowIni(logPath, 1, 0);
    TestProcess app;
    ASSERT_TRUE(app.Start(TestAppPath(), {"--title", "klr late drive", "--pos", "200", "420"}));
    ASSERT_NE(FindTopWindow("klr late drive", app.Pid()), nullptr);
    Running run;
    ASSERT_TRUE(StartTracker(world, run));
    ASSERT_TRUE(PumpUntil([&] { return CountBoxes(run.tracker.Pid(), DayFileOf(logPath) + " problem") == 1; }, 10000));

    ASSERT_TRUE(drive.Arrive());
    const std::string files[3] = {DayFileOf(there), MonthTotalOf(there), YearTotalOf(there)};
    for (const std::string& file : files)
        EXPECT_TRUE(PumpUntil([&] { return ReadCounters(file, kApp).loaded > 0; }, 10000)) << ReadBytes(file);
    for (const std::string& text : {DayFileOf(logPath), MonthTotalOf(logPath), YearTotalOf(logPath)})
        Answer(run.tracker.Pid(), text + " problem");
    ASSERT_TRUE(CloseTracker(run.tracker, run.indicator));
    const long counted = ReadCounters(files[0], kApp).loaded;
    for (const std::string& file : files) {
        EXPECT_EQ(ReadCounters(file, "stored.exe").loaded, 7200) << ReadBytes(file);
        EXPECT_EQ(ReadCounters(file, kApp).loaded, counted) << file;
    }
}
