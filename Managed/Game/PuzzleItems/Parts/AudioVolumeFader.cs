// The audio fader under the name some graphs know it by.
public class AudioVolumeFader : SavableAudioFader
{
}
