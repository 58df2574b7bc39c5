#pragma once
// Small things the depth panes do alike with their string grids.
class QMenu;
class TStringAlignGrid;

// Every cell's own background, text colour and font dropped (texts stay).
void ResetCellLooks(TStringAlignGrid *grid);
// Every column's background, text colour and font dropped.
void ResetColumnLooks(TStringAlignGrid *grid);
// The menu pops up on a right click in the grid.
void AttachPopup(TStringAlignGrid *grid, QMenu *menu);
