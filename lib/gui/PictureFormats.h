#pragma once

// Registers the library's picture classes with the picture registry:
// "png" (TPNGImage, "Portable Network Graphics") and "zgf" (TZGFImage,
// "Zorbel's Grafik Format"). Call once at start, before picture files are
// opened by name; calling it again changes nothing.

void RegisterPictureFormats();
