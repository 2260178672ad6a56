#pragma once
// Numbers as the user's locale writes them, remembered: filling a grid of
// 100,000 rows writes the same few thousand amounts again and again, and
// each text Qt makes costs a walk through the locale's number formatting.
// A change of the default locale starts the memory afresh, so a text is
// always exactly what QLocale gives.

#include <QLocale>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <unordered_map>

class NumberTexts {
public:
    // The text `make` gives for the value in the current default locale;
    // `kind` tells apart the formats one caller asks for.
    static const std::string& Of(double value, int kind, const std::function<std::string(const QLocale&)>& make)
    {
        thread_local NumberTexts memory;
        return memory.Find(value, kind, make);
    }

private:
    static constexpr std::size_t kMostTexts = 1 << 16;

    const std::string& Find(double value, int kind, const std::function<std::string(const QLocale&)>& make)
    {
        const QLocale current;
        if (!(current == locale_)) {
            locale_ = current;
            texts_.clear();
        }
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        const Key key{bits, kind};
        if (auto found = texts_.find(key); found != texts_.end()) return found->second;
        if (texts_.size() >= kMostTexts) texts_.clear();
        return texts_.emplace(key, make(locale_)).first->second;
    }

    struct Key {
        std::uint64_t bits;
        int kind;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const
        {
            return std::hash<std::uint64_t>()(key.bits * 31 + std::uint64_t(key.kind));
        }
    };

    QLocale locale_;
    std::unordered_map<Key, std::string, KeyHash> texts_;
};
