// Mercury's texts: its clips and its notice, and the traced frame's keys
// and publication keys.
public partial class Orrery_Planet1
{
    public static class Texts
    {
        public const string ClipName1 = "Mercury Wheel Turn";
        public const string ClipName2 = "Mercury Shell Open";
        public const string ClipName3 = "Arm To Mercury";
        public const string ClipName4 = "Mercury Lever Reset";
        public const string NoticeName1 = "notice mercury stone stuck";
    }

    // One key a node (and the graph event's step) and a hooked source.
    private static readonly string[] Keys =
    {
        "setPuzzleItemState1", "25e6f44f-a08f-5e29-8187-f54c455e451b",
        "setVisibility1", "2a052b11-1259-5f96-894c-4d0c4826c9a5",
        "pickUpItem1", "643e1186-0f78-5b43-9820-8ec69d443279",
        "setVisibility2", "2885dfe9-b578-5ff0-870d-a199ff3c347a",
        "setVisibility3", "31e3abe4-40dd-5b46-8755-422c704ae91b",
        "matchComponent1", "a1f623a3-8ca8-5f76-8821-33c163df18a8",
        "setPuzzleItemState2", "365d1bee-2672-5728-b993-5d6ea0c4bdc5",
        "playSceneAnimation1", "fd3e85da-bfd9-51ec-b413-2e31dcf0ae5f",
        "delayedCall1", "185d4855-8dd8-5ae8-a8c2-989d261f4fca",
        "setPuzzleItemState3", "6bc8bdcd-9c5a-59fa-a944-031464dbcc22",
        "pickUpItem2", "6506b471-eca8-5816-a73c-a401c385048d",
        "setPuzzleItemState4", "d291ddee-925d-5fc4-bad5-12794bc75866",
        "setVisibility4", "48d52046-956f-5331-90ab-edc0a5478678",
        "setVisibility5", "5cb96f5c-b529-544b-be8b-26b071f91d65",
        "matchComponent2", "ce6bade3-19f2-59a7-a4b5-b2a89cf37096",
        "removeItem1", "357552ad-4d28-54f7-8d83-8b610e3b168d",
        "removeItem2", "f2c46c5c-9006-5d0e-884b-c5f7f1307643",
        "removeItem3", "12b5bdcb-fa7f-5237-90ca-0b91ce4c9f87",
        "setPuzzleItemState5", "bc2ab987-b78b-5293-b0c2-9dd9fa9706b3",
        "setPuzzleItemState6", "2bc93d46-bba8-51c4-b5e4-298fd76c2062",
        "playAnimation1", "382e2e8d-07e3-5513-84a5-26c5fb0548d0",
        "setPuzzleItemState7", "1f56f6e3-8b88-5c84-b0f4-6c691c4799ac",
        "playSceneAnimation2", "8b7e158f-3b6b-55cb-a75a-2c72ea23d19d",
        "setPuzzleItemState8", "bf6ab7b9-5ebd-5ccd-9fa0-dc5b63295515",
        "playAnimation2", "0efbdfb3-46d8-5c37-a02c-16b519cf7bac",
        "viewPointCall1", "c5fb13e5-7906-53a2-bbc1-5adcf7a5fa66",
        "delay1", "83367b78-34c7-57ad-8896-c068d83ff8bc",
        "graph event", "ec7b28bd-a8a9-50ae-a165-d871813d3f9b",
        "puzzleItem1 PuzzleItemTriggeredEvent", "5ca6dbad-c833-58e8-b286-ab9b8bf0f554",
        "puzzleItem2 PuzzleItemTriggeredEvent", "9c4ef029-43bb-5625-8083-2a47e56b82f1",
        "keyItem1 PuzzleItemTriggeredEvent", "6c784958-a0d9-59c4-ada8-25ceb9eddb00",
        "puzzleItem6 PuzzleItemTriggeredEvent", "d503e7d5-1d88-586f-9842-c1c1ce4172a5",
        "keyItem2 PuzzleItemTappedEvent", "8af5d58c-2dda-5077-9b77-e832d3a31e52",
        "keyItem2 PuzzleItemTriggeredEvent", "67778f95-e371-5c5e-881e-1c0d37b054b8",
        "receiver1 InventoryDroppedOnReceiverEvent", "06aa3dd8-afcb-5998-a35a-8532b943fe58",
        "receiver2 InventoryDroppedOnReceiverEvent", "8a7159da-e737-56da-84df-80678ba81274",
    };

    // Two publication keys a published variable, in publication order.
    private static readonly string[] PublicationKeys =
    {
        "orrery.planet1.object.01", "2d50c9c3-d0a2-5f61-94d0-d838ed082a0b",
        "orrery.planet1.object.02", "ce01d953-7e6b-5373-b9c9-8624ff3e37e0",
        "orrery.planet1.object.03", "50e97fb2-7cc6-58b7-9802-e2210f27177c",
        "orrery.planet1.object.04", "0c8ec14b-63b1-51fb-9fcf-ea5d2a223e6e",
        "orrery.planet1.object.05", "7b7156ce-1947-5d07-b308-11cc3189943d",
        "orrery.planet1.object.06", "6e97f666-1e3a-516e-a07d-379ad603e4f1",
        "orrery.planet1.object.07", "eeb95a98-7b17-5c41-9fd8-96a89763a0dc",
        "orrery.planet1.object.08", "ccde7b28-adf4-543e-821d-0e637b04c0a1",
        "orrery.planet1.object.09", "f885890c-27d5-558d-8a4b-e214ae421b23",
        "orrery.planet1.object.10", "7fd9b16c-9e9a-5fad-929e-16b4d9473f72",
        "orrery.planet1.object.11", "cbf8d0af-b227-5f9c-b1b8-64b53fbe0f45",
        "orrery.planet1.object.12", "84f0a0f5-1fb4-5475-ade9-39f9295addd1",
        "orrery.planet1.object.13", "6074439c-d8a9-5193-986e-bbf519068fb2",
        "orrery.planet1.object.14", "68ec66c7-7bb5-5097-a0a2-a74d6b15efbf",
        "orrery.planet1.object.15", "3d9c3400-820b-5c7d-a422-e6054e5f6b65",
        "orrery.planet1.object.16", "72b4a061-4a4b-536e-a7ec-4a27476296d6",
        "orrery.planet1.object.17", "698810f0-ff85-51e3-ade4-b1d8fb5f0da2",
        "orrery.planet1.object.18", "df70eb9f-4b49-5924-80a7-dd2aad34cc5a",
        "orrery.planet1.object.19", "9c2bf1ce-3f7a-5bf6-b9fa-023f9d9fd53d",
        "orrery.planet1.object.20", "a3b73cb8-83dc-50e8-ac2f-88f61334f5e2",
        "orrery.planet1.object.21", "3fb7d7ce-1355-5178-bd50-e3633251a419",
        "orrery.planet1.object.22", "de679850-f93a-5892-9ae4-f1c14d85f723",
        "orrery.planet1.object.23", "65030e6c-4114-5674-8761-e47e33f9f9de",
        "orrery.planet1.object.24", "14400e72-d53e-5cec-9a63-d3cf4769fc61",
        "orrery.planet1.object.25", "767d0b68-73bc-54d7-9698-06195a5d8638",
        "orrery.planet1.object.26", "e4a02c30-9dff-5848-97c7-ad219e11bc61",
        "orrery.planet1.object.27", "ca85b21c-9f28-5c27-b442-31a8c6b60ada",
        "orrery.planet1.object.28", "44741fac-3796-58a3-a747-0e8d856f781f",
        "orrery.planet1.object.29", "98575589-5c2e-5928-8398-a70bea13f7d8",
        "orrery.planet1.object.30", "43757d79-cd9a-52f8-8172-257e7d217d18",
        "orrery.planet1.object.31", "28332137-dcb2-57f7-884d-2a3b9b5da46b",
        "orrery.planet1.object.32", "12c68293-ad6b-5006-94cf-a65546798252",
        "orrery.planet1.object.33", "0740eebf-3181-5661-8a4e-327072464a81",
        "orrery.planet1.object.34", "58d9c204-20dd-5c0a-b7e5-5c9990033d0a",
        "orrery.planet1.object.35", "0db3eb0d-60e9-546f-be12-745cd020c2cd",
        "orrery.planet1.object.36", "9c8428ce-3d69-5b1f-ac7e-5cfe1eefa43c",
        "orrery.planet1.object.37", "1ec7bb6b-382c-5d10-a3a2-16c297d72734",
        "orrery.planet1.object.38", "98bdcff4-2471-51cd-8cc0-f411b7ec1028",
    };
}
