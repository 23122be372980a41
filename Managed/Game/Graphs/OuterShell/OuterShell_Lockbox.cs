using System;
using OrdelEngine;

// The lockbox of the outer shell: the master presents and stows it; in
// between the player works through its latch, buttons and compartment,
// four pieces placed into four receivers, the dial, the tray, the inner lid
// and the final pickup. Its tables (objects, nodes, texts) are in
// OuterShell_LockboxTables.cs; here are its variables and flows, each flow
// named for what starts it (P and S for the master's present and stow).
public partial class OuterShell_Lockbox : GraphFrame
{
    public const string Stamp = "1.4.0";

    public sealed class LogicEventArgs : EventArgs
    {
    }

    private GameObject ReceivedObject1, ReceivedObject2, ReceivedObject3, ReceivedObject4, ReceivedHintObject;

    public OuterShell_Lockbox() : base("OuterShell_Lockbox", LevelNames.OuterShell)
    {
        WireSlots();
        WireNodes();
        WireCalls();
        WireEntryFlows();
        WireLatchFlows();
        WireMechanismFlows();
        WireInnerFlows();
    }

    public void PresentLockbox()
    {
        Input("P");
    }

    public void StowLockbox()
    {
        Input("S");
    }

    // P and S: presenting and stowing.
    private void WireEntryFlows()
    {
        Flow("P",
             R(1, lockboxVisibility),
             R(2, presentWait, After(3)),
             R(3, shellOpeningAnim, On("Finished", 4, 5, 6, 7, 8)),
             R(4, lockboxPresentingAnim),
             R(5, lockboxViewPointsOn),
             R(6, shellViewPointOff),
             R(7, presentActivation),
             R(8, checkpoint1));
        Flow("S",
             R(1, lockboxWithdrawingAnim, On("Finished", 2)),
             R(2, shellClosingAnim, On("Finished", 3, 4, 5, 6)),
             R(3, stowVisibility.Hide),
             R(4, stowViewPointsOff),
             R(5, shellViewPointOn),
             R(6, RaiseGraphEvent("raise GraphEvent", DeclaredEvent)));
    }

    // The latch, the buttons, the compartment and the first receiver.
    private void WireLatchFlows()
    {
        Flow("latch", R(1, latchOpeningAnim), R(2, latchActivation), R(3, checkpoint2));
        Flow("button 1", R(1, button1PressAnim, On("Finished", 2)), R(2, saveRequest1));
        Flow("button 2", R(1, button2PressAnim, On("Finished", 2)), R(2, saveRequest2));
        Flow("button 3", R(1, button3PressAnim, On("Finished", 2)), R(2, saveRequest3));
        Flow("button 4", R(1, button4PressAnim, On("Finished", 2)), R(2, saveRequest4));
        Flow("compartment trigger",
             R(1, compartmentWait1, After(2, 3)),
             R(2, goToCloseUp2),
             R(3, compartmentWait2, After(4)),
             R(4, compartmentOpeningAnim, On("Finished", 5, 6, 7, 8, 9)),
             R(5, compartmentViewPointOn),
             R(6, compartmentActivation),
             R(7, buttonPanelDeactivation),
             R(8, goToCompartmentView),
             R(9, checkpoint3));
        Flow("compartment tap",
             R(1, compartmentCoverVisibility.Hide),
             R(2, compartmentInsertVisibility),
             R(3, gogglesOff),
             R(4, receiver1Activation),
             R(5, releasedObject1Registration),
             R(6, checkpoint4));
        Flow("receiver 1 dropped",
             R(1, Take(droppedOnReceiver1, receivedObject1)),
             R(2, receiver1Match, If(Socket.Matched, 3, 4, 5, 6, 7)),
             R(3, collectable1Removal),
             R(4, placedPiece1Visibility),
             R(5, placedPiece1Activation),
             R(6, receiver1Deactivation),
             R(7, saveRequest5));
        Flow("receiver 1 dropped alt", R(1, Take(droppedOnReceiver1, receivedObject1)));
        Flow("receiver 1 received", R(1, receiver1MessageCall));
        Flow("hint receiver dropped",
             R(1, Take(droppedOnHintReceiver, receivedHintObject)),
             R(2, hintReceiverMatch, If(Socket.Matched, 3)),
             R(3, hintReceiverMessageCall));
        Flow("hint receiver dropped alt", R(1, Take(droppedOnHintReceiver, receivedHintObject)));
    }

    // The mechanism, the dial, the second receiver and the tray.
    private void WireMechanismFlows()
    {
        Flow("placed piece 1",
             R(1, goToCloseUp1),
             R(2, compartmentTurningAnim, On("Finished", 3, 4, 5)),
             R(3, compartmentViewPointOff),
             R(4, mechanismAAnim),
             R(5, mechanismBAnim, On("Finished", 6, 7, 8, 9)),
             R(6, dialTurnFlag),
             R(7, dialRegistration),
             R(8, placedPiece1Hiding.Hide),
             R(9, saveRequest6));
        Flow("dial", R(1, collectable2Activation), R(2, dialUnregistration), R(3, saveRequest7));
        Flow("collectable 2", R(1, receiver2Registration), R(2, checkpoint5));
        Flow("receiver 2 dropped",
             R(1, Take(droppedOnReceiver2, receivedObject2)),
             R(2, receiver2Match, If(Socket.Matched, 3, 4, 5, 6, 7)),
             R(3, collectable2Removal),
             R(4, placedPiece2Visibility),
             R(5, placedPiece2Activation),
             R(6, saveRequest8),
             R(7, receiver2Deactivation));
        Flow("receiver 2 dropped alt", R(1, Take(droppedOnReceiver2, receivedObject2)));
        Flow("placed piece 2",
             R(1, placedPiece2Hiding.Hide),
             R(2, trayPickupVisibility),
             R(3, trayOpeningAnim, On("Finished", 4, 5)),
             R(4, trayPickupActivation),
             R(5, saveRequest9));
        Flow("tray pickup",
             R(1, trayClosingAnim1, On("Finished", 2, 3, 4)),
             R(2, trayMechanismAnim),
             R(3, releasedObject2Registration),
             R(4, saveRequest10));
    }

    // The third and fourth receivers, the inner lid, the label switch and
    // the final pickup.
    private void WireInnerFlows()
    {
        Flow("collectable 3", R(1, receiver3Registration), R(2, checkpoint6));
        Flow("receiver 3 dropped",
             R(1, Take(droppedOnReceiver3, receivedObject3)),
             R(2, receiver3Match, If(Socket.Matched, 3, 4, 5, 6, 7)),
             R(3, collectable3Removal),
             R(4, placedPiece3Visibility),
             R(5, placedPiece3Activation),
             R(6, receiver3Deactivation),
             R(7, saveRequest11));
        Flow("receiver 3 dropped alt", R(1, Take(droppedOnReceiver3, receivedObject3)));
        Flow("receiver 3 received", R(1, receiver3MessageCall));
        Flow("placed piece 3",
             R(1, innerLidOpeningAnim),
             R(2, innerViewPointOn),
             R(3, lockboxViewPoint3Off),
             R(4, innerLidWait, After(5, 6, 7)),
             R(5, goToInnerView),
             R(6, innerItemsActivation),
             R(7, checkpoint7));
        Flow("inner item 4", R(1, innerLidSecondAnim, On("Finished", 2, 3)), R(2, collectable4Activation), R(3, saveRequest12));
        Flow("collectable 4", R(1, receiver4Activation), R(2, saveRequest13));
        Flow("label A", R(1, labelASetter), R(2, saveRequest1));
        Flow("label B", R(1, labelBSetter), R(2, saveRequest2));
        Flow("receiver 4 dropped",
             R(1, Take(droppedOnReceiver4, receivedObject4)),
             R(2, receiver4Match, If(Socket.Matched, 3, 4, 5, 6, 7), If(Socket.PartlyMatched, 8)),
             R(3, collectable4Removal),
             R(4, placedPiece4Visibility),
             R(5, placedPiece4Activation),
             R(6, receiver4Deactivation),
             R(7, saveRequest3),
             R(8, wrongLabelMessageCall, On("Out", 9, 10)),
             R(9, labelHintVisibility),
             R(10, examineCollectable4));
        Flow("receiver 4 dropped alt", R(1, Take(droppedOnReceiver4, receivedObject4)));
        Flow("placed piece 4",
             R(1, placedPiece4Hiding.Hide),
             R(2, finalObjectsVisibility),
             R(3, trayTurningAnim, On("Finished", 4, 5, 6)),
             R(4, finalPickupActivation),
             R(5, traySoundControl1),
             R(6, saveRequest4));
        Flow("final pickup",
             R(1, trayClosingAnim2, On("Finished", 2, 3, 4)),
             R(2, traySoundControl2.StopSource),
             R(3, releasedObject3Registration),
             R(4, checkpoint8));
    }
}
