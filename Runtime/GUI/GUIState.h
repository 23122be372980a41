#pragma once

// Control IDs of the immediate-mode GUI. A control is known by the integer ID
// the managed GUI asks for every time it is drawn or handles an event. An
// IDList, one per GUI-drawing behaviour plus one shared by the in-game
// windows, records the (hint, ID) pairs of a pass so the next pass, asking in
// the same order, gets the same IDs back. New IDs come from one counter.

#include "Runtime/Mono/MonoUtility.h"

#include <cstdint>
#include <vector>

struct IDList
{
    // The managed twin's handle (ScriptingNativeReference): first, so that
    // the scripting bridge finds it where it expects.
    ScriptingNativeReference twin;
    uint32_t idx = 0;
    struct Entry
    {
        int32_t hint;
        int32_t id;
    };
    std::vector<Entry> entries;

    void ResetIdx() { idx = 0; }
    // The ID of the next control carrying the hint: the first entry with that
    // hint from idx on (a stored ID of 0 counts as not found), else a new ID
    // appended at the end.
    int CalculateNextFromHintList(int hint);
    // Moves idx to the entry with that ID (not past it), searched from idx on.
    void SkipToControlID(int id);
};

struct GUIState
{
    int32_t nextControlID = 1;
    IDList windowsIDList;
};

GUIState& GUIStateInstance();

// The managed IDList twin of the in-game windows list, made (and remembered
// by a pinned handle) when missing or made by an earlier load of the script
// assemblies; null without the engine assembly.
MonoObject* GetWindowsIDListTwin();
// The twin of a behaviour's (or any other) list, made on first demand.
MonoObject* GetIDListTwin(IDList& list);
// Whether the list's handle leads to a live twin of this load's IDList class.
bool IsIDListTwinValid(const IDList& list);
// Frees the twin's handle (its first field cleared) and the entries.
void FreeGUIIDList(IDList& list);
