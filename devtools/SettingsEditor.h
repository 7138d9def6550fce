// devtools/SettingsEditor.h — the tuning record field by field, walked with the same field list
// that reads it from content: numbers as drag fields, flags as check boxes, each with its
// position, its name and the authored value beside it. Edits go into the live record, so what
// the game reads every frame changes at once and what it reads at race set-up with the next
// race. Saving writes the record to the data folder (SettingsFile).
#pragma once

class SettingsEditor {
public:
    // The editor's part of the popup (inside an ImGui window).
    static void Draw();
};
