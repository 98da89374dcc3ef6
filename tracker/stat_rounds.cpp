// The run's statistics files by identity, their rounds of copies, and the
// finishing of what a run left.

#include "stat_rounds.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "data_folder.h"
#include "file_read.h"
#include "file_write.h"
#include "log_paths.h"
#include "stat_file.h"

int roundStepsLeft = -1;
MoveFileFn StatMoveFile = MoveFileExA;

namespace {

const char kEarlierTreesFile[] = "logtrees.lst";
constexpr DWORD kEarlierRecordLimit = 64 * 1024;

bool Step()
{
    if (roundStepsLeft == 0)
        return false;
    if (roundStepsLeft > 0)
        --roundStepsLeft;
    return true;
}

// Gone now, or not there at all.
bool Delete(const std::string& path)
{
    return Step() && (DeleteFileA(path.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND);
}

bool CreateEmpty(const std::string& path)
{
    static const std::string none;
    return Step() && WriteNewFile(path, none, true, WriteFile) == WriteOutcome::Written;
}

WriteOutcome WriteCopy(const std::string& path, const std::string& bytes)
{
    if (Step())
        return WriteTemporary(path, bytes, StatFileWriteFile);
    // Stopped as by a kill in the middle of the write.
    WriteNewFile(path, bytes.substr(0, bytes.size() / 2), false, WriteFile);
    return WriteOutcome::Short;
}

std::string MarkText(uint64_t mark)
{
    static const char digits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (size_t i = 16; i-- > 0; mark >>= 4)
        text[i] = digits[mark & 15];
    return text;
}

// The mark of a name that has `prefix`, 16 hexadecimal digits as MarkText
// writes them and a dot; the rest of the name after the dot in `rest`.
bool MarkOf(const std::string& name, const std::string& prefix, uint64_t& mark, std::string& rest)
{
    if (name.size() < prefix.size() + 17 || name.compare(0, prefix.size(), prefix) != 0 ||
        name[prefix.size() + 16] != '.')
        return false;
    mark = std::strtoull(name.substr(prefix.size(), 16).c_str(), nullptr, 16);
    rest = name.substr(prefix.size() + 17);
    return MarkText(mark) == name.substr(prefix.size(), 16);
}

std::vector<std::string> Split(const std::string& text, char at)
{
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t end; (end = text.find(at, from)) != std::string::npos; from = end + 1)
        parts.push_back(text.substr(from, end - from));
    parts.push_back(text.substr(from));
    return parts;
}

// The file of one to three date parts in `folder`, each as the tracker writes
// it: decimal, no leading zero, within its range.
bool TargetOf(const std::string& folder, const std::vector<std::string>& date, StatTarget& target)
{
    int parts[3] = {0, 0, 0};
    const int max[3] = {9999, 12, 31};
    for (size_t i = 0; i < date.size() && i < 3; ++i) {
        const std::string& text = date[i];
        const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        if (digits && text.size() <= 4 && text[0] != '0')
            parts[i] = std::atoi(text.c_str()) <= max[i] ? std::atoi(text.c_str()) : 0;
    }
    target = StatTarget{folder, parts[0], parts[1], parts[2]};
    return !date.empty() && date.size() <= 3 && std::count(parts, parts + date.size(), 0) == 0;
}

std::vector<std::string> Names(const std::string& pattern, bool folders)
{
    std::vector<std::string> names;
    ForEachEntry(pattern, [&](const WIN32_FIND_DATAA& data) {
        const std::string name = data.cFileName;
        if (((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) == folders && name != "." && name != "..")
            names.push_back(name);
    });
    return names;
}

uint64_t LastWriteTime(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32 | data.ftLastWriteTime.dwLowDateTime;
}

// What a folder is on disk, the same under each of its names (its 8.3 name,
// a drive letter or share mapped to it, Wine's Z:). While it cannot be
// reached, its name stands in, without regard to case.
std::string FolderId(const std::string& folder)
{
    HANDLE h = CreateFileA(folder.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    BY_HANDLE_FILE_INFORMATION info;
    const bool onDisk = h != INVALID_HANDLE_VALUE && GetFileInformationByHandle(h, &info);
    if (h != INVALID_HANDLE_VALUE)
        CloseHandle(h);
    std::string name = "?" + folder;
    CharLowerBuffA(&name[0], static_cast<DWORD>(name.size()));
    return onDisk ? std::to_string(info.dwVolumeSerialNumber) + "." +
                        std::to_string(static_cast<uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow)
                  : name;
}

// "2026", "2026.5" or "2026.5.10".
std::string DateText(const StatTarget& target)
{
    return std::to_string(target.year) + (target.month ? "." + std::to_string(target.month) : "") +
           (target.day ? "." + std::to_string(target.day) : "");
}

// Another program has the file or its copy open (a virus scanner, the search
// indexer, a sync client): NTFS refuses the move with a sharing or lock
// violation, or with access denied on a file that is neither read-only nor a
// folder. Such a move is tried again later; any other refusal is a failure.
bool Refused(DWORD error, const std::string& target)
{
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
        return true;
    const DWORD attributes = GetFileAttributesA(target.c_str());
    const bool plain = attributes == INVALID_FILE_ATTRIBUTES ||
                       !(attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY));
    return error == ERROR_ACCESS_DENIED && plain;
}

std::string CopyPath(const StatTarget& target, uint64_t mark)
{
    return target.folder + "\\~k" + MarkText(mark) + "." + DateText(target) + ".new";
}

std::string CommitPath(const std::string& folder, uint64_t mark) { return folder + "\\~k" + MarkText(mark) + ".ok"; }

} // namespace

std::string StatTarget::Path() const
{
    std::string path = folder + "\\" + std::to_string(year);
    if (month != 0)
        path += "\\" + std::to_string(month);
    return path + "\\" + (day != 0 ? std::to_string(day) : std::string("total"));
}

SaveRounds& SaveRounds::Current()
{
    static SaveRounds rounds;
    return rounds;
}

uint64_t SaveRounds::NextMark()
{
    // The clock, and never below a mark of this run or one found in a tree.
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const uint64_t clock = static_cast<uint64_t>(now.dwHighDateTime) << 32 | now.dwLowDateTime;
    lastMark_ = std::max(lastMark_ + 1, clock);
    return lastMark_;
}

std::shared_ptr<KeptFile> SaveRounds::Enter(const StatTarget& target)
{
    const std::string folderId = FolderId(target.folder);
    const std::string id = folderId + "|" + DateText(target);
    for (const std::shared_ptr<KeptFile>& file : files_) {
        if (file->id == id)
            return file;
    }
    files_.push_back(std::make_shared<KeptFile>());
    files_.back()->folderId = folderId;
    files_.back()->id = id;
    files_.back()->target = target;
    return files_.back();
}

void SaveRounds::Rekey()
{
    for (size_t i = 0; i < files_.size(); ++i) {
        const std::shared_ptr<KeptFile> file = files_[i];
        if (file->folderId[0] != '?')
            continue;
        file->folderId = FolderId(file->target.folder);
        file->id = file->folderId + "|" + DateText(file->target);
        const auto other = std::find_if(files_.begin(), files_.end(), [&](const std::shared_ptr<KeptFile>& f) {
            return f != file && f->id == file->id;
        });
        if (other == files_.end())
            continue;
        // Two names of one folder meet: the later opening stands for the file.
        // The list carried over what the earlier one counted; if the later one
        // waits too, the earlier one's joins come first.
        const std::shared_ptr<KeptFile> later = (*other)->opened > file->opened ? *other : file;
        const std::shared_ptr<KeptFile> earlier = later == file ? *other : file;
        if (!later->joins.empty()) {
            later->joins.insert(later->joins.begin(), std::make_move_iterator(earlier->joins.begin()),
                                std::make_move_iterator(earlier->joins.end()));
            if (!later->unwritten)
                later->unwritten = std::move(earlier->unwritten);
        }
        later->copies.insert(earlier->copies.begin(), earlier->copies.end());
        files_.erase(std::find(files_.begin(), files_.end(), earlier));
        i = static_cast<size_t>(-1);
    }
}

void SaveRounds::Prune()
{
    // While a file waits, the files it may give names to are kept.
    if (std::any_of(files_.begin(), files_.end(), [](const std::shared_ptr<KeptFile>& f) { return !f->joins.empty(); }))
        return;
    files_.erase(std::remove_if(files_.begin(), files_.end(),
                                [](const std::shared_ptr<KeptFile>& f) {
                                    return !f->live && !f->unwritten && f->copies.empty();
                                }),
                 files_.end());
}

bool SaveRounds::Save(const std::vector<KeptFile*>& files, std::vector<Saved>& saved)
{
    saved.assign(files.size(), Saved::Done);
    const uint64_t mark = NextMark();
    // A drive that goes at any step is one that is not there: nothing is lost,
    // and its files are read again when it comes.
    auto lost = [&](size_t i) {
        saved[i] = VolumeReachable(files[i]->target.folder) ? Saved::Failed : Saved::Absent;
        return saved[i] == Saved::Failed;
    };
    for (size_t i = 0; i < files.size(); ++i) {
        const WriteOutcome outcome = WriteCopy(CopyPath(files[i]->target, mark), files[i]->text);
        if (outcome != WriteOutcome::Written && lost(i) && outcome == WriteOutcome::Short) {
            for (size_t j = 0; j < i; ++j)
                Delete(CopyPath(files[j]->target, mark));
            return false;
        }
    }
    // The commit, once per user folder; the copies of a folder that could not
    // take it go, so a round is committed whole or not at all in each tree.
    std::map<std::string, bool> committed;
    for (size_t i = 0; i < files.size(); ++i) {
        KeptFile& file = *files[i];
        if (saved[i] != Saved::Done)
            continue;
        if (!committed.count(file.folderId))
            committed[file.folderId] = CreateEmpty(CommitPath(file.target.folder, mark));
        if (!committed[file.folderId]) {
            Delete(CopyPath(file.target, mark));
            lost(i);
            continue;
        }
        file.copies[mark] = CopyPath(file.target, mark);
    }
    // Only once every copy of the round is known: the last one to go takes the ".ok".
    for (size_t i = 0; i < files.size(); ++i) {
        if (saved[i] == Saved::Done)
            saved[i] = Settle(*files[i], kMoveAttempts);
    }
    // What earlier rounds could not move is tried once more. A tree whose
    // drive went is finished again when it comes: what this round could not
    // remove there goes then.
    for (size_t i = 0; i < files_.size(); ++i)
        Settle(*files_[i], 1);
    for (size_t i = 0; i < files.size(); ++i) {
        if (saved[i] == Saved::Absent)
            finished_.erase(std::remove(finished_.begin(), finished_.end(), files[i]->folderId), finished_.end());
    }
    return true;
}

bool SaveRounds::InUse(const std::string& folderId, uint64_t mark) const
{
    return std::any_of(files_.begin(), files_.end(), [&](const std::shared_ptr<KeptFile>& f) {
        return f->folderId == folderId && f->copies.count(mark);
    });
}

void SaveRounds::Spend(KeptFile& file, std::map<uint64_t, std::string>::iterator copy)
{
    const uint64_t mark = copy->first;
    file.copies.erase(copy);
    if (!InUse(file.folderId, mark))
        Delete(CommitPath(file.target.folder, mark));
}

SaveRounds::Saved SaveRounds::Settle(KeptFile& file, int attempts)
{
    // Older copies go first: left beside a newer file, one would later be moved over it.
    while (file.copies.size() > 1) {
        if (!Delete(file.copies.begin()->second))
            return VolumeReachable(file.target.folder) ? Saved::Held : Saved::Absent;
        Spend(file, file.copies.begin());
    }
    if (file.copies.empty())
        return Saved::Done;
    const std::string target = file.target.Path();
    if (Step() && MoveOverTarget(file.copies.begin()->second, target, attempts, StatMoveFile)) {
        Spend(file, file.copies.begin());
        return Saved::Done;
    }
    const DWORD error = GetLastError();
    if (!VolumeReachable(file.target.folder))
        return Saved::Absent;
    return Refused(error, target) ? Saved::Held : Saved::Failed;
}

std::string SaveRounds::NewestCopy(KeptFile& file)
{
    // A copy another program removed is no copy: the file is the newest there is.
    while (!file.copies.empty() && FileMissing(file.copies.rbegin()->second))
        Spend(file, std::prev(file.copies.end()));
    return file.copies.empty() ? file.target.Path() : file.copies.rbegin()->second;
}

void SaveRounds::Finish(const std::string& userFolder)
{
    // Once per tree, under any of its names; a tree on a drive that is not
    // there is finished when it comes.
    const std::string folder = FullPath(userFolder);
    if (folder.empty() || !VolumeReachable(folder))
        return;
    const std::string id = FolderId(folder);
    if (std::find(finished_.begin(), finished_.end(), id) != finished_.end())
        return;
    finished_.push_back(id);
    FinishListedTrees(folder);
    FinishTree(folder);
}

bool SaveRounds::FinishTree(const std::string& folder)
{
    const bool earlierDone = FinishEarlierFormat(folder);

    std::vector<std::pair<uint64_t, std::string>> copies;  // mark, date
    std::vector<uint64_t> marks;
    for (const std::string& name : Names(folder + "\\~k*", false)) {
        uint64_t mark = 0;
        std::string rest;
        if (!MarkOf(name, "~k", mark, rest))
            continue;
        lastMark_ = std::max(lastMark_, mark);
        if (rest == "ok")
            marks.push_back(mark);
        else if (rest.size() > 4 && rest.compare(rest.size() - 4, 4, ".new") == 0)
            copies.emplace_back(mark, rest.substr(0, rest.size() - 4));
    }
    for (const auto& found : copies) {
        StatTarget target;
        const std::string path = folder + "\\~k" + MarkText(found.first) + "." + found.second + ".new";
        if (!TargetOf(folder, Split(found.second, '.'), target) || CopyPath(target, found.first) != path)
            continue;
        if (std::find(marks.begin(), marks.end(), found.first) == marks.end()) {
            Delete(path);  // cut before its round's commit
            continue;
        }
        Enter(target)->copies.emplace(found.first, path);
    }
    const std::string folderId = FolderId(folder);
    for (uint64_t mark : marks) {
        if (!InUse(folderId, mark))
            Delete(CommitPath(folder, mark));
    }
    for (const std::shared_ptr<KeptFile>& file : files_)
        Settle(*file, kMoveAttempts);
    return earlierDone;
}

void SaveRounds::FinishListedTrees(const std::string& current)
{
    // An earlier version listed the trees that might hold its unfinished saves.
    if (listedTreesDone_)
        return;
    listedTreesDone_ = true;
    const std::string list = DataFolder() + "\\" + kEarlierTreesFile;
    std::string text;
    if (!TryReadWholeFile(list, text))
        return;
    for (std::string line : Split(text, '\n')) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string tree = FullPath(line);
        const std::string name = tree.substr(tree.find_last_of('\\') + 1);
        if (!tree.empty() && !SameName(tree, current) && SameName(name, WindowsUserName()))
            listedTreesDone_ = FinishTree(tree) && listedTreesDone_;
    }
    // Kept while a tree still has leftovers another program holds.
    if (listedTreesDone_)
        Delete(list);
}

bool SaveRounds::FinishEarlierFormat(const std::string& folder)
{
    // An earlier version recorded each save as "~klrsave.<mark>.lst", lines of
    // "<temporary>\t<file>" and "end", with temporaries "~klr<kind>.<mark>.tmp".
    // A temporary is still to be moved only where its record is whole and newer
    // than its file: it becomes a committed copy of this scheme.
    static const char* const kKinds[] = {"year", "month", "day"};
    bool allDone = true;
    for (const std::string& name : Names(folder + "\\~klrsave.*", false)) {
        uint64_t mark = 0;
        std::string rest, text;
        if (!MarkOf(name, "~klrsave.", mark, rest) || rest != "lst") {
            // The version before named no round: whose temporaries it lists cannot be told.
            if (name == "~klrsave.lst")
                Delete(folder + "\\" + name);
            continue;
        }
        lastMark_ = std::max(lastMark_, mark);
        // Held by another program: tried again, with its temporaries, at the
        // next opening; so is a record whose temporary could not be moved.
        bool done = TryReadWholeFile(folder + "\\" + name, text);
        const bool whole = text.size() <= kEarlierRecordLimit &&
                           (text == "end\n" || (text.size() > 5 && text.compare(text.size() - 5, 5, "\nend\n") == 0));
        done = done && (!whole || CreateEmpty(CommitPath(folder, mark)));
        for (const std::string& line : done && whole ? Split(text, '\n') : std::vector<std::string>()) {
            const size_t tab = line.find('\t');
            const std::string file = tab == std::string::npos ? std::string() : FullPath(line.substr(tab + 1));
            if (file.size() <= folder.size() + 1 || !SameName(file.substr(0, folder.size() + 1), folder + "\\"))
                continue;
            std::vector<std::string> date = Split(file.substr(folder.size() + 1), '\\');
            const bool total = date.back() == "total";
            if (total)
                date.pop_back();
            StatTarget target;
            if ((total == (date.size() == 3)) || !TargetOf(folder, date, target))
                continue;
            // Only a plain file of its own name is moved.
            const std::string temp = folder + "\\~klr" + kKinds[date.size() - 1] + "." + MarkText(mark) + ".tmp";
            const DWORD attributes = GetFileAttributesA(temp.c_str());
            if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
                SameName(FullPath(line.substr(0, tab)), temp) && LastWriteTime(target.Path()) < mark && Step())
                done = MoveFileExA(temp.c_str(), CopyPath(target, mark).c_str(), 0) && done;
        }
        if (done)
            Delete(folder + "\\" + name);
        allDone = allDone && done;
    }
    if (!allDone)
        return false;
    // What is left of that version, and the temporaries of the one before,
    // which stood beside the files.
    std::vector<std::string> folders = {folder};
    for (const std::string& year : Names(folder + "\\*", true)) {
        folders.push_back(folder + "\\" + year);
        for (const std::string& month : Names(folder + "\\" + year + "\\*", true))
            folders.push_back(folder + "\\" + year + "\\" + month);
    }
    for (const std::string& in : folders) {
        for (const std::string& name : Names(in + "\\~klr*.tmp", false)) {
            if (name.size() > 8 && name.compare(name.size() - 4, 4, ".tmp") == 0)
                Delete(in + "\\" + name);
        }
    }
    return true;
}
