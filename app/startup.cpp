// Start-up settings and outside resources filled before the kit starts.
#include "app/startup.h"

std::string g_SaveFolder = "./save/";
