#pragma once
// The main window's progress bar through a save, as a paste shows it: the
// bar appears when the save starts, moves on at each step of the plan file's
// copy (checked, copied, backed up, put in place) and goes when the save
// ends, however it ends. A large plan takes seconds to write; the bar says
// the program is at work on it meanwhile.

class SaveProgress {
public:
    SaveProgress();
    ~SaveProgress();
    SaveProgress(const SaveProgress&) = delete;
    SaveProgress& operator=(const SaveProgress&) = delete;
};
