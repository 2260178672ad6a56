#pragma once
// Numbers as the user's locale writes them, remembered: filling a grid of
// 100,000 rows writes the same few thousand amounts again and again, and
// each text Qt makes costs a walk through the locale's number formatting.
// A change of the default locale starts the memory afresh, so a text is
// always exactly what QLocale gives.
//
// The texts are found through one open table of values (a fill looks one
// up for every number cell): a search reads a slot or two next to each
// other rather than following a chain of nodes spread over the heap.

#include <QLocale>

#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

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
    static constexpr std::size_t kFirstSlots = 1 << 10;

    struct Slot {
        std::uint64_t bits = 0;
        int kind = 0;
        std::uint32_t text = 0;  // its place in texts_ + 1; 0: a free slot
    };

    const std::string& Find(double value, int kind, const std::function<std::string(const QLocale&)>& make)
    {
        const QLocale current;
        if (!(current == locale_)) {
            locale_ = current;
            Forget();
        }
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        if (slots_.empty()) slots_.resize(kFirstSlots);
        std::size_t slot = SlotOf(bits, kind);
        if (slots_[slot].text != 0) return texts_[slots_[slot].text - 1];
        if (texts_.size() >= kMostTexts) {
            Forget();
            slot = SlotOf(bits, kind);
        } else if (2 * (texts_.size() + 1) > slots_.size()) {
            Grow();
            slot = SlotOf(bits, kind);
        }
        // Made before it is kept: a make that throws keeps nothing.
        std::string text = make(locale_);
        texts_.push_back(std::move(text));
        slots_[slot] = {bits, kind, std::uint32_t(texts_.size())};
        return texts_.back();
    }

    // The value's slot, or the free one it would take.
    std::size_t SlotOf(std::uint64_t bits, int kind) const
    {
        const std::size_t mask = slots_.size() - 1;
        const std::uint64_t mixed = (bits ^ (std::uint64_t(std::uint32_t(kind)) << 7)) * 0x9E3779B97F4A7C15ULL;
        for (std::size_t slot = std::size_t(mixed >> 40) & mask;; slot = (slot + 1) & mask) {
            const Slot& at = slots_[slot];
            if (at.text == 0 || (at.bits == bits && at.kind == kind)) return slot;
        }
    }

    // Twice the slots, every text in its new place.
    void Grow()
    {
        std::vector<Slot> before = std::move(slots_);
        slots_.assign(2 * before.size(), Slot{});
        for (const Slot& kept : before)
            if (kept.text != 0) slots_[SlotOf(kept.bits, kept.kind)] = kept;
    }

    void Forget()
    {
        texts_.clear();
        slots_ = std::vector<Slot>(kFirstSlots);
    }

    QLocale locale_;
    std::vector<Slot> slots_;  // a power of two, at most half of them in use
    std::deque<std::string> texts_;  // a text found stays where it is until the memory is forgotten
};
