#pragma once
// A value made from the current default locale (number writers tried on
// their probes, for one), made once and again only when the default locale
// changes. Each caller's `make` keeps a value of its own.

#include <QLocale>

#include <optional>

template <class T, class Make>
const T& ForDefaultLocale(const Make& make)
{
    thread_local QLocale madeFor;
    thread_local std::optional<T> made;
    const QLocale current;
    if (!made || !(current == madeFor)) {
        made.reset();
        madeFor = current;
        made.emplace(make(current));
    }
    return *made;
}
