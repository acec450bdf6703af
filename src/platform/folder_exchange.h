#pragma once

// A folder replaced by another whole: a set of files is built in a staging folder beside the folder it
// replaces, and the two change places at once, so that anyone looking (or a run killed at any moment)
// finds either the whole old folder or the whole new one.
//
// The names of ours beside a folder NAME are hidden and carry the pid of the process that made them:
//   .NAME.mirelo-stage-<pid>-<random>   a folder being built, or after the exchange the old folder
//   .NAME.mirelo-old-<pid>-<random>     the old folder moved aside (where no exchange exists, see below)
// A run that dies leaves them behind; the next run for the same NAME removes those whose process is gone
// (RemoveAbandoned), so no debris outlives the next run. A name whose process lives is left alone: it
// may be another run writing the same folder at this moment.
//
// Linux: renameat2(RENAME_EXCHANGE) swaps the two folders in one step. A file system that cannot (it says
// EINVAL; an old kernel says ENOSYS) gets the two steps Windows gets.
// Windows has no exchange of two folders: the old folder is first renamed aside (.NAME.mirelo-old-...),
// then the new one renamed into its place, each MoveFileExW with MOVEFILE_WRITE_THROUGH. When the second
// step fails the old folder is renamed back. A run killed between the two steps leaves no folder NAME,
// only the old one aside; the next run puts it back (the old folder wins, the complete new one is removed
// with the other debris), so from the user's side the folder is old until the exchange completed.

#include <filesystem>
#include <system_error>
#include <vector>

namespace mirelo {

// Makes a new empty staging folder beside `target` (which may not exist), with the permissions of any new
// folder. On success `made` names it.
std::error_code MakeStagingFolder(const std::filesystem::path& target, std::filesystem::path& made);

// How ExchangeFolders got there.
enum class FolderExchange {
  Atomic,    // one exchange: the folder was never missing
  TwoSteps,  // moved aside, then the new one moved in: the folder was missing for a moment
};

// Puts the folder `staging` in the place of the existing folder `target`, both in one parent folder. On
// success `old` names the old folder (at a name of ours beside `target`, to be removed by the caller);
// on failure nothing has moved.
std::error_code ExchangeFolders(const std::filesystem::path& staging, const std::filesystem::path& target,
                                std::filesystem::path& old, FolderExchange& how);

// Renames the folder `staging` to `target`, which must not exist: a folder that appeared there meanwhile
// is not replaced, even an empty one.
std::error_code MoveFolderIntoPlace(const std::filesystem::path& staging, const std::filesystem::path& target);

// Gives `to` an entry for each entry of the folder `from` whose name is not in `skip`: a hard link to the
// same file (a copy where the file system has no hard links), and for a folder a folder of its own
// filled the same way. Nothing is moved or changed in `from`.
std::error_code LinkEntries(const std::filesystem::path& from, const std::filesystem::path& to,
                            const std::vector<std::filesystem::path>& skip);

// Removes the staging folders beside `target` left by runs that died, and puts back an old folder that a
// run killed between the two steps left aside while `target` is missing. Returns how many it removed
// or put back; what it cannot remove stays for a later run.
int RemoveAbandoned(const std::filesystem::path& target);

}  // namespace mirelo
