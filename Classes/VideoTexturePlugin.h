#pragma once

// The video-texture kit's native entries, called by name from the kit's
// script behaviour (see RegisterMonoModules.cpp). A stream is an opaque
// handle from OpenStream; every call takes a null handle as "no stream"
// and answers 0. Textures are GL texture names of the current context;
// planes are uploaded tightly into the texture's corner, so a plane's texture
// is at least as wide as the plane (GetYStride / GetUVStride) and as tall as
// GetYHeight / GetUVHeight, sizes known as soon as the stream is open. Main
// thread only.

extern "C" {
// Opens a movie file: a path starting with '/' under the bundle, any other
// under the data folder's "Raw/" (as full-screen movies); null (and the reason in the
// log) when it cannot be read or holds no Theora stream. Its Vorbis sound
// track, when it has one, starts playing (a game sound, under the listener's
// volume) and stops when the stream closes.
void* OpenStream(const char* path);
// A paused movie's sound waits (paused != 0) and goes on (0) with it.
void SetStreamPaused(void* stream, int paused);
void CloseStream(void* stream);
int GetPicWidth(void* stream);
int GetPicHeight(void* stream);
float GetAspectRatio(void* stream);
// The time (seconds of the movie) the next frame is due.
float GetNextFrameTime(void* stream);
// Decodes forward to the frame due at `seconds`: 1 a new frame, 0 the
// current one is still due, -1 the movie has ended.
int DecodeFrame(void* stream, double seconds);
int GetYStride(void* stream);
int GetYHeight(void* stream);
int GetUVStride(void* stream);
int GetUVHeight(void* stream);
// Plane 0 Y, 1 U, 2 V of the last frame's picture (rows as far apart as the
// decoder keeps them); null before one.
const void* GetPlane(void* stream, int plane);
// (Re)allocates a texture as a width x height luminance texture; 1 when done.
int ReAllocTexture(unsigned texture, int width, int height);
// DecodeFrame, then a new frame's planes go into the three textures.
int DecodeAndUpload(void* stream, double seconds, unsigned textureY, unsigned textureU, unsigned textureV);
}
