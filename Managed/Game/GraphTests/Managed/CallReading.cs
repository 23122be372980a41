using System;
using System.Collections.Generic;
using System.Reflection;
using System.Reflection.Emit;
using OrdelEngine;

namespace OrdelTests
{
    // What a component call of a graph does, read from the compiled body of
    // the call it was bound with, so the checker compares what runs, not a
    // label: "SetShown false" (a method of the component with its
    // arguments), "examineAllowed=true" (a field of the component written),
    // "GoToView O43" (a slot the call took when it was bound). A body this
    // reader does not follow (a branch, an opcode it does not know) reads
    // "?", which no table holds.
    public static class CallReading
    {
        static Dictionary<short, OpCode> opcodes;

        static OpCode At(byte[] il, ref int pc)
        {
            if (opcodes == null)
            {
                opcodes = new Dictionary<short, OpCode>();
                foreach (FieldInfo field in typeof(OpCodes).GetFields(BindingFlags.Public | BindingFlags.Static))
                {
                    OpCode code = (OpCode)field.GetValue(null);
                    opcodes[code.Value] = code;
                }
            }
            short value = il[pc++];
            if (value == 0xFE)
                value = (short)(0xFE00 | il[pc++]);
            return opcodes[value];
        }

        static int OperandSize(OpCode code, byte[] il, int pc)
        {
            switch (code.OperandType)
            {
                case OperandType.InlineNone:
                    return 0;
                case OperandType.ShortInlineBrTarget:
                case OperandType.ShortInlineI:
                case OperandType.ShortInlineVar:
                    return 1;
                case OperandType.InlineVar:
                    return 2;
                case OperandType.InlineI8:
                case OperandType.InlineR:
                    return 8;
                case OperandType.InlineSwitch:
                    return 4 + 4 * BitConverter.ToInt32(il, pc);
                default:
                    return 4;
            }
        }

        // A value on the evaluation stack: the component, a constant's
        // words, or an object the closure holds.
        sealed class Item
        {
            public readonly object Held;
            public readonly string Words;
            public readonly bool IsComponent;

            public Item(object held, string words, bool isComponent)
            {
                Held = held;
                Words = words;
                IsComponent = isComponent;
            }
        }

        static string Constant(long value, Type type)
        {
            return type == typeof(bool) ? (value != 0 ? "true" : "false") : value.ToString();
        }

        // The call bound into a CallStep<T>, described.
        public static string Describe(Step step, Func<object, string> words)
        {
            FieldInfo field = step.GetType().GetField("call", BindingFlags.NonPublic | BindingFlags.Instance);
            Delegate call = field != null ? field.GetValue(step) as Delegate : null;
            if (call == null)
                return "?";
            return Describe(call.Method, call.Target, words);
        }

        static string Describe(MethodInfo method, object target, Func<object, string> words)
        {
            byte[] il = method.GetMethodBody().GetILAsByteArray();
            Module module = method.Module;
            Type[] typeArguments = method.DeclaringType.IsGenericType ? method.DeclaringType.GetGenericArguments() : null;
            Stack<Item> stack = new Stack<Item>();
            List<string> effects = new List<string>();
            int componentArgument = method.IsStatic ? 0 : 1;
            for (int pc = 0; pc < il.Length;)
            {
                OpCode code = At(il, ref pc);
                int operand = code.OperandType == OperandType.InlineNone ? 0 : (OperandSize(code, il, pc) == 1 ? il[pc] : BitConverter.ToInt32(il, pc));
                int next = pc + OperandSize(code, il, pc);
                string name = code.Name;
                if (name == "nop" || name == "ret")
                {
                }
                else if (name.StartsWith("ldarg"))
                {
                    int index = name == "ldarg.s" || name == "ldarg" ? operand : name[6] - '0';
                    stack.Push(index == componentArgument ? new Item(null, "it", true) : new Item(target, "this", false));
                }
                else if (name.StartsWith("ldc.i4"))
                {
                    long value = name == "ldc.i4" || name == "ldc.i4.s" ? (name == "ldc.i4.s" ? (sbyte)il[pc] : operand)
                                 : name == "ldc.i4.m1" ? -1 : name[7] - '0';
                    stack.Push(new Item(value, null, false));
                }
                else if (name == "ldc.r4")
                    stack.Push(new Item(BitConverter.ToSingle(il, pc), null, false));
                else if (name == "ldstr")
                    stack.Push(new Item(module.ResolveString(operand), null, false));
                else if (name == "ldnull")
                    stack.Push(new Item(null, "null", false));
                else if (name == "ldloca.s" || name == "ldloca" || name.StartsWith("ldloc"))
                    stack.Push(new Item(null, "", false));
                else if (name.StartsWith("stloc") || name == "pop")
                    stack.Pop();
                else if (name == "ldfld")
                {
                    FieldInfo read = module.ResolveField(operand, typeArguments, null);
                    Item owner = stack.Pop();
                    // A slot's component stands as the slot that holds it.
                    if (owner.Held is Slot)
                        stack.Push(owner);
                    else
                        stack.Push(owner.Held != null && !owner.IsComponent ? new Item(read.GetValue(owner.Held), null, false)
                                                                            : new Item(null, read.Name, false));
                }
                else if (name == "stfld")
                {
                    FieldInfo written = module.ResolveField(operand, typeArguments, null);
                    Item value = stack.Pop();
                    if (stack.Pop().IsComponent)
                        effects.Add(written.Name + "=" + Words(value, written.FieldType, words));
                }
                else if (name == "call" || name == "callvirt")
                {
                    MethodBase called = module.ResolveMethod(operand, typeArguments, null);
                    ParameterInfo[] parameters = called.GetParameters();
                    List<string> arguments = new List<string>();
                    for (int i = parameters.Length - 1; i >= 0; --i)
                    {
                        string argument = Words(stack.Pop(), parameters[i].ParameterType, words);
                        if (argument.Length > 0)
                            arguments.Insert(0, argument);
                    }
                    Item instance = called.IsStatic ? null : stack.Pop();
                    MethodInfo returning = called as MethodInfo;
                    if (instance != null && instance.IsComponent)
                    {
                        effects.Add(arguments.Count == 0 ? called.Name : called.Name + " " + string.Join(" ", arguments.ToArray()));
                        if (returning != null && returning.ReturnType != typeof(void))
                            stack.Push(new Item(null, called.Name, false));
                    }
                    else if (returning != null && returning.ReturnType != typeof(void))
                    {
                        // A slot brought up to date, a component slot's
                        // component: the object stands for what it hands on.
                        stack.Push(instance ?? new Item(null, called.Name, false));
                    }
                }
                else
                    return "?";
                pc = next;
            }
            return effects.Count == 0 ? "?" : string.Join("; ", effects.ToArray());
        }

        static string Words(Item item, Type type, Func<object, string> words)
        {
            if (item.Words != null)
                return item.Words;
            if (item.Held is long)
                return Constant((long)item.Held, type);
            return words(item.Held);
        }
    }
}
