using System;
using OrdelEngine;

// The hook row of the goggles: SwitchedOn, SwitchedOff, EntryShown,
// EntryHidden; each hands its text (the entry's name, empty for the
// switches) to the variable first.
public abstract partial class GraphFrame
{
    protected Hook GogglesEvents(Var<string> entry, string switchedOn, string switchedOff, string entryShown, string entryHidden)
    {
        return ComponentHook(GogglesEvent("SwitchedOn", entry, switchedOn, (c, h) => c.SwitchedOn += h, (c, h) => c.SwitchedOn -= h),
                             GogglesEvent("SwitchedOff", entry, switchedOff, (c, h) => c.SwitchedOff += h,
                                          (c, h) => c.SwitchedOff -= h),
                             GogglesEvent("EntryShown", entry, entryShown, (c, h) => c.EntryShown += h, (c, h) => c.EntryShown -= h),
                             GogglesEvent("EntryHidden", entry, entryHidden, (c, h) => c.EntryHidden += h,
                                          (c, h) => c.EntryHidden -= h));
    }

    private HookEvent<Goggles> GogglesEvent(string name, Var<string> text, string flow,
                                            Action<Goggles, Goggles.GoggleEventHandler> add,
                                            Action<Goggles, Goggles.GoggleEventHandler> remove)
    {
        Entry entry = SceneEntry(flow);
        Goggles.GoggleEventHandler handler = (sender, args) =>
        {
            Keep(text, args != null ? args.name : null);
            entry.Enter();
        };
        return Event(name, entry, add, remove, handler);
    }
}
