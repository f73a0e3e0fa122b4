// The kit: every operation the game asks of the window, drawing, sound, input and files.
// Two implementations stand behind these declarations: platform/sdl (the real one) and platform/record
// (the recording kit of the unit tests). A program links exactly one of them.
#pragma once

#include "platform/kit_core.h"
#include "platform/kit_draw.h"
#include "platform/kit_file.h"
#include "platform/kit_handles.h"
#include "platform/kit_image.h"
#include "platform/kit_input.h"
#include "platform/kit_sound.h"
