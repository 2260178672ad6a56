#pragma once
// The closing of a plan whose window a bench has shown: Nee to the question
// whether to save, and the window's widgets gone at once rather than when the
// event loop next comes round, so that one size's run does not carry the
// widgets of the last into the next.

#include "plan/clsPlan.h"
#include "platform/ui/Script.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>

namespace bench {

inline void CloseShownPlanUnsaved(clsPlan& plan)
{
    {
        ui::Script answer;
        answer.Reply(ui::vbNo);
        plan.CloseFile();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

} // namespace bench
