/*
 * Sizes, writes and searches packed runs by going cell by cell, each column coded against the one
 * before it.
 */
#include "platform/flexgrid/FlexCellRun.h"

namespace flex {

std::size_t FlexCellRun::Bytes(std::span<const Cell> cells)
{
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) bytes += CellBytes(i == 0, i == 0 ? 0 : cells[i - 1].col, cells[i]);
    return bytes;
}

std::byte* FlexCellRun::Write(std::byte* at, std::span<const Cell> cells)
{
    for (std::size_t i = 0; i < cells.size(); ++i) at = WriteCell(at, i == 0, i == 0 ? 0 : cells[i - 1].col, cells[i]);
    return at;
}

std::optional<FlexCellRun::Cell> FlexCellRun::Find(const std::byte* at, std::uint32_t count, std::uint32_t col)
{
    Reader reader(at, count);
    Cell cell;
    while (reader.Next(cell)) {
        if (cell.col == col) return cell;
        // Columns rise along the run, so a search for 4 in columns 1, 3, 7 ends at 7.
        if (cell.col > col) break;
    }
    return std::nullopt;
}

}  // namespace flex
