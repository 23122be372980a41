using OrdelEngine;

// The observatory's graph: the first receiver and its lens, the water
// clock's custom event, the second receiver and the keypad it opens, the
// telescope crank's four stages counted in StageValue, the keypad's three
// patterns, the mirror and its mount, the tower's control switch behind a
// white fade (kept in SwitchValue and made again on every restore), the
// crystal and its mount, the custom events and the camera cut, the nine
// view points' banner and the level's end. Its tables are in
// UnnamedGraphBTables.cs; here are its variables and its flows, each named
// by its trigger (a hookup E01-E49, C1-C5, or a node event N001-N125) and
// numbered as the graph's steps are.
public partial class UnnamedGraphB : GraphFrame
{
    public const string Stamp = "1.4.0";

    // The two variables the host exposes and the graph saver keeps.
    public int StageValue;
    public bool SwitchValue;

    // The event variables the handlers write, and the link variables the
    // flows pass on to their compare nodes.
    private readonly Var<int> stageValue;
    private readonly Var<bool> switchValue;
    private readonly Var<GameObject> droppedObjectA, droppedObjectB, droppedObjectC, droppedObjectD;
    private readonly Var<string> customEventName1, customEventName2, customEventName3, customEventName4,
        customEventName5, customEventName6, cameraCutText;
    private readonly Var<GameObject> customEventSender1, customEventSender2, customEventSender3, customEventSender4,
        customEventSender5, customEventSender6;
    private readonly Var<int> keyValue1, keyValue2, keyValue3, keyLink1, keyLink2, keyLink3;
    private readonly Var<string> nameLink1, nameLinkCut, nameLink2, nameLink3, nameLink4, nameLink5, nameLink6;

    public UnnamedGraphB() : base("UnnamedGraphB", LevelNames.GraphRoomB)
    {
        // A step refreshes a slot's remembered object but leaves its hooks
        // where the start's hook pass made them.
        Settings.MovesHooksOnUse = false;

        stageValue = Variable("StageValue", () => StageValue, v => StageValue = v);
        switchValue = Variable("SwitchValue", () => SwitchValue, v => SwitchValue = v);
        droppedObjectA = Variable<GameObject>("dropped object A", null);
        droppedObjectB = Variable<GameObject>("dropped object B", null);
        droppedObjectC = Variable<GameObject>("dropped object C", null);
        droppedObjectD = Variable<GameObject>("dropped object D", null);
        customEventName1 = Variable("custom-event name 1", "");
        customEventName2 = Variable("custom-event name 2", "");
        customEventName3 = Variable("custom-event name 3", "");
        customEventName4 = Variable("custom-event name 4", "");
        customEventName5 = Variable("custom-event name 5", "");
        customEventName6 = Variable("custom-event name 6", "");
        customEventSender1 = Variable<GameObject>("custom-event sender 1", null);
        customEventSender2 = Variable<GameObject>("custom-event sender 2", null);
        customEventSender3 = Variable<GameObject>("custom-event sender 3", null);
        customEventSender4 = Variable<GameObject>("custom-event sender 4", null);
        customEventSender5 = Variable<GameObject>("custom-event sender 5", null);
        customEventSender6 = Variable<GameObject>("custom-event sender 6", null);
        keyValue1 = Variable("key value 1", 0);
        keyValue2 = Variable("key value 2", 0);
        keyValue3 = Variable("key value 3", 0);
        cameraCutText = Variable("camera-cut text", "");
        nameLink1 = Variable("string link of nodes 13 and 14", "");
        nameLinkCut = Variable("string link of node 48", "");
        nameLink2 = Variable("string link of node 51", "");
        nameLink3 = Variable("string link of node 75", "");
        nameLink4 = Variable("string link of node 89", "");
        nameLink5 = Variable("string link of node 170", "");
        nameLink6 = Variable("string link of node 182", "");
        keyLink1 = Variable("integer link of node 52", 0);
        keyLink2 = Variable("integer link of node 53", 0);
        keyLink3 = Variable("integer link of node 72", 0);

        WireSlots();
        WireNodes1To90();
        WireNodes91To185();
        WireCalls();

        FlowsOfTheFirstReceiver();
        FlowOfTheFirstCustomEvent();
        FlowsOfTheSecondReceiver();
        StageFlow();
        KeypadFlows();
        MirrorFlows();
        FlowsAfterTheStages();
        ControlSwitchFlows();
        CrystalFlows();
        CustomEventAndCutFlows();
        ViewPointFlows();
    }

    // Scene objects 11 to 14 and 50: the lens, its socket and the lever.
    private void FlowsOfTheFirstReceiver()
    {
        Flow("E23", R(1, n1, On("Finished", 2, 3)), R(2, n8), R(3, n96));
        Flow("E01", R(1, n127), R(2, n2, On("Finished", 3, 4)), R(3, n3), R(4, n95));
        Flow("E02",
             R(1, Take(droppedObjectSlotA, droppedObjectA)),
             R(2, n4, If(Socket.Matched, 3, 4, 5, 6, 7)),
             R(3, n7),
             R(4, n5.Show),
             R(5, n6),
             R(6, n9),
             R(7, n98));
        Flow("E03", R(1, Take(droppedObjectSlotA, droppedObjectA)));
        Flow("E04", R(1, transitionT1));
        Flow("E24", R(1, n19), R(2, n97));
    }

    // The first named custom event: the vane's clip, or the water clock and
    // what it brings in.
    private void FlowOfTheFirstCustomEvent()
    {
        Flow("E05",
             R(1, Copy(nameLink1, customEventName1)),
             R(2, n14, If(Socket.Same, 3)),
             R(3, n10),
             R(4, n13, If(Socket.Same, 5, 6, 7)),
             R(5, n11, On("Finished", "N007")),
             R(6, n130),
             R(7, n156.Show));
        Flow("N007", R(1, n12.Show), R(2, n15), R(3, n112), R(4, n27), R(5, n116), R(6, n44), R(7, n99), R(8, n136));
    }

    // Scene objects 17 to 19: the valve, the silver key and the key plate.
    private void FlowsOfTheSecondReceiver()
    {
        Flow("E06", R(1, gogglesOffForValve), R(2, n16.Show), R(3, n17), R(4, n45.Hide), R(5, n56), R(6, n100));
        Flow("E07", R(1, n18), R(2, n101));
        Flow("E08",
             R(1, Take(droppedObjectSlotB, droppedObjectB)),
             R(2, n22, If(Socket.Matched, 3, 4, 5, 6, 7, 8)),
             R(3, n23),
             R(4, n20.Show),
             R(5, n21),
             R(6, n125),
             R(7, transitionT2),
             R(8, n124, After(9, 10)),
             R(9, n24, On("Finished", 11, 12, 13, 14, 15)),
             R(10, follower4Entry0),
             R(11, n25.Hide),
             R(12, n26.Show),
             R(13, keypadTakesKeys),
             R(14, n120),
             R(15, n185, After(16)),
             R(16, n122));
        Flow("E09", R(1, Take(droppedObjectSlotB, droppedObjectB)));
    }

    // Scene object 20, by StageValue: at most one of the four compares holds.
    // The third stage's end is the shared tail alone (N035).
    private void StageFlow()
    {
        Flow("E10",
             R(1, n38, If(Socket.Equal, 2, 3)),
             R(2, n28),
             R(3, n77, On("Finished", "N065")),
             R(4, n39, If(Socket.Equal, 5, 6)),
             R(5, n34),
             R(6, n78, On("Finished", "N066")),
             R(7, n40, If(Socket.Equal, 8)),
             R(8, n37, On("Finished", "T")),
             R(9, n68, If(Socket.Equal, 10, 11)),
             R(10, n71),
             R(11, n79, On("Finished", "N067")));
    }

    // The keypad's three patterns, each for its own key value.
    private void KeypadFlows()
    {
        Flow("E12",
             R(1, Copy(keyLink1, keyValue1)),
             R(2, n52, If(Socket.Equal, 3, 14)),
             R(3, n32, Then(4)),
             R(4, transitionT7, Then(5)),
             R(5, n123, After(6, 13)),
             R(6, n36, Then(7)),
             R(7, n43, Then(8)),
             R(8, n114, Then(9)),
             R(9, key0Off, Then(10)),
             R(10, n117, Then(11)),
             R(11, keypadVariant0, Then(12)),
             R(12, n105),
             R(13, n134),
             R(14, n137, Then(15)),
             R(15, follower5Entry0));
        Flow("E13",
             R(1, Copy(keyLink2, keyValue2)),
             R(2, n53, If(Socket.Equal, 3)),
             R(3, transitionT3, Then(4)),
             R(4, n47, Then(5)),
             R(5, key1Off, Then(6)),
             R(6, keypadVariant1, Then(7)),
             R(7, n121));
        Flow("E18",
             R(1, Copy(keyLink3, keyValue3)),
             R(2, n72, If(Socket.Equal, 3)),
             R(3, key2Off, Then(4)),
             R(4, n140.Show, Then(5)),
             R(5, transitionT8, Then(6)),
             R(6, n139, Then(7, 8)),
             R(7, n145, On("Finished", 9)),
             R(8, n144, On("Finished", 14)),
             R(9, n146, On("Finished", 10)),
             R(10, n153, Then(11)),
             R(11, n141, Then(12)),
             R(12, n171, Then(13)),
             R(13, n142),
             R(14, n157));
    }

    // Scene objects 22, 31 and 32: the mirror's catch, the mirror, its mount.
    private void MirrorFlows()
    {
        Flow("E14",
             R(1, gogglesOffForMirror, Then(2)),
             R(2, n61.Show, Then(3)),
             R(3, n58, Then(4)),
             R(4, n57.Hide, Then(5)),
             R(5, n59, Then(6)),
             R(6, n107));
        Flow("E15", R(1, n60, Then(2)), R(2, n108));
        Flow("E16",
             R(1, Take(droppedObjectSlotC, droppedObjectC)),
             R(2, n64, If(Socket.Matched, 3)),
             R(3, n65, Then(4)),
             R(4, n63.Show, Then(5)),
             R(5, n62, Then(6)),
             R(6, n80.Show, Then(7)),
             R(7, n81.Hide, Then(8)),
             R(8, key2On, Then(9)),
             R(9, n119, Then(10)),
             R(10, transitionT4, Then(11)),
             R(11, n128));
        Flow("E17", R(1, Take(droppedObjectSlotC, droppedObjectC)));
    }

    // The stages' ends: each goes on into the shared tail T (the crank's
    // latch cleared, the crank unregistered).
    private void FlowsAfterTheStages()
    {
        Flow("T", R(1, n46, Then(2)), R(2, n113));
        Flow("N065",
             R(1, n29.Show, Then(2)),
             R(2, n54.Hide, Then(3)),
             R(3, n30, Then(4, 8)),
             R(4, n31, Then(5)),
             R(5, n41, Then("T", 6)),
             R(6, crankVariant0, Then(7)),
             R(7, n102),
             R(8, n131.StopSource));
        Flow("N066",
             R(1, n33.Show, Then(2)),
             R(2, n55.Hide, Then(3, 8)),
             R(3, n35, Then(4)),
             R(4, n42, Then(5)),
             R(5, key1On, Then("T", 6)),
             R(6, n118, Then(7)),
             R(7, n103),
             R(8, n132.StopSource));
        Flow("N067",
             R(1, n83.Show, Then(2)),
             R(2, n82.Hide, Then(3)),
             R(3, n84, Then(4, 7)),
             R(4, n70, Then(5)),
             R(5, n69, Then("T", 6)),
             R(6, n104),
             R(7, n133.StopSource));
    }

    // Scene object 35's timed sequence, and the switch made again when the
    // saver has restored SwitchValue.
    private void ControlSwitchFlows()
    {
        Flow("E20",
             R(1, transitionT5, Then(2)),
             R(2, n86, After(3)),
             R(3, n85.FadeTo, On("FadedTo", 4, 10)),
             R(4, useTowerControl, Then(5)),
             R(5, n87.FadeBack, On("FadedBack", 6)),
             R(6, n88, Then(7)),
             R(7, n92.True, Then(8)),
             R(8, n174.Stop, Then(9)),
             R(9, n111),
             R(10, n143));
        Flow("E22", R(1, n93, If(Socket.True, 2)), R(2, useTowerAgain));
    }

    // Scene objects 9, 10 and 59: the crystal taken, the brass lever, the
    // crystal's mount, and the custom event that readies the mount.
    private void CrystalFlows()
    {
        Flow("C2",
             R(1, n66, Then(2)),
             R(2, n115, Then(3)),
             R(3, n154, Then(4)),
             R(4, n67, Then(5)),
             R(5, goToTelescope, Then(6)),
             R(6, n110),
             R(7, n135, Then(8)),
             R(8, n158.StopSource, Then(9)),
             R(9, n172.Stop, Then(10)),
             R(10, n173.Play));
        Flow("E25",
             R(1, gogglesOffForHatch, Then(2)),
             R(2, transitionT9, Then(3)),
             R(3, n180, Then(4)),
             R(4, n176, After(5)),
             R(5, n179.Show, Then(6)),
             R(6, n147, Then(7)),
             R(7, n183));
        Flow("E26",
             R(1, Take(droppedObjectSlotD, droppedObjectD)),
             R(2, n151, If(Socket.Matched, 3)),
             R(3, n150, Then(4)),
             R(4, n155, Then(5)),
             R(5, n149.Show, Then(6, 7)),
             R(6, n175.Play),
             R(7, n181, After(8)),
             R(8, n152, On("Finished", 9, 10)),
             R(9, transitionT6),
             R(10, n184.StopSource));
        Flow("E27", R(1, Take(droppedObjectSlotD, droppedObjectD)));
        Flow("E49",
             R(1, Copy(nameLink6, customEventName6)),
             R(2, n182, If(Socket.Same, 3)),
             R(3, n148, Then(4)),
             R(4, n177, Then(5)),
             R(5, n178));
    }

    // The custom events of the master object and the camera rig's cut; E48
    // ends the level.
    private void CustomEventAndCutFlows()
    {
        Flow("E11",
             R(1, Copy(nameLink2, customEventName2)),
             R(2, n51, If(Socket.Same, 3)),
             R(3, n50, Then(4)),
             R(4, n126));
        Flow("E19",
             R(1, Copy(nameLink3, customEventName3)),
             R(2, n75, If(Socket.Same, 3)),
             R(3, n76.Show, Then(4)),
             R(4, n74.Hide, Then(5)),
             R(5, n73, Then(6), On("Finished", 7)),
             R(6, n129),
             R(7, n109));
        Flow("E21",
             R(1, Copy(nameLink4, customEventName4)),
             R(2, n89, If(Socket.Same, 3, 4)),
             R(3, n90),
             R(4, n162.Play, Then(5)),
             R(5, n163, Then(6)),
             R(6, n164.Show, Then(7)),
             R(7, n169));
        Flow("E48",
             R(1, Copy(nameLink5, customEventName5)),
             R(2, n170, If(Socket.Same, 3)),
             R(3, n165.Show, Then(4)),
             R(4, n166, On("Finished", 5)),
             R(5, n167.FadeTo, On("FadedTo", 6)),
             R(6, n168.Hide, Then(7)),
             R(7, n91, Then(8)),
             R(8, n94.FadeBack));
        Flow("C1",
             R(1, Copy(nameLinkCut, cameraCutText)),
             R(2, n48, If(Socket.Same, 3)),
             R(3, n49, Then(4, 5)),
             R(4, n106),
             R(5, n138.StopSource, Then(6)),
             R(6, follower5Entry1));
    }

    // Entering any of the nine view points (E28, E30, ... E44) puts up the
    // banner; once it is closed the view manager goes to the view-target
    // field. Scene objects 72 and 73 each play one clip.
    private void ViewPointFlows()
    {
        Flow("E28 to E44", R(1, n159, On("Out", 2)), R(2, goToViewTarget));
        Flow("E46", R(1, n161));
        Flow("E47", R(1, n160));
    }
}
