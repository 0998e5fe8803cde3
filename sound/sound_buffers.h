// The sound device and the table of 400 sound buffers that games load sound files into and play.
#pragma once

#include "platform/dsound/dsound.h"
#include "platform/win32/win32_types.h"
#include "sound/wave.h"

// The number of slots in SoundBuffer.
constexpr int SoundSlotCount = 400;

// The sound device; null until InitDirectSound creates it and again after ShutdownDirectSound.
extern IDirectSound* pDirectSound;
// One static buffer per slot, each holding a whole sound; null marks an empty slot.
extern IDirectSoundBuffer* SoundBuffer[SoundSlotCount];
// The reader of the last load, whose file stays mapped until the next load or shutdown; or null.
extern Wave* pWave;
// The slot AddSound fills next; grows with each successful AddSound and never goes down.
extern int SoundCount;

// Called once by WinMain at start-up: creates the device and sets its cooperative level for the window. True
// when both succeed; after a failed cooperative level the device stays set until shutdown.
bool InitDirectSound(HWND window);
// Loads the sound file into the slot *slot (0 to 399), replacing what it held: a PCM WAV file, or an Ogg Vorbis,
// FLAC or MP3 file of 1 or 2 channels decoded whole into 16-bit PCM at its own rate (see Wave). False with no
// message for a slot out of range or no device; every other failure, a file no reader takes among them, has
// already ended the program through FatalError ("pWave-Open sounds").
bool LoadSound(int* slot, const char* path);
// Loads the sound file (as LoadSound does) into slot SoundCount and moves SoundCount on; the slot filled, or -1
// (SoundCount stays).
int AddSound(const char* path);
// The slot operations do nothing for a slot out of range or empty, and ignore the device's results.
void StopSound(int slot);
void SetSoundFrequency(int slot, DWORD frequency);
// Whether the slot's sound is playing; false for a slot out of range or empty.
bool IsSoundPlaying(int slot);
// Plays the slot's sound from its start with the pan, volume and play flags (DSBPLAY_LOOPING), in the device's
// units; a sound that is playing starts again.
void PlaySoundEx(LONG pan, LONG volume, DWORD flags, int slot);
// PlaySoundEx with no play flags: the sound plays once.
void PlaySoundOnce(LONG pan, LONG volume, int slot);
// Called by the window's WM_DESTROY handling and by FatalError: releases the reader, every buffer and the
// device; does nothing the second time. SoundCount stays.
void ShutdownDirectSound();
