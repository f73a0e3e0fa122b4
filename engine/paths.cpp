// Storage of the save folder.
#include "engine/paths.h"

std::string g_SaveFolder = "./save/";
