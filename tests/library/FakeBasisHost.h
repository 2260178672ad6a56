#pragma once
// A stand-in for the program around the library document: a busy lock the
// test can hold, an optional main settings store, fake library windows, and
// a log of recent files, report exports and properties windows asked for.

#include "library/BasisHost.h"
#include "library/FakeLibraryWindow.h"
#include "model/clsKey.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

class FakeBasisHost : public BasisHost {
public:
    struct Shown {
        clsBasis* basis;
        clsKey parentKey;
        clsKey key;
    };

    int busy = 0;              // the lock's nesting depth
    int busyTaken = 0;         // SetBusy(true) calls
    clsINI* mainSettings = nullptr;
    bool makesWindows = true;
    WindowRecord window;       // of the last window made
    std::vector<std::string> recentFiles;  // each path put first
    std::vector<std::pair<int, std::string>> exports;
    std::vector<Shown> properties;

    bool IsBusy() const override { return busy > 0; }
    void SetBusy(bool take) override
    {
        if (take) {
            ++busy;
            ++busyTaken;
        } else if (busy > 0) {
            --busy;
        }
    }
    clsINI* MainSettings() override { return mainSettings; }
    std::unique_ptr<LibraryWindow> CreateBasisWindow() override
    {
        if (!makesWindows) return nullptr;
        window = WindowRecord{};
        return std::make_unique<FakeLibraryWindow>(window);
    }
    void RefreshRecentFiles(const std::string& path) override { recentFiles.push_back(path); }
    void ExportReport(int kind, const std::string& file) override { exports.emplace_back(kind, file); }
    void ShowProperties(clsBasis& basis, const clsKey& parentKey, const clsKey& key) override
    {
        properties.push_back({&basis, parentKey, key});
    }
};

}  // namespace testing_support
