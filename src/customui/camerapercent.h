// Conversion between a slider's percent and a camera property's value in the camera's units.
#ifndef CAMERAPERCENT_H
#define CAMERAPERCENT_H

// minimum + (maximum - minimum) x percent / 100, computed exactly and truncated toward zero as
// a whole (-64..64 at 30 percent gives -25).
int cameraValueOfPercent(int minimum, int maximum, int percent);

// (value - minimum) x 100 / (maximum - minimum), truncated toward zero; 0 for an empty range.
// Not clamped: a value outside the range gives a percent outside 0-100.
int percentOfCameraValue(int minimum, int maximum, int value);

#endif // CAMERAPERCENT_H
