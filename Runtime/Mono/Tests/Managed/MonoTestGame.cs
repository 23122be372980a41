using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

// One warm-up that runs, and three misnamed ones that are reported and not started.
[assembly: OrdelEngine.StartUpWarmUp(typeof(OrdelTests.WarmUps), "Count", "Finish")]
[assembly: OrdelEngine.StartUpWarmUp(typeof(OrdelTests.WarmUps), "Missing", "Finish")]
[assembly: OrdelEngine.StartUpWarmUp(typeof(OrdelTests.WarmUps), "Instance", "Finish")]
[assembly: OrdelEngine.StartUpWarmUp(typeof(OrdelTests.WarmUps), "Count", "Unfinished")]

namespace OrdelTests
{
    public class WarmUps
    {
        public static int count;

        public static int finished;

        public static void Count()
        {
            ++count;
        }

        public static void Finish()
        {
            ++finished;
        }

        public void Instance()
        {
            ++count;
        }

        public static int Read()
        {
            return count;
        }

        public static int ReadFinished()
        {
            return finished;
        }
    }

    public static class Calls
    {
        public static int Add(int a, int b)
        {
            return a + b;
        }

        // Evaluated in float32 the sum rounds back to big and the result is 0.
        public static float FloatSum(float big, float one)
        {
            return (big + one) - big;
        }

        public static void Throw(string message)
        {
            throw new InvalidOperationException(message);
        }

        public static void ThrowNested(string inner, string outer)
        {
            try
            {
                throw new ArgumentException(inner);
            }
            catch (Exception e)
            {
                throw new InvalidOperationException(outer, e);
            }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int NativeAdd(int a, int b);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int NativeEarly();

        public static int CallNative(int a, int b)
        {
            return NativeAdd(a, b);
        }

        public static int CallNativeEarly()
        {
            return NativeEarly();
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Raise(int which, string text);

        // "<exception class>|<message>" of what the internal call raised.
        public static string CatchRaise(int which, string text)
        {
            try
            {
                Raise(which, text);
                return "nothing raised";
            }
            catch (Exception e)
            {
                return e.GetType().FullName + "|" + e.Message;
            }
        }

        public static int ReadInstanceID(OrdelEngine.Object o)
        {
            return o.GetInstanceID();
        }

        public static string Echo(string text)
        {
            return text;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int NativeRoundTrip(int value);

        // One call from native code into managed code and back through an internal call.
        public static int RoundTrip(int value)
        {
            return NativeRoundTrip(value);
        }

        public static string lastStatic = "";

        public static void StaticTakeFloat(float value)
        {
            lastStatic = "StaticTakeFloat " + value.ToString(System.Globalization.CultureInfo.InvariantCulture);
        }
    }

    // A class whose static constructor must run where its first call is
    // made, and a record of its runs that has no constructor of its own.
    public static class GuardedRuns
    {
        public static int count;

        public static int Read() { return count; }
    }

    public static class Guarded
    {
        static Guarded() { GuardedRuns.count++; }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int NativeGuarded();

        public static int Call() { return NativeGuarded(); }
    }

    // Internal calls in a class without a static constructor.
    public static class Plain
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int NativePlain();

        public static int Call() { return NativePlain(); }
    }

    public struct Pair
    {
        public int a;
        public int b;
    }

    // Script classes compiled ahead: a base that keeps a list of records, a
    // generic method that has no code until called with a type, and a
    // derived class with a static constructor that must wait for its call.
    public class AheadBase
    {
        public System.Collections.Generic.List<Pair> pairs = new System.Collections.Generic.List<Pair>();

        public int Count() { pairs.Add(new Pair()); return pairs.Count; }

        public T Echo<T>(T value) { return value; }
    }

    public class AheadDerived : AheadBase
    {
        public int Twice() { return Count() * 2; }
    }

    public class AheadGuarded : AheadBase
    {
        static AheadGuarded() { GuardedRuns.count += 10; }

        public static int Make() { return new AheadGuarded().Count(); }
    }

    // Static constructors that make a table: one that makes statics of its
    // own from managed code, which the loading thread may run, and three that
    // wait for the first use: one reaches a native call, one reads a static
    // the scripts change, one asks which thread runs it.
    public class AheadOwnStatics
    {
        static readonly int[] order = {3, 1, 2};
        static readonly int[] made = {order.Length};

        public static int Made() { return made[0]; }
    }

    public class AheadNativeStatics
    {
        static readonly int[] made = {Plain.Call()};

        public static int Made() { return made[0]; }
    }

    public class AheadBorrowedStatics
    {
        static readonly int[] made = {GuardedRuns.count + 1};

        public static int Made() { return made[0]; }
    }

    public class AheadThreadStatics
    {
        static readonly int[] made = {System.Threading.Thread.CurrentThread.ManagedThreadId};

        public static int Made() { return made[0]; }
    }

    public class ReceiverBase
    {
        public string last = "";

        public void BaseMethod()
        {
            last = "BaseMethod";
        }
    }

    public class Receiver : ReceiverBase
    {
        public void NoArgs() { last = "NoArgs"; }
        public void TakeInt(int value) { last = "TakeInt " + value; }
        public void TakeFloat(float value) { last = "TakeFloat " + value.ToString(System.Globalization.CultureInfo.InvariantCulture); }
        public void TakeString(string value) { last = "TakeString " + value; }
        public void TakeObject(object value) { last = "TakeObject " + value; }
        public void TakeBase(ReceiverBase value) { last = "TakeBase " + value.GetType().Name; }
        public void TakePair(Pair value) { last = "TakePair " + (value.a + value.b); }
        public void TakeTwo(int a, int b) { last = "TakeTwo"; }
        public void Fail() { throw new InvalidOperationException("receiver failed"); }
        public static void StaticNoArgs() { Calls.lastStatic = "StaticNoArgs"; }
    }

    // A managed holder of a native record: its first field is the record's address.
    public class Holder
    {
        public IntPtr record;
        public bool constructed;

        public Holder()
        {
            constructed = true;
        }
    }

    public class DerivedHolder : Holder
    {
        public int extra;
    }

    // Methods called through thunks, and methods that keep the generic invoke.
    public class Thunked
    {
        public int calls;

        public void Step() { calls++; }
        public string Join(string a, string b) { return a + b; }
        public object Same(object a) { return a; }
        public bool MoveOn() { return ++calls < 3; }
        public void Boom() { throw new InvalidOperationException("thunk failed"); }
        public bool BoomBool() { throw new InvalidOperationException("bool thunk failed"); }
        public int Count() { return calls; }
        public void TakeInt(int value) { calls = value; }
        public static void Static() {}
    }

    public struct ValueThing
    {
        public void Step() {}
    }

    public class GenericBase<T>
    {
        public void Step() {}
    }

    public class ClosedGeneric : GenericBase<int>
    {
    }

    public static class ScriptThreads
    {
        // Starts `count` script threads that allocate, and joins them all.
        public static int RunAndJoin(int count)
        {
            System.Threading.Thread[] threads = new System.Threading.Thread[count];
            for (int i = 0; i < count; ++i)
            {
                threads[i] = new System.Threading.Thread(() => {
                    string text = "";
                    for (int j = 0; j < 100; ++j)
                        text = j + text.Substring(0, Math.Min(text.Length, 20));
                });
                threads[i].Start();
            }
            foreach (System.Threading.Thread thread in threads)
                thread.Join();
            return count;
        }
    }

    public class Script : OrdelEngine.Object
    {
        public void Fail() { throw new InvalidOperationException("script failed"); }
    }
}
