#pragma once
#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "file_write.h"
#include "records.h"

// Every statistics file on disk is whole at every moment, and it is replaced
// only by a newer whole copy of itself:
// - a round writes each of its files whole, flushed, as
//   "~k<mark>.<year>[.<month>[.<day>]].new" in the file's user folder, then
//   creates the empty "~k<mark>.ok" there: that is the round's commit, and a
//   copy whose mark has no ".ok" is never moved;
// - then, for each file, the older committed copies go and only then is the new
//   one moved onto the file; an ".ok" goes with the last of its copies.
// Marks only grow, also across runs, so every committed copy is newer than its
// file: whatever a kill leaves, the next opening of the tree moves the newest
// committed copy of each file and the three files agree again, with no record
// and no list of trees. Only names made so are touched, and the file a copy
// stands for is built from the numbers in its name. The copies are plain files
// in the user folder, which no level of the viewer lists.
// Used under the statistics mutex only.

// A statistics file: its user folder and its date, whose parts say its kind.
struct StatTarget {
    std::string folder;                // the user folder, resolved
    int year = 0, month = 0, day = 0;  // 0 for the parts the kind has not
    std::string Path() const;          // year\total, year\month\total or year\month\day
    int Parts() const { return day ? 3 : month ? 2 : 1; }
};

// How a file was opened: by loading (start, change of log folder), where the
// list's counters stay for names it had, or at a change of period, where every
// counter restarts from the file.
enum class Opening { Loading, NewPeriod };

// One opening of a file not known yet, joined with it once it is read.
struct PendingJoin {
    Opening opening;
    size_t openedSize;                     // the records the list had then
    std::vector<ProcRecord::Counts> base;  // their counts then, at a change of period
    std::unique_ptr<RecordList> own;       // the list as it left the file; null while on it
    const RecordList* from;                // the list it was opened on; null: names given to it
    uint64_t opened;                       // the order of the opening
};

// One statistics file of the run, with all its state. Every comparison of files
// goes by `id`: what the user folder is on disk (volume and index), taken when
// the file is opened, and its date. Only while the folder cannot be reached does
// its name stand in; the identity is taken again once it can, so the names of
// one folder meet then. The day, month and year objects point at their entry.
struct KeptFile {
    std::string folderId, id;
    StatTarget target;
    std::string path;                       // as last opened, for what the user is told
    RecordList* live = nullptr;             // the list of the object on it
    std::vector<PendingJoin> joins;         // oldest first; the file is known when there is none
    std::unique_ptr<RecordList> unwritten;  // joined after its list left: written once
    uint64_t opened = 0;                    // the order of the last opening
    bool told = false;                      // the user knows of the current spell of failures
    std::map<uint64_t, std::string> copies;  // committed, not moved yet: mark, path
    std::string text;                       // the bytes of its last round
};

class SaveRounds {
public:
    enum class Saved {
        Done,    // the file holds the new bytes
        Held,    // another program has the file or its copy open: the committed copy waits
        Absent,  // the volume of the log folder is not there: nothing written
        Failed,  // no copy could be made in a folder that is there, or the file is read-only
    };

    // The files of this process; a test puts a fresh object here to act as a new start.
    static SaveRounds& Current();

    // The entry of the file at `target`, its identity taken now.
    std::shared_ptr<KeptFile> Enter(const StatTarget& target);
    const std::vector<std::shared_ptr<KeptFile>>& Files() const { return files_; }
    uint64_t NextOpening() { return ++openings_; }
    // Takes again the identities that names stood in for; two entries found to
    // be one file become the later opening's.
    void Rekey();
    // Drops the files no object is on, written and moved, once none waits.
    void Prune();

    // One round of the files' `text`; what became of each. False when a copy
    // came out short on a volume that is there: then nothing of the round is committed.
    bool Save(const std::vector<KeptFile*>& files, std::vector<Saved>& saved);
    // Finishes what earlier runs left in a user folder (and, at the first call,
    // in the trees an earlier version listed in the data folder).
    void Finish(const std::string& userFolder);
    // The newest whole copy of a file: its committed copy still to be moved, else the file.
    std::string NewestCopy(KeptFile& file);

    bool unsavedTold = false;  // the end of the run said what could not be saved

private:
    uint64_t NextMark();
    // Moves the newest committed copy of the file, once its older copies are gone.
    Saved Settle(KeptFile& file, int attempts);
    // Forgets a copy that is gone; the ".ok" of its round goes with the round's
    // last copy in the folder.
    void Spend(KeptFile& file, std::map<uint64_t, std::string>::iterator copy);
    bool InUse(const std::string& folderId, uint64_t mark) const;
    // False while leftovers of the earlier format wait for another program.
    bool FinishTree(const std::string& folder);
    bool FinishEarlierFormat(const std::string& folder);
    void FinishListedTrees(const std::string& current);

    std::vector<std::shared_ptr<KeptFile>> files_;
    std::vector<std::string> finished_;  // the trees opened, by folderId
    uint64_t lastMark_ = 0;
    uint64_t openings_ = 0;
    bool listedTreesDone_ = false;
};

// Disk steps that rounds and their finishing may still take before they stop
// as a kill would stop them (a copy being written is cut in half); -1: no limit.
// For tests.
extern int roundStepsLeft;

// The move of a copy onto its file; MoveFileExA unless a test refuses it.
extern MoveFileFn StatMoveFile;
