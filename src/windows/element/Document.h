#pragma once
// Documents linked to a plan's elements: rows of table Document with the
// path of the file and a code. The file stays where it is; it is never
// copied, changed or deleted here.
//
// The procedures work on a recordset of table Document that the caller
// lends, or on the plan's own recordset of the host when it lends none; the
// recordset gets its filter back afterwards.

#include "platform/ado/Recordset.h"

class ElementFilesHost;

namespace Document {

// Lets the user choose files and links one row per file to the element;
// answers the number added (0 when the user cancels).
int Document_Add(ElementFilesHost& host, ado::Recordset* rsDocument, long lElementID);
// Deletes the row of lDocumentID, or every document of lElementID when
// lDocumentID is not above 0.
bool Document_Delete(ElementFilesHost& host, ado::Recordset* rsDocument, long lDocumentID, long lElementID);

}  // namespace Document
