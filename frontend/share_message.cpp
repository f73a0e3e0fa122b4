// The share message in its least form.
#include "frontend/share_message.h"

void PostClearTweet(int, int, int) {}
