// The camera's one object (its follow steps come with the camera itself).
#include "game/camera.h"

cCamera g_Camera;
