/*
 * Sets handlers on a grid's events that keep its column layout in the settings and fill its tool
 * bar. They run only when the grid raises the events, so each holds its own copy of the context
 * but refers to the grid itself.
 */
#include "grid/GridHosting.h"

#include "frame/Global.h"
#include "frame/Guard.h"
#include "frame/clsINI.h"
#include "frame/frxImages.h"
#include "grid/Grid.h"

#include <vector>

namespace GridHosting {

void StoreLayout(Grid& grid, const std::string& context)
{
    grid.On.ColumnsLoad = [&grid, context](std::string& layout) {
        Guard guard(context + "_ColumnsLoad");
        guard.Run([&] {
            // Without settings the layout stays empty, and Grid::LoadColumns then keeps the
            // definitions it has.
            if (auto* settings = Global::Settings())
                layout = settings->ReadColumns(Global::SettingsUser(), clsINI::GridID(grid), "").ToText();
        });
    };
    grid.On.ColumnsSave = [&grid, context](const std::string&) {
        Guard guard(context + "_ColumnsSave");
        guard.Run([&] {
            if (auto* settings = Global::Settings())
                settings->WriteColumns(Global::SettingsUser(), clsINI::GridID(grid), "",
                                       grid.Columns().PropertyBag(clsColumn::cmFull));
        });
    };
}

void StandardTools(Grid& grid, const std::string& context, std::initializer_list<const char*> more)
{
    // An initializer_list does not own its elements, so the pointers are copied for the later
    // event; the texts they point to must live on, as literals do.
    const std::vector<const char*> extra(more);
    grid.On.ToolsInit = [&grid, context, extra](GridButtons& tools) {
        Guard guard(context + "_ToolsInit");
        guard.Run([&] { grid.SetToolImages(&frxImages::Instance().imlToolbar()); });
        guard.Run([&] { tools.Add("New", {}, "New"); });
        guard.Run([&] { tools.Add("Delete", {}, "Delete"); });
        for (const char* key : extra) guard.Run([&] { tools.Add(key, {}, key); });
    };
}

}  // namespace GridHosting
