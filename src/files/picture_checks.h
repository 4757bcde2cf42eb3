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

// The size a PNG, JPEG, BMP, WebP, TGA or PCX file declares; `kind` is the file's kind as the
// image add-on identifies it (".png", ".jpg", ...).
PictureSize picture_size_in_header(const FileBytes &bytes, const std::string &kind);
// Why a picture of this size cannot be played (too small for the board's tiles, or larger than
// the game decodes), worded to follow the file's name; empty when it can.
std::string picture_size_problem(uint32_t width, uint32_t height);
