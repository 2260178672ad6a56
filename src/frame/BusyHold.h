#pragma once
// Holds a host's busy lock for as long as it lives, so that every way out of
// a long operation releases it.

template <class Host>
class BusyHold {
public:
    explicit BusyHold(Host& host) : host_(host) { host_.SetBusy(true); }
    ~BusyHold() { host_.SetBusy(false); }
    BusyHold(const BusyHold&) = delete;
    BusyHold& operator=(const BusyHold&) = delete;

private:
    Host& host_;
};
