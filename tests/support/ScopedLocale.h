#pragma once
// Puts the user's regional settings, which the program reads through Qt's
// default locale, to one locale for a test or a block of it, and back to
// what they were when it ends.

#include <QLocale>

namespace testing_support {

class ScopedLocale {
public:
    explicit ScopedLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~ScopedLocale() { QLocale::setDefault(before_); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    const QLocale before_ = QLocale();  // taken before the constructor sets the new one
};

}  // namespace testing_support
