#pragma once
// The guard of one procedure. The procedure runs its statements as steps of
// its guard; a step that raises a run-time error (Err, ado::Error or a
// standard library exception) goes to the central error handler under the
// procedure's context ("Module.Procedure"):
//   retry - the step runs again from its start, as often as the user asks;
//   leave - the step and every later step of this guard are skipped, so the
//           procedure returns normally with what it had assigned so far;
//   end   - the program ends (the handler does not return).
//
//     Guard guard("clsINI.WriteColumns");
//     bool result = false;
//     guard.Run([&] { SetVariable(...); });
//     guard.Run([&] { result = true; });
//     return result;
//
// An error inside a step that has a guard of its own is settled there and
// never reaches this one.

#include <exception>
#include <string>
#include <utility>

class Guard {
public:
    explicit Guard(std::string context) : context_(std::move(context)) {}

    // True when the step ran to its end; false when it was left (or skipped
    // because an earlier step was).
    template <class Step>
    bool Run(Step&& step)
    {
        while (!left_) {
            try {
                step();
                return true;
            } catch (const std::exception& error) {
                if (!Retry(error)) left_ = true;
            }
        }
        return false;
    }

    bool Left() const { return left_; }
    const std::string& Context() const { return context_; }

private:
    // Asks the central handler; true when the user wants the step again.
    // A test script's refusal of an unscripted interaction is no error of the
    // program and passes through.
    bool Retry(const std::exception& error);

    std::string context_;
    bool left_ = false;
};
