// What a picture the player names must be for the game to play it: its size, told by its header
// before it is decoded, so that a small file declaring a vast picture is refused unread.
#pragma once

#include <cstdint>
#include <string>

#include "files/file_kinds.h"

// The largest side a player's picture may have: decoded it takes width x height x 4 bytes.
constexpr uint32_t PLAYER_PICTURE_MAX_SIDE = 16384;

struct PictureSize {
    uint32_t width = 0, height = 0;
    bool known = false;  // false when the header does not say, or the kind is not one read here
};

// The kind of picture the bytes hold when the image add-on's own look misses it: Allegro 5.2.8
// knows a JPEG only by a JFIF block at its start, where a camera's JPEG has its Exif block. So
// ".jpg" for any JPEG, else empty (the add-on's word then stands).
std::string picture_kind_missed(const FileBytes &bytes);
// The size a PNG, JPEG, BMP, WebP, TGA or PCX file declares; `kind` is the file's kind as the
// image add-on identifies it (".png", ".jpg", ...).
PictureSize picture_size_in_header(const FileBytes &bytes, const std::string &kind);
// How a camera's JPEG says its picture is to be turned to stand upright: the orientation of its
// Exif block, 1 (as stored) to 8; 1 when it says nothing, or for any other kind.
int picture_orientation(const FileBytes &bytes, const std::string &kind);
// A JPEG that ends before its end marker: cut short (Allegro's JPEG reader, handed one, reads on
// past the end of what it was given). False for any other kind.
bool picture_cut_short(const FileBytes &bytes, const std::string &kind);
// Why a picture of this size cannot be played (too small for the board's tiles, or larger than
// the game decodes), worded to follow the file's name; empty when it can.
std::string picture_size_problem(uint32_t width, uint32_t height);
