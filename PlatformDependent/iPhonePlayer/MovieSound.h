#pragma once

// A movie's Vorbis sound track, played through the engine's audio system
// beside its pictures: the movie file is opened again as a stream of the
// audio kit (which reads the Vorbis stream of the file and passes over the
// Theora one) and starts with the movie's first picture, so both run on the
// same clock from the same moment: on the output's frame of that moment
// (System::getOutputDSPClock), not on the next block the mixer makes; it
// ends on the frame of the last picture the same way. A movie texture's sound is a game sound
// (under the listener's volume, faded with the game); a full-screen movie's
// plays at its own level, beside the game's sound, which is faded out or
// paused while it plays. Main thread only.

#include "External/audiokit/AudioKit.h"

#include <string>

class MovieSound
{
public:
    MovieSound() = default;
    ~MovieSound();

    // Plays the file's sound track from its start, from now on (a sound
    // playing already is stopped first). False when nothing plays: the file
    // holds no Vorbis stream (a silent movie, said nowhere), no audio system
    // runs, or the track cannot be read (said once as a warning).
    bool Start(const std::string& path, bool ownLevel);
    // A paused movie's sound waits where it is.
    void SetPaused(bool paused);
    // Ends the sound on the output's frame of this moment: the frames up to
    // it that the mixer has not made yet still hold it.
    void Stop();
    bool IsPlaying();

    MovieSound(const MovieSound&) = delete;
    MovieSound& operator=(const MovieSound&) = delete;

private:
    AudioKit::Sound m_Sound;
    AudioKit::Channel m_Channel;
    AudioKit::ChannelGroup m_OwnLevel;
};

// Releases the stopped sounds whose channels have played out (the shell's
// frames ask, movie or not).
void ReleaseEndedMovieSounds();

// Mixes what the audio output's clock has made due. The player loop does it
// each frame; while a full-screen movie pauses the player, the movie's
// frames do it instead.
void MixMovieSound();
