#pragma once
// What the linear-systems window offers beyond its creator (app/shell_win.h): its file dialogs
// can be replaced, so tests load and save without the common dialogs' own windows.
#include <windows.h>

#include <commdlg.h>

namespace orv {

// Shows the open (save false) or save dialog described by the filled record and returns whether
// the user confirmed; the record then holds the chosen name and filter index.
using LinearFileDialog = bool (*)(bool save, OPENFILENAMEW& dialog);
// Null restores GetOpenFileNameW / GetSaveFileNameW.
void setLinearFileDialog(LinearFileDialog dialog);

}  // namespace orv
