using System;
using System.Reflection;

// The names the game's graphs were written with for node classes and their
// members, where they are not the node library's: the library's class and
// member stand, and this table says which they are. A graph's name that is
// not in the table is the library's own. One row a name; a row with no
// member pairs the whole class (its members keep their names unless a row
// of their own says otherwise). Where the library's entry takes more than
// the graphs pass (CountIntNode's Reset takes the target too, which it does
// not read), the graph passes its own variable for the rest.
public static class GraphNodeNames
{
    public struct Pairing
    {
        public readonly string GraphClass;
        public readonly string GraphMember;
        public readonly Type Node;
        public readonly string Member;

        public Pairing(string graphClass, string graphMember, Type node, string member)
        {
            GraphClass = graphClass;
            GraphMember = graphMember;
            Node = node;
            Member = member;
        }
    }

    private static readonly Pairing[] Table = {
        // Classes the graphs name otherwise.
        new Pairing("BoolBranchNode", null, typeof(BranchOnBoolNode), null),
        new Pairing("BoolBranchNode", "In", typeof(BranchOnBoolNode), "Execute"),
        new Pairing("CompareGameObjectsNode", null, typeof(CompareGameObjectNode), null),
        new Pairing("CounterNode", null, typeof(CountIntNode), null),
        new Pairing("CounterNode", "Increment", typeof(CountIntNode), "Execute"),
        new Pairing("DestroyObjectsNode", null, typeof(DestroyNode), null),
        new Pairing("FinishLevelNode", null, typeof(CompleteLevelNode), null),
        new Pairing("GogglesStateNode", null, typeof(TestGogglesOnNode), null),
        new Pairing("GogglesStateNode", "In", typeof(TestGogglesOnNode), "Execute"),
        new Pairing("LevelCompleteNode", null, typeof(CompleteLevelNode), null),
        new Pairing("ModifyStringNode", null, typeof(SetTextNode), null),
        new Pairing("MoveSliderNode", null, typeof(DriveSlideNode), null),
        new Pairing("ModifyStringNode", "In", typeof(SetTextNode), "Execute"),
        new Pairing("SetCameraControlEnabledNode", null, typeof(SetCameraControlNode), null),
        new Pairing("SetMaterialSlotNode", null, typeof(AssignMaterialNode), null),
        new Pairing("SetPuzzleItemStateNode", null, typeof(SetPuzzleItemRegisteredNode), null),
        new Pairing("SetSliderTargetNode", null, typeof(SetSlideTargetNode), null),
        new Pairing("ViewPointDisableNode", null, typeof(SuppressViewPointNode), null),
        new Pairing("ViewPointSuppressNode", null, typeof(SuppressViewPointNode), null),
        new Pairing("ViewPointSuppressNode", "In", typeof(SuppressViewPointNode), "Execute"),
        // Members of the library's classes the graphs name otherwise.
        new Pairing("CountedGateNode", "In", typeof(CountedGateNode), "Enter"),
        new Pairing("DelayNode", "Done", typeof(DelayNode), "Finished"),
        new Pairing("DelayNode", "Elapsed", typeof(DelayNode), "Finished"),
        new Pairing("ParticleEmitterControlNode", "Start", typeof(ParticleEmitterControlNode), "StartEmitting"),
        new Pairing("ParticleEmitterControlNode", "Stop", typeof(ParticleEmitterControlNode), "StopEmitting"),
        new Pairing("SetBoolNode", "True", typeof(SetBoolNode), "SetTrue"),
        new Pairing("SetBoolNode", "False", typeof(SetBoolNode), "SetFalse"),
        new Pairing("SetIntNode", "In", typeof(SetIntNode), "Execute"),
        new Pairing("SetVisibilityNode", "Shown", typeof(SetVisibilityNode), "Event1"),
        new Pairing("SetVisibilityNode", "Hidden", typeof(SetVisibilityNode), "Out"),
        new Pairing("ViewManagerResetNode", "In", typeof(ViewManagerResetNode), "Execute"),
    };

    public static int Count
    {
        get { return Table.Length; }
    }

    public static Pairing At(int index)
    {
        return Table[index];
    }

    // The library's class for a class the graphs name; none for an unknown name.
    public static Type NodeClass(string graphClass)
    {
        for (int i = 0; i < Table.Length; ++i)
        {
            if (Table[i].GraphClass == graphClass && Table[i].GraphMember == null)
                return Table[i].Node;
        }
        return FindNode(graphClass);
    }

    // The library's member for a member of a class the graphs name: its own
    // row, else the member keeps its name.
    public static string NodeMember(string graphClass, string graphMember)
    {
        for (int i = 0; i < Table.Length; ++i)
        {
            if (Table[i].GraphClass == graphClass && Table[i].GraphMember == graphMember)
                return Table[i].Member;
        }
        return graphMember;
    }

    // A node class of the library or the game's nodes by its own name.
    private static Type FindNode(string name)
    {
        if (string.IsNullOrEmpty(name))
            return null;
        Assembly[] nodeAssemblies = { typeof(LogicNode).Assembly, typeof(GraphNodeNames).Assembly };
        for (int i = 0; i < nodeAssemblies.Length; ++i)
        {
            Type type = nodeAssemblies[i].GetType(name, false);
            if (type != null && (typeof(LogicNode).IsAssignableFrom(type) || typeof(EventNode).IsAssignableFrom(type)))
                return type;
        }
        return null;
    }
}
