#pragma once

// The screen's resolution as the class library's Screen object reports it.

// Logical pixels per inch of the primary screen; 96 without a screen.
int ScreenPixelsPerInch();
