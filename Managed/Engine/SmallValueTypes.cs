using System;
using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // The bone weights of one skinned vertex: four weights, then four bone
    // indices (the order of the engine's record).
    [Serializable, StructLayout(LayoutKind.Sequential)]
    public struct BoneWeight
    {
        private float m_Weight0;
        private float m_Weight1;
        private float m_Weight2;
        private float m_Weight3;
        private int m_BoneIndex0;
        private int m_BoneIndex1;
        private int m_BoneIndex2;
        private int m_BoneIndex3;

        public float weight0 { get { return m_Weight0; } }
        public float weight1 { get { return m_Weight1; } }
        public float weight2 { get { return m_Weight2; } }
        public float weight3 { get { return m_Weight3; } }
        public int boneIndex0 { get { return m_BoneIndex0; } }
        public int boneIndex1 { get { return m_BoneIndex1; } }
        public int boneIndex2 { get { return m_BoneIndex2; } }
        public int boneIndex3 { get { return m_BoneIndex3; } }

        public override int GetHashCode()
        {
            return m_BoneIndex0 ^ (m_BoneIndex1 << 2) ^ (m_BoneIndex2 >> 2) ^ (m_BoneIndex3 >> 1) ^
                   (FloatBits.Of(m_Weight0) << 5) ^ (FloatBits.Of(m_Weight1) << 4) ^
                   (FloatBits.Of(m_Weight2) >> 4) ^ (FloatBits.Of(m_Weight3) >> 3);
        }

        public override bool Equals(object other)
        {
            if (!(other is BoneWeight))
                return false;
            BoneWeight w = (BoneWeight)other;
            if (m_BoneIndex0 != w.m_BoneIndex0 || m_BoneIndex1 != w.m_BoneIndex1 ||
                m_BoneIndex2 != w.m_BoneIndex2 || m_BoneIndex3 != w.m_BoneIndex3)
                return false;
            return new Vector4(m_Weight0, m_Weight1, m_Weight2, m_Weight3).Equals(
                new Vector4(w.m_Weight0, w.m_Weight1, w.m_Weight2, w.m_Weight3));
        }
    }

    // A set of layers: bit n is layer n.
    [Serializable, StructLayout(LayoutKind.Sequential)]
    public struct LayerMask
    {
        private int m_Mask;

        public int value { get { return m_Mask; } }

        public static implicit operator int(LayerMask mask)
        {
            return mask.m_Mask;
        }

        public static implicit operator LayerMask(int intVal)
        {
            LayerMask mask;
            mask.m_Mask = intVal;
            return mask;
        }
    }

    // How a joint drives towards its target: the mode and three floats.
    [Serializable, StructLayout(LayoutKind.Sequential)]
    public struct JointDrive
    {
        private int m_Mode;
        private float m_PositionSpring;
        private float m_PositionDamper;
        private float m_MaximumForce;

        public int mode { set { m_Mode = value; } }
        public float positionSpring { set { m_PositionSpring = value; } }
        public float positionDamper { set { m_PositionDamper = value; } }
        public float maximumForce { set { m_MaximumForce = value; } }
    }

    // One key of an animation curve.
    [Serializable, StructLayout(LayoutKind.Sequential)]
    public struct Keyframe
    {
        private float m_Time;
        private float m_Value;
        private float m_InSlope;
        private float m_OutSlope;

        public Keyframe(float time, float value)
        {
            m_Time = time;
            m_Value = value;
            m_InSlope = 0.0f;
            m_OutSlope = 0.0f;
        }

        public Keyframe(float time, float value, float inSlope, float outSlope)
        {
            m_Time = time;
            m_Value = value;
            m_InSlope = inSlope;
            m_OutSlope = outSlope;
        }

        public float time { get { return m_Time; } set { m_Time = value; } }
        public float value { get { return m_Value; } set { m_Value = value; } }
        public float inTangent { get { return m_InSlope; } set { m_InSlope = value; } }
        public float outTangent { get { return m_OutSlope; } set { m_OutSlope = value; } }
    }
}
