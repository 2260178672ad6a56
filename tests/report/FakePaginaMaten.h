/*
 * Gives layout calculations a page without a real device: a test sets the public measures, and the
 * overrides return them unchanged, each zero until set.
 */
#pragma once
// An output device that only answers its page and margins.

#include "report/PaginaMaten.h"

struct FakePaginaMaten : PaginaMaten {
    double links = 0, rechts = 0, boven = 0, onder = 0, breedte = 0, hoogte = 0;

    double MarginLeft() const override { return links; }
    double MarginRight() const override { return rechts; }
    double MarginTop() const override { return boven; }
    double MarginBottom() const override { return onder; }
    double PageWidth() const override { return breedte; }
    double PageHeight() const override { return hoogte; }
};
