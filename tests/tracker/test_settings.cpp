/*
 * Tests LogSettings and BannerSettings against files in a temporary data folder: defaults for
 * missing files, exact saved bytes, read-back of saved values, the parsing rules for signs,
 * quotes, case, blanks, line ends, duplicates, overlong and junk input, waiting on a held file,
 * and replacement rather than in-place writes. newDayFlag is global state that LogSettings loads
 * and its setter changes, so the fixture sets it to 1 before and after each test and some tests
 * reset it before a fresh object. Each object reads its file at most once, and setters change
 * memory only until Save.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "data_folder.h"
#include "settings.h"
#include "test_support.h"

namespace {

class SettingsFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every settings file name then resolves inside dir_; TearDown clears the override so
        // later tests get the normal folder.
        SetDataFolderOverride(dir_.Path());
        // Shared across all LogSettings objects, so a value left by one test would leak into the
        // next.
        newDayFlag = 1;
    }
    void TearDown() override
    {
        SetDataFolderOverride("");
        newDayFlag = 1;
    }

    std::string Ini() const { return dir_ / "kaltrow.ini"; }
    std::string Banner() const { return dir_ / "banner.ini"; }

    TempDir dir_;
};

int HalfWidth()
{
    // Banner defaults sit near the screen centre: with a 1920-pixel full-screen width this is 960,
    // and the default left is 880.
    return GetSystemMetrics(SM_CXFULLSCREEN) / 2;
}

int HalfHeight()
{
    return GetSystemMetrics(SM_CYFULLSCREEN) / 2;
}

} // namespace

TEST_F(SettingsFiles, MissingFilesKeepDefaultsAndSaveThemByteForByte)
{
    LogSettings log("kaltrow.ini");
    EXPECT_EQ(log.Path(), Ini());
    // False for a missing file; the defaults stay in force.
    EXPECT_FALSE(log.Load());
    EXPECT_EQ(log.LogPath(), dir_ / "Log");
    EXPECT_EQ(log.Startup(), 1);
    EXPECT_EQ(log.NewDay(), 1);
    log.Save();
    // kaltrow.ini ends without a line end while banner.ini ends with one, and the banner writes
    // top before left.
    EXPECT_EQ(ReadBytes(Ini()), "log_path = " + dir_.Path() + "\\Log\r\nstartup = 1\r\nnew_day = 1");

    BannerSettings banner("banner.ini");
    EXPECT_FALSE(banner.Load());
    EXPECT_EQ(banner.Left(), HalfWidth() - 80);
    EXPECT_EQ(banner.Top(), HalfHeight() - 9);
    EXPECT_EQ(banner.Show(), 5);
    EXPECT_EQ(banner.Transparency(), 170);
    banner.Save();
    EXPECT_EQ(ReadBytes(Banner()), "top = " + std::to_string(HalfHeight() - 9) + "\r\nleft = " +
                                       std::to_string(HalfWidth() - 80) + "\r\nshow = 5\r\ntransparency = 170\r\n");
}

// A "kaltrow.ini" that another program holds (a backup, a sync client) is no
// missing file: it is tried again while the hold lasts a moment, and one that
// stays held is never written over with the defaults.
TEST_F(SettingsFiles, AHeldSharedFileIsWaitedForAndNeverWrittenOver)
{
    const std::string typed = "log_path = D:\\Logs\r\nstartup = 0\r\nnew_day = 1";
    WriteBytes(Ini(), typed);
    // The test expects LoadWaiting(4) to outlast a 300 ms hold but not a 2000 ms one.
    for (const DWORD holdMs : {300u, 2000u}) {
        HANDLE held = HoldUnshared(Ini());
        std::thread release([&] {
            Sleep(holdMs);
            CloseHandle(held);
        });
        LogSettings log("kaltrow.ini");
        const bool read = log.LoadWaiting(4);
        EXPECT_EQ(read, holdMs < 1000);
        EXPECT_EQ(log.Held(), !read);
        EXPECT_EQ(log.LogPath(), read ? "D:\\Logs" : dir_ / "Log");
        // Joined before Save so the file is free; whether read or given up, Save must leave the
        // typed bytes as they were.
        release.join();
        log.Save();
        EXPECT_EQ(ReadBytes(Ini()), typed);
    }
}

TEST_F(SettingsFiles, SavedFilesReadBackTheSame)
{
    {
        LogSettings log("kaltrow.ini");
        log.SetLogPath("D:\\Work Logs\\");
        log.SetStartup(0);
        log.SetNewDay(0);
        log.Save();
        BannerSettings banner("banner.ini");
        // A negative left is kept, not clamped.
        banner.SetPosition(-40, 300);
        banner.SetShow(0);
        banner.SetTransparency(255);
        banner.Save();
    }
    EXPECT_EQ(ReadBytes(Ini()), "log_path = D:\\Work Logs\\\r\nstartup = 0\r\nnew_day = 0");
    EXPECT_EQ(ReadBytes(Banner()), "top = 300\r\nleft = -40\r\nshow = 0\r\ntransparency = 255\r\n");

    // Reset so that the check below shows Load itself set it to 0.
    newDayFlag = 1;
    LogSettings log("kaltrow.ini");
    ASSERT_TRUE(log.Load());
    EXPECT_EQ(log.LogPath(), "D:\\Work Logs\\");
    EXPECT_EQ(log.Startup(), 0);
    EXPECT_EQ(log.NewDay(), 0);
    EXPECT_EQ(newDayFlag, 0);
    BannerSettings banner("banner.ini");
    ASSERT_TRUE(banner.Load());
    // A strip on a monitor left of the main one comes back there.
    EXPECT_EQ(banner.Left(), -40);
    EXPECT_EQ(banner.Top(), 300);
    EXPECT_EQ(banner.Show(), 0);
    EXPECT_EQ(banner.Transparency(), 255);
}

TEST_F(SettingsFiles, EveryLogFolderAndPositionSavedReadsBackWhole)
{
    // Parentheses, a trailing underscore or dash, a UNC path, brackets with a tilde, and 3 + 252 =
    // 255 characters.
    const std::string paths[] = {
        "D:\\Logs (old)", "D:\\Logs_", "\\\\server\\logs-", "E:\\[work] ~1",
        "C:\\" + std::string(252, 'p'),  // 255 characters
    };
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        {
            LogSettings log("kaltrow.ini");
            log.SetLogPath(path);
            log.Save();
        }
        LogSettings log("kaltrow.ini");
        ASSERT_TRUE(log.Load());
        EXPECT_EQ(log.LogPath(), path);
    }
    // Negative, zero and large coordinates, each on both axes.
    const int positions[][2] = {{-1920, -1080}, {-1, 0}, {0, -17}, {2560, 1440}};
    for (const auto& at : positions) {
        SCOPED_TRACE(std::to_string(at[0]) + ", " + std::to_string(at[1]));
        {
            BannerSettings banner("banner.ini");
            banner.SetPosition(at[0], at[1]);
            banner.Save();
        }
        BannerSettings banner("banner.ini");
        ASSERT_TRUE(banner.Load());
        EXPECT_EQ(banner.Left(), at[0]);
        EXPECT_EQ(banner.Top(), at[1]);
    }
}

TEST_F(SettingsFiles, HandWrittenSignsAreDroppedExceptOnPositions)
{
    // Signs are dropped on these keys: -1 reads as 1 and -3 as 3.
    WriteBytes(Ini(), "startup = -1\r\nnew_day = -3\r\n");
    LogSettings log("kaltrow.ini");
    ASSERT_TRUE(log.Load());
    EXPECT_EQ(log.Startup(), 1);
    EXPECT_EQ(log.NewDay(), 3);
    // A quoted "-40" keeps its sign, "- 5" with a blank reads as 5, and a trailing semicolon is
    // ignored.
    WriteBytes(Banner(), "left = \"-40\"\r\ntop = - 5\r\nshow = -5\r\ntransparency = -200;\r\n");
    BannerSettings banner("banner.ini");
    ASSERT_TRUE(banner.Load());
    EXPECT_EQ(banner.Left(), -40);
    EXPECT_EQ(banner.Top(), 5);
    EXPECT_EQ(banner.Show(), 5);
    EXPECT_EQ(banner.Transparency(), 200);
}

TEST_F(SettingsFiles, SavesReplaceTheFileAndNeverWriteIntoTheOldOne)
{
    // A second name of the old file shows whether a save wrote into it: a crash
    // part way through such a write would leave it cut. Replaced, it keeps its bytes.
    const std::string oldIni = "log_path = X:\\Old\r\nstartup = 0\r\nnew_day = 0";
    const std::string oldBanner = "top = 1\r\nleft = 2\r\nshow = 5\r\ntransparency = 9\r\n";
    WriteBytes(Ini(), oldIni);
    WriteBytes(Banner(), oldBanner);
    TempDir keep;
    // A hard link shares the file's data, so an in-place write would show through keep/ini, while
    // a replacement leaves it untouched.
    ASSERT_TRUE(CreateHardLinkA((keep / "ini").c_str(), Ini().c_str(), nullptr));
    ASSERT_TRUE(CreateHardLinkA((keep / "banner").c_str(), Banner().c_str(), nullptr));

    LogSettings log("kaltrow.ini");
    ASSERT_TRUE(log.Load());
    log.SetLogPath("Y:\\New");
    log.Save();
    BannerSettings banner("banner.ini");
    ASSERT_TRUE(banner.Load());
    banner.SetPosition(-7, 8);
    banner.Save();

    EXPECT_EQ(ReadBytes(Ini()), "log_path = Y:\\New\r\nstartup = 0\r\nnew_day = 0");
    EXPECT_EQ(ReadBytes(Banner()), "top = 8\r\nleft = -7\r\nshow = 5\r\ntransparency = 9\r\n");
    EXPECT_EQ(ReadBytes(keep / "ini"), oldIni);
    EXPECT_EQ(ReadBytes(keep / "banner"), oldBanner);
    // Nothing of the replacement stays beside the files.
    EXPECT_EQ(NamesIn(dir_.Path()), (std::vector<std::string>{"banner.ini", "kaltrow.ini"}));
}

TEST_F(SettingsFiles, SingleLinesReadAsTheTableSays)
{
    struct Case {
        const char* line;
        const char* path;
        int startup;
    };
    // Keys match case-sensitively, so "Startup" is ignored; "abc" reads as 0 and an empty value
    // keeps 1; quotes and outer blanks leave the path; an empty or "..." path keeps the default.
    const Case cases[] = {
        {"startup = -1", nullptr, 1},
        {"startup = 0", nullptr, 0},
        {"startup=0", nullptr, 0},
        {"Startup = 0", nullptr, 1},
        {"startup = abc", nullptr, 0},
        {"startup = ", nullptr, 1},
        {"log_path = \"D:\\My Logs\"", "D:\\My Logs", 1},
        {"log_path = \\\\server\\logs\\", "\\\\server\\logs\\", 1},
        {"  log_path =  C:\\Logs\\  ", "C:\\Logs\\", 1},
        {"log_path = ", nullptr, 1},
        {"log_path = ...", nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        WriteBytes(Ini(), std::string(c.line) + "\r\n");
        LogSettings log("kaltrow.ini");
        ASSERT_TRUE(log.Load());
        EXPECT_EQ(log.LogPath(), c.path ? std::string(c.path) : dir_ / "Log");
        EXPECT_EQ(log.Startup(), c.startup);
    }
}

TEST_F(SettingsFiles, BannerValuesAndTheirEmptyValueDefaults)
{
    // "abc" gives show 0, and empty top and left give the bare half sizes without the -9 and -80
    // offsets.
    WriteBytes(Banner(), "transparency = 200;\r\nshow = abc\r\ntop = \r\nleft = \r\n");
    BannerSettings a("banner.ini");
    ASSERT_TRUE(a.Load());
    EXPECT_EQ(a.Transparency(), 200);
    EXPECT_EQ(a.Show(), 0);
    EXPECT_EQ(a.Top(), HalfHeight());
    EXPECT_EQ(a.Left(), HalfWidth());

    // An empty show reads as 1 and an empty quoted transparency as 200, not the constructor's 170.
    WriteBytes(Banner(), "show = \r\ntransparency = \"\"\r\n");
    BannerSettings b("banner.ini");
    ASSERT_TRUE(b.Load());
    EXPECT_EQ(b.Show(), 1);
    EXPECT_EQ(b.Transparency(), 200);
    // Keys the file lacks keep the constructor defaults.
    EXPECT_EQ(b.Top(), HalfHeight() - 9);
    EXPECT_EQ(b.Left(), HalfWidth() - 80);
}

TEST_F(SettingsFiles, LineEndsAndTheLastLineReadAlike)
{
    // CRLF, LF only, no final line end, and blank lines before, between and after.
    const char* files[] = {
        "log_path = X:\\L\r\nstartup = 0\r\nnew_day = 0",
        "log_path = X:\\L\r\nstartup = 0\r\nnew_day = 0\r\n",
        "log_path = X:\\L\nstartup = 0\nnew_day = 0\n",
        "\r\n\r\nlog_path = X:\\L\r\n\r\nstartup = 0\r\nnew_day = 0\r\n\r\n",
    };
    for (const char* bytes : files) {
        SCOPED_TRACE(bytes);
        WriteBytes(Ini(), bytes);
        // Reset per case so that NewDay 0 can only come from the file.
        newDayFlag = 1;
        LogSettings log("kaltrow.ini");
        ASSERT_TRUE(log.Load());
        EXPECT_EQ(log.LogPath(), "X:\\L");
        EXPECT_EQ(log.Startup(), 0);
        EXPECT_EQ(log.NewDay(), 0);
    }
}

TEST_F(SettingsFiles, StrayLineSwallowsTheNextKeyAndTheLastDuplicateWins)
{
    // The line without "=" swallows the startup line, so startup stays 1; of the two new_day lines
    // the later one, 7, wins.
    WriteBytes(Ini(), "some stray words\r\nstartup = 0\r\nnew_day = 5\r\nnew_day = 7\r\n");
    LogSettings log("kaltrow.ini");
    ASSERT_TRUE(log.Load());
    EXPECT_EQ(log.Startup(), 1);
    EXPECT_EQ(log.NewDay(), 7);
}

TEST_F(SettingsFiles, NewDayFlagFollowsReadsAndSetters)
{
    WriteBytes(Ini(), "new_day = 0\r\n");
    LogSettings first("kaltrow.ini");
    // Before Load the value comes from newDayFlag, which SetUp set to 1.
    EXPECT_EQ(first.NewDay(), 1);
    ASSERT_TRUE(first.Load());
    EXPECT_EQ(newDayFlag, 0);

    // A later object starts from the value in force when its file lacks the key.
    WriteBytes(Ini(), "startup = 1\r\n");
    LogSettings later("kaltrow.ini");
    ASSERT_TRUE(later.Load());
    EXPECT_EQ(later.NewDay(), 0);

    later.SetNewDay(3);
    EXPECT_EQ(newDayFlag, 3);
    EXPECT_EQ(later.NewDay(), 3);
    // Setters change memory only.
    EXPECT_EQ(ReadBytes(Ini()), "startup = 1\r\n");
}

TEST_F(SettingsFiles, EachObjectReadsItsFileOnceAndAnEmptyFileKeepsDefaults)
{
    WriteBytes(Ini(), "");
    LogSettings log("kaltrow.ini");
    // An empty file still counts as read; the second Load is false because each object reads its
    // file once.
    EXPECT_TRUE(log.Load());
    EXPECT_FALSE(log.Load());
    EXPECT_EQ(log.Startup(), 1);
    EXPECT_EQ(ReadBytes(Ini()), "");
}

TEST_F(SettingsFiles, OverlongKeysAndValuesAreCutAndReadingGoesOn)
{
    // 60 characters before "=": only the first 49 count, so the key is not known.
    std::string longKey = std::string(60, ' ') + "startup";
    // 303 characters, so the read value is cut to 255.
    std::string longPath = "C:\\" + std::string(300, 'p');
    WriteBytes(Ini(), longKey + " = 0\r\nlog_path = " + longPath + "\r\nnew_day = 0\r\n");
    LogSettings log("kaltrow.ini");
    ASSERT_TRUE(log.Load());
    EXPECT_EQ(log.Startup(), 1);
    // The first 255 characters after the blanks that follow "=" count.
    EXPECT_EQ(log.LogPath(), longPath.substr(0, 255));
    EXPECT_EQ(log.NewDay(), 0);
}

TEST_F(SettingsFiles, HostileFilesAreReadToTheirEnd)
{
    // Every byte value but the end-of-file mark; "=" and a line feed then end
    // whatever field the junk stopped in, so the last lines read as written.
    std::string junk;
    for (int i = 0; i < 70000; ++i) {
        // 7919 is odd and so coprime with 256, which makes the bytes cycle through every value;
        // 0x1A becomes NUL.
        char c = static_cast<char>((i * 7919) % 256);
        junk += c == 0x1A ? '\0' : c;
    }
    WriteBytes(Ini(), junk + "=\nstartup = 0\r\nnew_day = 0\r\n");
    LogSettings log("kaltrow.ini");
    EXPECT_TRUE(log.Load());
    EXPECT_EQ(log.Startup(), 0);
    EXPECT_EQ(log.NewDay(), 0);
    EXPECT_LE(log.LogPath().size(), 255u);

    // A 100000-character line of "=" and one of "x" ending in "=", after which show must still be
    // read.
    WriteBytes(Banner(), std::string(100000, '=') + "\r\n" + std::string(100000, 'x') + "=\r\nshow = 0\r\n");
    BannerSettings banner("banner.ini");
    EXPECT_TRUE(banner.Load());
    EXPECT_EQ(banner.Show(), 0);
}

TEST_F(SettingsFiles, UnwritableFolderWritesNothing)
{
    // This folder does not exist, and Save must not create it.
    SetDataFolderOverride(dir_ / "missing\\deeper");
    LogSettings log("kaltrow.ini");
    log.Save();
    EXPECT_FALSE(FileExists(dir_ / "missing\\deeper\\kaltrow.ini"));
}
