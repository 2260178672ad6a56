#include "platform/ui/Backend.h"

#include "platform/ui/QtBackend.h"

namespace ui {

namespace {
// The seam itself: every modal interaction of the program passes this one point.
Backend* installed = nullptr;
}  // namespace

Backend& Backend::Current()
{
    if (installed)
        return *installed;
    static QtBackend widgets;
    return widgets;
}

Backend* Backend::Install(Backend* backend)
{
    Backend* previous = installed;
    installed = backend;
    return previous;
}

}  // namespace ui
