// Mars's texts: its clips and its notice, and the traced frame's keys and
// publication keys.
public partial class Orrery_Planet4
{
    public static class Texts
    {
        public const string ClipName1 = "Arm To Mars";
        public const string ClipName2 = "Mars Wheel Turn";
        public const string SpriteName1 = "notice mars key stuck";
    }

    // One key a node (and the graph event's step) and a hooked source.
    private static readonly string[] Keys =
    {
        "playSceneAnimation1", "17f980b8-62e8-5985-9588-3ca96a5fcfd8",
        "setPuzzleItemState1", "1b092a68-fd0b-5336-8a2a-d9765a723d0f",
        "viewPointCall1", "fc4cb435-5b15-550a-a42a-0b5573e6ea90",
        "setPuzzleItemState2", "5626e540-28d5-54ad-b1c0-c87159ec4aba",
        "setPuzzleItemState3", "dc0d1253-26b4-511d-8b86-dfc19ca656b7",
        "setPuzzleItemState4", "83c57ac9-aa77-5f6a-9684-21a8c3b17f9a",
        "setPuzzleItemState5", "46686860-482d-589f-bc50-fd44e0831108",
        "delayedCall1", "21e79960-055d-583b-ab21-7a33cf6fe005",
        "setPuzzleItemState6", "f396ef57-303a-5059-b673-917e6de7558f",
        "setPuzzleItemState7", "cdc6f67a-0919-526a-aae3-7a56742d8e10",
        "setPuzzleItemState8", "a48d7357-53b1-51a3-ab34-5f00b2858848",
        "pickUpItem1", "601a4dcb-338f-5e96-a995-dab76f9d8dce",
        "setVisibility1", "4afef546-c732-584f-b1c9-47007e3c3066",
        "setPuzzleItemState9", "ed3645e7-f7e5-5497-aa07-b9dc2423a1a0",
        "playSceneAnimation2", "03a8f88c-6ab2-5e06-8b32-c65a15a59e5e",
        "matchComponent1", "9c2e431a-d5ab-5837-b16b-d7629c961a05",
        "setVisibility2", "e9ba689f-4f1f-5ded-900b-6cb6f417f68a",
        "removeItem1", "3a22e405-620f-5e30-be4f-be77600b1b86",
        "delay1", "24a98895-0bf2-52bc-a417-c7cc4a1786a8",
        "graph event", "fde0700d-8335-53f5-8c8e-e12d5bbd3efd",
        "puzzleItem1 PuzzleItemTriggeredEvent", "d8324bbc-cda1-5761-aa41-2faadff90182",
        "keyItem1 PuzzleItemTappedEvent", "cde0d297-d76d-55aa-b827-e166aa5ba2bd",
        "puzzleItem3 PuzzleItemTriggeredEvent", "fb2dd090-2405-552e-989e-b5c5e8a94f68",
        "puzzleItem4 PuzzleItemTriggeredEvent", "c7111573-7532-58e1-9cc4-0626e9db33c7",
        "puzzleItem7 PuzzleItemTriggeredEvent", "d0fdfa2b-f426-5983-ab1c-95619787c39d",
        "keyItem1 PuzzleItemTriggeredEvent", "d5e5ff50-0325-5686-84eb-fb8d86e03eea",
        "receiver1 InventoryDroppedOnReceiverEvent", "d20a9092-7b1c-55d0-ae06-0e27d31faee1",
    };

    // Two publication keys a published variable, in publication order.
    private static readonly string[] PublicationKeys =
    {
        "orrery.planet4.object.01", "c5d97ac1-00b5-5888-ae61-be304e150c8b",
        "orrery.planet4.object.02", "674c7d6c-ef52-56da-81e2-0380e0d552a9",
        "orrery.planet4.object.03", "978e4824-9600-5b09-84e9-0a7fec5b83b7",
        "orrery.planet4.object.04", "5e765882-1f90-563d-8da6-8834d5a20de3",
        "orrery.planet4.object.05", "9554ad0c-1483-5501-90ac-01203b72bfe6",
        "orrery.planet4.object.06", "1cf9750d-eea1-57e0-ae8d-324c27e4e9c6",
        "orrery.planet4.object.07", "0c4134e0-5d61-5917-badb-cbe494788171",
        "orrery.planet4.object.08", "ebe79519-8fd3-5348-ada6-3d89d46fa7a1",
        "orrery.planet4.object.09", "b9c0880f-b04a-5446-92a1-dea8917d9ef7",
        "orrery.planet4.object.10", "53f8b5f7-0170-5c37-8f8f-3ecf6112641e",
        "orrery.planet4.object.11", "918dfa11-6570-5622-90c7-4b0a30b6a5aa",
        "orrery.planet4.object.12", "89c590bb-4599-566a-8514-b3b2c31973e1",
        "orrery.planet4.object.13", "0d06e164-9014-5b04-a10a-5bab67bcbf16",
        "orrery.planet4.object.14", "4d8f9036-7c21-573f-9d1c-5adbb018281a",
        "orrery.planet4.object.15", "58ef24cf-62fd-5ef3-803e-89bad2419a75",
        "orrery.planet4.object.16", "492d4749-b998-5504-8585-1e6dc539c982",
        "orrery.planet4.object.17", "128bc7bf-c829-5b8e-9ac8-d9ab29dde99f",
        "orrery.planet4.object.18", "e243e69e-bc53-5ee1-9510-5fa237d4a801",
        "orrery.planet4.object.19", "00d15a0d-bb45-51bd-9aa6-d16ca43ba26f",
        "orrery.planet4.object.20", "34e546a8-5f79-5abf-b93c-d281780024f6",
        "orrery.planet4.object.21", "7321416f-0f4b-50a0-9f2a-e90e0a0445bf",
        "orrery.planet4.object.22", "03d34360-dd86-5758-b0a9-c6719e2f1482",
        "orrery.planet4.object.23", "ad0fb432-5ccb-5eb7-aaae-cc2a13b1e80b",
        "orrery.planet4.object.24", "0eb8e563-2da5-5885-ac67-529bf4e200b7",
        "orrery.planet4.object.25", "150ec4c5-ef96-5c83-8db4-d89737cb8bd5",
    };
}
