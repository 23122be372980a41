using OrdelEngine;

// Nodes that turn and move objects by commands: orbits around an object or a
// point, spins about an object's own axis, character moves and single steps
// along an object's own axes.

// The targets, axis and speed of an orbit; Start keeps a running orbit as it
// is, Change retunes it in place.
public abstract class OrbitNodeBase : LogicNode
{
    protected GameObject[] targets = new GameObject[0];
    protected bool running;
    protected float speed;
    protected Vector3 axis;

    public bool Running
    {
        get { return running; }
    }

    public bool NotRunning
    {
        get { return !running; }
    }

    protected void Begin(GameObject[] targets, Vector3 axis, float speed)
    {
        if (!running)
        {
            Retune(targets, axis, speed);
            running = true;
        }
    }

    protected void Retune(GameObject[] targets, Vector3 axis, float speed)
    {
        this.targets = StartPose.OrNone(targets);
        this.axis = axis;
        this.speed = speed;
    }

    protected bool Idle
    {
        get { return !running || speed == 0f; }
    }

    protected void TurnAround(Vector3 centre)
    {
        float angle = speed * Time.deltaTime;
        for (int i = 0; i < targets.Length; ++i)
        {
            if (targets[i] != null)
                targets[i].transform.RotateAround(centre, axis, angle);
        }
    }
}

// Swings the targets around another object's position until stopped; a
// missing pivot is logged on every update while running.
public class OrbitNode : OrbitNodeBase
{
    private GameObject pivot;

    public void Start(GameObject[] targets, GameObject pivot, Vector3 axis, float speed, out bool running)
    {
        if (!this.running)
            this.pivot = pivot;
        Begin(targets, axis, speed);
        running = this.running;
    }

    public void Stop(GameObject[] targets, GameObject pivot, Vector3 axis, float speed, out bool running)
    {
        this.running = false;
        running = false;
    }

    public void Change(GameObject[] targets, GameObject pivot, Vector3 axis, float speed, out bool running)
    {
        this.pivot = pivot;
        Retune(targets, axis, speed);
        running = this.running;
    }

    public void Update()
    {
        if (Idle)
            return;
        if (pivot == null)
        {
            GraphDebugLog("OrbitNode: the orbit has no pivot object.", 2);
            return;
        }
        TurnAround(pivot.transform.position);
    }
}

// Swings the targets around a fixed point (x, y, 0): the point's z is dropped.
public class OrbitPointNode : OrbitNodeBase
{
    private Vector2 point;

    public void Start(GameObject[] targets, Vector3 point, Vector3 axis, float speed, out bool running)
    {
        if (!this.running)
            this.point = new Vector2(point.x, point.y);
        Begin(targets, axis, speed);
        running = this.running;
    }

    public void Stop(GameObject[] targets, Vector3 point, Vector3 axis, float speed, out bool running)
    {
        this.running = false;
        running = false;
    }

    public void Change(GameObject[] targets, Vector3 point, Vector3 axis, float speed, out bool running)
    {
        this.point = new Vector2(point.x, point.y);
        Retune(targets, axis, speed);
        running = this.running;
    }

    public void Update()
    {
        if (!Idle)
            TurnAround(new Vector3(point.x, point.y, 0f));
    }
}

// Rotates the targets through an angle around a local axis over a duration,
// once or looping. "x"/"X" pick the x axis, "y"/"Y" the y axis, any other name
// the z axis; a negative angle turns the other way.
public class SpinNode : LogicNode
{
    private GameObject[] targets;
    private Quaternion[] startRotations = new Quaternion[0];
    private float duration;
    private float elapsed;
    private bool loop;
    private bool done;
    private float degrees;
    private Vector3 axis;

    public bool Out
    {
        get { return true; }
    }

    public void Execute(GameObject[] targets, float degrees, string axisName, float time, bool loop)
    {
        this.targets = (GameObject[])StartPose.OrNone(targets).Clone();
        startRotations = StartPose.Rotations(this.targets);
        if (axisName == "x" || axisName == "X")
            axis = new Vector3(1f, 0f, 0f);
        else if (axisName == "y" || axisName == "Y")
            axis = new Vector3(0f, 1f, 0f);
        else
            axis = new Vector3(0f, 0f, 1f);
        if (degrees < 0f)
        {
            axis = -axis;
            degrees = -degrees;
        }
        // A time of zero or less (or not a number) turns the whole angle at once.
        duration = time > 0f ? time : 0f;
        this.degrees = degrees;
        this.loop = loop;
        elapsed = 0f;
        done = false;
    }

    public void Update()
    {
        if (targets == null || done)
            return;
        if (duration < elapsed)
        {
            if (loop)
            {
                elapsed -= duration;
            }
            else
            {
                elapsed = duration;
                done = true;
            }
        }
        float t = duration == 0f ? 1f : elapsed / duration;
        Quaternion turn = Quaternion.AngleAxis(degrees * t, axis);
        for (int i = 0; i < targets.Length; ++i)
        {
            if (targets[i] != null)
                targets[i].transform.rotation = startRotations[i] * turn;
        }
        elapsed += Time.deltaTime;
    }
}

// Walks, strafes and turns one object by commands that last one frame or fade
// out with damping; moves through the object's character controller when it
// has one.
public class CharacterMoveNode : LogicNode
{
    public enum Command
    {
        None = 0,
        Forward = 1,
        Backward = 2,
        Right = 3,
        Left = 4
    }

    private GameObject target;
    private CharacterController controller;
    private int moveCommand;
    private int turnCommand;
    private int strafeCommand;
    private float moveSpeed;
    private float turnSpeed;
    private float currentMoveSpeed;
    private float currentTurnSpeed;
    private bool dampMove;
    private bool dampTurn;
    private float moveDamping = 0.7f;
    private float turnDamping = 0.1f;

    public bool Out
    {
        get { return true; }
    }

    public void MoveForward(GameObject target, float moveSpeed, float turnSpeed, bool dampMove, float moveDamping,
                            bool dampTurn, float turnDamping)
    {
        Take(target, moveSpeed, turnSpeed, dampMove, moveDamping, dampTurn, turnDamping);
        moveCommand = (int)Command.Forward;
        currentMoveSpeed = moveSpeed;
    }

    public void MoveBackward(GameObject target, float moveSpeed, float turnSpeed, bool dampMove, float moveDamping,
                             bool dampTurn, float turnDamping)
    {
        Take(target, moveSpeed, turnSpeed, dampMove, moveDamping, dampTurn, turnDamping);
        moveCommand = (int)Command.Backward;
        currentMoveSpeed = moveSpeed;
    }

    public void StrafeRight(GameObject target, float moveSpeed, float turnSpeed, bool dampMove, float moveDamping,
                            bool dampTurn, float turnDamping)
    {
        Take(target, moveSpeed, turnSpeed, dampMove, moveDamping, dampTurn, turnDamping);
        strafeCommand = (int)Command.Right;
        currentMoveSpeed = moveSpeed;
    }

    public void StrafeLeft(GameObject target, float moveSpeed, float turnSpeed, bool dampMove, float moveDamping,
                           bool dampTurn, float turnDamping)
    {
        Take(target, moveSpeed, turnSpeed, dampMove, moveDamping, dampTurn, turnDamping);
        strafeCommand = (int)Command.Left;
        currentMoveSpeed = moveSpeed;
    }

    public void TurnRight(GameObject target, float moveSpeed, float turnSpeed, bool dampMove, float moveDamping,
                          bool dampTurn, float turnDamping)
    {
        Take(target, moveSpeed, turnSpeed, dampMove, moveDamping, dampTurn, turnDamping);
        turnCommand = (int)Command.Right;
        currentTurnSpeed = turnSpeed;
    }

    public void TurnLeft(GameObject target, float moveSpeed, float turnSpeed, bool dampMove, float moveDamping,
                         bool dampTurn, float turnDamping)
    {
        Take(target, moveSpeed, turnSpeed, dampMove, moveDamping, dampTurn, turnDamping);
        turnCommand = (int)Command.Left;
        currentTurnSpeed = turnSpeed;
    }

    private void Take(GameObject target, float moveSpeed, float turnSpeed, bool dampMove, float moveDamping,
                      bool dampTurn, float turnDamping)
    {
        this.target = target;
        this.moveSpeed = moveSpeed;
        this.turnSpeed = turnSpeed;
        this.dampMove = dampMove;
        this.moveDamping = moveDamping;
        this.dampTurn = dampTurn;
        this.turnDamping = turnDamping;
        controller = target != null ? target.GetComponent<CharacterController>() : null;
    }

    // One step of every command; damping applies once per update, whatever
    // the frame time.
    public void Update()
    {
        // Idle costs no engine call; a target destroyed meanwhile ends the commands.
        if (ReferenceEquals(target, null) || target == null)
            return;
        float frame = Time.deltaTime;
        float turn = turnSpeed;
        float move = moveSpeed;
        if (dampMove)
        {
            currentMoveSpeed = currentMoveSpeed * (1f - moveDamping);
            move = currentMoveSpeed;
        }
        if (dampTurn)
        {
            currentTurnSpeed = currentTurnSpeed * (1f - turnDamping);
            turn = currentTurnSpeed;
        }
        Transform transform = target.transform;
        if (turnCommand == (int)Command.Left)
            transform.RotateAroundLocal(new Vector3(0f, 1f, 0f), -turn * frame);
        else if (turnCommand == (int)Command.Right)
            transform.RotateAroundLocal(new Vector3(0f, 1f, 0f), turn * frame);
        Vector3 motion = MotionOf(transform, move * frame);
        if (controller == null)
            transform.position = transform.position + motion;
        else
            controller.Move(motion);
        EndCommands(move, turn);
    }

    // A forward or backward command replaces the strafe.
    private Vector3 MotionOf(Transform transform, float distance)
    {
        Vector3 motion = Vector3.zero;
        if (strafeCommand == (int)Command.Left)
            motion = transform.right * -distance;
        else if (strafeCommand == (int)Command.Right)
            motion = transform.right * distance;
        if (moveCommand == (int)Command.Forward)
            motion = transform.forward * distance;
        else if (moveCommand == (int)Command.Backward)
            motion = transform.forward * -distance;
        return motion;
    }

    private void EndCommands(float move, float turn)
    {
        if (!dampMove || Mathf.Abs(move) <= 0.01f)
        {
            moveCommand = 0;
            strafeCommand = 0;
        }
        if (!dampTurn || Mathf.Abs(turn) <= 0.01f)
            turnCommand = 0;
        if (moveCommand == 0 && turnCommand == 0 && strafeCommand == 0)
            target = null;
    }
}

// Steps an object along a local axis, forwards or back (six choices).
public class TranslateNode : LogicNode
{
    public enum Direction
    {
        Forward = 0,
        Backward = 1,
        Left = 2,
        Right = 3,
        Up = 4,
        Down = 5
    }

    private static readonly Vector3[] Directions =
    {
        new Vector3(0f, 0f, 1f), new Vector3(0f, 0f, -1f), new Vector3(-1f, 0f, 0f),
        new Vector3(1f, 0f, 0f), new Vector3(0f, 1f, 0f), new Vector3(0f, -1f, 0f)
    };

    public bool Out
    {
        get { return true; }
    }

    public void Execute(GameObject gameObject, int direction, float distance)
    {
        if (gameObject != null && distance != 0f && direction >= 0 && direction <= 5)
            gameObject.transform.Translate(Directions[direction] * distance);
    }
}

// Rotates an object by one step around a local axis, either sense (six
// choices).
public class RotateNode : LogicNode
{
    public enum Direction
    {
        Up = 0,
        Down = 1,
        Left = 2,
        Right = 3,
        RollLeft = 4,
        RollRight = 5
    }

    private static readonly Vector3[] Axes =
    {
        new Vector3(-1f, 0f, 0f), new Vector3(1f, 0f, 0f), new Vector3(0f, -1f, 0f),
        new Vector3(0f, 1f, 0f), new Vector3(0f, 0f, 1f), new Vector3(0f, 0f, -1f)
    };

    public bool Out
    {
        get { return true; }
    }

    public void Execute(GameObject gameObject, int direction, float degrees)
    {
        if (gameObject != null && degrees != 0f && direction >= 0 && direction <= 5)
            gameObject.transform.Rotate(Axes[direction] * degrees);
    }
}
