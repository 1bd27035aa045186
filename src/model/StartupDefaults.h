#pragma once
// The start-up defaults of the whole model, and the crossover fix of tweeter
// outputs after the current image was filled from outside.

// Fills the images, the system values, the speaker-type state and the other
// process-wide tables with their start-up values. Run once, before any
// channel object exists (tests may run it again to start afresh).
void InitAllData();

// Keeps the high-pass filter of every tweeter output of the current image in
// a tweeter's range: a high-pass frequency below 20 Hz becomes 20 Hz (and a
// low-pass frequency then below it becomes 20000 Hz); slope code 7 (off)
// becomes 6. Nothing is sent.
void FixTweeterHighPass();
