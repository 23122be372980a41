using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // A sound asset; scripts read and write its samples, or make clips whose
    // samples they generate. Its calls are described in
    // Runtime/Export/Audio.bindings.
    [StructLayout(LayoutKind.Sequential)]
    public sealed partial class AudioClip : Object
    {
        // Fills the array with the next interleaved samples.
        public delegate void PcmReadHandler(float[] data);
        // The clip's sound moved to a sample frame.
        public delegate void PcmSetPositionHandler(int position);

        private event PcmReadHandler m_PCMReaderCallback = null;
        private event PcmSetPositionHandler m_PCMSetPositionCallback = null;

        private AudioClip()
        {
        }

        public static AudioClip Create(string name, int lengthSamples, int channels, int frequency, bool _3D, bool stream)
        {
            return Create(name, lengthSamples, channels, frequency, _3D, stream, null, null);
        }

        public static AudioClip Create(string name, int lengthSamples, int channels, int frequency, bool _3D, bool stream,
                                       PcmReadHandler pcmreadercallback)
        {
            return Create(name, lengthSamples, channels, frequency, _3D, stream, pcmreadercallback, null);
        }

        public static AudioClip Create(string name, int lengthSamples, int channels, int frequency, bool _3D, bool stream,
                                       PcmReadHandler pcmreadercallback, PcmSetPositionHandler pcmsetpositioncallback)
        {
            AudioClip clip = Construct_Internal();
            if (pcmreadercallback != null)
                clip.m_PCMReaderCallback += pcmreadercallback;
            if (pcmsetpositioncallback != null)
                clip.m_PCMSetPositionCallback += pcmsetpositioncallback;
            clip.Init_Internal(name, lengthSamples, channels, frequency, _3D, stream);
            return clip;
        }

        // Called by the engine by name, on the thread that reads the sound.
        private void InvokePCMReaderCallback_Internal(float[] data)
        {
            if (m_PCMReaderCallback != null)
                m_PCMReaderCallback(data);
        }

        private void InvokePCMSetPositionCallback_Internal(int position)
        {
            if (m_PCMSetPositionCallback != null)
                m_PCMSetPositionCallback(position);
        }
    }
}
