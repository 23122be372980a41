// Venus's texts: its clips, and the traced frame's keys and publication
// keys.
public partial class Orrery_Planet2
{
    public static class Texts
    {
        public const string ClipName1 = "Venus Wheel Turn";
        public const string ClipName2 = "Venus Cloud Drift";
        public const string ClipName3 = "Venus Veil Lift";
        public const string ClipName4 = "Venus Drum Turn";
        public const string ClipName5 = "Arm To Venus";
        public const string ClipName6 = "Venus Lever Reset";
    }

    // One key a node (and the graph event's step) and a hooked source.
    private static readonly string[] Keys =
    {
        "playSceneAnimation1", "5bfb3d30-9bcf-5602-aba2-1272e4bf30ea",
        "setPuzzleItemState1", "7dcdb2fa-1184-5b99-a8ef-605aa1043470",
        "playSceneAnimation2", "52cea160-d518-5337-aba7-5a5270726bc0",
        "playSceneAnimation3", "21d1c18f-b304-57fb-b733-bbd1d15d38f7",
        "setPuzzleItemState2", "fc4dc192-e377-5e96-833f-39e270d72fa1",
        "pickUpItem1", "8aa497b9-ad1d-5cb2-bac0-58f10d4d95c0",
        "setPuzzleItemState3", "13af5bda-12b5-5f09-b296-b41b144efced",
        "setVisibility1", "675251b6-cedd-5808-bb18-59f80fbe88f2",
        "setPuzzleItemState4", "694ef602-b7ff-558a-b2c2-55ce9177b679",
        "setVisibility2", "fb671103-eaf6-53df-897d-3c068e2907bc",
        "pickUpItem2", "6d5dd19b-0fa4-5b19-b243-0ffaa97ba316",
        "matchComponent1", "7f459af2-3d80-52d7-b126-2991f5d9de43",
        "playSceneAnimation4", "01837711-70f5-5c26-b429-9963ff3bc3fe",
        "playSceneAnimation5", "5168847b-c383-52ec-afff-feee8e0b3ada",
        "setPuzzleItemState5", "f7f60a7f-21c1-5aea-9f28-b7853da72e3e",
        "setPuzzleItemState6", "058e148b-6e7b-5ca5-b396-d63b538753af",
        "pickUpItem3", "cd3ce3d7-496d-564a-9878-bb9bf4b0a6e5",
        "setVisibility3", "dcb0fc73-a2d0-5e62-96c2-eecbb8215f7f",
        "setPuzzleItemState7", "8be89708-2779-539e-9e48-cbb055918e6d",
        "removeItem1", "1150b639-7017-503c-9c68-de4a839eaa12",
        "playAnimation1", "23d59cd1-c0db-56c6-892e-0ecb65f0f95a",
        "setPuzzleItemState8", "55453592-a334-5c6a-8765-9cbea0161b7d",
        "removeItem2", "dec99f28-8483-5154-9962-66f879be7c7d",
        "matchComponent2", "2b52e912-cc38-5e9c-b515-c066a110d855",
        "setVisibility4", "ad13a2e1-6ee1-58f8-8d08-5251d44e3da6",
        "viewPointCall1", "8dc91eab-2d62-51f6-887f-0dcb16e71519",
        "viewPointCall2", "f9b4da40-4096-5ee9-bb1b-f5099814af14",
        "delay1", "efe9035f-1b8b-50fd-b0c4-50d1e5aff1d7",
        "delay2", "ad82decc-ddc7-5647-b55a-722decc7bd8d",
        "graph event", "e0265e3a-9304-5a33-8049-76e9d94c0772",
        "puzzleItem1 PuzzleItemTriggeredEvent", "b7e57b1e-a918-5f99-8667-c7aec4014c25",
        "puzzleItem2 PuzzleItemTriggeredEvent", "e253f5fd-16ec-5388-87d4-efa21ad39bec",
        "puzzleItem3 PuzzleItemTriggeredEvent", "999dce87-0038-55e5-82cf-d1a06b0f0acf",
        "puzzleItem4 PuzzleItemTriggeredEvent", "4d10c9e2-53e4-50d5-8761-a3c3af327bfb",
        "receiver1 InventoryDroppedOnReceiverEvent", "88e59d99-aecd-5dcc-b761-7739a55749b1",
        "puzzleItem5 PuzzleItemTriggeredEvent", "6796561a-5a33-5527-8a5c-98d203a3203e",
        "receiver2 InventoryDroppedOnReceiverEvent", "dcd82eee-111f-5cc2-ac4d-f1acb3151b13",
    };

    // Two publication keys a published variable, in publication order.
    private static readonly string[] PublicationKeys =
    {
        "orrery.planet2.object.01", "0138c608-dc77-544c-8661-2766558caa35",
        "orrery.planet2.object.02", "80636086-bd31-5a94-825b-f507a9a46f3b",
        "orrery.planet2.object.03", "bc97a717-8a1a-50ab-abf1-e3a023149009",
        "orrery.planet2.object.04", "a257ce55-7612-54f9-84f0-dddd0b9dc0cc",
        "orrery.planet2.object.05", "420d1dcd-ab7b-51ef-b1a4-d540109ffe9c",
        "orrery.planet2.object.06", "8d3a46f3-74c1-5039-9bb4-9c40f303a078",
        "orrery.planet2.object.07", "113ff809-a4bd-53bb-94c4-df074bde46db",
        "orrery.planet2.object.08", "45f921ad-20ca-5736-a68e-a52bd108fc1f",
        "orrery.planet2.object.09", "f2b7ee12-596c-5e84-a403-8f7b3cb45122",
        "orrery.planet2.object.10", "8d0b654f-3c00-5ff0-b72e-57712fdb1f5b",
        "orrery.planet2.object.11", "d2b7c22d-484b-5fa2-adb0-e0a9ba4f8adc",
        "orrery.planet2.object.12", "4f8bc712-59b3-5adc-aea6-7375bb01837e",
        "orrery.planet2.object.13", "87fa83c2-bd14-57b5-8433-1006b69b217f",
        "orrery.planet2.object.14", "1e6d4619-745b-586d-873c-335884498d3b",
        "orrery.planet2.object.15", "0e730359-4237-5cf9-883e-27d727ac2208",
        "orrery.planet2.object.16", "439ddfcb-a46f-53c4-a0ff-005e91508b57",
        "orrery.planet2.object.17", "96b53447-96b1-5237-bfab-b63de4f8b2e0",
        "orrery.planet2.object.18", "ac8092d2-f348-5878-9d59-19a20edfcc35",
        "orrery.planet2.object.19", "b8efbfff-fdfc-5d73-a1d3-2b09f622dd9c",
        "orrery.planet2.object.20", "33fe7ba9-78ec-539d-abaf-2ca4254d6742",
        "orrery.planet2.object.21", "0c2a04ff-87b1-5526-a697-c009d313881e",
        "orrery.planet2.object.22", "6d7ccf3e-cd4d-5e91-a0f2-b750673148fd",
        "orrery.planet2.object.23", "f3b9c874-6848-5290-8d9d-cfcdca645eee",
        "orrery.planet2.object.24", "6af343ca-45da-5da9-a5c6-b6ac238177ed",
        "orrery.planet2.object.25", "bafa9225-2afa-5ab4-8f64-ef005528b4e0",
        "orrery.planet2.object.26", "95744bfc-6dfe-510c-b7e3-3d4fbf94fddc",
        "orrery.planet2.object.27", "b3e42ae4-ad60-54de-a2e1-85ee8a998ea1",
        "orrery.planet2.object.28", "8bc436fa-db42-504a-9769-3abe09ef4964",
        "orrery.planet2.object.29", "b6fed1e8-6a47-5d12-807f-7f4298248f4b",
        "orrery.planet2.object.30", "4233d7f7-68bc-5bfd-8766-f14388bbb27e",
        "orrery.planet2.object.31", "68530bb3-9a8e-5430-9e37-86083e1345eb",
    };
}
