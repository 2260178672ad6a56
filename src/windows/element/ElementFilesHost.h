#pragma once
// What the photo and document procedures need of the element window that
// hosts them: the plan's own recordsets of table Foto and Document (writes go
// through them so that the plan's undo list records each row), the plan's
// next free ID, and the settings store with the program folder for the
// folders in which the file dialogs open.

#include "platform/ado/Recordset.h"

#include <string>

class clsINI;

class ElementFilesHost {
public:
    virtual ~ElementFilesHost() = default;

    // The plan's recordset of table Foto (40) or Document (50); none when the
    // plan has no open recordsets.
    virtual ado::RecordsetPtr PlanTable(long tableKind) = 0;
    virtual long NewID() = 0;
    // The main settings store; none when the program has none.
    virtual clsINI* Settings() = 0;
    // With a closing "/".
    virtual std::string ProgramFolder() = 0;
};
