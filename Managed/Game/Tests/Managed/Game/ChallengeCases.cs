using OrdelEngine;

namespace OrdelTests
{
    // What the timed challenge's and the swinging parts' tests do in ChallengeRoom.
    public static class ChallengeCases
    {
        static SavableAnimationPlayer Player(string name)
        {
            return GameObject.Find(name).GetComponent<SavableAnimationPlayer>();
        }

        public static void PlayEntry(string name, string childName) { Player(name).PlayEntry(Player(childName)); }
        public static void Arm(string name) { Player(name).Begin(); }
        public static void Abort(string name) { Player(name).Restart(); }
        public static bool Running(string name) { return Player(name).running; }
        public static float Remaining(string name) { return Player(name).remaining; }
        public static string Links(string name)
        {
            SavableAnimationPlayer player = Player(name);
            return (player.parent != null ? player.parent.name : "none") + " " + (player.child != null ? player.child.name : "none");
        }

        public static bool WarningPlaying(string name)
        {
            AudioSource source = Player(name).warningSource;
            return source != null && source.isPlaying;
        }

        // The player's record linked to a player the level does not have, restored.
        public static void RestoreLinkedTo(string name, string missing)
        {
            SavableAnimationPlayer player = Player(name);
            SavableAnimationPlayerState saved = (SavableAnimationPlayerState)player.CaptureState();
            saved.childName = missing;
            player.RestoreState(saved, 1);
        }

        public static void SubscribeFinished(string name)
        {
            Player(name).Finished += (sender, args) => Log.Add(((SavableAnimationPlayer)sender).name + " finished");
        }

        static SlidingPart Door(string name) { return GameObject.Find(name).GetComponent<SlidingPart>(); }
        public static void Begin(string name) { Door(name).Begin(); }
        public static void Return(string name) { Door(name).Return(); }
        public static int DoorState(string name) { return Door(name).state; }

        // The object's local turn about y, x or z in degrees (0 1 2).
        public static float TurnAbout(string objectName, int axis)
        {
            Vector3[] axes = {Vector3.right, Vector3.up, Vector3.forward};
            return GameUtil.GetTwistAngle(GameObject.Find(objectName).transform.localRotation, axes[axis]);
        }

        public static string Position(string objectName)
        {
            return ItemCasesCommon.Text(GameObject.Find(objectName).transform.position);
        }

        public static void Shake(string name, int index) { GameObject.Find(name).GetComponent<Shaker>().Shake(index); }
    }
}
