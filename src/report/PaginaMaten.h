#pragma once
// What the page geometry reads of the report's output device: the page and
// its margins in the device's current units (twips once the page is set up).
// The output device implements it; in spreadsheet mode it answers 0 for the
// margins and 999 for the page, so the shared layout code still computes.

class PaginaMaten {
public:
    virtual ~PaginaMaten() = default;

    virtual double MarginLeft() const = 0;
    virtual double MarginRight() const = 0;
    virtual double MarginTop() const = 0;
    virtual double MarginBottom() const = 0;
    virtual double PageWidth() const = 0;
    virtual double PageHeight() const = 0;
};
