#pragma once
// What the open-plans collection needs of an open plan document: the path of
// its working copy (its key), a way to ask it to close, and a way to bring
// its window to the front. The plan document implements it.

#include <string>

class PlanDocument {
public:
    virtual ~PlanDocument() = default;
    virtual std::string WorkingDatabase() const = 0;
    // True when the plan closed; false when it refused (busy, or Cancel at
    // the question to save).
    virtual bool CloseFile() = 0;
    virtual void BringWindowToFront() = 0;
};
