using System;
using OrdelEngine;

// Event nodes that relay the physics messages of their game object. The
// arguments keep the message's record and read it when asked.

public class kSplice_Collision : EventNode
{
    public sealed class CollisionEventArgs : EventArgs
    {
        private Collision collision;

        public CollisionEventArgs(Collision collision)
        {
            Set(collision);
        }

        // Refilled by the node for each raise (see SpareArgs).
        internal void Set(Collision collision)
        {
            this.collision = collision;
        }

        public Vector3 RelativeVelocity
        {
            get { return collision.relativeVelocity; }
        }

        public Rigidbody Rigidbody
        {
            get { return collision.rigidbody; }
        }

        public Collider Collider
        {
            get { return collision.collider; }
        }

        public Transform Transform
        {
            get { return collision.transform; }
        }

        public ContactPoint[] Contacts
        {
            get { return collision.contacts; }
        }

        public GameObject GameObject
        {
            get { return collision.gameObject; }
        }
    }

    private readonly HandlerList<CollisionEventArgs> collisionEntered = new HandlerList<CollisionEventArgs>();
    private readonly HandlerList<CollisionEventArgs> collisionExited = new HandlerList<CollisionEventArgs>();
    private readonly HandlerList<CollisionEventArgs> collisionStaying = new HandlerList<CollisionEventArgs>();

    public event EventHandler<CollisionEventArgs> CollisionEntered
    {
        add { collisionEntered.Add(this, value); }
        remove { collisionEntered.Remove(this, value); }
    }

    public event EventHandler<CollisionEventArgs> CollisionExited
    {
        add { collisionExited.Add(this, value); }
        remove { collisionExited.Remove(this, value); }
    }

    public event EventHandler<CollisionEventArgs> CollisionStaying
    {
        add { collisionStaying.Add(this, value); }
        remove { collisionStaying.Remove(this, value); }
    }

    private void OnCollisionEnter(Collision collision)
    {
        Relay(collisionEntered, collision);
    }

    private void OnCollisionExit(Collision collision)
    {
        Relay(collisionExited, collision);
    }

    private void OnCollisionStay(Collision collision)
    {
        Relay(collisionStaying, collision);
    }

    private SpareArgs<CollisionEventArgs> spareArgs;

    private void Relay(HandlerList<CollisionEventArgs> handlers, Collision collision)
    {
        if (handlers.IsEmpty)
            return;
        CollisionEventArgs args = spareArgs.Take() ?? new CollisionEventArgs(collision);
        args.Set(collision);
        handlers.Raise(this, args);
        spareArgs.Keep(args);
    }
}

// Trigger messages, up to a number of reports shared by the three messages.
public class kSplice_Triggers : EventNode
{
    public sealed class TriggerEventArgs : EventArgs
    {
        private GameObject otherObject;

        public TriggerEventArgs(GameObject otherObject)
        {
            Set(otherObject);
        }

        // Refilled by the node for each raise (see SpareArgs).
        internal void Set(GameObject otherObject)
        {
            this.otherObject = otherObject;
        }

        public GameObject OtherObject
        {
            get { return otherObject; }
        }
    }

    public bool NoLimit;
    [SerializeField] private int triggerLimit;
    private readonly HandlerList<TriggerEventArgs> triggerEntered = new HandlerList<TriggerEventArgs>();
    private readonly HandlerList<TriggerEventArgs> triggerExited = new HandlerList<TriggerEventArgs>();
    private readonly HandlerList<TriggerEventArgs> triggerStaying = new HandlerList<TriggerEventArgs>();

    // Reports left; 0 also lifts the limit.
    public int TriggerLimit
    {
        get { return triggerLimit; }
        set
        {
            triggerLimit = value;
            if (value == 0)
                NoLimit = true;
        }
    }

    public event EventHandler<TriggerEventArgs> TriggerEntered
    {
        add { triggerEntered.Add(this, value); }
        remove { triggerEntered.Remove(this, value); }
    }

    public event EventHandler<TriggerEventArgs> TriggerExited
    {
        add { triggerExited.Add(this, value); }
        remove { triggerExited.Remove(this, value); }
    }

    public event EventHandler<TriggerEventArgs> TriggerStaying
    {
        add { triggerStaying.Add(this, value); }
        remove { triggerStaying.Remove(this, value); }
    }

    private void OnTriggerEnter(Collider other)
    {
        Relay(triggerEntered, other);
    }

    private void OnTriggerExit(Collider other)
    {
        Relay(triggerExited, other);
    }

    private void OnTriggerStay(Collider other)
    {
        Relay(triggerStaying, other);
    }

    // The count goes down with every message, heard or not.
    private void Relay(HandlerList<TriggerEventArgs> handlers, Collider other)
    {
        if (triggerLimit == 0 && !NoLimit)
            return;
        triggerLimit -= 1;
        if (handlers.IsEmpty)
            return;
        GameObject otherObject = other != null ? other.gameObject : null;
        TriggerEventArgs args = spareArgs.Take() ?? new TriggerEventArgs(otherObject);
        args.Set(otherObject);
        handlers.Raise(this, args);
        spareArgs.Keep(args);
    }

    private SpareArgs<TriggerEventArgs> spareArgs;
}

public class kSplice_Joint : EventNode
{
    public sealed class JointBreakEventArgs : EventArgs
    {
        private readonly float breakForce;

        public JointBreakEventArgs(float breakForce)
        {
            this.breakForce = breakForce;
        }

        public float BreakForce
        {
            get { return breakForce; }
        }
    }

    private readonly HandlerList<JointBreakEventArgs> jointBroken = new HandlerList<JointBreakEventArgs>();

    public event EventHandler<JointBreakEventArgs> JointBroken
    {
        add { jointBroken.Add(this, value); }
        remove { jointBroken.Remove(this, value); }
    }

    private void OnJointBreak(float breakForce)
    {
        if (!jointBroken.IsEmpty)
            jointBroken.Raise(this, new JointBreakEventArgs(breakForce));
    }
}

public class kSplice_Particle : EventNode
{
    public sealed class ParticleCollisionEventArgs : EventArgs
    {
        private GameObject otherObject;

        public ParticleCollisionEventArgs(GameObject otherObject)
        {
            Set(otherObject);
        }

        // Refilled by the node for each raise (see SpareArgs).
        internal void Set(GameObject otherObject)
        {
            this.otherObject = otherObject;
        }

        public GameObject OtherObject
        {
            get { return otherObject; }
        }
    }

    private readonly HandlerList<ParticleCollisionEventArgs> particlesHit = new HandlerList<ParticleCollisionEventArgs>();

    public event EventHandler<ParticleCollisionEventArgs> ParticlesHit
    {
        add { particlesHit.Add(this, value); }
        remove { particlesHit.Remove(this, value); }
    }

    private SpareArgs<ParticleCollisionEventArgs> spareArgs;

    private void OnParticleCollision(GameObject other)
    {
        if (particlesHit.IsEmpty)
            return;
        ParticleCollisionEventArgs args = spareArgs.Take() ?? new ParticleCollisionEventArgs(other);
        args.Set(other);
        particlesHit.Raise(this, args);
        spareArgs.Keep(args);
    }
}

public class kSplice_ProxyController : EventNode
{
    public sealed class ProxyControllerCollisionEventArgs : EventArgs
    {
        private ControllerColliderHit hit;

        public ProxyControllerCollisionEventArgs(ControllerColliderHit hit)
        {
            Set(hit);
        }

        // Refilled by the node for each raise (see SpareArgs).
        internal void Set(ControllerColliderHit hit)
        {
            this.hit = hit;
        }

        public GameObject GameObject
        {
            get { return hit.gameObject; }
        }

        public CharacterController Controller
        {
            get { return hit.controller; }
        }

        public Collider Collider
        {
            get { return hit.collider; }
        }

        public Rigidbody Rigidbody
        {
            get { return hit.rigidbody; }
        }

        public Transform Transform
        {
            get { return hit.transform; }
        }

        public Vector3 Point
        {
            get { return hit.point; }
        }

        public Vector3 Normal
        {
            get { return hit.normal; }
        }

        public Vector3 MoveDirection
        {
            get { return hit.moveDirection; }
        }

        public float MoveLength
        {
            get { return hit.moveLength; }
        }
    }

    private readonly HandlerList<ProxyControllerCollisionEventArgs> controllerHit =
        new HandlerList<ProxyControllerCollisionEventArgs>();

    public event EventHandler<ProxyControllerCollisionEventArgs> ControllerHit
    {
        add { controllerHit.Add(this, value); }
        remove { controllerHit.Remove(this, value); }
    }

    private SpareArgs<ProxyControllerCollisionEventArgs> spareArgs;

    private void OnControllerColliderHit(ControllerColliderHit hit)
    {
        if (controllerHit.IsEmpty)
            return;
        ProxyControllerCollisionEventArgs args = spareArgs.Take() ?? new ProxyControllerCollisionEventArgs(hit);
        args.Set(hit);
        controllerHit.Raise(this, args);
        spareArgs.Keep(args);
    }
}
