// The whole game-facing API of Vantel: the framework's operations and globals and the platform calls they use.
// A game defines InitColors and DrawFrame, includes this header and links vantel.
#pragma once

#if __cplusplus < 201703L
#error "Vantel's headers need C++17 or later: build the game with -std=c++17 or a later standard"
#endif

#include "app/app_state.h"
#include "app/colors.h"
#include "app/fps.h"
#include "app/game.h"
#include "app/shell.h"
#include "display/bitmap_files.h"
#include "display/display.h"
#include "display/file_wrappers.h"
#include "display/surfaces.h"
#include "draw/lines.h"
#include "draw/rectangles.h"
#include "draw/sprites.h"
#include "draw/text.h"
#include "input/hit_tests.h"
#include "input/joystick.h"
#include "platform/base_types.h"
#include "platform/ddraw/ddraw.h"
#include "platform/dinput/dinput.h"
#include "platform/dsound/dsound.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/files.h"
#include "platform/kernel/text.h"
#include "platform/win32/win32_types.h"
#include "platform/win32/window.h"
#include "sound/sound_buffers.h"
#include "sound/wave.h"
#include "util/numeric.h"
#include "vantel_version.h"
