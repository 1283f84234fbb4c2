// PNG files of pictures in palette indices and of RGB pictures, for the
// tests, the README pictures and the icons; made by the shared core
// (platform/core/png.cpp), so every backend's programs may use them.
#pragma once
#include <cstdint>

// Writes the picture (or any array of palette indices of the screen size)
// as an 8-bit RGB PNG file. Returns false when the file cannot be written.
bool WritePng(const char* path, const uint8_t* pixels, int width, int height);
// The same for an array of RGB triples, three bytes a pixel, row by row
// (for pictures made from the program's, such as its scaled icons).
bool WriteRgbPng(const char* path, const uint8_t* rgb, int width, int height);
// Reads a PNG written by WritePng back into palette indices. False when the
// file is missing, is not of WritePng's form, has another size, or holds a
// colour outside the palette.
bool ReadPng(const char* path, uint8_t* pixels, int width, int height);
