// Storage of the screen mapping globals.
#include "engine/screen.h"

int g_LogicalWidth = 1280;
int g_LogicalHeight = 720;
int g_WindowWidth = 1280;
int g_WindowHeight = 720;
bool g_Windowed = true;
double g_ScreenScale = 1.0;
float g_LetterboxX = 0.0f;
float g_LetterboxY = 0.0f;
uint32_t g_ClearColor = 0xFF000000u;
