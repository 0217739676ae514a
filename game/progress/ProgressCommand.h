#pragma once
// `starlane progress ...`: look at and edit the save file from the command line.

#include <ostream>
#include <string>
#include <vector>

namespace game {

// args are the words after "progress":
//   show [--data-dir DIR]                  prints the record's text form
//   set FIELD=VALUE... [--data-dir DIR]    sets fields and saves (without a file, from all zero)
// Without --data-dir the engine's data folder is used. Returns the exit status: 0 done,
// 1 the file could not be read or written, 2 bad arguments (nothing is changed).
int RunProgressCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace game
