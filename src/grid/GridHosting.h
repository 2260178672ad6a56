#pragma once
// What the program's dialogs do alike with the grids they host: the grid's
// column layout kept in the global settings store (section "Columns", the
// grid's identity as entry, no prefix), and the tool bar's "New" and
// "Delete" buttons with the shared tool images. Failures go to the central
// error handler under the host's context + "_" + the event's name
// (for example "frmObject.vsFoto_ColumnsLoad").

#include <initializer_list>
#include <string>

class Grid;

namespace GridHosting {

// Sets the grid's ColumnsLoad and ColumnsSave events.
void StoreLayout(Grid& grid, const std::string& context);
// Sets the grid's ToolsInit event: the tool images, "New" and "Delete", then
// the keys of `more` in that order (each also its image key).
void StandardTools(Grid& grid, const std::string& context, std::initializer_list<const char*> more = {});

}  // namespace GridHosting
