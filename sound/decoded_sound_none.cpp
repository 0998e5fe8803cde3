// Compressed sound files in a build without libsndfile (the browser's): none decodes, so only WAV files play.
#include "sound/decoded_sound.h"

std::optional<DecodedSound> DecodeSoundFile(HANDLE /*file*/) { return std::nullopt; }
