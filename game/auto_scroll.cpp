// The auto-scroll state and its route guide.
#include "game/auto_scroll.h"

cAutoScroll g_AutoScroll;
