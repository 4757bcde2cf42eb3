// What an asset file is: a regular file, read whole once, and of the kind its name promises.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The bytes of one asset file as read at start: the checks look at these, and the game then
// loads these same bytes, so nothing changed on disk in between can slip past the checks.
using FileBytes = std::vector<unsigned char>;

// Each check returns why the file is unfit, worded to follow the file's name ("is a
// directory, not a file"), or an empty text when the file is fit.

// Reads the whole file into `bytes` when it is a regular file (or a link to one) that can be
// read, is not empty and is of a size an asset can have.
std::string read_asset_file(const char *file, FileBytes &bytes);
// The same for the picture the player names: within the same 64 MiB, and a missing one is only
// missing.
std::string read_picture_file(const char *file, FileBytes &bytes);
// A PNG picture whose size, read from its header, the game can use as its sheet.
std::string sheet_file_problem(const FileBytes &bytes);
// A font whose directory lists only tables that lie inside the file; of a font collection, its
// first font, the one the game writes with.
std::string font_file_problem(const FileBytes &bytes);

// The `count` bytes at `at`, or null when the file ends first.
const unsigned char *bytes_at(const FileBytes &bytes, uint64_t at, uint64_t count);
// A number of `count` bytes, least significant first (as WAV stores them) or most (PNG, fonts).
uint32_t little_endian(const unsigned char *bytes, int count);
uint32_t big_endian(const unsigned char *bytes, int count);
