// The share message of the clear result (least form until the share message is built).
#pragma once

// Called every frame of the clear result's panel phase with the clear time: offers the share message on
// the Menu button. Does nothing yet.
void PostClearTweet(int hours, int minutes, int seconds);
